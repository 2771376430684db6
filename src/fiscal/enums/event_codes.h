#pragma once

#include <cstdint>
#include <stdexcept>

#include <QString>

namespace tavil::fiscal {

// Event types of every document family. A code may mean different events in different families, so
// reading goes through the registry of per-family readers below; writing is one shared table.
enum class TfscTpEvento : std::uint8_t {
    teNaoMapeado,
    teCCe,
    teCancelamento,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada,
    teEncerramento,
    teEPEC,
    teInclusaoCondutor,
    teMultiModal,
    teRegistroPassagem,
    teRegistroPassagemBRId,
    teEPECNFe,
    teRegistroCTe,
    teRegistroPassagemNFeCancelado,
    teRegistroPassagemNFeRFID,
    teCTeCancelado,
    teMDFeCancelado,
    teVistoriaSuframa,
    tePedProrrog1,
    tePedProrrog2,
    teCanPedProrrog1,
    teCanPedProrrog2,
    teEventoFiscoPP1,
    teEventoFiscoPP2,
    teEventoFiscoCPP1,
    teEventoFiscoCPP2,
    teRegistroPassagemNFe,
    teConfInternalizacao,
    teCTeAutorizado,
    teMDFeAutorizado,
    tePrestDesacordo,
    teGTV,
    teMDFeAutorizado2,
    teNaoEmbarque,
    teMDFeCancelado2,
    teMDFeAutorizadoComCTe,
    teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte,
    teRegPasAutMDFeComCte,
    teCancelamentoMDFeAutComCTe,
    teAverbacaoExportacao,
    teAutCteComplementar,
    teCancCteComplementar,
    teCTeSubstituicao,
    teCTeAnulacao,
    teLiberacaoEPEC,
    teLiberacaoPrazoCanc,
    teAutorizadoRedespacho,
    teautorizadoRedespIntermed,
    teAutorizadoSubcontratacao,
    teautorizadoServMultimodal,
    teCancSubst,
    teAlteracaoPoltrona,
    teComprEntrega,
    teCancComprEntrega,
    teInclusaoDFe,
    teAutorizadoSubstituicao,
    teAutorizadoAjuste,
    teLiberacaoPrazoCancelado,
    tePagamentoOperacao,
    teExcessoBagagem,
    teEncerramentoFisco,
    teComprEntregaNFe,
    teCancComprEntregaNFe,
    teAtorInteressadoNFe,
    teComprEntregaCTe,
    teCancComprEntregaCTe,
    teConfirmaServMDFe,
    teAlteracaoPagtoServMDFe,
    teCancPrestDesacordo,
    teInsucessoEntregaCTe,
    teCancInsucessoEntregaCTe,
    teInsucessoEntregaNFe,
    teCancInsucessoEntregaNFe,
    teConcFinanceira,
    teCancConcFinanceira
};
inline constexpr int kQuantidadeTpEvento = 78;

// The event code ("110110" for teCCe, "-99999" for teNaoMapeado).
QString TpEventoToStr(TfscTpEvento valor);
// The sub-folder name of the event's XML files; empty for the eleven events without one.
QString TpEventoToNome(TfscTpEvento valor);

// A family's reader of event codes.
using TStrToTpEvento = TfscTpEvento (*)(bool &ok, const QString &codigo);

struct TStrToTpEventoDFe
{
    TStrToTpEvento StrToTpEventoMethod = nullptr;
    QString NomeDFe; // in capitals: "NFE", "CTE"
};

// Registers a family's reader during start-up; the first registration of a kind (compared in capitals)
// stays. Thread-safe.
void RegistraStrToTpEventoDFe(TStrToTpEvento leitor, const QString &dfe);
// Reads an event code with the reader of the named family; teNaoMapeado with ok false when none is
// registered for it.
TfscTpEvento StrToTpEventoDFe(bool &ok, const QString &codigo, const QString &dfe);

// Schema of a document in a DF-e distribution answer.
enum class TSchemaDFe : std::uint8_t {
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schresCTe,
    schprocCTe,
    schprocCTeOS,
    schprocEventoCTe,
    schresMDFe,
    schprocMDFe,
    schprocEventoMDFe,
    schresBPe,
    schprocBPe,
    schprocEventoBPe,
    schprocGTVe
};

class ESchemaDFeInvalido : public std::runtime_error
{
public:
    explicit ESchemaDFeInvalido(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// From the schema attribute of a docZip ("resNFe_v1.01.xsd"); throws ESchemaDFeInvalido for a schema
// outside the list.
TSchemaDFe StrToSchemaDFe(const QString &schema);

// Situation of a summarised document (cSitNFe); reading only.
enum class TSituacaoDFe : std::uint8_t { snAutorizado, snDenegado, snCancelado, snEncerrado };
TSituacaoDFe StrToSituacaoDFe(bool &ok, const QString &codigo);

// Author of an event (tpAutor); reading only.
enum class TfscTipoAutor : std::uint8_t {
    taEmpresaEmitente,
    taEmpresaDestinataria,
    taEmpresa,
    taFisco,
    taRFB,
    taOutros
};
TfscTipoAutor StrToTipoAutor(bool &ok, const QString &codigo);

// Operation of the NFC-e security-code request (indOp).
enum class TfscIndOperacao : std::uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
QString IndOperacaoToStr(TfscIndOperacao valor);
TfscIndOperacao StrToIndOperacao(bool &ok, const QString &codigo);

} // namespace tavil::fiscal
