/*
 * Talks to the IMendes tax service and turns its answers into rate codes of TB_TAXA_UF. The
 * Consulta, Cadastra and Remove calls to the service build or receive a JSON body and send it
 * through Envia, which adds the credentials and raises FalhaRequisicao on failure; the callers
 * turn that into a text for the user. AplicaTaxasIMendes takes the tax values of an answer and
 * finds, updates or creates the matching rate row, reading the table through an optional cache
 * that is marked stale after a write. The configuration and the working folder can be replaced in
 * memory under one mutex, and EstadoIMendes() keeps the store's state and the environment between
 * calls.
 */
#include "backoffice/registrations/taxdata/imendes_client.h"

#include <algorithm>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "backoffice/registrations/tax/estados.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/installation_secret.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/taxes/tax_code_rules.h"
#include "shared/routines/taxes/tax_prompts.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

// Guards both g_config and g_pastaTrabalho. It is not recursive, so code that holds it must not
// call ConfigIMendes() or PastaTrabalhoIMendes().
std::mutex g_mutexConfig;
std::optional<TConfigIMendes> g_config;
QString g_pastaTrabalho;

QString LeIMendes(const QString &chave)
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("IMENDES"), chave).trimmed();
}

// Accepts "s" or " S " as yes; other texts, the empty one included, mean no.
bool Sim(const QString &texto)
{
    return texto.trimmed().toUpper() == QLatin1String("S");
}

// A failure of the transport, with the text the routines put after their first line.
class FalhaRequisicao : public std::runtime_error
{
public:
    // The message is kept twice: as UTF-8 for what() and as a QString in texto, which the handlers
    // append without converting it back.
    explicit FalhaRequisicao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), texto(mensagem)
    {
    }
    QString texto;
};

// Gives the reason text for the statuses listed and an empty one for the rest.
// ConsultaSaneamentoIMendes looks for "Bad Gateway" in the result, so that text must stay as it
// is.
QString DescricaoStatus(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 500:
        return QStringLiteral("Internal Server Error");
    case 502:
        return QStringLiteral("Bad Gateway");
    case 503:
        return QStringLiteral("Service Unavailable");
    case 504:
        return QStringLiteral("Gateway Timeout");
    default:
        return QString();
    }
}

// Sends one request to the service; the answer's text (UTF-8). Raises FalhaRequisicao.
QString Envia(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo,
              const QByteArray &tipoConteudo, int tempoLimiteMs)
{
    // Read for each request, so a configuration set meanwhile applies from the next one on.
    const TConfigIMendes config = ConfigIMendes();
    QString base = config.endereco.trimmed();
    if (base.isEmpty())
        throw FalhaRequisicao(QStringLiteral("Endereço do serviço não configurado."));
    // The paths begin with a slash; a base ending in one or more would otherwise give a doubled
    // slash before the path.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // the login and the password go in the headers: never to a plain address
    if (const QString recusa =
            shared::RecusaEnderecoSemHttps(base, QStringLiteral("IMENDES"), QStringLiteral("ENDERECO"));
        !recusa.isEmpty())
        throw FalhaRequisicao(recusa);
    platform::net::HttpClientOptions opcoes;
    opcoes.timeoutMilliseconds = tempoLimiteMs;
    opcoes.caBundle = config.caBundle;
    platform::net::HttpClient cliente(opcoes);
    const platform::net::HttpHeaders cabecalhos = {
        {"Content-Type", tipoConteudo + "; charset=utf-8"},
        {"Content-Encoding", "utf-8"},
        {"login", config.login.toUtf8()},
        {"senha", config.senha.toUtf8()},
    };
    platform::net::HttpResponse resposta;
    try {
        // Transport errors are translated here, so the callers need to know only FalhaRequisicao.
        resposta = cliente.request(metodo, base + caminho, corpo, cabecalhos);
    } catch (const platform::net::HttpError &e) {
        throw FalhaRequisicao(e.message());
    }
    // Anything outside 200 to 299 is a failure, and its body is dropped. Status 502 gives
    // "HTTP/1.1 502 Bad Gateway"; one without a description, such as 418, gives "HTTP/1.1 418",
    // with the trailing space trimmed.
    if (resposta.status < 200 || resposta.status > 299)
        throw FalhaRequisicao(QStringLiteral("HTTP/1.1 %1 %2")
                                  .arg(resposta.status)
                                  .arg(DescricaoStatus(resposta.status))
                                  .trimmed());
    return QString::fromUtf8(resposta.body);
}

// The JSON calls share this limit of 300000 ms, five minutes; the status query calls Envia
// directly with ten.
QString Post(const QString &caminho, const QByteArray &corpo)
{
    return Envia("POST", caminho, corpo, "application/json", 300000);
}

// Keeps a request's or an answer's text in `arquivo` and opens it with its associated program.
void GuardaTexto(const QString &arquivo, const QString &texto)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    // A file that cannot be written is skipped silently and not opened, so the request itself goes
    // on.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(texto.toUtf8());
    // Closed before it is opened elsewhere, so the other program finds the whole text on disk.
    f.close();
    shared::AbreArquivo(arquivo);
}

