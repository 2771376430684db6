/*
 * Carries out the SOAP exchange with the bureau's SC query service. The constructor registers the
 * service description, operacaoRegistrada looks an operation up in it, MontaEnvelope writes the
 * request around the parameters a callback adds, and Troca posts it and hands the "resultado"
 * element to a second callback. SOAP faults surface as ConsultaSpcScWSFault, and the failures
 * detected here as ErroConsultaSPC. NoXml pointers are libxml2 nodes passed under another type,
 * valid only while the document that owns them lives.
 */
#include "shared/spc/older_service/consulta_spc_sc_ws_service.h"

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tavil::shared::spc {

namespace {

constexpr const char *kEnvelopeSoap = "http://schemas.xmlsoap.org/soap/envelope/";

const xmlChar *x(const char *texto)
{
    return reinterpret_cast<const xmlChar *>(texto);
}

// Compares the local name only, so the prefix the server chose for its SOAP elements does not
// matter. Null is allowed and gives false.
bool ehElemento(const xmlNode *n, const char *nomeLocal)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, x(nomeLocal)) == 0;
}

const xmlNode *primeiroElemento(const xmlNode *n)
{
    while (n && n->type != XML_ELEMENT_NODE)
        n = n->next;
    return n;
}

// Looks at direct children only, unlike a search through the whole subtree; `pai` must not be
// null.
const xmlNode *filho(const xmlNode *pai, const char *nomeLocal)
{
    for (const xmlNode *f = primeiroElemento(pai->children); f; f = primeiroElemento(f->next))
        if (ehElemento(f, nomeLocal))
            return f;
    return nullptr;
}

QString texto(const xmlNode *n)
{
    if (!n)
        return {};
    // The content comes as a new buffer that has to be released with xmlFree once the QString
    // holds its copy.
    xmlChar *c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return t;
}

// The fault of a SOAP answer: faultstring and faultcode, or the members of a ConsultaSpcScWSFault detail.
ConsultaSpcScWSFault falhaDe(const xmlNode *fault)
{
    // The standard fields are filled first, so a fault without a detail still has a message. A
    // declared detail then replaces just the members it really contains.
    ConsultaSpcScWSFault falha(texto(filho(fault, "faultstring")), texto(filho(fault, "faultcode")));
    if (const xmlNode *detalhe = filho(fault, "detail"))
        if (const xmlNode *declarada = primeiroElemento(detalhe->children)) {
            ConsultaSpcScWSFault lida;
            LeSpc(lida, reinterpret_cast<const NoXml *>(declarada));
            if (lida.faultString)
                falha.faultString = lida.faultString;
            if (lida.faultCode)
                falha.faultCode = lida.faultCode;
        }
    return falha;
}

} // namespace

TAVIL_SPC_TABELA(ConsultaSpcScWSFault, TAVIL_SPC_MEMBROS_CONSULTASPCSCWSFAULT)

QString ConsultaSpcScWSFault::mensagem() const
{
    QString m = QStringLiteral("O SPC recusou a operação: %1").arg(faultString.value_or(QString()));
    if (faultCode && !faultCode->isEmpty())
        m += QStringLiteral(" (%1)").arg(*faultCode);
    return m;
}

// The text is kept in m_what because the returned pointer must outlive this call. It stays valid
// until the next what() or the end of the exception object.
const char *ConsultaSpcScWSFault::what() const noexcept
{
    m_what = mensagem().toStdString();
    return m_what.c_str();
}

ConsultaSpcScWSService::ConsultaSpcScWSService(ConfiguracaoSPC configuracao, QString usuario, QString senha)
    : m_configuracao(std::move(configuracao)), m_usuario(std::move(usuario)), m_senha(std::move(senha))
{
    // The registration must precede any lookup of an operation or interface. It reads the host
    // from the member, as the parameter has already been moved from.
    RegistraConsultaSpcscService(m_configuracao.hostConsultaSc);
}

QByteArray ConsultaSpcScWSService::NomeItem(const ParametroSoap &parametro)
{
    // Takes the name between the first and last quote of item. In x("valor") they are at 2 and 8,
    // so 5 characters from position 3 give "valor". With no quote, or a single one, where both
    // positions are equal, the parameter's own name is used.
    const qsizetype inicio = parametro.item.indexOf(QLatin1Char('"'));
    const qsizetype fim = parametro.item.lastIndexOf(QLatin1Char('"'));
    if (inicio >= 0 && fim > inicio)
        return parametro.item.mid(inicio + 1, fim - inicio - 1).toUtf8();
    return parametro.nome.toUtf8();
}

// Returns a reference into the registry and throws instead of returning null, so callers can use
// the result directly.
const OperacaoSoap &ConsultaSpcScWSService::operacaoRegistrada(const char *nome) const
{
    const InterfaceSoap *i = RegistroInvocaveisSoap().interface(QStringLiteral("ConsultaSpcScWSService"));
    const OperacaoSoap *op = i ? i->operacao(QString::fromLatin1(nome)) : nullptr;
    if (!op)
        throw ErroConsultaSPC(
            QStringLiteral("A operação %1 do SPC não está registrada.").arg(QLatin1String(nome)));
    return *op;
}

