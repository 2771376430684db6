/*
 * Turns header codes of a fiscal document into enum values and back, driven by one constant table
 * per enum. The macros at the end join each table to the writer and the reader declared in the
 * header, so both directions work from the same rows and a new code needs one new row. Nothing
 * here changes at run time, and no call depends on an earlier one. Row order does matter: the
 * first row also supplies the value a reader returns with ok false, so a new row belongs after it.
 */
#include "fiscal/enums/identification_codes.h"

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal {

namespace {

using Amb = TfscTipoAmbiente;
constexpr CodeRow<Amb> kTipoAmbiente[] = {{"1", Amb::taProducao}, {"2", Amb::taHomologacao}};

using Emi = TfscTipoEmissao;
// Codes run one ahead of the enum's numeric values: teNormal is 0 but "1", teOffLine is 8 but "9".
// A cast can't replace the lookup.
constexpr CodeRow<Emi> kTipoEmissao[] = {
    {"1", Emi::teNormal}, {"2", Emi::teContingencia}, {"3", Emi::teSCAN},
    {"4", Emi::teDPEC},   {"5", Emi::teFSDA},         {"6", Emi::teSVCAN},
    {"7", Emi::teSVCRS},  {"8", Emi::teSVCSP},        {"9", Emi::teOffLine},
};

using Proc = TfscProcessoEmissao;
constexpr CodeRow<Proc> kProcessoEmissao[] = {
    {"0", Proc::peAplicativoContribuinte},
    {"1", Proc::peAvulsaFisco},
    {"2", Proc::peAvulsaContribuinte},
    {"3", Proc::peContribuinteAplicativoFisco},
};

using Imp = TfscTipoImpressao;
constexpr CodeRow<Imp> kTipoImpressao[] = {
    {"0", Imp::tiSemGeracao},   {"1", Imp::tiRetrato}, {"2", Imp::tiPaisagem},
    {"3", Imp::tiSimplificado}, {"4", Imp::tiNFCe},    {"5", Imp::tiMsgEletronica},
};

using TpNF = TfscTipoNFe;
constexpr CodeRow<TpNF> kTipoNFe[] = {{"0", TpNF::tnEntrada}, {"1", TpNF::tnSaida}};

using Dest = TfscDestinoOperacao;
constexpr CodeRow<Dest> kDestinoOperacao[] = {
    {"1", Dest::doInterna}, {"2", Dest::doInterestadual}, {"3", Dest::doExterior}};

using CF = TfscConsumidorFinal;
constexpr CodeRow<CF> kConsumidorFinal[] = {{"0", CF::cfNao}, {"1", CF::cfConsumidorFinal}};

using Pres = TfscPresencaComprador;
// The codes jump from "5" to "9", so pcOutros, whose numeric value is 6, is written "9"; "6" has
// no row and reads as pcNao with ok false.
constexpr CodeRow<Pres> kPresencaComprador[] = {
    {"0", Pres::pcNao},
    {"1", Pres::pcPresencial},
    {"2", Pres::pcInternet},
    {"3", Pres::pcTeleatendimento},
    {"4", Pres::pcEntregaDomicilio},
    {"5", Pres::pcPresencialForaEstabelecimento},
    {"9", Pres::pcOutros},
};

using IPag = TfscIndicadorPagamento;
// The empty code is a row of its own, so a missing element reads as ipNenhum without being an
// error. It stands last to keep ipVista as the value for unknown codes.
constexpr CodeRow<IPag> kIndicadorPagamento[] = {
    {"0", IPag::ipVista}, {"1", IPag::ipPrazo}, {"2", IPag::ipOutras}, {"", IPag::ipNenhum}};

using Crt = TfscCRT;
// Reading is many-to-one here: "" and "3" both give crtRegimeNormal. Because the empty row leads,
// an unknown code such as "7" also gives crtRegimeNormal, and only ok tells it from a valid one.
constexpr CodeRow<Crt> kCRT[] = {
    {"", Crt::crtRegimeNormal},
    {"1", Crt::crtSimplesNacional},
    {"2", Crt::crtSimplesExcessoReceita},
    {"3", Crt::crtRegimeNormal},
    {"4", Crt::crtMEI},
};

using ITot = TfscIndicadorTotal;
// Rows follow the codes, not the enum: itNaoSomaTotalNFe comes first and is therefore the result
// for an unknown code, although itSomaTotalNFe is the enum's zero value.
constexpr CodeRow<ITot> kIndicadorTotal[] = {{"0", ITot::itNaoSomaTotalNFe}, {"1", ITot::itSomaTotalNFe}};

using Ecf = TfscECFModRef;
constexpr CodeRow<Ecf> kECFModRef[] = {
    {"", Ecf::ECFModRefVazio}, {"2B", Ecf::ECFModRef2B}, {"2C", Ecf::ECFModRef2C}, {"2D", Ecf::ECFModRef2D}};

using IE = TfscindIEDest;
constexpr CodeRow<IE> kIndIEDest[] = {
    {"1", IE::inContribuinte}, {"2", IE::inIsento}, {"9", IE::inNaoContribuinte}};

using Via = TfscTipoViaTransp;
constexpr CodeRow<Via> kTipoViaTransp[] = {
    {"1", Via::tvMaritima},      {"2", Via::tvFluvial},
    {"3", Via::tvLacustre},      {"4", Via::tvAerea},
    {"5", Via::tvPostal},        {"6", Via::tvFerroviaria},
    {"7", Via::tvRodoviaria},    {"8", Via::tvConduto},
    {"9", Via::tvMeiosProprios}, {"10", Via::tvEntradaSaidaFicta},
    {"11", Via::tvCourier},      {"12", Via::tvEmMaos},
    {"13", Via::tvPorReboque},
};

using Int = TfscTipoIntermedio;
constexpr CodeRow<Int> kTipoIntermedio[] = {
    {"1", Int::tiContaPropria}, {"2", Int::tiContaOrdem}, {"3", Int::tiEncomenda}};

} // namespace

// These stay outside the unnamed namespace because the header declares the functions with external
// linkage; defined inside it, they would be different functions local to this file.
TAVIL_FISCAL_CONVERSAO(TfscTipoAmbiente, TipoAmbienteToStr, StrToTipoAmbiente, kTipoAmbiente)
TAVIL_FISCAL_CONVERSAO(TfscTipoEmissao, TipoEmissaoToStr, StrToTipoEmissao, kTipoEmissao)
TAVIL_FISCAL_CONVERSAO(TfscProcessoEmissao, ProcessoEmissaoToStr, StrToProcessoEmissao, kProcessoEmissao)
TAVIL_FISCAL_CONVERSAO(TfscTipoImpressao, TipoImpressaoToStr, StrToTipoImpressao, kTipoImpressao)
TAVIL_FISCAL_CONVERSAO(TfscTipoNFe, TipoNFeToStr, StrToTipoNFe, kTipoNFe)
TAVIL_FISCAL_CONVERSAO(TfscDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao, kDestinoOperacao)
TAVIL_FISCAL_CONVERSAO(TfscConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal, kConsumidorFinal)
TAVIL_FISCAL_CONVERSAO(TfscPresencaComprador, PresencaCompradorToStr, StrToPresencaComprador,
                       kPresencaComprador)
TAVIL_FISCAL_CONVERSAO(TfscIndicadorPagamento, IndicadorPagamentoToStr, StrToIndicadorPagamento,
                       kIndicadorPagamento)
TAVIL_FISCAL_CONVERSAO(TfscCRT, CRTToStr, StrToCRT, kCRT)
TAVIL_FISCAL_CONVERSAO(TfscIndicadorTotal, IndicadorTotalToStr, StrToIndicadorTotal, kIndicadorTotal)
TAVIL_FISCAL_CONVERSAO(TfscECFModRef, ECFModRefToStr, StrToECFModRef, kECFModRef)
TAVIL_FISCAL_CONVERSAO(TfscindIEDest, IndIEDestToStr, StrToIndIEDest, kIndIEDest)
TAVIL_FISCAL_CONVERSAO(TfscTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp, kTipoViaTransp)
TAVIL_FISCAL_CONVERSAO(TfscTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio, kTipoIntermedio)

} // namespace tavil::fiscal