// The name is exact to the minute: a request at 09:07 ends in "_0907.txt", and a second one with
// the same prefix in that minute overwrites it, because GuardaTexto truncates. Asking for the name
// also creates the working folder.
QString NomeArquivoDiagnostico(const QString &prefixo)
{
    const QDateTime agora = QDateTime::currentDateTime();
    return PastaTrabalhoIMendes() + QLatin1Char('/') + prefixo + agora.toString(QStringLiteral("ddMMyy")) +
           QLatin1Char('_') + agora.toString(QStringLiteral("HHmm")) + QStringLiteral(".txt");
}

// A missing member, or one that is not an object, gives an empty object, so reads on it yield
// empty texts and zeros instead of failing.
QJsonObject Objeto(const QJsonObject &obj, const QString &chave)
{
    return obj.value(chave).toObject();
}

// Takes a count sent as a number or as text: 3 and " 3 " both give 3. A missing member or a text
// that is no number gives 0.
int Inteiro(const QJsonObject &obj, const QString &chave)
{
    const QJsonValue v = obj.value(chave);
    if (v.isDouble())
        return v.toInt();
    return v.toString().trimmed().toInt();
}

// Reduces the "sucesso" member to exactly "True" or "False", the words the callers compare. A
// boolean or a text in any letter case is accepted; a missing member counts as "False".
QString Sucesso(const QJsonObject &obj)
{
    const QJsonValue v = obj.value(QStringLiteral("sucesso"));
    if (v.isBool())
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    const QString t = v.toString().trimmed().toLower();
    return t == QLatin1String("true") ? QStringLiteral("True") : QStringLiteral("False");
}

// A column name cannot be a query parameter, so it is joined into the SQL. Checking it against the
// list of states first lets no other text in: " sp" gives "UF_SP", and an unknown state raises an
// error.
QString ColunaUF(const QString &uf)
{
    const QString sigla = uf.trimmed().toUpper();
    if (!EstadosBrasileiros().contains(sigla))
        throw std::runtime_error("Estado do emitente inválido: " + sigla.toStdString());
    return QStringLiteral("UF_") + sigla;
}

// A row of TB_TAXA_UF reduced to what the choice compares; taxa is the rate of one state, the one
// in the context.
struct LinhaTaxa
{
    QString id;
    Currency taxa, base, baseST;
};

// Reads the whole table for the state of ctx, inside the caller's transaction, so rows it has just
// written are seen as well.
std::vector<LinhaTaxa> LeTaxasBanco(const TContextoTaxasIMendes &ctx)
{
    const QString coluna = ColunaUF(ctx.uf);
    platform::db::Query q(ctx.conexao, ctx.transacao);
    // The order matters: Procura returns the first match, so among equal rates the one with the
    // last description wins.
    q.setSql(QStringLiteral("select TTU.ID_CTI, TTU.BASE_ICMS, TTU.BASE_ICMS_ST, TTU.%1 from TB_TAXA_UF TTU "
                            "order by TTU.DESCRICAO desc")
                 .arg(coluna));
    std::vector<LinhaTaxa> linhas;
    // The select order differs from the struct's: the rate is field 3 and goes before the two
    // bases, fields 1 and 2.
    for (q.open(); !q.eof(); q.next())
        linhas.push_back({q.field(0).asString().trimmed(), q.field(3).asCurrency(), q.field(1).asCurrency(),
                          q.field(2).asCurrency()});
    return linhas;
}

} // namespace

// The rows kept between calls. The state they were read for is not recorded, so one cache must
// serve a single state.
struct TCacheTaxasIMendes
{
    // Tells a table read and found empty from one not read yet, which linhas alone could not.
    bool lido = false;
    std::vector<LinhaTaxa> linhas;
};

namespace {

// Returns a copy, so a caller's rows stay valid while the cache is marked stale or filled again.
std::vector<LinhaTaxa> LeTaxas(const TContextoTaxasIMendes &ctx)
{
    if (!ctx.cache)
        return LeTaxasBanco(ctx);
    if (!ctx.cache->lido) {
        // lido is set only after the read has succeeded; if it raises an error, the next call
        // tries again.
        ctx.cache->linhas = LeTaxasBanco(ctx);
        ctx.cache->lido = true;
    }
    return ctx.cache->linhas;
}

// After a rate row was created or changed the next choice reads the table again.
void InvalidaTaxas(const TContextoTaxasIMendes &ctx)
{
    if (ctx.cache)
        ctx.cache->lido = false;
}

// Looks for a row whose rate and both bases are equal; Currency values compare exactly, without a
// tolerance. The pointer leads into linhas, which has to outlive it; null means no match. With
// apenasAutomaticas only codes starting with "C" count, the form CadastraTaxaIMendes gives its
// own.
const LinhaTaxa *Procura(const std::vector<LinhaTaxa> &linhas, Currency taxa, Currency base, Currency baseST,
                         bool apenasAutomaticas)
{
    for (const LinhaTaxa &l : linhas) {
        if (apenasAutomaticas && !l.id.startsWith(QLatin1Char('C')))
            continue;
        if (l.taxa == taxa && l.base == base && l.baseST == baseST)
            return &l;
    }
    return nullptr;
}

} // namespace

// The cache starts unread; the first LeTaxas with it in the context fills it.
std::shared_ptr<TCacheTaxasIMendes> NovoCacheTaxasIMendes()
{
    return std::make_shared<TCacheTaxasIMendes>();
}

