#pragma once

#include <memory>

#include <QString>

#include "fiscal/cte/cte_configuracoes.h"
#include "fiscal/cte/model/cte_conversao.h"
#include "fiscal/danfe/dfe_report.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/enums/layer_enums.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/webservices/fsc_dfe.h"

class QIODevice;
class QBuffer;

namespace tavil::fiscal {
class TDFeSSLXmlSec;
}

namespace tavil::fiscal::cte {

class TCTe;
class TConhecimentos;
class TFscCTe;
class TWebServices;
class TEventoCTe;
class TInfEvento;

// Errors of the CT-e layer's own checks (the failures reported through GerarException are
// EFscDFeException itself).
class EFscCTeException : public EFscDFeException
{
public:
    using EFscException::EFscException;
};

// The DACTE printer as the CT-e component sees it: a report of the system's report base that can be
// linked to one CT-e component (both ways; destroying a linked printer unlinks it) and offers print and
// PDF operations for a document or (null) every document of the component's list. The class itself
// prints nothing: each operation raises its own name; a concrete printer overrides them. No printer is
// part of the system.
class TFscCTeDACTEClass : public TFscDFeReport
{
public:
    ~TFscCTeDACTEClass() override;

    bool ImprimirHoraSaida = false;
    QString ImprimirHoraSaida_Hora;
    // Copied into ide.tpImp of each new CT-e (the layouts know portrait and landscape only).
    virtual TfscTipoImpressao TipoDACTE() const { return m_tipoDACTE; }
    void setTipoDACTE(TfscTipoImpressao tipo) { m_tipoDACTE = tipo; }
    TfscTamanhoPapel TamanhoPapel = TfscTamanhoPapel::tpA4;
    QString Protocolo;
    bool Cancelada = false;
    bool ExibeResumoCanhoto = false;
    bool EPECEnviado = false;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ImprimeDescPorc = false;

    virtual void ImprimirDACTe(const TCTe *cte);
    virtual void ImprimirDACTePDF(const TCTe *cte);
    virtual void ImprimirDACTePDF(QIODevice &destino, const TCTe *cte);
    virtual void ImprimirEVENTO(const TCTe *cte);
    virtual void ImprimirEVENTOPDF(const TCTe *cte);
    virtual void ImprimirEVENTOPDF(QIODevice &destino, const TCTe *cte);
    virtual void ImprimirINUTILIZACAO(const TCTe *cte);
    virtual void ImprimirINUTILIZACAOPDF(const TCTe *cte);

    TFscCTe *FscCTE() const { return m_fscCTe; }

protected:
    // With a linked component and a loaded document: the file settings' folder rule applied to the PDF
    // folder with the first document's date, emitter and model literal; otherwise the folder unchanged.
    QString AplicarSeparadorPathPDF(const QString &caminho) const override;
    // A printer that writes a PDF names the file it wrote.
    using TFscDFeReport::setArquivoPDF;

private:
    friend class TFscCTe;
    TFscCTe *m_fscCTe = nullptr;
    TfscTipoImpressao m_tipoDACTE = TfscTipoImpressao::tiRetrato;
};

namespace detail {
// Holds the document part of the configuration so that it exists before the base component.
struct DadosCTe
{
    TConfiguracoesNFe DadosConf;
};
} // namespace detail

// The component through which the system handles transport documents (CT-e model 57, CT-e OS model 67,
// GTV-e model 64): the CT-e configuration, the document list, the web services, the signing back end and
// an optional DACTE printer. Made per operation and used from one thread at a time.
class TFscCTe : private detail::DadosCTe, public TFscDFe
{
public:
    TFscCTe();
    ~TFscCTe() override;

