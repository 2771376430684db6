/*
 * Carries one SOAP call from request to answer. Executar fixes the order: PrepararServico finds
 * the URL, service and action, DefinirDadosMsg supplies the request, MontarEnvelopeSoap wraps it,
 * Transmitir sends it and TratarResposta judges the answer. The steps share member strings instead
 * of arguments: DadosMsg feeds EnvelopeSoap, Transmitir fills RetornoWS, and ExtrairResultado
 * reads RetornoWS for a descendant. Steps that a descendant has to supply report an error in their
 * base version.
 */
#include "fiscal/webservices/dfe_webservice.h"

#include <memory>

#include <QDateTime>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/webservices/fsc_dfe.h"
#include "fiscal/webservices/integrador.h"
#include "platform/core/message_hook.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::fiscal {

namespace {

// Child elements win over text: with at least one present, their markup is joined and the text
// between them is left out.
QString conteudoDe(const xmlNode *elemento)
{
    QString markup;
    for (const xmlNode *c = elemento->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        markup += platform::XmlDoElemento(const_cast<xmlNode *>(c));
    }
    if (!markup.isEmpty())
        return markup.trimmed();
    // libxml2 returns a copy that the caller must free. Escapes are already resolved, so XML sent
    // as escaped text comes out as markup ready to parse.
    xmlChar *texto = xmlNodeGetContent(elemento);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(texto)).trimmed();
    xmlFree(texto);
    return r;
}

} // namespace

TDFeWebService::TDFeWebService(TFscDFe &owner) : m_owner(owner), m_conf(owner.Config()) {}

void TDFeWebService::Clear()
{
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    if (UsaIntegrador())
        m_owner.Integrador->Clear();
}

bool TDFeWebService::UsaIntegrador() const
{
    return m_owner.Integrador != nullptr;
}

// Has to run before Transmitir, which adds the envelope as "dados" beside the two parameters set
// here.
void TDFeWebService::DefinirParamsIntegrador()
{
    if (!UsaIntegrador())
        return;
    TFscIntegrador &integrador = *m_owner.Integrador;
    integrador.Clear();
    integrador.AdicionarParametro(QStringLiteral("versaoDados"), VersaoServico);
    integrador.AdicionarParametro(QStringLiteral("cUF"), QString::number(m_conf.UFCodigo()));
}

namespace {

// Base64 as the integrator's answer field may carry it: a positive multiple of 4 long, only letters,
// digits, "+" and "/", at most two "=" at the end.
bool ehBase64(const QString &texto)
{
    if (texto.isEmpty() || texto.size() % 4 != 0)
        return false;
    // Strips the trailing "=" signs: "YWI=" leaves fim at 3 with one sign, while "A===" leaves 1
    // with three and fails. An "=" further in is refused by the loop below.
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1] == QLatin1Char('='))
        --fim;
    if (texto.size() - fim > 2)
        return false;
    for (qsizetype i = 0; i < fim; ++i) {
        const QChar c = texto[i];
        // isLetterOrNumber also accepts accented letters, hence the limit to codes below 128.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('+') && c != QLatin1Char('/'))
            return false;
    }
    return true;
}

} // namespace

// The owner's log gets the message first; a message box follows only if it left the message
// unhandled, the caller asked for display and the settings allow it.
void TDFeWebService::RegistrarLog(const QString &msg, bool exibir)
{
    if (msg.isEmpty())
        return;
    bool tratado = false;
    m_owner.FazerLog(msg, tratado);
    if (!tratado && exibir && m_conf.WebServices.Visualizar)
        platform::messageHook().showMessage(msg, platform::MessageKind::Information, QString());
}

void TDFeWebService::GerarErro(const QString &msg, const std::exception *e)
{
    m_owner.GerarException(msg, e);
}

void TDFeWebService::PrepararServico()
{
    Clear();
    DefinirURL();
    if (URL.isEmpty())
        GerarErro(QStringLiteral("URL não definida para: ") + NomeClasse());
    DefinirServicoEAction();
    if (Servico.isEmpty())
        GerarErro(QStringLiteral("Servico não definido para: ") + NomeClasse());
    if (SoapAction.isEmpty())
        GerarErro(QStringLiteral("SoapAction não definido para: ") + NomeClasse());
    // "*" is how a descendant says that its service has no SOAPAction, since an empty one counts
    // as not defined in the test above.
    if (SoapAction == QLatin1String("*"))
        SoapAction.clear();
}