// Reads the [IMENDES] settings afresh; nothing is kept between calls.
TConfigIMendes LeConfigIMendes()
{
    TConfigIMendes c;
    c.endereco = LeIMendes(QStringLiteral("ENDERECO"));
    c.login = LeIMendes(QStringLiteral("LOGIN"));
    // The password comes from the secret store and, unlike the other texts, is not trimmed.
    c.senha = shared::LeSegredoInstalacao(QStringLiteral("IMENDES"), QStringLiteral("SENHA"));
    c.ambienteTeste = Sim(LeIMendes(QStringLiteral("AMBIENTE_TESTE")));
    c.diagnostico = Sim(LeIMendes(QStringLiteral("DIAGNOSTICO")));
    // Reduced to digits, because GuardaTextosIMendes compares it with a CNPJ reduced the same way.
    c.cnpjTeste = shared::ApenasNumeros(LeIMendes(QStringLiteral("CNPJ_TESTE")));
    c.caBundle = LeIMendes(QStringLiteral("CA_BUNDLE"));
    c.simulador = LeIMendes(QStringLiteral("SIMULADOR"));
    c.pastaSimulador = LeIMendes(QStringLiteral("PASTA_SIMULADOR"));
    c.downloadSimulador = LeIMendes(QStringLiteral("DOWNLOAD_SIMULADOR"));
    c.videoServico = LeIMendes(QStringLiteral("VIDEO_SERVICO"));
    c.videoFabricante = LeIMendes(QStringLiteral("VIDEO_FABRICANTE"));
    return c;
}

// One object for the whole process, created at the first call. MontaCabecalhoIMendes writes it and
// ConsultaAlteradosIMendes relies on its state.
TEstadoIMendes &EstadoIMendes()
{
    static TEstadoIMendes estado;
    return estado;
}

// Returns the configuration that was in force, for a caller that wants to put it back;
// std::nullopt returns to the settings.
std::optional<TConfigIMendes> setConfigIMendes(std::optional<TConfigIMendes> config)
{
    std::lock_guard lock(g_mutexConfig);
    std::swap(g_config, config);
    return config;
}

// A set configuration wins over the settings. The lock covers only the copy, not the reading of
// the settings.
TConfigIMendes ConfigIMendes()
{
    {
        std::lock_guard lock(g_mutexConfig);
        if (g_config)
            return *g_config;
    }
    return LeConfigIMendes();
}

// The folder is created on each call if it is missing, so callers can write into the result
// directly.
QString PastaTrabalhoIMendes()
{
    QString pasta;
    {
        std::lock_guard lock(g_mutexConfig);
        pasta = g_pastaTrabalho;
    }
    // With no folder set, the one named after the service under the system folder is used.
    if (pasta.isEmpty())
        pasta = shared::PastaSistema() + QLatin1Char('/') + kNomeServicoIMendes;
    QDir().mkpath(pasta);
    return pasta;
}

// Returns the previous folder so it can be restored; an empty one goes back to the default.
QString setPastaTrabalhoIMendes(const QString &pasta)
{
    std::lock_guard lock(g_mutexConfig);
    QString anterior = g_pastaTrabalho;
    g_pastaTrabalho = pasta;
    return anterior;
}

// Leaves the quoting and escaping to Qt: the text a"b comes back as "a\"b", with its outer quotes.
QByteArray TextoJson(const QString &texto)
{
    // A one-element array serialised compactly: `["..."]` minus the brackets.
    const QByteArray arr = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    return arr.mid(1, arr.size() - 2);
}

// One member with a text value: uf and SP give "uf": "SP". Members joined by hand keep the order
// in which they are written, whereas QJsonObject would sort them by key.
QByteArray MembroJson(const QString &chave, const QString &valor)
{
    return TextoJson(chave) + ": " + TextoJson(valor);
}

TEmitenteIMendes LeEmitenteIMendes(platform::db::Connection &conexao)
{
    TEmitenteIMendes e;
    platform::db::Query q(conexao, QStringLiteral("select CNPJ, UF, CNAE, SIMPLES from V_EMITENTE"));
    q.open();
    // Without a store row these four keep their defaults; the parameters below are read in either
    // case.
    if (!q.eof()) {
        e.cnpj = shared::ApenasNumeros(q.field(0).asString());
        e.uf = q.field(1).asString().trimmed();
        e.cnae = q.field(2).asString().trimmed();
        e.simplesNacional = q.field(3).asString().trimmed() == QLatin1String("S");
    }
    q.close();
    e.crt = shared::LeParametro(conexao, QStringLiteral("EMITENTE_CRT")).trimmed();
    e.codFaixa = shared::LeParametro(conexao, QStringLiteral("IMENDES_COD_FAIXA")).trimmed();
    e.regimeEspecial = shared::LeParametro(conexao, QStringLiteral("IMENDES_REGIME_ESPECIAL")).trimmed();
    return e;
}