// Expects `op` from the registered service, since the interface is looked up again here for its
// namespace. The callback gets the operation element and adds the parameters to it before the
// document is written out.
QByteArray ConsultaSpcScWSService::MontaEnvelope(const OperacaoSoap &op,
                                                 const std::function<void(NoXml *)> &escreveParametro) const
{
    const InterfaceSoap *interface =
        RegistroInvocaveisSoap().interface(QStringLiteral("ConsultaSpcScWSService"));
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlNewDoc(x("1.0")), &xmlFreeDoc);
    xmlNode *envelope = xmlNewNode(nullptr, x("Envelope"));
    xmlDocSetRootElement(doc.get(), envelope);
    xmlNs *soap = xmlNewNs(envelope, x(kEnvelopeSoap), x("SOAP-ENV"));
    xmlSetNs(envelope, soap);
    xmlNode *body = xmlNewChild(envelope, soap, x("Body"), nullptr);
    // Document style: the operation's element in the service's namespace, its parameters unqualified.
    const QByteArray nomeOperacao = op.nomeXml().toUtf8();
    xmlNode *operacao = xmlNewChild(body, nullptr, x(nomeOperacao.constData()), nullptr);
    const QByteArray espaco = interface->espaco.toUtf8();
    // xmlNewChild without a namespace takes over the parent's, so the operation would stay in the
    // SOAP namespace if this call did not replace it.
    xmlSetNs(operacao, xmlNewNs(operacao, x(espaco.constData()), x("ns1")));
    escreveParametro(reinterpret_cast<NoXml *>(operacao));
    xmlChar *saida = nullptr;
    int tamanho = 0;
    // The dump allocates its own buffer, which is copied into the QByteArray before xmlFree;
    // trimmed() then removes the line break libxml2 puts at the end.
    xmlDocDumpMemoryEnc(doc.get(), &saida, &tamanho, "UTF-8");
    QByteArray pedido(reinterpret_cast<const char *>(saida), tamanho);
    xmlFree(saida);
    return pedido.trimmed();
}

void ConsultaSpcScWSService::Troca(const QByteArray &pedido,
                                   const std::function<void(const NoXml *)> &leResultado) const
{
    // Checked before anything is sent, because the request carries the user name and password. The
    // test ignores case, and an empty setting fails it as well.
    const QString host = m_configuracao.hostConsultaSc.trimmed();
    if (!host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ErroConsultaSPC(
            QStringLiteral("O endereço do serviço de consulta do SPC não está configurado ou "
                           "não é https. Verifique HOST_CONSULTA_SC na seção [SPC] do tavil.ini."));
    const InterfaceSoap *interface =
        RegistroInvocaveisSoap().interface(QStringLiteral("ConsultaSpcScWSService"));
    // SOAP 1.1 expects the SOAPAction header value in double quotes.
    const QByteArray acao = '"' + interface->acaoPadrao.toUtf8() + '"';
    const RespostaHttpSpc resposta = PostaEnvelopeSpc(m_configuracao, NamespaceConsultaSpcSc(host), pedido,
                                                      m_usuario, m_senha, {{"SOAPAction", acao}}, m_executor);
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(resposta.corpo.constData(), int(resposta.corpo.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    const xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // An answer that is not XML, or XML with another root, leaves body and conteudo null; the
    // checks below rely on that to tell the cases apart.
    const xmlNode *body = ehElemento(raiz, "Envelope") ? filho(raiz, "Body") : nullptr;
    const xmlNode *conteudo = body ? primeiroElemento(body->children) : nullptr;
    // The fault is tested before the HTTP status, since SOAP 1.1 sends faults with status 500. In
    // the other order the bureau's own message would be lost behind a bare error number.
    if (ehElemento(conteudo, "Fault"))
        throw falhaDe(conteudo);
    if (resposta.status < 200 || resposta.status >= 300)
        throw ErroConsultaSPC(QStringLiteral("O serviço de consulta do SPC respondeu com o erro HTTP %1.")
                                  .arg(resposta.status));
    if (!body)
        throw ErroConsultaSPC(
            QStringLiteral("A resposta do serviço de consulta do SPC não é uma mensagem SOAP."));
    // An empty Body is a valid answer without a result: leResultado is not called, so the caller's
    // result keeps its initial value. The same holds when "resultado" is missing below.
    if (!conteudo)
        return;
    if (const xmlNode *resultado = filho(conteudo, "resultado")) {
        // The callback must copy what it needs, as the document is freed when this method returns.
        // Reading errors are rethrown as ErroConsultaSPC, so callers see them as the same type as
        // the HTTP failure.
        try {
            leResultado(reinterpret_cast<const NoXml *>(resultado));
        } catch (const ErroXmlSpc &e) {
            throw ErroConsultaSPC(QStringLiteral("A resposta do serviço de consulta do SPC é inválida: %1")
                                      .arg(QString::fromStdString(e.what())));
        }
    }
}

} // namespace tavil::shared::spc
