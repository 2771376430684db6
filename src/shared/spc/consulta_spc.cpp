/*
 * Runs a consumer consultation at the SPC, or reloads a stored one, and leaves the result in
 * m_retornos. ConsultarCliente copies the parameters into the members and picks the source; for a
 * new consultation ExecutaConsulta builds the SOAP envelope, posts it over HTTPS and parses the
 * answer. A refusal by the bureau comes back as text and is shown to the user, while communication
 * and parsing failures are thrown as ErroConsultaSPC. The members hold one consultation at a time,
 * so an object serves one call after another, not several at once.
 */
#include "shared/spc/consulta_spc.h"

#include <exception>
#include <memory>
#include <set>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "platform/net/http_client.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared::spc {

namespace {

const xmlChar *x(const char *texto)
{
    return reinterpret_cast<const xmlChar *>(texto);
}

xmlNode *filhoComTexto(xmlNode *pai, const char *nome, const QString &texto)
{
    // A child of its own with no namespace (xmlNewChild would give it the parent's).
    xmlNode *n = xmlAddChild(pai, xmlNewDocNode(pai->doc, nullptr, x(nome), nullptr));
    // The length passed on is in UTF-8 bytes, not characters: "ã" counts as 2.
    const QByteArray utf8 = texto.toUtf8();
    xmlNodeAddContentLen(n, x(utf8.constData()), int(utf8.size())); // escaped when written
    return n;
}

// Reads a positive whole number. Missing, non-numeric, zero and negative entries all give
// `padrao`, so a time-out of 0 cannot be configured.
int inteiroConfig(const QString &secao, const QString &chave, const QString &pasta, int padrao)
{
    bool ok = false;
    const int v = LeConfiguracaoInstalacao(secao, chave, pasta).trimmed().toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

// The message of an error status without a SOAP fault: its status line as the bureau sent it. The bureau's
// front servers answer 503 as "Service Temporarily Unavailable".
QString linhaStatus(const RespostaHttpSpc &resposta)
{
    // DicaMensagemErro looks for this very wording to add its hint, so the two texts must change
    // together.
    if (resposta.status == 503)
        return QStringLiteral("HTTP/1.1 503 Service Temporarily Unavailable");
    const QString enviada = QString::fromLatin1(resposta.linhaStatus).trimmed();
    // Without a status line from the server the number alone is shown, as in "HTTP/1.1 500".
    return enviada.isEmpty() ? QStringLiteral("HTTP/1.1 %1").arg(resposta.status) : enviada;
}

// The fault string of a SOAP fault body ("S:Fault" / "faultstring"); empty when there is none.
QString faultString(const QByteArray &corpo)
{
    // The smart pointer frees the document on every return below. XML_PARSE_NONET keeps the parser
    // from fetching anything over the network.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(corpo.constData(), int(corpo.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    // A body that is not XML, such as a proxy's HTML page, is no error here: the empty answer
    // makes the caller fall back on the status line.
    if (!doc)
        return {};
    // The walk uses its own stack instead of recursion, so deeply nested XML does not use up the
    // call stack. A document without a root puts a null on it, which the test below skips.
    std::vector<const xmlNode *> pilha{xmlDocGetRootElement(doc.get())};
    while (!pilha.empty()) {
        const xmlNode *n = pilha.back();
        pilha.pop_back();
        if (!n || n->type != XML_ELEMENT_NODE)
            continue;
        // The prefix is compared as written, not the namespace address behind it: only "S:Fault"
        // matches.
        if (qstrcmp(reinterpret_cast<const char *>(n->name), "Fault") == 0 && n->ns && n->ns->prefix &&
            qstrcmp(reinterpret_cast<const char *>(n->ns->prefix), "S") == 0) {
            for (const xmlNode *f = n->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE &&
                    qstrcmp(reinterpret_cast<const char *>(f->name), "faultstring") == 0) {
                    // The content is a newly allocated copy; it has to be released with xmlFree
                    // once the QString holds its own.
                    xmlChar *c = xmlNodeGetContent(f);
                    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
                    xmlFree(c);
                    return texto;
                }
            // The first fault found settles the answer, even without a faultstring.
            return {};
        }
        // Pushed from last to first, so that the first child is popped first and the search
        // follows document order.
        for (const xmlNode *f = n->last; f; f = f->prev)
            pilha.push_back(f);
    }
    return {};
}

} // namespace

// The texts are taken as they stand, empty when absent; the two main hosts are checked only when
// an envelope is sent. The time-outs fall back to 15 seconds for connecting and 60 for the whole
// request.
ConfiguracaoSPC LeConfiguracaoSPC(const QString &pasta)
{
    const QString secao = QStringLiteral("SPC");
    ConfiguracaoSPC c;
    c.hostProducao = LeConfiguracaoInstalacao(secao, QStringLiteral("HOST_PRODUCAO"), pasta).trimmed();
    c.hostHomologacao = LeConfiguracaoInstalacao(secao, QStringLiteral("HOST_HOMOLOGACAO"), pasta).trimmed();
    c.namespaceServico = LeConfiguracaoInstalacao(secao, QStringLiteral("NAMESPACE"), pasta).trimmed();
    c.caBundle = LeConfiguracaoInstalacao(secao, QStringLiteral("CA_BUNDLE"), pasta).trimmed();
    c.hostConsultaSc = LeConfiguracaoInstalacao(secao, QStringLiteral("HOST_CONSULTA_SC"), pasta).trimmed();
    c.timeoutConexaoSegundos = inteiroConfig(secao, QStringLiteral("TIMEOUT_CONEXAO"), pasta, 15);
    c.timeoutSegundos = inteiroConfig(secao, QStringLiteral("TIMEOUT"), pasta, 60);
    return c;
}

ErroConsultaSPC::ErroConsultaSPC(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

TConsultaSPCBrasil::TConsultaSPCBrasil(ConfiguracaoSPC configuracao) : m_configuracao(std::move(configuracao))
{
}

QString TConsultaSPCBrasil::TipoConsumidorTexto(TConsumidor tipo)
{
    return tipo == TConsumidor::J ? QStringLiteral("J") : QStringLiteral("F");
}

// Takes the code after the first bar, or the whole key when there is none: "7|335" and "335" both
// give "335", which is listed once. The order of first appearance is kept.
QStringList TConsultaSPCBrasil::MontaInsumosOpcionais(const std::vector<QString> &listaAdicionais)
{
    QStringList codigos;
    for (const QString &chave : listaAdicionais) {
        const qsizetype barra = chave.indexOf(QLatin1Char('|'));
        const QString codigo = barra < 0 ? chave : chave.mid(barra + 1);
        if (!codigos.contains(codigo))
            codigos << codigo;
    }
    return codigos;
}

// The tests are independent and a later match replaces an earlier one. The comparison respects
// case and accents; a message matching none gets an empty hint.
QString TConsultaSPCBrasil::DicaMensagemErro(const QString &mensagem)
{
    QString dica;
    if (mensagem.contains(QStringLiteral("Operador ou senha inválidos")))
        dica = QStringLiteral("\rVerifique: \r\n- Usuário e senha incorretos;\r\n- Senha expirada.\r");
    if (mensagem.contains(QStringLiteral("CNPJ inválido")))
        dica =
            QStringLiteral("\rVerifique: \r\n- CNPJ Inválido;\r\n- Tipo de consulta disponível apenas para "
                           "CNPJ, não utilizar CPF.\r");
    if (mensagem.contains(QStringLiteral("CPF inválido")))
        dica = QStringLiteral("\rVerifique: \r\n- CPF Inválido;\r\n- Tipo de consulta disponível apenas para "
                              "CPF, não utilizar CNPJ.\r");
    if (mensagem.contains(QStringLiteral("Service Temporarily Unavailable")))
        dica = QStringLiteral("\rServiço temporariamente indisponível!\r");
    return dica;
}

QByteArray TConsultaSPCBrasil::MontaEnvelope() const
{
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlNewDoc(x("1.0")), &xmlFreeDoc);
    // Created without a namespace, because the declaration needs an existing node to sit on;
    // xmlSetNs assigns it afterwards.
    xmlNode *envelope = xmlNewNode(nullptr, x("Envelope"));
    xmlDocSetRootElement(doc.get(), envelope);
    xmlNs *soapenv = xmlNewNs(envelope, x("http://schemas.xmlsoap.org/soap/envelope/"), x("soapenv"));
    const QByteArray ns = m_configuracao.namespaceServico.toUtf8();
    xmlNs *web = xmlNewNs(envelope, x(ns.constData()), x("web"));
    xmlSetNs(envelope, soapenv);
    xmlNewChild(envelope, soapenv, x("Header"), nullptr);
    xmlNode *body = xmlNewChild(envelope, soapenv, x("Body"), nullptr);
    xmlNode *filtro = xmlNewChild(body, web, x("filtro"), nullptr);
    // Codes and documents go in as text, so leading zeros survive.
    filhoComTexto(filtro, "codigo-produto", m_codigoProduto);
    filhoComTexto(filtro, "tipo-consumidor", TipoConsumidorTexto(m_tipoConsumidor));
    filhoComTexto(filtro, "documento-consumidor", m_cpfCnpj);
    for (const QString &codigo : MontaInsumosOpcionais(m_listaAdicionais))
        filhoComTexto(filtro, "codigo-insumo-opcional", codigo);
    xmlChar *texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc.get(), &texto, &tamanho, "UTF-8");
    // QByteArray makes its own copy here, which allows the libxml2 buffer to be freed on the next
    // line.
    QByteArray saida(reinterpret_cast<const char *>(texto), tamanho);
    xmlFree(texto);
    // Drops the line break that libxml2 writes after the root element.
    return saida.trimmed();
}

