#pragma once

#include <memory>

#include "fiscal/nfe/model/nfe_enums.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/webservices/evento_nfe.h"
#include "fiscal/webservices/fsc_dfe.h"
#include "fiscal/webservices/nfe_webservice.h"

namespace tavil::fiscal {

class TDFeSSLXmlSec;

// The correction letters kept for EnviarCartaCorrecao.
struct TCartaCorrecao
{
    TEventoNFe CCe;
};

// The NF-e component through which the programs reach the tax authorities, made per operation. It is
// the document list's component (TNFeComponente) and a fiscal-document component (TFscDFe): its
// service-table look-ups, schema finder, folders and saving replace the document list's defaults.
class TFscNFe : public TNFeComponente, public TFscDFe
{
public:
    TFscNFe();
    ~TFscNFe() override;

    using TNFeComponente::Configuracoes;
    // The documents of the current operation.
    TNotasFiscais NotasFiscais{*this};
    // The event batch that EnviarEvento sends.
    TEventoNFe EventoNFe;
    TCartaCorrecao CartaCorrecao;

    TWebServices &WebServices() { return *m_webServices; }
    TStatusFscNFe Status() const { return m_status; }
    void SetStatus(TStatusFscNFe status);

    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;
    QString NomeSchemaDoServico(const QString &nomeServico) const override;

    // The service of a layout for the configured model, state (or SVC-AN/SVC-RS by the emission form),
    // environment and document version.
    void LerServicoDeParams(TLayOut layout, double &versao, QString &url, QString &servico,
                            QString &soapAction);
    // The service's version for the configured state, as "4.00".
    QString LerVersaoDeParams(TLayOut layout);
    using TFscDFe::LerServicoDeParams;
    using TFscDFe::LerVersaoDeParams;

    // Signs, validates and sends the documents as one batch (see TWebServices::Envia); prints the
    // confirmed ones when told to and a DANFE is set.
    bool Enviar(const QString &lote, bool imprimir = false, bool sincrono = false, bool zipado = false);
    bool Enviar(qint64 lote, bool imprimir = false, bool sincrono = false, bool zipado = false);
    // The situation of a key (the list emptied first) or of each loaded document; always true.
    bool Consultar(const QString &chave = {}, bool extrairEventos = false);

    // Events (fsc_nfe_eventos.cpp). Each raises with the authority's or the check's message when the
    // batch is not processed; an event refused inside a processed batch keeps its status in its
    // RetInfEvento.
    bool EnviarEvento(qint64 idLote);
    bool EnviarCartaCorrecao(qint64 idLote);
    // Cancels each loaded document (its situation asked first for the protocol).
    bool Cancelamento(const QString &justificativa, qint64 lote = 0);
    // Voids a range of numbers of the configured model; true (failures raise).
    bool Inutilizar(const QString &cnpj, const QString &justificativa, int ano, int serie, int numeroInicial,
                    int numeroFinal);
    // Consults, creates or revokes the NFC-e security codes; the service's result.
    bool AdministrarCSC(const QString &raizCNPJ, TfscIndOperacao indOP, int idCsc, const QString &codigoCsc);
    // DF-e distribution (only one of the last NSU, NSU and key is filled); raises with the answer's
    // reason unless 137 or 138.
    bool DistribuicaoDFe(int cUFAutor, const QString &cnpjcpf, const QString &ultNSU, const QString &nsu,
                         const QString &chNFe);
    bool DistribuicaoDFePorUltNSU(int cUFAutor, const QString &cnpjcpf, const QString &ultNSU);
    bool DistribuicaoDFePorNSU(int cUFAutor, const QString &cnpjcpf, const QString &nsu);
    bool DistribuicaoDFePorChaveNFe(int cUFAutor, const QString &cnpjcpf, const QString &chNFe);
    // The XML of the event batch, as 8-bit text.
    bool GravarStream(QByteArray &stream);
    // The event batch or the number voiding through the DANFE component (raises "Componente DANFE não
    // associado." without one).
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();
    // Mails the event batch: its PDF from the DANFE component and its XML as "<Id digits>-procEventoNFe.xml",
    // with the given attachments, copies and reply addresses.
    void EnviarEmailEvento(const QString &para, const QString &assunto, const QStringList &mensagem,
                           const QStringList &cc, const QStringList &anexos, const QStringList &replyTo);
    // Hands the message to the mail component, the status showing the e-mail meanwhile.
    void EnviarEmail(const TNFeEmail &mensagem) override;

    static TSchemaNFe IdentificaSchema(const QString &xml);
    QString GerarNomeArqSchemaEvento(TSchemaNFe schemaEvento, double versaoServico);
    // The 36-digit number printed on a DANFE issued in contingency.
    static QString GerarChaveContingencia(const TNFe &nfe);

    // Replacing the document list's defaults.
    QString GerarNomeArqSchema(TLayOut layout, double versaoServico) const override;
    QString GetPathNFe(platform::TDateTime data, const QString &cnpj, const QString &ie,
                       TfscModeloDF modelo) const override;
    QString GetURLQRCode(int cUF, TfscTipoAmbiente tpAmb, const QString &chaveNFe,
                         const QString &destinatario, platform::TDateTime dhEmi, platform::Currency vNF,
                         platform::Currency vICMS, const QString &digestValue, double versao) const override;
    QString GetURLConsultaNFCe(int cUF, TfscTipoAmbiente tpAmb, double versao) const override;
    bool Gravar(const QString &nomeArquivo, const QString &conteudo, const QString &pasta = {}) override;

private:
    TNFeDANFE &ExigeDANFE();
    TFscNFe &self() const { return const_cast<TFscNFe &>(*this); }

    std::unique_ptr<TDFeSSLXmlSec> m_assinador;
    std::unique_ptr<TWebServices> m_webServices;
    TStatusFscNFe m_status = TStatusFscNFe::stIdle;
};

} // namespace tavil::fiscal