// NomeClasse is virtual, so the error raised by this and the following base steps can name the
// descendant that lacks the override.
void TDFeWebService::DefinirServicoEAction()
{
    Servico.clear();
    SoapAction.clear();
    GerarErro(QStringLiteral("DefinirServicoEAction não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirURL()
{
    GerarErro(QStringLiteral("DefinirURL não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirDadosMsg()
{
    DadosMsg.clear();
    GerarErro(QStringLiteral("DefinirDadosMsg não implementado para: ") + NomeClasse());
}

bool TDFeWebService::TratarResposta()
{
    GerarErro(QStringLiteral("TratarResposta não implementado para: ") + NomeClasse());
    return false;
}

QString TDFeWebService::GerarVersaoDadosSoap()
{
    GerarErro(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + NomeClasse());
    return {};
}

QString TDFeWebService::MontarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(m_conf.UFCodigo()) + QStringLiteral("</cUF>");
}

QString TDFeWebService::MontarCabecalhoSoap()
{
    return MontarUFSoap() + GerarVersaoDadosSoap();
}

QString TDFeWebService::RaizWsdl() const
{
    return m_owner.GetNameSpaceURI() + QStringLiteral("/wsdl/");
}

QString TDFeWebService::PrefixoArquivo() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

void TDFeWebService::AplicarOpcoesGerador(TGeradorOpcoes &opcoes) const
{
    AplicaOpcoesGeral(m_conf.Dados.Geral, opcoes);
    opcoes.QuebraLinha = m_conf.WebServices.QuebradeLinha;
}

// SoapVersion is the namespace prefix and has to match the one declared in SoapEnvelopeAtributtes.
// DadosMsg goes in unescaped, so it must already be well-formed markup without an XML declaration.
void TDFeWebService::MontarEnvelopeSoap()
{
    const QString abreServico = QStringLiteral(" xmlns=\"") + Servico + QStringLiteral("\">");
    QString env = QLatin1Char('<') + SoapVersion + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes +
                  QLatin1Char('>');
    // With an empty HeaderElement no header is written and GerarVersaoDadosSoap is not called, so
    // such a service needs no override of it.
    if (!HeaderElement.isEmpty()) {
        env += QLatin1Char('<') + SoapVersion + QStringLiteral(":Header>") + QLatin1Char('<') +
               HeaderElement + abreServico + MontarCabecalhoSoap() + QStringLiteral("</") + HeaderElement +
               QStringLiteral(">") + QStringLiteral("</") + SoapVersion + QStringLiteral(":Header>");
    }
    env += QLatin1Char('<') + SoapVersion + QStringLiteral(":Body>") + QLatin1Char('<') + BodyElement +
           abreServico + DadosMsg + QStringLiteral("</") + BodyElement + QLatin1Char('>') +
           QStringLiteral("</") + SoapVersion + QStringLiteral(":Body>") + QStringLiteral("</") +
           SoapVersion + QStringLiteral(":Envelope>");
    EnvelopeSoap = env;
}

// Runs before Transmitir, so the request is saved even when sending fails. An empty ArqEnv turns
// saving off for the service, whatever the settings say.
void TDFeWebService::GravarEnvio()
{
    if (ArqEnv.isEmpty())
        return;
    // Read once, so that the plain file and its "-soap" companion carry the same time stamp.
    const QString prefixo = PrefixoArquivo();
    if (m_conf.Geral.Salvar)
        m_owner.GravarDFe(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg);
    if (m_conf.WebServices.Salvar)
        m_owner.GravarDFe(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral("-soap.xml"), EnvelopeSoap);
}

// Has to follow TratarResposta: Transmitir leaves RetWS empty, so without that step the first file
// would have no content.
void TDFeWebService::GravarResposta()
{
    if (ArqResp.isEmpty())
        return;
    const QString prefixo = PrefixoArquivo();
    if (m_conf.Geral.Salvar)
        m_owner.GravarDFe(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS);
    if (m_conf.WebServices.Salvar)
        m_owner.GravarDFe(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral("-soap.xml"), RetornoWS);
}

// Tests the extracted part, not the raw answer. A reply that came but lacked the expected element
// therefore ends here too, with its raw text added to the message.
void TDFeWebService::VerificarRetornoVazio()
{
    if (!RetWS.isEmpty())
        return;
    QString texto = QStringLiteral("Erro ao obter resposta do webservice.");
    if (!RetornoWS.isEmpty())
        texto += QStringLiteral("\r\n") + RetornoWS;
    throw EFscDFeException(texto);
}

// Sends by the first channel available: the OnTransmit hook, then the integrator, then the HTTPS
// transport. Each leaves the raw answer in RetornoWS.
void TDFeWebService::Transmitir()
{
    RetWS.clear();
    RetornoWS.clear();
    TDFeTransporte &transporte = m_owner.Transporte();
    // Stands outside the retry loop, so an expired certificate goes straight to the caller without
    // reaching OnTransmitError. It applies to the hook and the integrator as well, if the
    // transport holds a certificate.
    if (transporte.TemCertificado() && m_conf.Certificados.VerificarValidade) {
        const platform::TDateTime vencimento = transporte.CertDataVenc();
        if (platform::TDateTime::now() > vencimento)
            throw EFscDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                   vencimento.date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    // The envelope is held as Unicode and always travels as UTF-8; the declaration goes in front of
    // an XML envelope that has none and carries no signature.
    QString envelope = EnvelopeSoap;
    if ((MimeType.isEmpty() || MimeType.toLower().contains(QLatin1String("xml"))) && !envelope.isEmpty() &&
        !envelope.contains(QLatin1String("<signature"), Qt::CaseInsensitive)) {
        if (!DeclaraUTF8(envelope))
            envelope = kDeclaracaoUTF8 + envelope;
    }
    // Reset at the start of each round: OnTransmitError has to ask again for every further
    // attempt, and the loop sets no limit of its own.
    bool retentar = true;
    while (retentar) {
        retentar = false;
        bool tratado = false;
        RetWS.clear();
        RetornoWS.clear();
        int httpStatus = 0;
        int codigoInterno = 0;
        try {
            if (m_owner.OnTransmit) {
                m_owner.OnTransmit(envelope, URL, SoapAction, MimeType, RetornoWS, httpStatus, codigoInterno);
                // Raised inside the try, so a failure code set by the hook takes the same path as
                // a transport error.
                if (codigoInterno != 0)
                    throw EFscDFeException(QStringLiteral("Erro ao Transmitir"));
            } else if (UsaIntegrador()) {
                TFscIntegrador &integrador = *m_owner.Integrador;
                integrador.AdicionarParametro(QStringLiteral("dados"),
                                              QString::fromLatin1(envelope.toUtf8().toBase64()));
                integrador.Enviar(true);
                const QStringList &campos = integrador.Respostas;
                // With seven or more fields the seventh is the answer, in Base64 or plain; plain
                // XML contains "<", which ehBase64 refuses. With three to six, the third is the
                // error text.
                if (campos.size() >= 7) {
                    const QString setimo = campos[6];
                    RetornoWS = ehBase64(setimo)
                                    ? QString::fromUtf8(QByteArray::fromBase64(setimo.toLatin1()))
                                    : setimo;
                } else if (campos.size() >= 3) {
                    throw EFscDFeException(campos[2]);
                } else {
                    throw EFscDFeException(QStringLiteral("Resposta do Integrador inválida"));
                }
            } else {
                try {
                    RetornoWS =
                        QString::fromUtf8(transporte.Enviar(envelope.toUtf8(), URL, SoapAction, MimeType,
                                                            AuthorizationHeader, ValidateReturnCode));
                } catch (...) {
                    // The codes are copied before the rethrow because OnTransmitError receives
                    // these local variables, not the transport's.
                    httpStatus = transporte.HTTPResultCode;
                    codigoInterno = transporte.InternalErrorCode;
                    throw;
                }
                httpStatus = transporte.HTTPResultCode;
                codigoInterno = transporte.InternalErrorCode;
            }
        } catch (const std::exception &) {
            if (!m_owner.OnTransmitError)
                throw;
            // The handler has three ways out: retentar starts another round, tratado alone ends
            // the call without an exception and with an empty RetornoWS, and neither rethrows the
            // original error. TratarResposta must therefore cope with an empty answer.
            m_owner.OnTransmitError(httpStatus, codigoInterno, URL, envelope, SoapAction, retentar, tratado);
            if (!retentar && !tratado)
                throw;
            if (!retentar)
                RetornoWS.clear();
        }
    }
}

bool TDFeWebService::Executar()
{
    RegistrarLog(QStringLiteral("Inicio ") + NomeClasse());
    PrepararServico();
    // Calls EncerrarServico on every exit from here on, exceptions included. It is created after
    // PrepararServico, so a failed preparation does not trigger it. An override must not throw,
    // since an exception leaving a destructor ends the program.
    struct Encerra
    {
        TDFeWebService &ws;
        ~Encerra() { ws.EncerrarServico(); }
    } encerra{*this};
    DefinirDadosMsg();
    if (UsaIntegrador())
        DefinirParamsIntegrador();
    MontarEnvelopeSoap();
    GravarEnvio();
    bool resultado = false;
    try {
        Transmitir();
        // An answer that TratarResposta rejects by exception is still logged and saved before the
        // error moves on.
        try {
            resultado = TratarResposta();
        } catch (...) {
            RegistrarLog(MontarMsgLog(), true);
            GravarResposta();
            throw;
        }
        RegistrarLog(MontarMsgLog(), true);
        GravarResposta();
    } catch (const std::exception &e) {
        // Errors from sending and from reading the answer get the service's own text here; those
        // from the earlier steps reach the caller as they were raised.
        resultado = false;
        GerarErro(MontarMsgErro(&e), &e);
    }
    return resultado;
}

// The order of `elementos` decides, not the order in the document: a later name is tried when the
// earlier one is absent or empty. An answer that does not parse gives an empty string, like one
// without a match.
QString TDFeWebService::ExtrairResultado(const QStringList &elementos, Qt::CaseSensitivity nomes) const
{
    const platform::XmlDocPtr doc = platform::LeXmlDeFora(RetornoWS.toUtf8());
    if (!doc)
        return {};
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    for (const QString &nome : elementos) {
        const xmlNode *n = primeiroElemento(
            raiz, [&nome, nomes](xmlNode *e) { return nomeLocal(e).compare(nome, nomes) == 0; });
        if (!n)
            continue;
        const QString conteudo = conteudoDe(n);
        if (!conteudo.isEmpty())
            return conteudo;
    }
    return {};
}

} // namespace tavil::fiscal
