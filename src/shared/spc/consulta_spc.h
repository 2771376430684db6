#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "shared/spc/retornos_spc.h"

namespace tavil::platform::db {
class Connection;
}

// The client of the SPC credit bureau's consultation web service: one query about one CPF or CNPJ, answered
// by a stored query (within the grace days) or by a SOAP 1.1 request over verified HTTPS (TLS 1.2 or later)
// with Basic authentication. The password travels only in the Authorization header: it is never logged,
// shown in a message or written anywhere.
namespace tavil::shared::spc {

// Where the bureau is: installation settings, section [SPC] of tavil.ini (shipped in config/padrao.ini).
struct ConfiguracaoSPC
{
    QString hostProducao;    // "https://host[:port]", without a path
    QString hostHomologacao; // the training environment
    QString namespaceServico;
    QString hostConsultaSc; // the older query service: "https://host[:port]"; "/sispc/consulta" is added
    QString caBundle;       // further authorities to trust (PEM); empty: the system's
    int timeoutConexaoSegundos = 15;
    int timeoutSegundos = 60; // the whole exchange
    int timeoutMilissegundos =
        0; // above 0: the whole exchange, in milliseconds (takes the place of the above)
};
ConfiguracaoSPC LeConfiguracaoSPC(const QString &pasta = QString());

inline const QString kCaminhoConsultaSPC = QStringLiteral("/spc/remoting/ws/consulta/consultaWebService");

struct ParametrosConsultaSPC
{
    QString tipoConsulta; // the product: ID_CAD_CONSULTA as text
    QString cpfCnpj;      // digits only
    QString usuario;
    QString senha; // in clear, decoded by the caller just before the query
    bool consultaNaBase = false;
    platform::db::Connection *conexao = nullptr;
    int diasCarenciaConsulta = 0;
    int codigoConsulta = 0; // 1 or more: show that stored query
    // The ticked extra inputs: "DESC_REFERENCIA_WS" or "DESC_REFERENCIA_WS|codigo", in order.
    std::vector<QString> listaAdicionais;
    TConsumidor tipoConsumidor = TConsumidor::F;
    TAmbiente ambiente = TAmbiente::homolog;
};

// A query that could not be made (the bureau unreachable, a time-out, a certificate refused, an answer that
// cannot be read); its text is for the user and never holds the password.
class ErroConsultaSPC : public std::runtime_error
{
public:
    explicit ErroConsultaSPC(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// What an exchange with the bureau answered: the HTTP status and the body as received.
struct RespostaHttpSpc
{
    int status = 0;
    QByteArray corpo;
    QByteArray linhaStatus; // the answer's first line as the peer sent it
};
// Runs the network work (the form hands it to a worker thread); empty: run at once.
using ExecutorRedeSpc = std::function<void(const std::function<void()> &trabalho)>;
// POSTs a SOAP 1.1 envelope (UTF-8) to `url` over verified HTTPS (TLS 1.2 or later, the configuration's
// authorities and time-outs) with Basic credentials and the extra headers. A time-out, a refused certificate
// or connection raises ErroConsultaSPC with the cause, never the credentials.
RespostaHttpSpc PostaEnvelopeSpc(const ConfiguracaoSPC &configuracao, const QString &url,
                                 const QByteArray &envelope, const QString &usuario, const QString &senha,
                                 const std::vector<std::pair<QByteArray, QByteArray>> &cabecalhosExtras,
                                 const ExecutorRedeSpc &executor);

class TConsultaSPCBrasil
{
public:
    explicit TConsultaSPCBrasil(ConfiguracaoSPC configuracao = LeConfiguracaoSPC());

    // Runs the query. True when the answer holder was filled (from the bureau or a stored query). An HTTP
    // error status shows "Não foi possível realizar a consulta!" with the guidance and the bureau's message
    // and gives false. ErroConsultaSPC when the exchange failed or the answer cannot be read; database errors
    // rise as they are.
    bool ConsultarCliente(const ParametrosConsultaSPC &parametros);

    // The newest stored query of the document (digits) and product in the client's environment within the
    // grace days; 0 when none.
    int verificaRegistroNaBase(const QString &cpfCnpj, const QString &tipoConsulta);
    // Fills the holder from the stored query.
    void ConsultaRegistroGravadoNaBase(int idconsulta);
    // Stores the answer of the client in one transaction; false (rolled back) at the first failing statement.
    static bool GravaDadosConsulta(TConsultaSPCBrasil &consultaSPC);

    // Runs the HTTP exchange, the query's slow part (by default in the caller's thread): the form runs it on
    // a worker thread while the wait popup shows. The work never touches the database nor shows anything.
    using ExecutorRede = ExecutorRedeSpc;
    void setExecutorRede(ExecutorRede executor) { m_executor = std::move(executor); }

    TRetornosSPC &RetornosC4() { return m_retornos; }
    const TRetornosSPC &RetornosC4() const { return m_retornos; }
    int idConsulta() const { return m_idConsulta; }
    platform::db::Connection *conexao() const { return m_conexao; }

    // The request envelope of the current parameters (every value escaped by the XML writer).
    QByteArray MontaEnvelope() const;
    static QString TipoConsumidorTexto(TConsumidor tipo);
    // The codes sent as `codigo-insumo-opcional`: the text after the first "|" of each key (the whole key
    // without one), each code once, in order.
    static QStringList MontaInsumosOpcionais(const std::vector<QString> &listaAdicionais);
    static QString DicaMensagemErro(const QString &mensagem);

private:
    // The bureau's message when it answered with an HTTP error status.
    std::optional<QString> ExecutaConsulta();
    using Resposta = RespostaHttpSpc;
    Resposta EnviaEnvelope(const QByteArray &envelope) const;
    void copiaParametros(const ParametrosConsultaSPC &p);

    ConfiguracaoSPC m_configuracao;
    ExecutorRede m_executor;
    TRetornosSPC m_retornos;
    QString m_cpfCnpj, m_usuario, m_senha, m_codigoProduto;
    platform::db::Connection *m_conexao = nullptr;
    int m_idConsulta = 0;
    int m_diasCarenciaConsulta = 0;
    bool m_consultaNaBase = false;
    std::vector<QString> m_listaAdicionais;
    TConsumidor m_tipoConsumidor = TConsumidor::F;
    TAmbiente m_ambiente = TAmbiente::homolog;
};

} // namespace tavil::shared::spc