    TConfiguracoesCTe &Configuracoes() { return static_cast<TConfiguracoesCTe &>(Config()); }
    const TConfiguracoesCTe &Configuracoes() const
    {
        return static_cast<const TConfiguracoesCTe &>(Config());
    }
    TConhecimentos &Conhecimentos() { return *m_conhecimentos; }
    TWebServices &WebServices() { return *m_webServices; }
    // The events that EnviarEvento sends.
    TEventoCTe &EventoCTe() { return *m_eventoCTe; }
    // Completes the events of EventoCTe from the loaded documents and sends them
    // (WebServices().EnvEvento); a refusal or failure raises through GerarException with the reason.
    bool EnviarEvento(qint64 idLote);
    // The most CT-e one batch may hold.
    static constexpr int kMaxCTeLote = 50;
    // Signs and validates the loaded documents and sends them (WebServices().EnviaOS for the CT-e OS
    // model, else Envia); prints each confirmed one when asked and a printer is linked. No document, two
    // synchronous or more than 50 raise before anything is signed or sent. True.
    bool Enviar(const QString &lote, bool imprimir = false, bool sincrono = false);
    bool Enviar(qint64 lote, bool imprimir = false, bool sincrono = false)
    {
        return Enviar(QString::number(lote), imprimir, sincrono);
    }
    // Voids a range of numbers of the configured model (WebServices().Inutiliza, which raises on failure).
    // True.
    bool Inutilizar(const QString &cnpj, const QString &justificativa, int ano, int serie, int numInicial,
                    int numFinal);
    // The national CT-e feed (WebServices().DistribuicaoDFe) after a last NSU or for one NSU; a failure
    // raises with the authority's reason. A key is not asked for: "Aguardando a SEFAZ implementar consulta
    // pela chave, já existente para a NF-e." (the national feed has no such query for the CT-e).
    bool DistribuicaoDFe(int cUFAutor, const QString &cnpjCpf, const QString &ultNSU, const QString &nsu,
                         const QString &chave = {});
    bool DistribuicaoDFePorUltNSU(int cUFAutor, const QString &cnpjCpf, const QString &ultNSU);
    bool DistribuicaoDFePorNSU(int cUFAutor, const QString &cnpjCpf, const QString &nsu);
    // Always raises "Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.".
    bool DistribuicaoDFePorChaveCTe(int cUFAutor, const QString &cnpjCpf, const QString &chave);
    // Queries the key (the loaded documents are cleared first) or, with an empty key, each loaded document
    // in turn (WebServices().Consulta); the answer is read from the service. "ERRO: Nenhum CT-e ou Chave
    // Informada!" when there is neither. True.
    bool Consultar(const QString &chave = {}, bool extrairEventos = false);
    // Cancels each loaded document in turn: queries it for its protocol, then sends a cancellation event
    // with the reason (each in its own request). A failed query raises with the query's message; a
    // failure of the event raises with the authority's reason, or the original message when the
    // authority gave none. True.
    bool Cancelamento(const QString &justificativa, qint64 lote = 0);

    // The signing, validation and signature-check back end (by default the web services' certificate);
    // not owned when replaced.
    TDFeSSL *SSL = nullptr;
    // The mail component (not owned; may be absent).
    TNFeMail *MAIL = nullptr;

    TFscCTeDACTEClass *DACTE() const { return m_dacte; }
    // The linked printer; "Componente DACTE não associado." without one.
    TFscCTeDACTEClass &ExigeDACTE() const;
    // Links the printer to this component (and unlinks the previous one); null unlinks.
    void SetDACTE(TFscCTeDACTEClass *dacte);

    TStatusFscCTe Status() const { return m_status; }
    // Stores the status and calls OnStatusChange when it changes.
    void SetStatus(TStatusFscCTe status);

    // "GTVe", "CTeOS" or "CTe" by the configured model.
    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;
    // The schema of a service name ("CTeStatusServico" -> "consStatServCTe"); empty when it has none.
    QString NomeSchemaDoServico(const QString &nomeServico) const override;

    static bool cStatConfirmado(int valor);
    static bool cStatProcessado(int valor);
    static bool cStatCancelado(int valor);