// Returns the header with the outer object still open: the single closing brace at the end belongs
// to "cabecalho". The caller has to append its own members, starting with a comma, and the last
// brace.
QByteArray MontaCabecalhoIMendes(platform::db::Connection &conexao)
{
    const TEmitenteIMendes e = LeEmitenteIMendes(conexao);
    const QString amb = ConfigIMendes().ambienteTeste ? QStringLiteral("1") : QStringLiteral("2");
    // Remembered for later calls: ConsultaAlteradosIMendes uses this state and then needs no
    // query.
    EstadoIMendes().UFEmitenteIMendes = e.uf;
    EstadoIMendes().AmbienteIMendes = amb;
    QList<QByteArray> membros = {
        MembroJson(QStringLiteral("cnpj"), e.cnpj), MembroJson(QStringLiteral("uf"), e.uf),
        MembroJson(QStringLiteral("crt"), e.crt), MembroJson(QStringLiteral("cnae"), e.cnae),
        MembroJson(QStringLiteral("codFaixa"), e.codFaixa)};
    // The special regime is sent only when there is one; empty and "N" both leave the member out.
    if (!e.regimeEspecial.isEmpty() && e.regimeEspecial != QLatin1String("N"))
        membros << MembroJson(QStringLiteral("regimeEspecial"), e.regimeEspecial);
    membros << MembroJson(QStringLiteral("amb"), amb) << MembroJson(QStringLiteral("ver"), kVersaoIMendes);
    return "{\"cabecalho\": {" + membros.join(", ") + "}";
}

// Drops the characters that are not in the list instead of replacing them: "Pão 10/kg" becomes "Po
// 10kg", since neither the accented letter nor the slash is allowed.
QString Limpar(const QString &texto)
{
    static const QString permitidos =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvxywz !@#$%()_+-=[],.");
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (permitidos.contains(c))
            r += c;
    return r;
}

// Seven characters starting with 2: "2001234" qualifies, while "20012345", with eight, does not.
// The other characters are not checked for being digits.
bool CodigoBalanca(const QString &codBarra)
{
    return codBarra.size() == 7 && codBarra.startsWith(QLatin1Char('2'));
}

bool GuardaTextosIMendes(const QString &cnpj)
{
    const TConfigIMendes c = ConfigIMendes();
    // The test for an empty test CNPJ is needed: without it an empty cnpj would equal an unset
    // setting and turn the files on.
    return c.diagnostico || (!c.cnpjTeste.isEmpty() && shared::ApenasNumeros(cnpj) == c.cnpjTeste);
}

// The answer is "True", the service's message or an error text, so callers must compare with
// "True" to know that the client is accepted. No window or message is shown here.
QString ConsultaStatusClienteIMendes(const QString &cnpj)
{
    try {
        const QString texto =
            Envia("GET", QStringLiteral("/api/v1/public/GetStatusCliente/") + shared::ApenasNumeros(cnpj),
                  QByteArray(), "application/x-www-form-urlencoded", 600000);
        const auto obj = LeRespostaIMendes(texto);
        if (!obj)
            throw FalhaRequisicao(QStringLiteral("Resposta inválida do serviço."));
        // toVariant().toString() turns the boolean false and the text "False" into the same word.
        // Only that word leads on to the message.
        if (obj->value(QStringLiteral("sucesso")).toVariant().toString().toLower() != QLatin1String("false"))
            return QStringLiteral("True");
        const QString mensagem = TextoMembro(*obj, QStringLiteral("mensagem"));
        // The code follows the first bar: "texto|104" has the bar at 5 and gives "104". A message
        // without a bar is compared whole.
        const int barra = mensagem.indexOf(QLatin1Char('|'));
        const QString codigo = (barra >= 0 ? mensagem.mid(barra + 1) : mensagem).trimmed();
        if (codigo == QLatin1String("104"))
            return QStringLiteral("CNPJ não encontrado na base de dados.");
        return mensagem;
    } catch (const FalhaRequisicao &e) {
        // FalhaRequisicao derives from std::exception, so its handler must stay first for texto to
        // be used.
        return QStringLiteral("Erro ao consultar o status do cliente.\r\r") + e.texto;
    } catch (const std::exception &e) {
        return QStringLiteral("Erro ao consultar o status do cliente.\r\r") + QString::fromUtf8(e.what());
    }
}

// Returns "True", "False" or an error text. The first two have already been shown to the user; the
// error text is only returned, and showing it is up to the caller.
QString CadastraClienteIMendes(const QByteArray &texto)
{
    // Depends on the diagnostic setting alone, not on the test CNPJ, and uses one fixed name that
    // the next registration overwrites.
    if (ConfigIMendes().diagnostico)
        GuardaTexto(shared::PastaSistema() + QStringLiteral("/JSONCadastro.txt"), QString::fromUtf8(texto));
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, efetuando o cadastro do cliente."));
    QString resultado;
    try {
        const auto obj = LeRespostaIMendes(Post(QStringLiteral("/api/v1/public/CadCliente"), texto));
        if (!obj)
            throw FalhaRequisicao(QStringLiteral("Resposta inválida do serviço."));
        resultado = Sucesso(*obj);
        // Closed before the message, so the waiting window is not up while the user reads it.
        shared::MostraAguardeTributos(false);
        if (resultado == QLatin1String("True"))
            shared::MostraMensagem(QStringLiteral("Cadastro realizado com sucesso."),
                                   platform::MessageKind::Information);
        else
            shared::MostraMensagem(QStringLiteral("Erro ao cadastrar o cliente:\r") +
                                       TextoMembro(*obj, QStringLiteral("mensagem")),
                                   platform::MessageKind::Information);
        return resultado;
    } catch (const FalhaRequisicao &e) {
        resultado = QStringLiteral("Erro ao cadastrar cliente.\r\r") + e.texto;
    } catch (const std::exception &e) {
        resultado = QStringLiteral("Erro ao cadastrar cliente.\r\r") + QString::fromUtf8(e.what());
    }
    // Reached only after a failure; a completed answer has returned above.
    shared::MostraAguardeTributos(false);
    return resultado;
}