TConsultaSPCBrasil::Resposta TConsultaSPCBrasil::EnviaEnvelope(const QByteArray &envelope) const
{
    const QString base =
        m_ambiente == TAmbiente::producao ? m_configuracao.hostProducao : m_configuracao.hostHomologacao;
    // Refused before anything is sent, because the request carries the user name and password in a
    // header that only TLS hides. An empty host fails the same test.
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ErroConsultaSPC(QStringLiteral("O endereço do SPC (%1) não está configurado ou não é https. "
                                             "Verifique a seção [SPC] do tavil.ini.")
                                  .arg(m_ambiente == TAmbiente::producao ? QStringLiteral("produção")
                                                                         : QStringLiteral("homologação")));
    return PostaEnvelopeSpc(m_configuracao, base + kCaminhoConsultaSPC, envelope, m_usuario, m_senha, {},
                            m_executor);
}

// Posts one envelope and returns status, body and status line without judging the status; that is
// left to the caller. Only transport failures become ErroConsultaSPC, and other exceptions pass
// through unchanged.
RespostaHttpSpc PostaEnvelopeSpc(const ConfiguracaoSPC &configuracao, const QString &url,
                                 const QByteArray &envelope, const QString &usuario, const QString &senha,
                                 const std::vector<std::pair<QByteArray, QByteArray>> &cabecalhosExtras,
                                 const ExecutorRedeSpc &executor)
{
    platform::net::HttpClientOptions opcoes;
    opcoes.extraCaFile = configuracao.caBundle;
    opcoes.connectTimeoutSeconds = configuracao.timeoutConexaoSegundos;
    opcoes.timeoutSeconds = configuracao.timeoutSegundos;
    opcoes.timeoutMilliseconds = configuracao.timeoutMilissegundos;
    opcoes.minimumTlsVersion = 12;
    platform::net::HttpClient http(opcoes);
    const QByteArray autorizacao = "Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64();
    platform::net::HttpHeaders cabecalhos{{"Authorization", autorizacao},
                                          {"Content-Type", "text/xml; charset=utf-8"}};
    cabecalhos.insert(cabecalhos.end(), cabecalhosExtras.begin(), cabecalhosExtras.end());
    platform::net::HttpResponse resposta;
    std::exception_ptr erro;
    // The work catches everything itself, so that no exception crosses the executor, which may run
    // it on another thread.
    const auto trabalho = [&] {
        try {
            resposta = http.post(url, envelope, cabecalhos);
        } catch (...) {
            erro = std::current_exception();
        }
    };
    // The work refers to local variables, so an executor must finish it before returning. Without
    // an executor it runs right here.
    if (executor)
        executor(trabalho);
    else
        trabalho();
    try {
        // Rethrown on the calling side, where HttpError can be turned into the message for the
        // user.
        if (erro)
            std::rethrow_exception(erro);
    } catch (const platform::net::HttpError &e) {
        // The message names the failure (time-out, certificate, refused connection), never the credentials.
        throw ErroConsultaSPC(QStringLiteral("Não foi possível comunicar com o SPC!\r%1").arg(e.message()));
    }
    return {resposta.status, resposta.body, resposta.statusLine};
}