    // The services place of the emission form: "SVC-SP", "SVC-RS", "SVC-AN", the contingency authority of
    // the state under EPEC (empty for a state outside both lists), else the configured state.
    QString UFFormaEmissao() const;
    // Address and version of a service for the configured model, the place of the emission form and the
    // environment, starting from the configured layout version.
    void LerServicoDeParams(TLayOutCTe layout, double &versao, QString &url);
    using TFscDFe::LerServicoDeParams;
    // The service's version for the configured state, as "3.00".
    QString LerVersaoDeParams(TLayOutCTe layout);
    using TFscDFe::LerVersaoDeParams;

    // The schema file of a service's request (the highest version not above the one given); empty when the
    // service has no schema or none is found.
    QString GerarNomeArqSchema(TLayOutCTe layout, double versaoServico);
    // The schema file of the modal part of a CT-e text ("cteModalRodoviario_v4.00.xsd" in the schema
    // folder); empty for version 0. No search is made.
    QString GerarNomeArqSchemaModal(const QString &xml, double versaoServico);
    QString GerarNomeArqSchemaEvento(TSchemaCTe schemaEvento, double versaoServico);
    // The modal of a CT-e text, read from its parsed infModal; schErro when it has none or the text is
    // not XML.
    static TSchemaCTe IdentificaSchemaModal(const QString &xml);

    // The QR-code text of a CT-e: the services table's "URL-QRCode" of the state (always of model CTe),
    // "?" when the address has none, "chCTe=" + the key digits, "&tpAmb=" + 1 or 2 and, in EPEC and FS-DA,
    // "&sign=" + Base64 of the RSA-SHA1 signature of the key digits with the certificate's key.
    QString GetURLQRCode(int cUF, TfscTipoAmbiente tpAmb, TfscTipoEmissao tpEmis, const QString &chaveCTe,
                         double versao);
    // The public consultation address of the state.
    QString GetURLConsulta(int cUF, TfscTipoAmbiente tpAmb, double versao);

    // The schema of a text: the configured model's for a CT-e ("<infCte"), schInutCTe for a voiding,
    // schEventoCTe for an event of the state's nine types, else schErro.
    TSchemaCTe IdentificaSchema(const QString &xml) const;
    TSchemaCTe IdentificaSchemaEvento(const QString &) const { return TSchemaCTe::schErro; }
    // The 36-digit contingency key of a CT-e (20 when no taker is found): the taker's state code ("99"
    // abroad), the form digit, the taker's CNPJ/CPF (14 zeros abroad), the service value in cents, the
    // two ICMS indicators, the day of emission and a modulo-11 check digit.
    static QString GerarChaveContingencia(const TCTe &cte);
    // The event XML (written first when there is none yet) as UTF-8 bytes in place of the buffer's
    // content. True.
    bool GravarStream(QBuffer &destino);

    // The printer's event and voiding operations for the whole list; "Componente DACTE não associado."
    // without a printer.
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();
    // Mails the event: its XML (GravarStream) named by the digits of the first event's Id +
    // "-procEventoCTe.xml", and the PDF the printer writes (ImprimirEventoPDF), with the attachments
    // given. Without a printer "Componente DACTE não associado." before anything is sent.
    void EnviarEmailEvento(const QString &para, const QString &assunto, const QStringList &mensagem,
                           const QStringList &cc = {}, const QStringList &anexos = {},
                           const QStringList &replyTo = {});

    // Sends a message through the mail component (status stCTeEmail while it runs).
    void EnviarEmail(const TNFeEmail &mensagem);

private:
    // Sequence, CNPJ and key of an event from the loaded document of its key (or the first one), and a
    // cancellation's protocol from it.
    void CompletaEventoDoDocumento(TInfEvento &ev);
    // The authorisation protocol of a key by querying the authority; a failed query raises its message.
    QString ProtocoloPorConsulta(const QString &chave);

    std::unique_ptr<TDFeSSLXmlSec> m_assinador;
    std::unique_ptr<TConhecimentos> m_conhecimentos;
    std::unique_ptr<TEventoCTe> m_eventoCTe;
    std::unique_ptr<TWebServices> m_webServices;
    TFscCTeDACTEClass *m_dacte = nullptr;
    TStatusFscCTe m_status = TStatusFscCTe::stCTeIdle;
};

} // namespace tavil::fiscal::cte