// Returns the answer's text unread, or an error text through the same channel. An error text is
// not a JSON object, so LeRespostaIMendes gives no value for it and a caller can tell the two
// apart.
QString ConsultaSaneamentoIMendes(const QByteArray &requisicao, const QString &cnpj)
{
    // Decided once, so the request and its answer are either both kept or both left out.
    const bool guarda = GuardaTextosIMendes(cnpj);
    if (guarda)
        GuardaTexto(NomeArquivoDiagnostico(QStringLiteral("JSONEnvio_")), QString::fromUtf8(requisicao));
    try {
        const QString resposta = Post(QStringLiteral("/api/v1/public/Saneamento"), requisicao);
        if (guarda)
            GuardaTexto(NomeArquivoDiagnostico(QStringLiteral("JSORetorno_")), resposta);
        return resposta;
    } catch (const FalhaRequisicao &e) {
        // A 502 reaches this point as "HTTP/1.1 502 Bad Gateway" from Envia and gets a text that
        // asks for another try.
        if (e.texto.contains(QLatin1String("Bad Gateway")))
            return QStringLiteral("Ocorreu erro na conexão com o servidor, tenta novamente.\r\r") + e.texto;
        return QStringLiteral("Erro ao consultar tributação do(s) produto(s).\r\r") + e.texto;
    }
}

// The returned text is empty unless the request failed or its answer was not a JSON object. A
// refusal by the service is shown here and also returns empty, with produtos empty, so callers
// have to look at both.
QString ConsultaDescricaoProdutoIMendes(const QString &cnpj, const QString &descricao,
                                        std::vector<TProdutoIMendes> &produtos)
{
    // Cleared first, so a failed query does not leave the products of an earlier one.
    produtos.clear();
    // The service takes its arguments in one text: the digits of the CNPJ, a bar and the
    // description.
    const QByteArray corpo =
        "{" + MembroJson(QStringLiteral("nomeServico"), QStringLiteral("DESCRPRODUTOS")) + ", " +
        MembroJson(QStringLiteral("dados"), shared::ApenasNumeros(cnpj) + QLatin1Char('|') + descricao) + "}";
    const bool guarda = GuardaTextosIMendes(cnpj);
    if (guarda)
        GuardaTexto(NomeArquivoDiagnostico(QStringLiteral("JSONEnvio_")), QString::fromUtf8(corpo));
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, consultando o produto na base do ") +
                                            kNomeServicoIMendes + QLatin1Char('.'));
    QString erro;
    try {
        const QString resposta = Post(QStringLiteral("/api/v1/public/EnviaRecebeDados"), corpo);
        if (guarda)
            GuardaTexto(NomeArquivoDiagnostico(QStringLiteral("JSORetorno_")), resposta);
        const auto obj = LeRespostaIMendes(resposta);
        if (!obj)
            throw FalhaRequisicao(QStringLiteral("Resposta inválida do serviço."));
        const QJsonObject cab = Objeto(*obj, QStringLiteral("cabecalho"));
        const QString mensagem = TextoMembro(cab, QStringLiteral("mensagem"));
        // Either sign is enough: the message "OK", or a positive count along with another message.
        // With "OK" and no products the list simply stays empty.
        if (mensagem == QLatin1String("OK") || Inteiro(cab, QStringLiteral("produtosRetornados")) > 0) {
            for (const QJsonValue &v : obj->value(QStringLiteral("produto")).toArray()) {
                const QJsonObject p = v.toObject();
                produtos.push_back(
                    {TextoMembro(p, QStringLiteral("id")), TextoMembro(p, QStringLiteral("descricao"))});
            }
        } else {
            shared::MostraAguardeTributos(false);
            shared::MostraMensagem(QStringLiteral("Não foi possível consultar os produtos no ") +
                                       kNomeServicoIMendes + QStringLiteral(".\r\r") + mensagem,
                                   platform::MessageKind::Information);
        }
    } catch (const FalhaRequisicao &e) {
        erro = QStringLiteral("Erro ao consultar tributação do produto.\r\r") + e.texto;
    }
    shared::MostraAguardeTributos(false);
    return erro;
}

