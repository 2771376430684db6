/*
 * Runs the shared table-driven checks over one row per fiscal code conversion, then states by hand
 * what those checks cannot know. The rows in pares() describe the conversions and their
 * enumerations, and verificaTabelas() turns them into round trips, unknown codes and values
 * without a code. A round trip passes for any consistent pair of codes, so DocumentedCodes spells
 * out single codes literally. The remaining tests cover the one-way conversions to ICMS group
 * identifiers and to readable texts.
 */
#include <gtest/gtest.h>

#include "fiscal/enums/conversion_checks.h"
#include "fiscal/enums/cte_codes.h"
#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/tax_codes.h"

namespace tavil::fiscal {
namespace {

using testes::n;
using testes::Par;

// Built once, on the first call, and handed out by reference; the lambdas made by PAR capture
// nothing, so the rows depend on no other state.
const std::vector<Par> &pares()
{
    using Cst = TfscCSTIcms;
    // PAR expands to two members, toStr and strTo, so the number after it is the fallback,
    // followed by the values with an empty code and the asymmetric ones. The count must match the
    // enumeration: with 2 for ModeloNF, values 0 and 1 must convert both ways and value 2 must
    // write nothing, so a new value 2 with a code fails until the count is raised. A 255 in extras
    // appears again among the empty values because its empty code must read back as 255.
    static const std::vector<Par> lista = {
        // identification and emission
        {"TipoAmbiente", 2, {}, PAR(TfscTipoAmbiente, TipoAmbienteToStr, StrToTipoAmbiente), 0, {}, {}},
        {"TipoEmissao", 9, {}, PAR(TfscTipoEmissao, TipoEmissaoToStr, StrToTipoEmissao), 0, {}, {}},
        {"ProcessoEmissao",
         4,
         {},
         PAR(TfscProcessoEmissao, ProcessoEmissaoToStr, StrToProcessoEmissao),
         0,
         {},
         {}},
        {"TipoImpressao", 6, {}, PAR(TfscTipoImpressao, TipoImpressaoToStr, StrToTipoImpressao), 0, {}, {}},
        {"TipoNFe", 2, {}, PAR(TfscTipoNFe, TipoNFeToStr, StrToTipoNFe), 0, {}, {}},
        {"DestinoOperacao",
         3,
         {},
         PAR(TfscDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao),
         0,
         {},
         {}},
        {"ConsumidorFinal",
         2,
         {},
         PAR(TfscConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal),
         0,
         {},
         {}},
        {"PresencaComprador",
         7,
         {},
         PAR(TfscPresencaComprador, PresencaCompradorToStr, StrToPresencaComprador),
         0,
         {},
         {}},
        {"IndicadorPagamento",
         4,
         {},
         PAR(TfscIndicadorPagamento, IndicadorPagamentoToStr, StrToIndicadorPagamento),
         0,
         {n(TfscIndicadorPagamento::ipNenhum)},
         {}},
        {"CRT", 4, {}, PAR(TfscCRT, CRTToStr, StrToCRT), n(TfscCRT::crtRegimeNormal), {}, {}, true},
        {"IndicadorTotal",
         2,
         {},
         PAR(TfscIndicadorTotal, IndicadorTotalToStr, StrToIndicadorTotal),
         n(TfscIndicadorTotal::itNaoSomaTotalNFe),
         {},
         {}},
        {"ECFModRef", 4, {}, PAR(TfscECFModRef, ECFModRefToStr, StrToECFModRef), 0, {0}, {}},
        {"IndIEDest", 3, {}, PAR(TfscindIEDest, IndIEDestToStr, StrToIndIEDest), 0, {}, {}},
        {"TipoViaTransp", 13, {}, PAR(TfscTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp), 0, {}, {}},
        {"TipoIntermedio",
         3,
         {},
         PAR(TfscTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio),
         0,
         {},
         {}},
        // tax situation
        {"OrigemMercadoria",
         11,
         {},
         PAR(TfscOrigemMercadoria, OrigemMercadoriaToStr, StrToOrigemMercadoria),
         0,
         {n(TfscOrigemMercadoria::oeVazio)},
         {}},
        {"CSTIcms",
         33,
         {},
         PAR(TfscCSTIcms, CSTIcmsToStr, StrToCSTIcms),
         n(Cst::cstVazio),
         {n(Cst::cstVazio)},
         {{n(Cst::cstICMSOutraUF), n(Cst::cst90)},
          {n(Cst::cstPart10), n(Cst::cst10)},
          {n(Cst::cstPart90), n(Cst::cst90)},
          {n(Cst::cstRep41), n(Cst::cst41)},
          {n(Cst::cstRep60), n(Cst::cst60)}}},
        {"CSOSNIcms", 11, {}, PAR(TfscCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms), 0, {0}, {}},
        {"DeterminacaoBaseIcms",
         5,
         {},
         PAR(TfscDeterminacaoBaseIcms, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms),
         0,
         {n(TfscDeterminacaoBaseIcms::dbiNenhum)},
         {}},
        {"DeterminacaoBaseIcmsST",
         7,
         {255},
         PAR(TfscDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST),
         0,
         {255},
         {}},
        {"MotivoDesoneracaoICMS",
         14,
         {255},
         PAR(TfscMotivoDesoneracaoICMS, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS),
         0,
         {255},
         {}},
        {"IndicadorEx", 3, {}, PAR(TIndicadorEx, IndicadorExToStr, StrToIndicadorEx), 0, {0}, {}},
        {"CstIpi", 14, {}, PAR(TfscCstIpi, CstIpiToStr, StrToCstIpi), 0, {}, {}},
        {"CstPis", 33, {}, PAR(TfscCstPis, CstPisToStr, StrToCstPis), 0, {}, {}},
        {"CstCofins", 33, {}, PAR(TfscCstCofins, CstCofinsToStr, StrToCstCofins), 0, {}, {}},
        {"IndSomaPISST", 3, {}, PAR(TIndSomaPISST, IndSomaPISSTToStr, StrToIndSomaPISST), 0, {0}, {}},
        {"IndSomaCOFINSST",
         3,
         {},
         PAR(TIndSomaCOFINSST, IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST),
         0,
         {0},
         {}},
        {"IndicadorProcesso",
         6,
         {},
         PAR(TfscIndicadorProcesso, IndicadorProcessoToStr, StrToIndicadorProcesso),
         0,
         {},
         {}},
        {"ISSQNcSitTrib", 5, {}, PAR(TfscISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib), 0, {0}, {}},
        {"RegTribISSQN",
         7,
         {},
         PAR(TfscRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN),
         n(TfscRegTribISSQN::RTISSNenhum),
         {},
         {}},
        {"IndISS", 7, {}, PAR(TfscindISS, IndISSToStr, StrToIndISS), 0, {}, {}},
        {"IndIncentivo", 2, {}, PAR(TfscindIncentivo, IndIncentivoToStr, StrToIndIncentivo), 0, {}, {}},
        // payment
        {"FormaPagamento",
         21,
         {},
         PAR(TfscFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento),
         0,
         {},
         {}},
        {"BandeiraCartao",
         28,
         {255},
         PAR(TfscBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao),
         0,
         {255},
         {}},
        {"TpIntegra", 3, {}, PAR(TtpIntegra, TpIntegraToStr, StrToTpIntegra), 0, {0}, {}},
        // events
        {"IndOperacao", 3, {}, PAR(TfscIndOperacao, IndOperacaoToStr, StrToIndOperacao), 0, {}, {}},
        // transport document
        {"Modal", 6, {}, PAR(TpcteModal, ModalToStr, StrToModal), 0, {}, {}},
        {"TipoRodado", 7, {}, PAR(TpcteTipoRodado, TipoRodadoToStr, StrToTipoRodado), 0, {}, {}},
        {"TipoCarroceria",
         6,
         {},
         PAR(TpcteTipoCarroceria, TipoCarroceriaToStr, StrToTipoCarroceria),
         0,
         {},
         {}},
        {"TpProp", 3, {}, PAR(TpcteProp, TpPropToStr, StrToTpProp), 0, {}, {}},
        {"ModeloNF", 2, {}, PAR(TpcteModeloNF, ModeloNFToStr, StrToModeloNF), 0, {}, {}},
        {"UnidMed", 6, {}, PAR(TUnidMed, UnidMedToStr, StrToUnidMed), 0, {}, {}},
        {"TipoNavegacao", 2, {}, PAR(TTipoNavegacao, TipoNavegacaoToStr, StrToTipoNavegacao), 0, {}, {}},
        {"Indicador", 2, {}, PAR(TIndicador, IndicadorToStr, StrToIndicador), 0, {}, {}},
        {"UnidTransp", 7, {}, PAR(TfscUnidTransp, UnidTranspToStr, StrToUnidTransp), 0, {}, {}},
        {"UnidCarga", 4, {}, PAR(TfscUnidCarga, UnidCargaToStr, StrToUnidCarga), 0, {}, {}},
    };
    return lista;
}

TEST(ConversionTables, EveryTableBothWaysAndUnknownCodes)
{
    // In the CSTIcms row, cstPart10 writes "10" and is expected back as cst10, as its asymmetric
    // entry says. In the CRT row, the final true keeps empty text out of the unknown codes, since
    // that reader accepts it.
    testes::verificaTabelas(pares());
}

// The rows the layouts make special, stated one by one.
TEST(ConversionTables, DocumentedCodes)
{
    // The readers set ok to true or false on each call, so a check of ok speaks for the reading
    // directly above it.
    bool ok = false;
    const struct
    {
        QString obtido;
        const char *esperado;
    } escritos[] = {
        {CRTToStr(TfscCRT::crtRegimeNormal), "3"},
        {IndicadorTotalToStr(TfscIndicadorTotal::itSomaTotalNFe), "1"},
        {CSTIcmsToStr(TfscCSTIcms::cstICMSOutraUF), "90"},
        {CSTIcmsToStr(TfscCSTIcms::cstPart10), "10"},
        {CSTIcmsToStr(TfscCSTIcms::cst72), "72"},
        {CSTIcmsToStr(TfscCSTIcms::cst01), "01"},
        {MotivoDesoneracaoICMSToStr(TfscMotivoDesoneracaoICMS::mdiOlimpiadaRio2016), "16"},
        {MotivoDesoneracaoICMSToStr(TfscMotivoDesoneracaoICMS::mdiSolicitadoFisco), "90"},
        {RegTribISSQNToStr(TfscRegTribISSQN::RTISSNenhum), "0"},
        {IndicadorExToStr(TIndicadorEx::tieNao), "0"},
        {IndicadorExToStr(TIndicadorEx::tieSim), "1"},
        {CstIpiToStr(TfscCstIpi::ipi49), "49"},
        {FormaPagamentoToStr(TfscFormaPagamento::fpSemPagamento), "90"},
        {FormaPagamentoToStr(TfscFormaPagamento::fpPagamentoInstantaneoEstatico), "20"},
        {BandeiraCartaoToStr(TfscBandeiraCartao::bcOutros), "99"},
        {IndicadorToStr(TIndicador::tiNao), "0"},
        {ModeloNFToStr(TpcteModeloNF::moNFProdutor), "04"},
        {TipoViaTranspToStr(TfscTipoViaTransp::tvPorReboque), "13"},
        {PresencaCompradorToStr(TfscPresencaComprador::pcOutros), "9"},
    };
    for (const auto &e : escritos)
        EXPECT_EQ(e.obtido, e.esperado);

    // The reader knows codes that the writer does not produce: cstICMSOutraUF writes "90" but is
    // read from "91", while "90" reads as cst90. The PART and REP forms do the same for the other
    // values that share a written code.
    EXPECT_EQ(StrToCSTIcms(ok, "91"), TfscCSTIcms::cstICMSOutraUF);
    EXPECT_EQ(StrToCSTIcms(ok, "10PART"), TfscCSTIcms::cstPart10);
    EXPECT_EQ(StrToCSTIcms(ok, "90part"), TfscCSTIcms::cstPart90);
    EXPECT_EQ(StrToCSTIcms(ok, "41Rep"), TfscCSTIcms::cstRep41);
    EXPECT_EQ(StrToCSTIcms(ok, "60rep"), TfscCSTIcms::cstRep60);
    EXPECT_EQ(StrToCSTIcms(ok, "sn"), TfscCSTIcms::cstICMSSN);
    EXPECT_TRUE(ok);
    // Empty text is a known code here and gives ok true. The fallback for unknown codes is the
    // same value, so only ok tells the two apart.
    EXPECT_EQ(StrToCRT(ok, ""), TfscCRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToECFModRef(ok, "2b"), TfscECFModRef::ECFModRef2B);
    // Leading zeros count, so "01" matches no row. In this and the following readings the expected
    // value is the fallback, which looks like a normal result, so ok has to be checked after each.
    EXPECT_EQ(StrToTipoViaTransp(ok, "01"), TfscTipoViaTransp::tvMaritima);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToCstPis(ok, "1"), TfscCstPis::pis01);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToFormaPagamento(ok, "1"), TfscFormaPagamento::fpDinheiro);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToModal(ok, "1"), TpcteModal::mdRodoviario);
    EXPECT_FALSE(ok);
    // Unlike CRT, empty text is unknown here, yet tiSim comes back; a caller that ignored ok would
    // take a blank field for tiSim.
    EXPECT_EQ(StrToIndicador(ok, ""), TIndicador::tiSim);
    EXPECT_FALSE(ok);
    // "13" has no row although "16" and "90" do, so a code cannot be computed from the value's
    // number.
    EXPECT_EQ(StrToMotivoDesoneracaoICMS(ok, "13"), TfscMotivoDesoneracaoICMS::mdiTaxi);
    EXPECT_FALSE(ok);
}

