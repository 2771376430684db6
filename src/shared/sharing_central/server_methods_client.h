#pragma once

// The client of the sharing central's remote methods. A call is an HTTP GET to
// <protocol>://<host>:<port>/datasnap/rest/TServerMethods/<method>/<argument>, whose answer is a JSON object
// with the return value as the first element of its "result" array.

#include <memory>
#include <stdexcept>
#include <vector>

#include <QString>

namespace tavil::shared {

// A call that failed: the central was not reached, answered with an error status, or answered something
// that is not the method's result.
class EServerMethodsClient : public std::runtime_error
{
public:
    explicit EServerMethodsClient(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The REST connection to the central. Only plain HTTP is spoken by the central; the host comes from the
// settings file, never from a peer.
struct TDSRestConnection
{
    QString Host = QStringLiteral("127.0.0.2");
    int Port = 8080;
    QString Protocol = QStringLiteral("http");
    QString Context = QStringLiteral("datasnap/");
    QString RESTContext = QStringLiteral("rest/");
    bool LoginPrompt = false;
    int ConnectTimeoutSeconds = 5;
    int TimeoutSeconds = 15;
};

// A prepared remote command: created on a method's first call and kept for the proxy's life.
struct TDSRestCommand
{
    enum class Direcao { Entrada, Retorno };
    enum class Tipo { TextoLargo, Inteiro32 };
    struct Parametro
    {
        QString Nome;
        Direcao direcao;
        Tipo tipo;
        QString NomeTipo;
        QString Valor; // the input's value; the return value after execution
    };

    QString Text;        // "TServerMethods.gen_id_SM"
    QString RequestType; // "GET"
    std::vector<Parametro> Parameters;
    int Execucoes = 0;
};

class TServerMethodsClient
{
public:
    // The proxy does not own the connection.
    explicit TServerMethodsClient(const TDSRestConnection *conexao, bool AInstanceOwner = false);
    ~TServerMethodsClient();
    TServerMethodsClient(const TServerMethodsClient &) = delete;
    TServerMethodsClient &operator=(const TServerMethodsClient &) = delete;

    bool InstanceOwner() const { return m_instanceOwner; }

    QString EchoString(const QString &Value, const QString &ARequestFilter = {});
    QString ReverseString(const QString &Value, const QString &ARequestFilter = {});
    // The next key of the named generator.
    int gen_id_SM(const QString &_aGenerator, const QString &ARequestFilter = {});

    // The prepared commands (null until the method's first call).
    const TDSRestCommand *EchoStringCommand() const { return FEchoStringCommand.get(); }
    const TDSRestCommand *ReverseStringCommand() const { return FReverseStringCommand.get(); }
    const TDSRestCommand *gen_id_SMCommand() const { return Fgen_id_SMCommand.get(); }

private:
    TDSRestCommand &preparar(std::unique_ptr<TDSRestCommand> &comando, const QString &texto,
                             const QString &nomeEntrada, TDSRestCommand::Tipo tipoRetorno);
    void executar(TDSRestCommand &comando, const QString &ARequestFilter);

    const TDSRestConnection *m_conexao;
    bool m_instanceOwner;
    std::unique_ptr<TDSRestCommand> FEchoStringCommand;
    std::unique_ptr<TDSRestCommand> FReverseStringCommand;
    std::unique_ptr<TDSRestCommand> Fgen_id_SMCommand;
};

} // namespace tavil::shared