// Gives the bureau's message when the status is outside 200 to 399, and nullopt once m_retornos is
// filled.
std::optional<QString> TConsultaSPCBrasil::ExecutaConsulta()
{
    const Resposta resposta = EnviaEnvelope(MontaEnvelope());
    if (resposta.status >= 400 || resposta.status < 200) {
        QString mensagem = faultString(resposta.corpo);
        // The fault text says more than the status, so the status line serves only when there is
        // none.
        if (mensagem.isEmpty())
            mensagem = linhaStatus(resposta);
        return mensagem;
    }
    try {
        m_retornos = LeRetornoConsulta(resposta.corpo, m_cpfCnpj, m_tipoConsumidor, m_ambiente,
                                       QDateTime::currentDateTime());
    } catch (const ErroXmlSpc &e) {
        // The failed reading assigned nothing, so m_retornos could still show an earlier
        // consultation's data if it were not emptied.
        m_retornos = TRetornosSPC{};
        throw ErroConsultaSPC(QString::fromStdString(e.what()));
    }
    return std::nullopt;
}

// Takes every value the later steps read from the members; note that tipoConsulta becomes
// m_codigoProduto, the product code of the envelope.
void TConsultaSPCBrasil::copiaParametros(const ParametrosConsultaSPC &p)
{
    m_cpfCnpj = p.cpfCnpj;
    m_usuario = p.usuario;
    m_senha = p.senha;
    m_conexao = p.conexao;
    m_diasCarenciaConsulta = p.diasCarenciaConsulta;
    m_consultaNaBase = p.consultaNaBase;
    m_listaAdicionais = p.listaAdicionais;
    m_tipoConsumidor = p.tipoConsumidor;
    m_ambiente = p.ambiente;
    m_codigoProduto = p.tipoConsulta;
}