// The group identifier belongs to the enumeration value, not to its written code: cst41 and
// cstRep41 both write "41" but lead to "06" and "10b". It must therefore be taken from the
// original value, because writing the code and reading it back loses the difference.
TEST(ConversionTables, GroupChoiceOfIcms)
{
    using Cst = TfscCSTIcms;
    // Values of one group share its identifier, such as cst41 and cst50 under "06"; an empty one
    // means that no group is named, as for cst45 and cst72.
    const std::pair<Cst, const char *> ids[] = {
        {Cst::cst00, "02"},        {Cst::cst41, "06"},      {Cst::cst50, "06"},     {Cst::cst90, "12"},
        {Cst::cstPart10, "10a"},   {Cst::cstPart90, "10a"}, {Cst::cstRep41, "10b"}, {Cst::cstRep60, "10b"},
        {Cst::cst61, "16"},        {Cst::cst45, ""},        {Cst::cstVazio, ""},    {Cst::cstICMSSN, ""},
        {Cst::cstICMSOutraUF, ""}, {Cst::cst72, ""},
    };
    for (const auto &[cst, id] : ids)
        EXPECT_EQ(CSTIcmsToID(cst), id) << int(cst);

    using Cs = TfscCSOSNIcms;
    // Several situations share one group, named after its lowest code: csosn102, csosn103,
    // csosn300 and csosn400 all give "102" and "10d". The group name therefore cannot stand in for
    // the situation's own code.
    const std::tuple<Cs, const char *, const char *> grupos[] = {
        {Cs::csosn101, "101", "10c"}, {Cs::csosn102, "102", "10d"}, {Cs::csosn103, "102", "10d"},
        {Cs::csosn300, "102", "10d"}, {Cs::csosn400, "102", "10d"}, {Cs::csosn201, "201", "10e"},
        {Cs::csosn202, "202", "10f"}, {Cs::csosn203, "202", "10f"}, {Cs::csosn500, "500", "10g"},
        {Cs::csosn900, "900", "10h"}, {Cs::csosnVazio, "", ""},
    };
    for (const auto &[csosn, grupo, id] : grupos) {
        EXPECT_EQ(CSOSNIcmsToGrupo(csosn), grupo) << int(csosn);
        EXPECT_EQ(CSOSNIcmsToID(csosn), id) << int(csosn);
    }
}

