#pragma once

// The codes of the transport documents (CT-e 57, GTV-e 64, CT-e OS 67): each coded field of the tree as
// an enumeration with its pair of conversions. The ...ToStr form gives the layout's code (empty for a
// value without one); the StrTo... form never throws: a code outside the table gives ok false and the
// enumeration's first value. Codes shared with the NF-e come from fiscal/enums.

#include <cstdint>

#include <QString>

#include "fiscal/enums/cte_codes.h"
#include "fiscal/enums/event_codes.h"

namespace tavil::fiscal::cte {

enum class TVersaoCTe : std::uint8_t { ve200, ve300, ve400 };
QString VersaoCTeToStr(TVersaoCTe valor);
TVersaoCTe StrToVersaoCTe(bool &ok, const QString &codigo);
// The versao number of a read document: exactly 2, 3 or 4; any other number gives ve200 with ok false.
TVersaoCTe DblToVersaoCTe(bool &ok, double numero);
// 2, 3 or 4 (0 for a value outside the enumeration).
double NumeroDaVersaoCTe(TVersaoCTe valor);
// The version written on the modal group: "2.00", "3.00" or "4.00" for any of the six modals.
QString VersaoDoModalCTe(TVersaoCTe versao, TpcteModal modal);

enum class TModeloCTe : std::uint8_t { moCTe, moGTVe, moCTeOS };
QString ModeloCTeToStr(TModeloCTe valor);
TModeloCTe StrToModeloCTe(bool &ok, const QString &codigo);
// The document word of the services file: "CTe", "GTVe" or "CTeOS".
QString ModeloCTeToPrefixo(TModeloCTe valor);

// The component's current operation (no codes).
enum class TStatusFscCTe : std::uint8_t {
    stCTeIdle,
    stCTeStatusServico,
    stCTeRecepcao,
    stCTeRetRecepcao,
    stCTeConsulta,
    stCTeCancelamento,
    stCTeInutilizacao,
    stCTeRecibo,
    stCTeCadastro,
    stCTeEmail,
    stCTeCCe,
    stCTeEvento,
    stCTeDistDFeInt,
    stCTeEnvioWebService
};

enum class TSchemaCTe : std::uint8_t {
    schErro,
    schCTe,
    schCTeOS,
    schGTVe,
    schcancCTe,
    schInutCTe,
    schEventoCTe,
    schconsReciCTe,
    schconsSitCTe,
    schconsStatServCTe,
    schconsCad,
    schcteModalAereo,
    schcteModalAquaviario,
    schcteModalDutoviario,
    schcteModalFerroviario,
    schcteModalRodoviario,
    schcteMultiModal,
    schevEPECCTe,
    schevCancCTe,
    schevRegMultimodal,
    schevCCeCTe,
    schdistDFeInt,
    schcteModalRodoviarioOS,
    schevPrestDesacordo,
    schevGTV,
    schevCECTe,
    schevCancCECTe,
    schevCancPrestDesacordo,
    schevIECTe,
    schevCancIECTe
};
// The schema's name: the value's name without its first three letters ("CTe", "evPrestDesacordo").
QString NomeDoSchemaCTe(TSchemaCTe valor);

// The web-service operations, by their service name in the services file.
enum class TLayOutCTe : std::uint8_t {
    LayCTeRecepcao,
    LayCTeRetRecepcao,
    LayCTeCancelamento,
    LayCTeInutilizacao,
    LayCTeConsulta,
    LayCTeStatusServico,
    LayCTeCadastro,
    LayCTeEvento,
    LayCTeEventoAN,
    LayCTeDistDFeInt,
    LayCTeRecepcaoOS,
    LayCTeRecepcaoSinc,
    LayCTeRecepcaoGTVe,
    LayCTeURLQRCode,
    LayURLConsultaCTe
};
QString NomeDoServicoCTe(TLayOutCTe valor);
TLayOutCTe LayOutDoServicoCTe(bool &ok, const QString &servico);
// The schema of the operation's request.
TSchemaCTe SchemaDoLayOutCTe(TLayOutCTe valor);

enum class TpcteFormaPagamento : std::uint8_t { fpPago, fpAPagar, fpOutros };
QString FormaPagamentoCTeToStr(TpcteFormaPagamento valor);
TpcteFormaPagamento StrToFormaPagamentoCTe(bool &ok, const QString &codigo);

enum class TpcteTipoCTe : std::uint8_t { tcNormal, tcComplemento, tcAnulacao, tcSubstituto, tcGTVe };
QString TipoCTeToStr(TpcteTipoCTe valor);
TpcteTipoCTe StrToTipoCTe(bool &ok, const QString &codigo);

enum class TpcteTipoServico : std::uint8_t {
    tsNormal,
    tsSubcontratacao,
    tsRedespacho,
    tsIntermediario,
    tsMultimodal,
    tsTranspPessoas,
    tsTranspValores,
    tsExcessoBagagem,
    tsGTV
};
QString TipoServicoToStr(TpcteTipoServico valor);
TpcteTipoServico StrToTipoServico(bool &ok, const QString &codigo);

enum class TpcteRetira : std::uint8_t { rtSim, rtNao };
QString RetiraToStr(TpcteRetira valor);
TpcteRetira StrToRetira(bool &ok, const QString &codigo);

enum class TpcteTomador : std::uint8_t { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
QString TomadorToStr(TpcteTomador valor);
TpcteTomador StrToTomador(bool &ok, const QString &codigo);

enum class TpcteLotacao : std::uint8_t { ltNao, ltSim };
QString LotacaoToStr(TpcteLotacao valor);
TpcteLotacao StrToLotacao(bool &ok, const QString &codigo);

enum class TpcteDirecao : std::uint8_t { drNorte, drLeste, drSul, drOeste };
QString DirecaoToStr(TpcteDirecao valor);
TpcteDirecao StrToDirecao(bool &ok, const QString &codigo);

enum class TpcteTipoTrafego : std::uint8_t { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
QString TipoTrafegoToStr(TpcteTipoTrafego valor);
TpcteTipoTrafego StrToTipoTrafego(bool &ok, const QString &codigo);

enum class TpcteTipoDataPeriodo : std::uint8_t {
    tdSemData,
    tdNaData,
    tdAteData,
    tdApartirData,
    tdNoPeriodo,
    tdNaoInformado
};
QString TipoDataPeriodoToStr(TpcteTipoDataPeriodo valor);
TpcteTipoDataPeriodo StrToTipoDataPeriodo(bool &ok, const QString &codigo);

enum class TpcteTipoHorarioIntervalo : std::uint8_t {
    thSemHorario,
    thNoHorario,
    thAteHorario,
    thApartirHorario,
    thNoIntervalo,
    thNaoInformado
};
QString TipoHorarioIntervaloToStr(TpcteTipoHorarioIntervalo valor);
TpcteTipoHorarioIntervalo StrToTipoHorarioIntervalo(bool &ok, const QString &codigo);

enum class TpcteTipoDocumento : std::uint8_t { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
QString TipoDocumentoToStr(TpcteTipoDocumento valor);
TpcteTipoDocumento StrToTipoDocumento(bool &ok, const QString &codigo);

enum class TpcteTipoDocumentoAnterior : std::uint8_t {
    daCTRC,
    daCTAC,
    daACT,
    daNF7,
    daNF27,
    daCAN,
    daCTMC,
    daATRE,
    daDTA,
    daCAI,
    daCCPI,
    daCA,
    daTIF,
    daBL,
    daOutros
};
QString TipoDocumentoAnteriorToStr(TpcteTipoDocumentoAnterior valor);
TpcteTipoDocumentoAnterior StrToTipoDocumentoAnterior(bool &ok, const QString &codigo);

enum class TpcteTipoPropriedade : std::uint8_t { tpProprio, tpTerceiro };
QString TipoPropriedadeToStr(TpcteTipoPropriedade valor);
TpcteTipoPropriedade StrToTipoPropriedade(bool &ok, const QString &codigo);

enum class TpcteTrafegoMutuo : std::uint8_t { tmOrigem, tmDestino };
QString TrafegoMutuoToStr(TpcteTrafegoMutuo valor);
TpcteTrafegoMutuo StrToTrafegoMutuo(bool &ok, const QString &codigo);

enum class TfscindNegociavel : std::uint8_t { inNaoNegociavel, inNegociavel };
QString IndNegociavelToStr(TfscindNegociavel valor);
TfscindNegociavel StrToIndNegociavel(bool &ok, const QString &codigo);

enum class TpcteTipoVeiculo : std::uint8_t { tvTracao, tvReboque };
QString TipoVeiculoCTeToStr(TpcteTipoVeiculo valor);
TpcteTipoVeiculo StrToTipoVeiculoCTe(bool &ok, const QString &codigo);

enum class TpcteRspSeg : std::uint8_t {
    rsRemetente,
    rsExpedidor,
    rsRecebedor,
    rsDestinatario,
    rsEmitenteCTe,
    rsTomadorServico
};
QString RspSegToStr(TpcteRspSeg valor);
TpcteRspSeg StrToRspSeg(bool &ok, const QString &codigo);

enum class TEspecie : std::uint8_t { teNumerario, teCheque, teMoeda, teOutros };
QString EspecieToStr(TEspecie valor);
TEspecie StrToEspecie(bool &ok, const QString &codigo);

// Air-cargo handling: two-digit codes in layouts 3.00 and 4.00, one digit (and "99") in 2.00.
enum class TpInfManu : std::uint8_t {
    imCEEAV,
    imAPCDEA,
    imSAC,
    imAPDENR,
    imAPQI,
    imGSR,
    imNR,
    imAPCC,
    imAAGA,
    imPI965,
    imPI966,
    imPI967,
    imPI968,
    imPI969,
    imPI970,
    imOUTRO
};
QString TpInfManuToStr(TpInfManu valor);
TpInfManu LeCodigoManuseio(bool &ok, const QString &codigo);
QString TpInfManuV2ToStr(TpInfManu valor);
TpInfManu StrToTpInfManuV2(bool &ok, const QString &codigo);

enum class TpUniMed : std::uint8_t { umKG, umKGG, umLitros, umTI, umUnidades };
QString UniMedToStr(TpUniMed valor);
TpUniMed StrToUniMed(bool &ok, const QString &codigo);

// tfNenhum is the empty code (and an empty text reads as it with ok true).
enum class TtpFretamento : std::uint8_t { tfNenhum, tfEventual, tpContinuo };
QString TpFretamentoToStr(TtpFretamento valor);
TtpFretamento StrToTpFretamento(bool &ok, const QString &codigo);

enum class TtpComp : std::uint8_t {
    tcCustodia,
    tcEmbarque,
    tcTempodeespera,
    tcMalote,
    tcAdValorem,
    tcOutros
};
QString TpCompToStr(TtpComp valor);
TtpComp StrToTpComp(bool &ok, const QString &codigo);

enum class TtpNumerario : std::uint8_t { tnNacional, tnEstrangeiro };
QString TpNumerarioToStr(TtpNumerario valor);
TtpNumerario StrToTpNumerario(bool &ok, const QString &codigo);

// The emitter's tax regime; crtNenhum is the empty code.
enum class TCRT : std::uint8_t {
    crtNenhum,
    crtSimplesNacional,
    crtSimplesExcessoReceita,
    crtRegimeNormal,
    crtSimplesNacionalMEI
};
QString CRTCTeToStr(TCRT valor);
TCRT StrToCRTCTe(bool &ok, const QString &codigo);

// Reason of the delivery-failure event.
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
QString TpMotivoCTeToStr(TtpMotivo valor);
TtpMotivo StrToTpMotivoCTe(bool &ok, const QString &codigo);

// The event codes of the transport documents.
TfscTpEvento StrToTpEventoCTe(bool &ok, const QString &codigo);
// Registers StrToTpEventoCTe under "CTe" with the event-code registry; once per process, safe from any
// thread (every reader of this layer calls it before reading).
void RegistraLeitorEventosCTe();

} // namespace tavil::fiscal::cte
