/*
 * Turns failed HTTP exchanges into Portuguese messages, masks secrets in log text, appends entries
 * to log files and prepares addresses and HTTP options for the bank clients. Most functions stand
 * alone; the two that judge an HttpError share the libcurl codes below, and
 * setFechamentoAguardeBancos and FechaAguardeBancos share one stored callback. GravaLogPrivado
 * writes whatever text it is given, so a caller has to pass it through OcultaSegredos first.
 */
#include "shared/routines/bank_api/bank_api_common.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QRegularExpression>

#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

// libcurl's codes of the failures told apart.
constexpr int kCurlConexaoRecusada = 7;  // CURLE_COULDNT_CONNECT
constexpr int kCurlHostDesconhecido = 6; // CURLE_COULDNT_RESOLVE_HOST
constexpr int kCurlTempoEsgotado = 28;   // CURLE_OPERATION_TIMEDOUT
constexpr int kCurlFalhaTls = 35;        // CURLE_SSL_CONNECT_ERROR
constexpr int kCurlCertificadoProprio = 58;
constexpr int kCurlCifra = 59;
constexpr int kCurlCertificadoServidor = 60; // CURLE_PEER_FAILED_VERIFICATION
constexpr int kCurlAutoridades = 77;
constexpr int kCurlEmissor = 83;
constexpr int kCurlChavePublica = 90;
constexpr int kCurlStatusCertificado = 91;
constexpr int kCurlRecebimento = 56; // CURLE_RECV_ERROR (a handshake the server broke off)
// CURLE_SEND_ERROR: under TLS 1.3 a server refusing the client certificate closes the connection after the
// handshake, so the request itself fails to go out
constexpr int kCurlEnvio = 55;

// Holds the one callback of the process. Being a function-local static it is built on first use,
// so it can be installed even while other static objects are still being initialised.
FechamentoAguarde &fechamentoAguarde()
{
    static FechamentoAguarde funcao;
    return funcao;
}

} // namespace

bool FalhaPorTempoEsgotado(const platform::net::HttpError &erro)
{
    return erro.code() == kCurlTempoEsgotado;
}

QString TextoFalhaComunicacao(const platform::net::HttpError &erro, const QString &servico)
{
    // The detail is the more specific text; the general message stands in when there is none, so
    // the parentheses below are not left empty for want of a detail alone.
    const QString detalhe = erro.detail().isEmpty() ? erro.message() : erro.detail();
    switch (erro.code()) {
    case kCurlTempoEsgotado:
        // The two-argument arg() fills both places in one pass, so a "%1" or "%2" that happens to
        // occur inside the inserted texts is not expanded again.
        return QStringLiteral("Tempo esgotado aguardando a resposta %1 (%2).").arg(servico, detalhe);
    case kCurlConexaoRecusada:
    case kCurlHostDesconhecido:
        return QStringLiteral("Não foi possível conectar ao servidor %1 (%2).").arg(servico, detalhe);
    case kCurlFalhaTls:
    case kCurlCertificadoProprio:
    case kCurlCifra:
    case kCurlCertificadoServidor:
    case kCurlAutoridades:
    case kCurlEmissor:
    case kCurlChavePublica:
    case kCurlStatusCertificado:
    case kCurlRecebimento:
    case kCurlEnvio:
        return QStringLiteral("Não foi possível estabelecer uma conexão segura com o servidor %1: o "
                              "certificado do servidor não é confiável ou a conexão foi recusada (%2).")
            .arg(servico, detalhe);
    // Any other code keeps the client's own message, without the name of the service.
    default:
        return erro.message();
    }
}

QString TextoStatusHttp(int status)
{
    static const std::pair<int, const char *> razoes[] = {{400, "Bad Request"},
                                                          {401, "Unauthorized"},
                                                          {403, "Forbidden"},
                                                          {404, "Not Found"},
                                                          {405, "Method Not Allowed"},
                                                          {408, "Request Timeout"},
                                                          {409, "Conflict"},
                                                          {415, "Unsupported Media Type"},
                                                          {422, "Unprocessable Entity"},
                                                          {429, "Too Many Requests"},
                                                          {500, "Internal Server Error"},
                                                          {502, "Bad Gateway"},
                                                          {503, "Service Unavailable"},
                                                          {504, "Gateway Timeout"}};
    for (const auto &[codigo, razao] : razoes) {
        if (codigo == status)
            return QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(QLatin1String(razao));
    }
    // A status outside the table still gives a non-empty text: 418 becomes "HTTP/1.1 418".
    // executaRequisicao relies on that, because it takes an empty error text for success.
    return QStringLiteral("HTTP/1.1 %1").arg(status);
}

QString OcultaSegredos(const QString &texto)
{
    // The name must follow the start of the text, "&", "?" or white space, and the value runs to
    // the next "&" or white space: "username=u&password=a%26b&scope=read" becomes
    // "username=u&password=***&scope=read". A form value must therefore be percent-encoded, or its
    // part after a raw "&" or space would stay readable.
    static const QRegularExpression campo(
        QStringLiteral("(^|[&?\\s])(password|client_secret|access_token|refresh_token)=[^&\\s]*"));
    // The value pattern steps over backslash escapes, so an escaped quote inside a secret does not
    // end the match early. Groups 2 and 3 keep the spacing around the colon as it was.
    static const QRegularExpression membro(QStringLiteral(
        "\"(password|client_secret|access_token|refresh_token)\"(\\s*):(\\s*)\"(?:[^\"\\\\]|\\\\.)*\""));
    // Masks to the end of the line, covering the scheme word as well as the credential.
    static const QRegularExpression cabecalho(QStringLiteral("(Authorization\\s*:\\s*)[^\\r\\n]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString resultado = texto;
    resultado.replace(campo, QStringLiteral("\\1\\2=***"));
    resultado.replace(membro, QStringLiteral("\"\\1\"\\2:\\3\"***\""));
    resultado.replace(cabecalho, QStringLiteral("\\1***"));
    return resultado;
}

bool GravaLogPrivado(const QString &pasta, const QString &arquivo, const QString &texto)
{
    QDir dir(pasta);
    if (!dir.exists()) {
        if (!QDir().mkpath(pasta))
            return false;
        // Reached only for a folder created just now; one that already existed keeps its
        // permissions.
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QFile f(dir.filePath(arquivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Set before the write, so the entry goes in after the file has been restricted, and repeated
    // at each call, which also covers a file created earlier with wider permissions.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString entrada = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                            QStringLiteral(":\r\n") + texto + QStringLiteral("\r\n") +
                            QString(70, QLatin1Char('-')) + QStringLiteral("\r\n");
    return f.write(entrada.toUtf8()) >= 0;
}

QString LeEnderecoInstalacao(const QString &secao, const QString &chave)
{
    return LeConfiguracaoInstalacao(secao, chave).trimmed();
}

QString ComBarraFinal(const QString &base)
{
    QString b = base.trimmed();
    if (b.isEmpty())
        return b;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b + QLatin1Char('/');
}

platform::net::HttpClientOptions OpcoesHttpBanco(const QString &caBundle)
{
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = caBundle;
    return opcoes;
}

FechamentoAguarde setFechamentoAguardeBancos(FechamentoAguarde funcao)
{
    // Handing back the previous callback lets a caller put it back later.
    return std::exchange(fechamentoAguarde(), std::move(funcao));
}

void FechaAguardeBancos()
{
    // Calling an empty std::function throws std::bad_function_call, hence the test while no
    // callback is installed.
    if (fechamentoAguarde())
        fechamentoAguarde()();
}

} // namespace tavil::shared
