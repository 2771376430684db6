/*
 * Calls the sharing central's methods over HTTP and turns each JSON answer into a QString or an
 * int. Each public method goes the same way: preparar returns its cached command, the argument is
 * put in Parameters[0], executar sends the request and writes the result to Parameters[1], and the
 * method reads it from there. A failure is thrown as EServerMethodsClient, so a returned value
 * comes from a checked answer. The cached commands change with each call, so one proxy should not
 * be used by several threads at once.
 */
#include "shared/sharing_central/server_methods_client.h"

#include <limits>

#include <QUrl>

#include <nlohmann/json.hpp>

#include "platform/net/http_client.h"
#include "shared/routines/bank_api/json_fields.h"

namespace tavil::shared {

namespace {

const QString kClasse = QStringLiteral("TServerMethods");

QString respostaInvalida(const TDSRestCommand &comando)
{
    return QStringLiteral("Resposta inválida da Central de Compartilhamento (%1).").arg(comando.Text);
}

} // namespace

// what() carries the message as UTF-8 for general handlers; mensagem() keeps the QString for
// display.
EServerMethodsClient::EServerMethodsClient(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

// Only the pointer is stored: the connection must outlive the proxy, and a host or port changed
// later applies from the next call.
TServerMethodsClient::TServerMethodsClient(const TDSRestConnection *conexao, bool AInstanceOwner)
    : m_conexao(conexao), m_instanceOwner(AInstanceOwner)
{
}

TServerMethodsClient::~TServerMethodsClient() = default;

// Fills the command once and returns the same object afterwards. The order of Parameters is fixed,
// input at 0 and return value at 1, and executar relies on those positions.
TDSRestCommand &TServerMethodsClient::preparar(std::unique_ptr<TDSRestCommand> &comando, const QString &texto,
                                               const QString &nomeEntrada, TDSRestCommand::Tipo tipoRetorno)
{
    if (!comando) {
        comando = std::make_unique<TDSRestCommand>();
        comando->RequestType = QStringLiteral("GET");
        comando->Text = texto;
        comando->Parameters = {{nomeEntrada,
                                TDSRestCommand::Direcao::Entrada,
                                TDSRestCommand::Tipo::TextoLargo,
                                QStringLiteral("string"),
                                {}},
                               {QString(),
                                TDSRestCommand::Direcao::Retorno,
                                tipoRetorno,
                                tipoRetorno == TDSRestCommand::Tipo::Inteiro32 ? QStringLiteral("Integer")
                                                                               : QStringLiteral("string"),
                                {}}};
    }
    return *comando;
}

// Sends the command and stores its checked result. When it throws, Parameters[1] may still hold
// the value of an earlier call, so the callers read it only after a normal return.
void TServerMethodsClient::executar(TDSRestCommand &comando, const QString &ARequestFilter)
{
    Q_UNUSED(ARequestFilter) // every caller passes it empty
    const TDSRestConnection &c = *m_conexao;
    // The part after the first dot: "TServerMethods.gen_id_SM" gives "gen_id_SM".
    const QString metodo = comando.Text.section(QLatin1Char('.'), 1);

    QUrl url;
    url.setScheme(c.Protocol);
    url.setHost(c.Host, QUrl::StrictMode);
    url.setPort(c.Port);
    // Encoding keeps the argument within one path segment: "A/B" becomes "A%2FB", where a bare
    // slash would start another segment.
    const QByteArray argumento = QUrl::toPercentEncoding(comando.Parameters[0].Valor);
    // StrictMode takes the path as already encoded; the default mode would encode each "%" again
    // as "%25".
    url.setPath(QStringLiteral("/") + c.Context + c.RESTContext + kClasse + QLatin1Char('/') + metodo +
                    QLatin1Char('/') + QString::fromLatin1(argumento),
                QUrl::StrictMode);
    // Checked before any request is made. The parsed host is tested as well as the configured one,
    // since QUrl leaves it empty when it rejects the text.
    if (!url.isValid() || c.Host.isEmpty() || url.host().isEmpty())
        throw EServerMethodsClient(
            QStringLiteral("Endereço inválido da Central de Compartilhamento: \"%1\".").arg(c.Host));

    platform::net::HttpClientOptions opcoes;
    opcoes.connectTimeoutSeconds = c.ConnectTimeoutSeconds;
    opcoes.timeoutSeconds = c.TimeoutSeconds;
    platform::net::HttpClient cliente(opcoes);
    platform::net::HttpResponse resposta;
    try {
        resposta = cliente.get(url.toString(QUrl::FullyEncoded),
                               {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}});
    } catch (const platform::net::HttpError &erro) {
        throw EServerMethodsClient(
            QStringLiteral("Não foi possível comunicar com a Central de Compartilhamento: %1")
                .arg(erro.message()));
    }
    // Counts answers received, error statuses included; a request that failed in transport does
    // not get here.
    ++comando.Execucoes;
    if (resposta.status != 200)
        throw EServerMethodsClient(
            QStringLiteral("A Central de Compartilhamento respondeu com o código HTTP %1 "
                           "(%2).")
                .arg(resposta.status)
                .arg(comando.Text));

    // through the one bounded reading (nesting, numbers): an answer it refuses is no answer
    shared::json_campos::Json json;
    QString invalida;
    shared::json_campos::leJson(resposta.body, json, invalida);
    if (!json.is_object())
        throw EServerMethodsClient(respostaInvalida(comando));
    // The tests run from the outside in, because front() on an empty array is undefined. An answer
    // such as {"result":[42]} passes and yields 42.
    const auto resultado = json.find("result");
    if (resultado == json.end() || !resultado->is_array() || resultado->empty())
        throw EServerMethodsClient(respostaInvalida(comando));
    const auto &valor = resultado->front();
    TDSRestCommand::Parametro &retorno = comando.Parameters[1];
    if (retorno.tipo == TDSRestCommand::Tipo::Inteiro32) {
        // A number sent as text, or one with a fraction, is refused rather than converted.
        if (!valor.is_number_integer())
            throw EServerMethodsClient(respostaInvalida(comando));
        constexpr long long kMenor = std::numeric_limits<int>::min();
        constexpr long long kMaior = std::numeric_limits<int>::max();
        // Unsigned values are compared as unsigned: a value above the signed 64-bit range could
        // turn negative if read as long long and slip past the upper limit. 2147483647 is accepted
        // and 2147483648 refused.
        const bool foraDaFaixa =
            valor.is_number_unsigned()
                ? valor.get<unsigned long long>() > static_cast<unsigned long long>(kMaior)
                : valor.get<long long>() < kMenor || valor.get<long long>() > kMaior;
        if (foraDaFaixa)
            throw EServerMethodsClient(respostaInvalida(comando));
        retorno.Valor = QString::number(valor.get<long long>());
    } else {
        if (!valor.is_string())
            throw EServerMethodsClient(respostaInvalida(comando));
        retorno.Valor = QString::fromStdString(valor.get<std::string>());
    }
}

QString TServerMethodsClient::EchoString(const QString &Value, const QString &ARequestFilter)
{
    // The text is both the key to the remote method and the name shown in error messages.
    TDSRestCommand &comando = preparar(FEchoStringCommand, QStringLiteral("TServerMethods.EchoString"),
                                       QStringLiteral("Value"), TDSRestCommand::Tipo::TextoLargo);
    comando.Parameters[0].Valor = Value;
    executar(comando, ARequestFilter);
    return comando.Parameters[1].Valor;
}

QString TServerMethodsClient::ReverseString(const QString &Value, const QString &ARequestFilter)
{
    TDSRestCommand &comando = preparar(FReverseStringCommand, QStringLiteral("TServerMethods.ReverseString"),
                                       QStringLiteral("Value"), TDSRestCommand::Tipo::TextoLargo);
    comando.Parameters[0].Valor = Value;
    executar(comando, ARequestFilter);
    return comando.Parameters[1].Valor;
}

int TServerMethodsClient::gen_id_SM(const QString &_aGenerator, const QString &ARequestFilter)
{
    TDSRestCommand &comando = preparar(Fgen_id_SMCommand, QStringLiteral("TServerMethods.gen_id_SM"),
                                       QStringLiteral("_aGenerator"), TDSRestCommand::Tipo::Inteiro32);
    comando.Parameters[0].Valor = _aGenerator;
    executar(comando, ARequestFilter);
    // toInt cannot fail here: executar stored the text of an integer it had already checked
    // against the range of int.
    return comando.Parameters[1].Valor.toInt();
}

} // namespace tavil::shared