// Fills codigos with the products changed at the service. A refusal and an empty result are shown
// as messages and return an empty text, as a success does; only a failed request or an unreadable
// answer returns an error.
QString ConsultaAlteradosIMendes(platform::db::Connection &conexao, const QString &cnpj, QStringList &codigos)
{
    codigos.clear();
    // The state is read from the database once and then kept in EstadoIMendes(), unless
    // MontaCabecalhoIMendes has stored it already.
    if (EstadoIMendes().UFEmitenteIMendes.isEmpty())
        EstadoIMendes().UFEmitenteIMendes = LeEmitenteIMendes(conexao).uf;
    const QByteArray corpo =
        "{" + MembroJson(QStringLiteral("nomeServico"), QStringLiteral("ALTERADOS")) + ", " +
        MembroJson(QStringLiteral("dados"),
                   shared::ApenasNumeros(cnpj) + QLatin1Char('|') + EstadoIMendes().UFEmitenteIMendes) +
        "}";
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, verificando alteração na base do ") +
                                            kNomeServicoIMendes + QLatin1Char('.'));
    QString erro;
    try {
        const auto obj = LeRespostaIMendes(Post(QStringLiteral("/api/v1/public/EnviaRecebeDados"), corpo));
        if (!obj)
            throw FalhaRequisicao(QStringLiteral("Resposta inválida do serviço."));
        const QJsonObject cab = Objeto(*obj, QStringLiteral("cabecalho"));
        const QString mensagem = TextoMembro(cab, QStringLiteral("mensagem"));
        // Closed here because the branches below may open a message; the call at the end covers
        // the failure path.
        shared::MostraAguardeTributos(false);
        if (mensagem != QLatin1String("OK")) {
            shared::MostraMensagem(QStringLiteral("Não foi possível consultar ALTERADOS ") +
                                       kNomeServicoIMendes + QStringLiteral(".\r\r") + mensagem,
                                   platform::MessageKind::Information);
        } else if (Inteiro(cab, QStringLiteral("produtosRetornados")) == 0) {
            shared::MostraMensagem(QStringLiteral("Nenhum produto alterado."),
                                   platform::MessageKind::Information);
        } else {
            for (const QJsonValue &v : obj->value(QStringLiteral("produto")).toArray())
                codigos << TextoMembro(v.toObject(), QStringLiteral("codigo"));
        }
    } catch (const FalhaRequisicao &e) {
        erro = QStringLiteral("Erro ao consultar alteração dos dados.\r\r") + e.texto;
    }
    shared::MostraAguardeTributos(false);
    return erro;
}

// The caller builds the request; this sends it and reads the returned products. When nothing was
// returned there is no message: the text and devolvidos are both empty.
QString ConsultaHistoricoIMendes(const QByteArray &requisicao,
                                 std::vector<TProdutoDevolvidoIMendes> &devolvidos)
{
    devolvidos.clear();
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, verificando retornos do ") +
                                            kNomeServicoIMendes + QLatin1Char('.'));
    QString erro;
    try {
        const auto obj =
            LeRespostaIMendes(Post(QStringLiteral("/api/v1/public/EnviaRecebeDados"), requisicao));
        if (!obj)
            throw FalhaRequisicao(QStringLiteral("Resposta inválida do serviço."));
        // Without "resumo" the count is 0 and the list is not read.
        if (Inteiro(Objeto(*obj, QStringLiteral("resumo")), QStringLiteral("produtosPendentes_Devolvidos")) >
            0) {
            for (const QJsonValue &v : obj->value(QStringLiteral("prodDevolvidos")).toArray()) {
                const QJsonObject p = v.toObject();
                TProdutoDevolvidoIMendes d;
                // Both numbers accept a JSON number or a text; one that cannot be read becomes 0.
                d.id = TextoMembro(p, QStringLiteral("id")).toInt();
                d.idIdentificador = TextoMembro(p, QStringLiteral("codigo")).toInt();
                d.descricao = TextoMembro(p, QStringLiteral("descricao"));
                // The first ten characters of an ISO date and time are the date, so a time part is
                // ignored. A text that does not fit gives an invalid QDate, which is kept as it
                // is.
                d.dtInclusao =
                    QDate::fromString(TextoMembro(p, QStringLiteral("dtinclusao")).left(10), Qt::ISODate);
                d.dtDevolucao =
                    QDate::fromString(TextoMembro(p, QStringLiteral("dtdevolucao")).left(10), Qt::ISODate);
                d.motivo = TextoMembro(p, QStringLiteral("motivodevolucao"));
                devolvidos.push_back(d);
            }
        }
    } catch (const FalhaRequisicao &e) {
        erro = QStringLiteral("Erro ao consultar histórico de acesso.\r\r") + e.texto;
    }
    shared::MostraAguardeTributos(false);
    return erro;
}

// Answers "True", "False" or an error text, without a waiting window or a message, so the caller
// reports the result.
QString RemoveDevolvidosIMendes(const QByteArray &requisicao)
{
    try {
        const auto obj =
            LeRespostaIMendes(Post(QStringLiteral("/api/v1/public/EnviaRecebeDados"), requisicao));
        if (!obj)
            throw FalhaRequisicao(QStringLiteral("Resposta inválida do serviço."));
        return Sucesso(*obj);
    } catch (const FalhaRequisicao &e) {
        return QStringLiteral("Erro ao remover devolvidos.\r\r") + e.texto;
    }
}

// --- Rate codes ------------------------------------------------------------------------------------------

QString NumeroLocalIMendes(Currency valor)
{
    QString t = valor.toPlainString();
    // Zeros are cut only behind a decimal point; otherwise "100" would shrink to "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Reads a number of the service in either notation. Empty and unreadable texts both give zero, so
// a caller cannot tell them from a real zero.
Currency NumeroIMendes(const QString &texto)
{
    QString t = texto.trimmed();
    Currency v;
    if (t.isEmpty())
        return v;
    // A point without a comma is taken as the decimal point: "18.50" is 18.5 and "1.234" is a
    // little over one. Texts with a comma, or without either sign, go to Currency::tryParse.
    if (t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(','))) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok && Currency::tryFromDouble(d, &v))
            return v;
        return Currency();
    }
    if (!Currency::tryParse(t, &v))
        return Currency();
    return v;
}

