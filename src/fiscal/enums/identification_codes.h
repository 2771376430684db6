/*
 * Declares the enums for document header and party codes, each with a ToStr function that writes
 * the code and a StrTo function that reads it. The enums number their values from zero in
 * declaration order, which often differs from the code, so code text has to pass through these
 * functions and not through a cast. A reader reports failure only through its ok argument, while
 * its return value is a usable enum value either way; callers test ok before they rely on the
 * result.
 */
#pragma once

#include <cstdint>

#include <QString>

namespace tavil::fiscal {

// Codes of the document header and its parties. Each reading conversion sets ok to false for a code
// outside its table and then yields the table's first row.

enum class TfscTipoAmbiente : std::uint8_t { taProducao, taHomologacao };
QString TipoAmbienteToStr(TfscTipoAmbiente valor);
// With "3", which has no row, this returns taProducao and sets ok to false, so a caller that
// ignores ok would take a bad code for production.
TfscTipoAmbiente StrToTipoAmbiente(bool &ok, const QString &codigo);

// The numeric values lie one below the codes: teSCAN is 2 and has the code "3".
enum class TfscTipoEmissao : std::uint8_t {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};
QString TipoEmissaoToStr(TfscTipoEmissao valor);
TfscTipoEmissao StrToTipoEmissao(bool &ok, const QString &codigo);

// Here value and code agree, from 0 with "0" to 3 with "3".
enum class TfscProcessoEmissao : std::uint8_t {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};
QString ProcessoEmissaoToStr(TfscProcessoEmissao valor);
TfscProcessoEmissao StrToProcessoEmissao(bool &ok, const QString &codigo);

enum class TfscTipoImpressao : std::uint8_t {
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};
QString TipoImpressaoToStr(TfscTipoImpressao valor);
TfscTipoImpressao StrToTipoImpressao(bool &ok, const QString &codigo);

enum class TfscTipoNFe : std::uint8_t { tnEntrada, tnSaida };
QString TipoNFeToStr(TfscTipoNFe valor);
TfscTipoNFe StrToTipoNFe(bool &ok, const QString &codigo);

enum class TfscDestinoOperacao : std::uint8_t { doInterna, doInterestadual, doExterior };
QString DestinoOperacaoToStr(TfscDestinoOperacao valor);
TfscDestinoOperacao StrToDestinoOperacao(bool &ok, const QString &codigo);

enum class TfscConsumidorFinal : std::uint8_t { cfNao, cfConsumidorFinal };
QString ConsumidorFinalToStr(TfscConsumidorFinal valor);
TfscConsumidorFinal StrToConsumidorFinal(bool &ok, const QString &codigo);

// pcOutros is 6 as a number but "9" as a code; the other values equal their codes.
enum class TfscPresencaComprador : std::uint8_t {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
QString PresencaCompradorToStr(TfscPresencaComprador valor);
TfscPresencaComprador StrToPresencaComprador(bool &ok, const QString &codigo);

// ipNenhum: the element is not given (empty code).
enum class TfscIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
QString IndicadorPagamentoToStr(TfscIndicadorPagamento valor);
// An empty string is a valid code here and gives ipNenhum; text such as "5" gives ipVista with ok
// false.
TfscIndicadorPagamento StrToIndicadorPagamento(bool &ok, const QString &codigo);

// crtRegimeNormal writes as "3"; an empty element reads as crtRegimeNormal.
enum class TfscCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
QString CRTToStr(TfscCRT valor);
TfscCRT StrToCRT(bool &ok, const QString &codigo);

// The first value carries the code "1".
enum class TfscIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
QString IndicadorTotalToStr(TfscIndicadorTotal valor);
// An unknown code gives itNaoSomaTotalNFe, not the enum's first value, because the table's first
// row is the one for "0".
TfscIndicadorTotal StrToIndicadorTotal(bool &ok, const QString &codigo);

enum class TfscECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
QString ECFModRefToStr(TfscECFModRef valor);
// Both an empty and an unknown code return ECFModRefVazio; ok is what separates them.
TfscECFModRef StrToECFModRef(bool &ok, const QString &codigo);

// indIEDest of the NF-e recipient and indIEToma of the CT-e taker.
enum class TfscindIEDest : std::uint8_t { inContribuinte, inIsento, inNaoContribuinte };
QString IndIEDestToStr(TfscindIEDest valor);
TfscindIEDest StrToIndIEDest(bool &ok, const QString &codigo);

// Numeric values are one below the codes, from tvMaritima, 0 and "1", to tvPorReboque, 12 and
// "13". The one-digit codes carry no leading zero.
enum class TfscTipoViaTransp : std::uint8_t {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvEmMaos,
    tvPorReboque
};
QString TipoViaTranspToStr(TfscTipoViaTransp valor);
TfscTipoViaTransp StrToTipoViaTransp(bool &ok, const QString &codigo);

enum class TfscTipoIntermedio : std::uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
QString TipoIntermedioToStr(TfscTipoIntermedio valor);
TfscTipoIntermedio StrToTipoIntermedio(bool &ok, const QString &codigo);

} // namespace tavil::fiscal