// Tries the sources in order: a given consultation code, then a stored record if asked for, then
// the bureau. True means that one of them was used without a refusal; ErroConsultaSPC is not
// caught here and reaches the caller.
bool TConsultaSPCBrasil::ConsultarCliente(const ParametrosConsultaSPC &parametros)
{
    copiaParametros(parametros);
    // A code of 1 or more names a stored consultation and skips both the search and the bureau; 0
    // or less means none was given.
    if (parametros.codigoConsulta >= 1) {
        ConsultaRegistroGravadoNaBase(parametros.codigoConsulta);
        m_retornos.consultouNaBase = true;
        return true;
    }
    if (m_consultaNaBase) {
        if (verificaRegistroNaBase(m_cpfCnpj, parametros.tipoConsulta) <= 0) {
            // Nothing stored was found: the flag is cleared and control falls through to a new
            // consultation.
            m_consultaNaBase = false;
        } else {
            m_retornos.consultouNaBase = true;
            ConsultaRegistroGravadoNaBase(m_idConsulta);
            return true;
        }
    }
    m_retornos.consultouNaBase = false;
    if (const std::optional<QString> mensagem = ExecutaConsulta()) {
        // The hint may be empty, so the bureau's own message is always added after it.
        ExibeMensagem(QStringLiteral("Não foi possível realizar a consulta!\r") +
                          DicaMensagemErro(*mensagem) + QStringLiteral("\rMensagem original: \r") + *mensagem,
                      MessageKind::Information);
        return false;
    }
    return true;
}

} // namespace tavil::shared::spc