// A base below 100 is marked as reduced. Rate 18, base 61.11 and ST base 100 give "Trib. Alíq. 18%
// / BC ICMS Red. 61,11 / BC ICMS ST 100 (CI)".
QString DescricaoTaxaIMendes(Currency taxa, Currency base, Currency baseST)
{
    const Currency cem = Currency::fromRaw(100 * Currency::Scale);
    QString d = QStringLiteral("Trib. Alíq. ") + NumeroLocalIMendes(taxa) + QStringLiteral("% ");
    d += (base < cem ? QStringLiteral("/ BC ICMS Red. ") : QStringLiteral("/ BC ICMS ")) +
         NumeroLocalIMendes(base);
    d += (baseST < cem ? QStringLiteral(" / BC ICMS ST Red. ") : QStringLiteral(" / BC ICMS ST ")) +
         NumeroLocalIMendes(baseST);
    return d + QStringLiteral(" (CI)");
}

// Gives the number of the last automatic code as text: "C07" gives "7", and a table without such
// codes gives "0". If the last code has no digits after the "C", the count of codes stands in.
QString UltimoCodigoTaxaIMendes(const TContextoTaxasIMendes &ctx)
{
    platform::db::Query q(ctx.conexao, ctx.transacao);
    // "COM" begins with "C" but has no number, and as text it sorts after "C99", so it would be
    // taken for the last code if it were not left out.
    q.setSql(QStringLiteral("select ID_CTI from TB_TAXA_UF where Substring(ID_CTI from 1 for 1) = 'C' and "
                            "ID_CTI <> 'COM' order by ID_CTI"));
    QString ultimo;
    int quantidade = 0;
    for (q.open(); !q.eof(); q.next()) {
        ultimo = q.field(0).asString().trimmed();
        ++quantidade;
    }
    if (quantidade == 0)
        return QStringLiteral("0");
    const QString digitos = shared::ApenasNumeros(ultimo.mid(1, 2));
    return digitos.isEmpty() ? QString::number(quantidade) : QString::number(digitos.toInt());
}

// Creates a rate row under the next automatic code and returns that code. The insert runs in the
// caller's transaction and is not committed here. On an error the user gets a message and the
// result is empty.
QString CadastraTaxaIMendes(const TContextoTaxasIMendes &ctx, Currency taxa, Currency base, Currency baseST)
{
    try {
        const int numero = UltimoCodigoTaxaIMendes(ctx).toInt() + 1;
        // Pads to two digits: 8 gives "008", whose right two are "08", so the code is "C08"; 12
        // gives "0012" and "C12".
        const QString codigo =
            QStringLiteral("C") + (QStringLiteral("00") + QString::number(numero)).right(2);
        platform::db::Query q(ctx.conexao, ctx.transacao);
        // Only the column of the context's state receives the rate. An invalid state makes
        // ColunaUF raise an error, which ends in the handler below.
        q.setSql(QStringLiteral("insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMS_ST, %1) "
                                "values (:ID_CTI, :DESCRICAO, :BASE, :BASE_ST, :TAXA)")
                     .arg(ColunaUF(ctx.uf)));
        q.param(QStringLiteral("ID_CTI")).setString(codigo);
        q.param(QStringLiteral("DESCRICAO")).setString(DescricaoTaxaIMendes(taxa, base, baseST));
        q.param(QStringLiteral("BASE")).setCurrency(base);
        q.param(QStringLiteral("BASE_ST")).setCurrency(baseST);
        q.param(QStringLiteral("TAXA")).setCurrency(taxa);
        q.execute();
        // Without this the cached rows would lack the new rate, and the next product with the same
        // values would create it again.
        InvalidaTaxas(ctx);
        return codigo;
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Erro ao cadastrar a taxa ") + NumeroLocalIMendes(taxa),
                               platform::MessageKind::Information);
        return QString();
    }
}