TEST(ConversionTables, PrintedTexts)
{
    // Covers the 14 CstIpi values counted in pares(). Comparing the first two characters ties each
    // description to its two-digit code, so neither can change alone.
    for (int v = 0; v < 14; ++v) {
        const auto ipi = static_cast<TfscCstIpi>(v);
        EXPECT_EQ(CstIpiToDescricao(ipi).left(2), CstIpiToStr(ipi)) << v;
    }
    EXPECT_EQ(CstIpiToDescricao(TfscCstIpi::ipi00),
              QStringLiteral("00 - Entrada com Recuperação de Crédito"));
    EXPECT_EQ(IndicadorProcessoToDescricao(TfscIndicadorProcesso::ipJusticaFederal),
              QStringLiteral("JUSTIÇA FEDERAL"));
    EXPECT_EQ(IndicadorProcessoToDescricao(TfscIndicadorProcesso::ipOutros), "OUTROS");

    using Fp = TfscFormaPagamento;
    // The caller's text replaces the description only for fpOutro and only when it is not empty;
    // fpDinheiro ignores it.
    EXPECT_EQ(FormaPagamentoToDescricao(Fp::fpOutro, "Permuta"), "Permuta");
    EXPECT_EQ(FormaPagamentoToDescricao(Fp::fpOutro, ""), "Outro");
    EXPECT_EQ(FormaPagamentoToDescricao(Fp::fpDinheiro, "Permuta"), "Dinheiro");
    EXPECT_EQ(FormaPagamentoToDescricao(Fp::fpCartaoCredito, ""), QStringLiteral("Cartão de Crédito"));
    EXPECT_EQ(FormaPagamentoToDescricao(Fp::fpFalhaHardware, ""), "Falha de hardware do sistema emissor");
    // Repeats the FormaPagamento count from pares(); if the enumeration grows, both must be raised
    // or the new description goes unchecked here.
    for (int v = 0; v < 21; ++v)
        EXPECT_FALSE(FormaPagamentoToDescricao(static_cast<Fp>(v), "").isEmpty()) << v;

    EXPECT_EQ(BandeiraCartaoToDescricao(TfscBandeiraCartao::bcDinersClub), "Diners Club");
    EXPECT_EQ(BandeiraCartaoToDescricao(TfscBandeiraCartao::bcOutros), "Outros");
    // This is value 255, outside the 0 to 27 of the loop below, where an empty description is a
    // failure.
    EXPECT_EQ(BandeiraCartaoToDescricao(TfscBandeiraCartao::bcNaoInformado), "");
    for (int v = 0; v < 28; ++v)
        EXPECT_FALSE(BandeiraCartaoToDescricao(static_cast<TfscBandeiraCartao>(v)).isEmpty()) << v;
}

} // namespace
} // namespace tavil::fiscal
