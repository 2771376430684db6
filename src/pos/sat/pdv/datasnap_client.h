#pragma once

#include <memory>
#include <stdexcept>

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// The client of the point-of-sale server program that owns the SAT device of tills without one: its REST
// framing is "http://<address>:<port>/datasnap/rest/TMetodosServidor/<method>/<arguments>", answered with
// {"result":[<outputs in order>, <result>]}. The server speaks plain HTTP without login (its protocol):
// this client puts only integers in the path of the calls it makes, waits a bounded time, refuses an
// oversized answer and parses the JSON.
namespace tavil::pos::sat {

// A failure to reach the server or to read its answer (the caller shows the message).
class EDataSnap : public std::runtime_error
{
public:
    explicit EDataSnap(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The REST connection: host and port (8080 by design, always replaced before use), no login prompt.
struct TDSRestConnection
{
    QString Host;
    int Port = 8080;
    bool LoginPrompt = false;
    // The whole exchange's limit and the most an answer may bring.
    int TempoLimiteMs = 60000;
    qint64 TamanhoMaximoResposta = 4 * 1024 * 1024;
};

// The rows a dataset method returns (read-only; owned by the proxy until the method runs again).
using TDadosServidor = QJsonValue;

class TMetodosServidorClient
{
public:
    explicit TMetodosServidorClient(TDSRestConnection &conexao);

    // What TavilCfe calls.
    bool TesteConexao(QString &Error, const QString &ARequestFilter = {});
    int Sat_ServerGroupVersion(const QString &ARequestFilter = {});
    bool Sat_EnviaCFe(int iIDCFe, int iNumCaixa, QString &sRetorno, const QString &ARequestFilter = {});
    bool Sat_CancelaCFe(int iIDCFe, QString &sRetorno, const QString &ARequestFilter = {});

    // The rest of what the server publishes.
    void DataModuleCreate(const QJsonValue &Sender, const QString &ARequestFilter = {});
    void DataModuleDestroy(const QJsonValue &Sender, const QString &ARequestFilter = {});
    QString EchoString(const QString &Value, const QString &ARequestFilter = {});
    QString ReverseString(const QString &Value, const QString &ARequestFilter = {});
    TDadosServidor BuscaNotas(const QString &sDataInicial, const QString &sDataFinal, int iIdPdv,
                              const QString &ARequestFilter = {});
    TDadosServidor BuscaProdutos(const QString &sFiltro, const QString &ARequestFilter = {});
    TDadosServidor BuscaSerialProduto(int iIDIdentificador, const QString &ARequestFilter = {});
    TDadosServidor BuscaPdv(const QString &ARequestFilter = {});
    TDadosServidor BuscaVendedores(const QString &ARequestFilter = {});
    TDadosServidor BuscaFormasPagamento(TDadosServidor &parcelasPrazo, TDadosServidor &parcelasCredito,
                                        TDadosServidor &bandeiras, TDadosServidor &administradoras,
                                        const QString &ARequestFilter = {});
    TDadosServidor BuscaClientes(const QString &sFiltro, const QString &ARequestFilter = {});
    int GravaNota(const QString &sProdutos, const QString &sDados, const QString &sPagamentos,
                  const QString &sCliente, QString &sRetorno, const QString &ARequestFilter = {});
    bool EnviaNota(int iIDNota, const QString &sImpressao, QString &sRetorno, bool &bImprimiu,
                   const QString &ARequestFilter = {});
    TDadosServidor BuscaConfiguracoes(const QString &ARequestFilter = {});
    TDadosServidor BuscaImpressoras(const QString &ARequestFilter = {});
    bool ImprimeNFCeTeste(const QString &sImpressao, QString &sRetorno, const QString &ARequestFilter = {});
    bool ReImprimeNota(int iIDNota, const QString &sImpressao, QString &sRetorno,
                       const QString &ARequestFilter = {});
    int ServerGroupVersionNFCe(const QString &ARequestFilter = {});
    bool Brask_ImprimeItensTeste(const QString &sImpressao, QString &sRetorno,
                                 const QString &ARequestFilter = {});
    bool Brask_ImprimeRelatorioItens(const QString &sLinha, const QString &sImpressao, QString &sRetorno,
                                     const QString &ARequestFilter = {});
    int Brask_AbreMesa(const QString &sDescCartao, int iIDFuncionario, QString &DescCartao,
                       QString &TituloCartao, int &IDCliente, QString &NomeCliente, QString &NomeFuncionario,
                       QString &sRetorno, const QString &ARequestFilter = {});
    TDadosServidor Brask_BuscaItens(int iIDPreVenda, const QString &ARequestFilter = {});
    bool Brask_LimpaPreVenda(int iIDPrevenda, QString &sRetorno, const QString &ARequestFilter = {});
    bool Brask_GravaItens(int iIDPrevenda, int iIDIdentificador, const QString &sQtd,
                          const QString &sUnitario, const QString &sDesconto, QString &sRetorno,
                          const QString &ARequestFilter = {});
    bool Brask_CancelaItem(int iIDPrevendaItem, QString &sRetorno, const QString &ARequestFilter = {});
    bool Brask_GravaCliente(int iIDPrevenda, int iIDCliente, QString &sRetorno,
                            const QString &ARequestFilter = {});
    int Brask_ServerGroupVersion(const QString &ARequestFilter = {});
    bool Sat_VerificaSatOcupado(const QString &ARequestFilter = {});
    // The cached variants leave the rows on the server and answer its reference to them.
    QString BuscaNotas_Cache(const QString &sDataInicial, const QString &sDataFinal, int iIdPdv,
                             const QString &ARequestFilter = {});
    QString BuscaProdutos_Cache(const QString &sFiltro, const QString &ARequestFilter = {});
    QString BuscaSerialProduto_Cache(int iIDIdentificador, const QString &ARequestFilter = {});
    QString BuscaPdv_Cache(const QString &ARequestFilter = {});
    QString BuscaVendedores_Cache(const QString &ARequestFilter = {});
    QString BuscaFormasPagamento_Cache(QString &parcelasPrazo, QString &parcelasCredito, QString &bandeiras,
                                       QString &administradoras, const QString &ARequestFilter = {});
    QString BuscaClientes_Cache(const QString &sFiltro, const QString &ARequestFilter = {});
    QString BuscaConfiguracoes_Cache(const QString &ARequestFilter = {});
    QString BuscaImpressoras_Cache(const QString &ARequestFilter = {});
    QString Brask_BuscaItens_Cache(int iIDPreVenda, const QString &ARequestFilter = {});

    // One call: the method's arguments as path segments (each percent-encoded), its "result" array back.
    QJsonArray Executa(const QString &metodo, const QStringList &argumentos, const QByteArray &tipo = "GET",
                       const QByteArray &corpo = {});

private:
    TDSRestConnection &m_conexao;
};

// The data module: the connection and the proxy made on first use; one instance at a time.
class TClientModuleDataSnap
{
public:
    TClientModuleDataSnap();
    ~TClientModuleDataSnap();
    TDSRestConnection DSRestConnection;
    bool InstanceOwner = true;
    TMetodosServidorClient *MetodosServidorClient();

private:
    std::unique_ptr<TMetodosServidorClient> m_cliente;
};

// Makes the module (the one of this unit), sets host and port (the text converted: a non-numeric port
// raises its conversion message) and answers the proxy. Without arguments, SERVERIP and SERVERPORTA of the
// company's station file [SAT].
TMetodosServidorClient *IniciaClientDataSnap(const QString &endereco, const QString &porta);
TMetodosServidorClient *IniciaClientDataSnap();
void FinalizaClientDataSnap();
// The server answers and runs the SAT version of this till (201900); raises EDataSnap with the message of
// any failure on the way (connection, port, version). An empty address or port uses the stored ones.
bool TestaConexaoDataSnap(const QString &endereco, const QString &porta);
// The SAT version the server must run.
inline constexpr int kVersaoServidorSat = 201900;

// Sends or cancels through the server as the callers do: start, call, show sRetorno (information on true,
// error on false; not for a send without `mostraRetorno`), finish. A server that cannot be reached raises
// EDataSnap.
bool EnviaCFeServidor(int iIDNFVenda, int iNumCaixa, bool mostraRetorno = true);
bool CancelaCFeServidor(int iIDNFVenda);

} // namespace tavil::pos::sat