QString AplicaTaxasIMendes(const TContextoTaxasIMendes &ctx, const QString &taxaTexto, const QString &simbolo,
                           const QString &reducao, const QString &reducaoST, const QString &modo)
{
    const std::vector<LinhaTaxa> linhas = LeTaxas(ctx);
    const auto existe = [&](const QString &id) {
        return std::any_of(linhas.begin(), linhas.end(), [&](const LinhaTaxa &l) { return l.id == id; });
    };
    const QString simb = simbolo.trimmed().toUpper();
    const Currency taxa = NumeroIMendes(taxaTexto);
    // The code is the letter three times, "F" giving "FFF". It is returned only if that row
    // exists; it is not created.
    if (simb == QLatin1String("F") || simb == QLatin1String("I") || simb == QLatin1String("N")) {
        const QString id = simb.repeated(3);
        return existe(id) ? id : QString();
    }
    if (simb == QLatin1String("FCP")) {
        // A zero rate neither matches nor overwrites the FCP row.
        if (taxa.isZero())
            return QString();
        // The same rate is already stored, so no update is needed.
        for (const LinhaTaxa &l : linhas)
            if (l.id == QLatin1String("FCP") && l.taxa == taxa)
                return QStringLiteral("FCP");
        // There is one FCP row, so a different rate replaces the one in this state's column and
        // applies wherever the code is used.
        try {
            platform::db::Query q(ctx.conexao, ctx.transacao);
            q.setSql(QStringLiteral("update TB_TAXA_UF set %1 = :TAXA where ID_CTI = 'FCP'")
                         .arg(ColunaUF(ctx.uf)));
            q.param(QStringLiteral("TAXA")).setCurrency(taxa);
            q.execute();
            // An update that finds no row is no database error, so it is raised here to reach the
            // same message.
            if (q.rowsAffected() == 0)
                throw std::runtime_error("sem linha FCP");
            InvalidaTaxas(ctx);
            return QStringLiteral("FCP");
        } catch (const std::exception &) {
            shared::MostraMensagem(QStringLiteral("Não foi possível alterar a Taxa FCP."),
                                   platform::MessageKind::Information);
            return QString();
        }
    }
    // Symbols not handled above get no code.
    if (!simb.isEmpty() && simb != QLatin1String("T"))
        return QString();

    const Currency cem = Currency::fromRaw(100 * Currency::Scale);
    // The service sends the reduction, the table holds what remains: a reduction of 38.89 gives a
    // base of 61.11, and an empty one gives 100.
    const Currency base = cem - NumeroIMendes(reducao);
    // "N" gives a zero ST base. An empty text does not: it reads as no reduction and gives 100.
    const Currency baseST =
        reducaoST.trimmed().toUpper() == QLatin1String("N") ? Currency() : cem - NumeroIMendes(reducaoST);
    if (taxa <= Currency())
        return QString();

    // The first search takes any code. The three codes named below are not used straight away,
    // even when their values fit.
    if (const LinhaTaxa *achada = Procura(linhas, taxa, base, baseST, false)) {
        QString codigo = achada->id;
        if (codigo != QLatin1String("PAR") && codigo != QLatin1String("FCP") &&
            codigo != QLatin1String("D51"))
            return codigo;
        // With a reduced base or an ST base, only an automatic code can replace the reserved one.
        // If there is none, control falls through and a new row is created.
        if (base != cem || !baseST.isZero()) {
            if (const LinhaTaxa *automatica = Procura(linhas, taxa, base, baseST, true))
                return automatica->id;
        } else {
            static const std::pair<int, const char *> cheias[] = {
                {7, "007"}, {12, "012"}, {17, "017"}, {18, "018"}, {25, "025"}};
            // Full base without ST: a rate of 18 gives "018". A rate outside the five, such as 20,
            // falls back to the code found.
            for (const auto &[valor, id] : cheias)
                if (taxa == Currency::fromRaw(valor * Currency::Scale))
                    return QString::fromLatin1(id);
            return codigo;
        }
    }

    // An empty result means the insert failed and the user has been told, so nothing is reported
    // as created.
    const QString novo = CadastraTaxaIMendes(ctx, taxa, base, baseST);
    if (novo.isEmpty())
        return novo;
    // "I" tells the user about the new rate at once, "L" collects it in taxasCriadas for the
    // caller to show; another mode creates the rate silently.
    if (modo == QLatin1String("I")) {
        shared::MostraMensagem(
            QStringLiteral(
                "A taxa necessária não foi encontrada no Tavil e foi cadastrada automaticamente:\r\r"
                "Dados retornados pelo ") +
                kNomeServicoIMendes + QStringLiteral(": \r\rTaxa = ") + taxaTexto +
                QStringLiteral("\rBase ICMS = ") + NumeroLocalIMendes(base) +
                QStringLiteral("\rBase ICMS ST = ") + NumeroLocalIMendes(baseST) +
                QStringLiteral("\r\rPor favor, verifique o Cod. taxa ") + novo +
                QStringLiteral(" cadastrado e faça ajustes conforme necessidade."),
            platform::MessageKind::Information);
    } else if (modo == QLatin1String("L") && ctx.taxasCriadas) {
        // The heading goes in with the first rate only, so calls that share the list build one
        // text.
        if (ctx.taxasCriadas->isEmpty())
            *ctx.taxasCriadas << QStringLiteral(
                                     "As seguintes taxas não foram encontradas no Tavil e foram cadastradas "
                                     "automaticamente:")
                              << QString();
        *ctx.taxasCriadas << QString()
                          << QStringLiteral("Cod. Taxa = ") + novo + QStringLiteral("-> Taxa = ") +
                                 taxaTexto + QStringLiteral(" Base ICMS = ") + NumeroLocalIMendes(base) +
                                 QStringLiteral(" Base ICMS ST = ") + NumeroLocalIMendes(baseST);
    }
    return novo;
}

// Makes a text of a string, number or boolean, for members that may arrive as either. A missing
// member, null, an object or an array gives an empty text.
QString TextoMembro(const QJsonObject &obj, const QString &chave)
{
    const QJsonValue v = obj.value(chave);
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Fifteen significant digits keep 18.5 as "18.5" and write a 13-digit code in full,
        // without an exponent.
        return QString::number(d, 'g', 15);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// Gives a value only for a text that is a complete JSON object. Empty text, broken JSON and an
// array at the top all give std::nullopt, which the callers treat as an invalid answer.
std::optional<QJsonObject> LeRespostaIMendes(const QString &resposta)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace tavil::backoffice
