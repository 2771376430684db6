#pragma once

#include <cstdint>

#include <QString>

#include "fiscal/enums/event_codes.h"

namespace tavil::fiscal {

// Enumerations that only the NF-e/NFC-e layer needs, with their layout codes and DANFE texts.

// State of the NF-e component (no code).
enum class TStatusFscNFe : std::uint8_t {
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stConsNFeDest,
    stDownloadNFe,
    stAdmCSCNFCe,
    stDistDFeInt,
    stEnvioWebService
};

// Where the DANFE prints payment information (no code).
enum class TfscInformacoesDePagamento : std::uint8_t { eipNunca, eipAdicionais, eipQuadro };

enum class TfscVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };

enum class TSchemaNFe : std::uint8_t {
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada,
    schCompEntrega,
    schCancCompEntrega,
    schAtorInteressadoNFe,
    schInsucessoEntregaNFe,
    schCancInsucessoEntregaNFe,
    schConcFinanceira,
    schCancConcFinanceira
};

enum class TLayOut : std::uint8_t {
    LayNfeRecepcao,
    LayNfeRetRecepcao,
    LayNfeCancelamento,
    LayNfeInutilizacao,
    LayNfeConsulta,
    LayNfeStatusServico,
    LayNfeCadastro,
    LayNFeCCe,
    LayNFeEvento,
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC,
    LayNFeURLQRCode,
    LayURLConsultaNFe,
    LayURLConsultaNFCe
};

enum class TfscFinalidadeNFe : std::uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
enum class TfscModeloDF : std::uint8_t { moNFe, moNFCe };
enum class TfscVersaoQrCode : std::uint8_t { veqr000, veqr100, veqr200 };
enum class TfscTipoOperacao : std::uint8_t {
    toVendaConcessionaria,
    toFaturamentoDireto,
    toVendaDireta,
    toOutros
};
enum class TfscCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TfscTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };
enum class TfscIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
enum class TfscModalidadeFrete : std::uint8_t {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};
enum class TAutorizacao : std::uint8_t { taNaoPermite, taPermite };
enum class TindIntermed : std::uint8_t {
    iiSemOperacao,
    iiOperacaoSemIntermediador,
    iiOperacaoComIntermediador
};
enum class TtpAto : std::uint8_t {
    taNenhum,
    taTermoAcordo,
    taRegimeEspecial,
    taAutorizacaoEspecifica,
    taAjusteSNIEF,
    taConvenioICMS
};
enum class TindImport : std::uint8_t { iiNacional, iiImportado };
enum class TmotRedAdRem : std::uint8_t { motTranspColetivo, motOutros };
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };

// Layout codes. Each reading conversion gives ok false and its table's first row for an unknown code.
QString FinalidadeNFeToStr(TfscFinalidadeNFe valor);
TfscFinalidadeNFe StrToFinalidadeNFe(bool &ok, const QString &codigo);
QString VersaoQrCodeToStr(TfscVersaoQrCode valor);
QString ModeloDFToStr(TfscModeloDF valor);
TfscModeloDF StrToModeloDF(bool &ok, const QString &codigo);
QString VersaoDFToStr(TfscVersaoDF valor);
QString TipoOperacaoToStr(TfscTipoOperacao valor);
TfscTipoOperacao StrToTipoOperacao(bool &ok, const QString &codigo);
QString CondicaoVeiculoToStr(TfscCondicaoVeiculo valor);
TfscCondicaoVeiculo StrToCondicaoVeiculo(bool &ok, const QString &codigo);
QString TipoArmaToStr(TfscTipoArma valor);
TfscTipoArma StrToTipoArma(bool &ok, const QString &codigo);
QString IndEscalaToStr(TfscIndEscala valor);
TfscIndEscala StrToIndEscala(bool &ok, const QString &codigo);
QString ModalidadeFreteToStr(TfscModalidadeFrete valor);
TfscModalidadeFrete StrToModalidadeFrete(bool &ok, const QString &codigo);
QString AutorizacaoToStr(TAutorizacao valor);
TAutorizacao StrToAutorizacao(bool &ok, const QString &codigo);
QString IndIntermedToStr(TindIntermed valor);
TindIntermed StrToIndIntermed(bool &ok, const QString &codigo);
QString TpAtoToStr(TtpAto valor);
TtpAto StrToTpAto(bool &ok, const QString &codigo);
QString IndImportToStr(TindImport valor);
TindImport StrToIndImport(bool &ok, const QString &codigo);
QString MotRedAdRemToStr(TmotRedAdRem valor);
TmotRedAdRem StrToMotRedAdRem(bool &ok, const QString &codigo);
QString TpMotivoToStr(TtpMotivo valor);
TtpMotivo StrToTpMotivo(bool &ok, const QString &codigo);

// Numbers and words.
double VersaoQrCodeToDbl(TfscVersaoQrCode valor);
double VersaoDFToDbl(TfscVersaoDF valor);
// Below 3.00 ve200, below 3.10 ve300, below 4.00 ve310, else ve400; ok is always true.
TfscVersaoDF DblToVersaoDF(bool &ok, double versao);
// "NFCe" for moNFCe, "NFe" otherwise.
QString ModeloDFToPrefixo(TfscModeloDF valor);

// Web-service layouts and schemas.
QString LayOutToServico(TLayOut valor);
TLayOut ServicoToLayOut(bool &ok, const QString &servico);
TSchemaNFe LayOutToSchema(TLayOut valor);
// Base name of the schema file: the value's name without "sch" ("consReciNFe").
QString SchemaNFeToStr(TSchemaNFe valor);
// "e" followed by the event code for the event schemas, empty for the others.
QString SchemaNFeToEventoStr(TSchemaNFe valor);

// Event codes found on an NF-e; registered as the "NFe" family reader.
TfscTpEvento StrToTpEventoNFe(bool &ok, const QString &codigo);
// Registers StrToTpEventoNFe under "NFe" (also done when the program starts); safe to call again.
void RegistraLeitorEventosNFe();

// DANFE texts.
QString RestricaoVeiculoToDescricao(int tpRest);
QString CorDENATRANToDescricao(const QString &cCorDENATRAN);
QString CondicaoVeiculoToDescricao(TfscCondicaoVeiculo valor);
QString CondicaoVINToDescricao(const QString &VIN);
QString EspecieVeiculoToDescricao(int espVeic);
QString TipoVeiculoToDescricao(int tpVeic);
QString CombustivelToDescricao(const QString &tpComb);
QString TipoOperacaoToDescricao(TfscTipoOperacao valor);
QString TipoArmaToDescricao(TfscTipoArma valor);
QString ModalidadeFreteToDescricao(TfscModalidadeFrete valor, TfscVersaoDF versao);

} // namespace tavil::fiscal
