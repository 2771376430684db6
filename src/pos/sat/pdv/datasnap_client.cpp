/*
 * Calls the remote methods of the SAT-sharing server, one HTTP request per call. A start function
 * builds the connection module, keeps it in a single slot of this unit and hands out its proxy.
 * Each proxy method turns its arguments into text, passes them to Executa and picks outputs and
 * result out of the returned array by position. Pointers from a start die with the next successful
 * start or with FinalizaClientDataSnap. The routines that test, send and cancel wrap start, call
 * and finish themselves, so their callers hold no proxy.
 */
#include "pos/sat/pdv/datasnap_client.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "platform/ini/ini_file.h"
#include "platform/net/http_client.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/station_files.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::sat {

namespace {

// Common text for an answer that cannot be used: a status other than 200, broken JSON, no "result"
// array, or a flag or number missing or of the wrong type.
const QString kFalhaServidor = QStringLiteral("O servidor do SAT compartilhado não respondeu corretamente.");

// The one slot for the module, built on first use because it is a function static. It is empty
// before the first start and after FinalizaClientDataSnap, so a proxy must come from
// IniciaClientDataSnap and not from here.
std::unique_ptr<TClientModuleDataSnap> &moduloDaUnidade()
{
    static std::unique_ptr<TClientModuleDataSnap> modulo;
    return modulo;
}

QString numero(int valor)
{
    return QString::number(valor);
}

// Lenient on purpose of use: a missing position or a value that is not a string gives an empty
// text, since these outputs are messages and descriptions. The flag and number readers below raise
// instead.
QString texto(const QJsonArray &r, int i)
{
    return i < r.size() ? r.at(i).toString() : QString();
}

// A missing or non-boolean flag raises rather than reading as false, so a malformed answer is not
// mistaken for the server's refusal of the operation.
bool logico(const QJsonArray &r, int i)
{
    if (i >= r.size())
        throw EDataSnap(kFalhaServidor);
    const QJsonValue v = r.at(i);
    if (!v.isBool())
        throw EDataSnap(kFalhaServidor);
    return v.toBool();
}

// JSON has a single number type, so isDouble also accepts whole numbers. A number with a fraction
// passes that check, but toInt then gives 0.
int inteiro(const QJsonArray &r, int i)
{
    if (i >= r.size() || !r.at(i).isDouble())
        throw EDataSnap(kFalhaServidor);
    return r.at(i).toInt();
}

// Path of the company's file when TCFeDados has one set, otherwise the station's own file; the
// server's address and port are read from it.
QString companhia()
{
    return TCFeDados::sArquivoIniEmpresa.isEmpty() ? ArquivoIniEstacao() : TCFeDados::sArquivoIniEmpresa;
}

} // namespace

// Keeps a reference, not a copy: the connection must outlive the proxy, and a change to its host,
// port or limits takes effect on the next call.
TMetodosServidorClient::TMetodosServidorClient(TDSRestConnection &conexao) : m_conexao(conexao) {}

// Does the whole exchange for every method above the wire level and leaves the caller only the
// "result" array. Sat_EnviaCFe with 15 and 2 requests ".../TMetodosServidor/Sat_EnviaCFe/15/2"; an
// answer of {"result":["ok",true]} comes back as ["ok",true]. Failures of transport, status or
// format leave as EDataSnap, but the array's length and element types are for the caller to check.
QJsonArray TMetodosServidorClient::Executa(const QString &metodo, const QStringList &argumentos,
                                           const QByteArray &tipo, const QByteArray &corpo)
{
    QString url = QStringLiteral("http://%1:%2/datasnap/rest/TMetodosServidor/%3")
                      .arg(m_conexao.Host)
                      .arg(m_conexao.Port)
                      .arg(metodo);
    // Encoding each argument separately keeps a slash inside a value from starting a new segment:
    // "a/b" travels as "a%2Fb". Segments are positional, so the order of the list must match the
    // server's parameters.
    for (const QString &a : argumentos)
        url += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(a));
    // The limits are read from the connection at each call; only the 10 seconds allowed for
    // connecting are fixed here.
    platform::net::HttpClientOptions opcoes;
    opcoes.timeoutMilliseconds = m_conexao.TempoLimiteMs;
    opcoes.connectTimeoutSeconds = 10;
    opcoes.maxBodyBytes = m_conexao.TamanhoMaximoResposta;
    platform::net::HttpResponse resposta;
    try {
        platform::net::HttpClient cliente(opcoes);
        resposta = cliente.request(tipo, url, corpo, {{"Accept", "application/json"}});
    } catch (const platform::net::HttpError &e) {
        // Translates the HTTP layer's exception so that callers need to handle only EDataSnap; the
        // text names the host and port that were tried.
        throw EDataSnap(QStringLiteral("Não foi possível se comunicar com o servidor %1:%2.\r%3")
                            .arg(m_conexao.Host)
                            .arg(m_conexao.Port)
                            .arg(e.message()));
    }
    if (resposta.status != 200)
        throw EDataSnap(kFalhaServidor + QStringLiteral(" (HTTP %1)").arg(resposta.status));
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.body, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw EDataSnap(kFalhaServidor);
    const QJsonObject o = doc.object();
    // Tested before "result", so an error reported by the server reaches the user in its own words
    // instead of as the general format failure.
    if (o.contains(QStringLiteral("error")))
        throw EDataSnap(o.value(QStringLiteral("error")).toString());
    const QJsonValue r = o.value(QStringLiteral("result"));
    if (!r.isArray())
        throw EDataSnap(kFalhaServidor);
    return r.toArray();
}

// Outputs come first in the array and the function's result last, here the text at 0 and the flag
// at 1. Error is cleared before the call so that an exception does not leave an older text in it,
// and it is filled before the flag is read, so it survives a bad flag.
bool TMetodosServidorClient::TesteConexao(QString &Error, const QString &)
{
    Error.clear();
    const QJsonArray r = Executa(QStringLiteral("TesteConexao"), {});
    Error = texto(r, 0);
    return logico(r, 1);
}

int TMetodosServidorClient::Sat_ServerGroupVersion(const QString &)
{
    return inteiro(Executa(QStringLiteral("Sat_ServerGroupVersion"), {}), 0);
}

// False means that the server answered and refused, with its reason in sRetorno; a server that
// could not be reached or understood raises instead.
bool TMetodosServidorClient::Sat_EnviaCFe(int iIDCFe, int iNumCaixa, QString &sRetorno, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Sat_EnviaCFe"), {numero(iIDCFe), numero(iNumCaixa)});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

bool TMetodosServidorClient::Sat_CancelaCFe(int iIDCFe, QString &sRetorno, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Sat_CancelaCFe"), {numero(iIDCFe)});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

// Sender goes in the POST body as a one-element JSON array, because it may be any JSON value and
// would not fit a path segment. The returned array is ignored, yet a failed call still raises.
void TMetodosServidorClient::DataModuleCreate(const QJsonValue &Sender, const QString &)
{
    Executa(QStringLiteral("DataModuleCreate"), {}, "POST", QJsonDocument(QJsonArray{Sender}).toJson());
}

void TMetodosServidorClient::DataModuleDestroy(const QJsonValue &Sender, const QString &)
{
    Executa(QStringLiteral("DataModuleDestroy"), {}, "POST", QJsonDocument(QJsonArray{Sender}).toJson());
}

QString TMetodosServidorClient::EchoString(const QString &Value, const QString &)
{
    return texto(Executa(QStringLiteral("EchoString"), {Value}), 0);
}

QString TMetodosServidorClient::ReverseString(const QString &Value, const QString &)
{
    return texto(Executa(QStringLiteral("ReverseString"), {Value}), 0);
}

// The rows are the only element. at() returns a value of its own, so it outlives the temporary
// array, and an empty array gives an undefined value, not an exception; the other single-dataset
// methods behave alike.
TDadosServidor TMetodosServidorClient::BuscaNotas(const QString &sDataInicial, const QString &sDataFinal,
                                                  int iIdPdv, const QString &)
{
    return Executa(QStringLiteral("BuscaNotas"), {sDataInicial, sDataFinal, numero(iIdPdv)}).at(0);
}

TDadosServidor TMetodosServidorClient::BuscaProdutos(const QString &sFiltro, const QString &)
{
    return Executa(QStringLiteral("BuscaProdutos"), {sFiltro}).at(0);
}

TDadosServidor TMetodosServidorClient::BuscaSerialProduto(int iIDIdentificador, const QString &)
{
    return Executa(QStringLiteral("BuscaSerialProduto"), {numero(iIDIdentificador)}).at(0);
}

TDadosServidor TMetodosServidorClient::BuscaPdv(const QString &)
{
    return Executa(QStringLiteral("BuscaPdv"), {}).at(0);
}

TDadosServidor TMetodosServidorClient::BuscaVendedores(const QString &)
{
    return Executa(QStringLiteral("BuscaVendedores"), {}).at(0);
}

// Five datasets in one answer: the four output parameters take positions 0 to 3 in their declared
// order, and the function's own rows are the last, at 4. A short answer leaves the remaining ones
// undefined.
TDadosServidor TMetodosServidorClient::BuscaFormasPagamento(TDadosServidor &parcelasPrazo,
                                                            TDadosServidor &parcelasCredito,
                                                            TDadosServidor &bandeiras,
                                                            TDadosServidor &administradoras, const QString &)
{
    const QJsonArray r = Executa(QStringLiteral("BuscaFormasPagamento"), {});
    parcelasPrazo = r.at(0);
    parcelasCredito = r.at(1);
    bandeiras = r.at(2);
    administradoras = r.at(3);
    return r.at(4);
}

TDadosServidor TMetodosServidorClient::BuscaClientes(const QString &sFiltro, const QString &)
{
    return Executa(QStringLiteral("BuscaClientes"), {sFiltro}).at(0);
}

// Here the result after the text is a number, so a missing one raises instead of returning 0.
int TMetodosServidorClient::GravaNota(const QString &sProdutos, const QString &sDados,
                                      const QString &sPagamentos, const QString &sCliente, QString &sRetorno,
                                      const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("GravaNota"), {sProdutos, sDados, sPagamentos, sCliente});
    sRetorno = texto(r, 0);
    return inteiro(r, 1);
}

// Two flags follow the text: position 1 says whether it printed, position 2 is the result.
// Swapping the indexes would go unnoticed, since both are booleans.
bool TMetodosServidorClient::EnviaNota(int iIDNota, const QString &sImpressao, QString &sRetorno,
                                       bool &bImprimiu, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("EnviaNota"), {numero(iIDNota), sImpressao});
    sRetorno = texto(r, 0);
    bImprimiu = logico(r, 1);
    return logico(r, 2);
}

TDadosServidor TMetodosServidorClient::BuscaConfiguracoes(const QString &)
{
    return Executa(QStringLiteral("BuscaConfiguracoes"), {}).at(0);
}

TDadosServidor TMetodosServidorClient::BuscaImpressoras(const QString &)
{
    return Executa(QStringLiteral("BuscaImpressoras"), {}).at(0);
}

bool TMetodosServidorClient::ImprimeNFCeTeste(const QString &sImpressao, QString &sRetorno, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("ImprimeNFCeTeste"), {sImpressao});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

bool TMetodosServidorClient::ReImprimeNota(int iIDNota, const QString &sImpressao, QString &sRetorno,
                                           const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("ReImprimeNota"), {numero(iIDNota), sImpressao});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

int TMetodosServidorClient::ServerGroupVersionNFCe(const QString &)
{
    return inteiro(Executa(QStringLiteral("ServerGroupVersionNFCe"), {}), 0);
}

bool TMetodosServidorClient::Brask_ImprimeItensTeste(const QString &sImpressao, QString &sRetorno,
                                                     const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Brask_ImprimeItensTeste"), {sImpressao});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

bool TMetodosServidorClient::Brask_ImprimeRelatorioItens(const QString &sLinha, const QString &sImpressao,
                                                         QString &sRetorno, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Brask_ImprimeRelatorioItens"), {sLinha, sImpressao});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

// Six outputs and then the result at position 6. Everything is reset first, so a failed request
// leaves blanks and a zero client. IDCliente is read strictly: if position 2 is not a number the
// call raises with only the first two texts filled.
int TMetodosServidorClient::Brask_AbreMesa(const QString &sDescCartao, int iIDFuncionario,
                                           QString &DescCartao, QString &TituloCartao, int &IDCliente,
                                           QString &NomeCliente, QString &NomeFuncionario, QString &sRetorno,
                                           const QString &)
{
    DescCartao.clear();
    TituloCartao.clear();
    IDCliente = 0;
    NomeCliente.clear();
    NomeFuncionario.clear();
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Brask_AbreMesa"), {sDescCartao, numero(iIDFuncionario)});
    DescCartao = texto(r, 0);
    TituloCartao = texto(r, 1);
    IDCliente = inteiro(r, 2);
    NomeCliente = texto(r, 3);
    NomeFuncionario = texto(r, 4);
    sRetorno = texto(r, 5);
    return inteiro(r, 6);
}

TDadosServidor TMetodosServidorClient::Brask_BuscaItens(int iIDPreVenda, const QString &)
{
    return Executa(QStringLiteral("Brask_BuscaItens"), {numero(iIDPreVenda)}).at(0);
}

bool TMetodosServidorClient::Brask_LimpaPreVenda(int iIDPrevenda, QString &sRetorno, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Brask_LimpaPreVenda"), {numero(iIDPrevenda)});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

// Quantity, unit price and discount travel as the caller's text, with no conversion here, so the
// number format has to be the one the server reads. "1,5" goes into the path as "1%2C5".
bool TMetodosServidorClient::Brask_GravaItens(int iIDPrevenda, int iIDIdentificador, const QString &sQtd,
                                              const QString &sUnitario, const QString &sDesconto,
                                              QString &sRetorno, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Brask_GravaItens"),
                                 {numero(iIDPrevenda), numero(iIDIdentificador), sQtd, sUnitario, sDesconto});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

bool TMetodosServidorClient::Brask_CancelaItem(int iIDPrevendaItem, QString &sRetorno, const QString &)
{
    sRetorno.clear();
    const QJsonArray r = Executa(QStringLiteral("Brask_CancelaItem"), {numero(iIDPrevendaItem)});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

bool TMetodosServidorClient::Brask_GravaCliente(int iIDPrevenda, int iIDCliente, QString &sRetorno,
                                                const QString &)
{
    sRetorno.clear();
    const QJsonArray r =
        Executa(QStringLiteral("Brask_GravaCliente"), {numero(iIDPrevenda), numero(iIDCliente)});
    sRetorno = texto(r, 0);
    return logico(r, 1);
}

int TMetodosServidorClient::Brask_ServerGroupVersion(const QString &)
{
    return inteiro(Executa(QStringLiteral("Brask_ServerGroupVersion"), {}), 0);
}

// Has no text output, so the flag sits at position 0 and not at 1 as in the methods that also
// return a message.
bool TMetodosServidorClient::Sat_VerificaSatOcupado(const QString &)
{
    return logico(Executa(QStringLiteral("Sat_VerificaSatOcupado"), {}), 0);
}

// Unlike BuscaNotas, the single element is read as text; if it is missing or is not a string the
// answer is empty and nothing raises.
QString TMetodosServidorClient::BuscaNotas_Cache(const QString &sDataInicial, const QString &sDataFinal,
                                                 int iIdPdv, const QString &)
{
    return texto(Executa(QStringLiteral("BuscaNotas_Cache"), {sDataInicial, sDataFinal, numero(iIdPdv)}), 0);
}

QString TMetodosServidorClient::BuscaProdutos_Cache(const QString &sFiltro, const QString &)
{
    return texto(Executa(QStringLiteral("BuscaProdutos_Cache"), {sFiltro}), 0);
}

QString TMetodosServidorClient::BuscaSerialProduto_Cache(int iIDIdentificador, const QString &)
{
    return texto(Executa(QStringLiteral("BuscaSerialProduto_Cache"), {numero(iIDIdentificador)}), 0);
}

QString TMetodosServidorClient::BuscaPdv_Cache(const QString &)
{
    return texto(Executa(QStringLiteral("BuscaPdv_Cache"), {}), 0);
}

QString TMetodosServidorClient::BuscaVendedores_Cache(const QString &)
{
    return texto(Executa(QStringLiteral("BuscaVendedores_Cache"), {}), 0);
}

// Same positions as BuscaFormasPagamento, 0 to 3 for the outputs and 4 for the result, but each is
// read as text and turns empty when absent.
QString TMetodosServidorClient::BuscaFormasPagamento_Cache(QString &parcelasPrazo, QString &parcelasCredito,
                                                           QString &bandeiras, QString &administradoras,
                                                           const QString &)
{
    const QJsonArray r = Executa(QStringLiteral("BuscaFormasPagamento_Cache"), {});
    parcelasPrazo = texto(r, 0);
    parcelasCredito = texto(r, 1);
    bandeiras = texto(r, 2);
    administradoras = texto(r, 3);
    return texto(r, 4);
}

QString TMetodosServidorClient::BuscaClientes_Cache(const QString &sFiltro, const QString &)
{
    return texto(Executa(QStringLiteral("BuscaClientes_Cache"), {sFiltro}), 0);
}

QString TMetodosServidorClient::BuscaConfiguracoes_Cache(const QString &)
{
    return texto(Executa(QStringLiteral("BuscaConfiguracoes_Cache"), {}), 0);
}

QString TMetodosServidorClient::BuscaImpressoras_Cache(const QString &)
{
    return texto(Executa(QStringLiteral("BuscaImpressoras_Cache"), {}), 0);
}

QString TMetodosServidorClient::Brask_BuscaItens_Cache(int iIDPreVenda, const QString &)
{
    return texto(Executa(QStringLiteral("Brask_BuscaItens_Cache"), {numero(iIDPreVenda)}), 0);
}

TClientModuleDataSnap::TClientModuleDataSnap() = default;
TClientModuleDataSnap::~TClientModuleDataSnap() = default;

// The proxy is tied to this module's DSRestConnection, so it must not be used after the module is
// gone. Later calls return the same object.
TMetodosServidorClient *TClientModuleDataSnap::MetodosServidorClient()
{
    if (!m_cliente)
        m_cliente = std::make_unique<TMetodosServidorClient>(DSRestConnection);
    return m_cliente.get();
}

// The module is prepared in a local variable and stored only once the port is accepted, so a bad
// port raises and leaves any earlier module in place. Storing the new one destroys the earlier
// module and its proxy.
TMetodosServidorClient *IniciaClientDataSnap(const QString &endereco, const QString &porta)
{
    auto modulo = std::make_unique<TClientModuleDataSnap>();
    modulo->DSRestConnection.Host = endereco.trimmed();
    int p = 0;
    // Blanks around the number are accepted; zero, negatives and values over 65535 are refused
    // with the same message as text. " 8080 " passes, "70000" raises.
    if (!platform::TryStrToInt(porta.trimmed(), &p) || p <= 0 || p > 65535)
        throw EDataSnap(QStringLiteral("'%1' não é um valor inteiro válido").arg(porta));
    modulo->DSRestConnection.Port = p;
    moduloDaUnidade() = std::move(modulo);
    return moduloDaUnidade()->MetodosServidorClient();
}

// Reads the file on each start, so no address is remembered between calls. An empty stored port
// fails the check of the other overload and raises EDataSnap.
TMetodosServidorClient *IniciaClientDataSnap()
{
    platform::IniFile ini(companhia());
    return IniciaClientDataSnap(ini.ReadString(QStringLiteral("SAT"), QStringLiteral("SERVERIP")),
                                ini.ReadString(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA")));
}

void FinalizaClientDataSnap()
{
    moduloDaUnidade().reset();
}

// Both values must be given to be used: with either one blank, the stored pair replaces both.
// False comes only from a server that answered its own test with false, and that text is dropped;
// other failures raise.
bool TestaConexaoDataSnap(const QString &endereco, const QString &porta)
{
    // Declared before the proxy is obtained so that its destructor releases the module on every
    // way out: false, true or exception. It releases the unit's single module, including one
    // started before this call.
    struct Fim
    {
        ~Fim() { FinalizaClientDataSnap(); }
    } fim;
    try {
        TMetodosServidorClient *cliente = !endereco.trimmed().isEmpty() && !porta.trimmed().isEmpty()
                                              ? IniciaClientDataSnap(endereco, porta)
                                              : IniciaClientDataSnap();
        QString erro;
        if (!cliente->TesteConexao(erro))
            return false;
        const int versao = cliente->Sat_ServerGroupVersion();
        // The versions must be equal, and the two messages differ in which side to update: 201901
        // on the server asks for an update of this till, 201899 for one of the server.
        if (versao > kVersaoServidorSat)
            throw EDataSnap(
                QStringLiteral("A versão do servidor Tavil Móvel é mais atual do que a versão do "
                               "TavilCFe deste terminal.\r\rAtualize o TavilCFe neste terminal para "
                               "poder emitir CFe Sat através do servidor."));
        if (versao < kVersaoServidorSat)
            throw EDataSnap(
                QStringLiteral("A versão do TavilCFe deste terminal é mais atual do que a versão do "
                               "servidor Tavil Móvel.\r\rAtualize o servidor Tavil Móvel para poder "
                               "emitir CFe Sat através deste terminal."));
        return true;
    } catch (const EDataSnap &) {
        // EDataSnap also derives from std::exception, so this clause has to stand first to let it
        // through untouched; the next one wraps the remaining exceptions.
        throw;
    } catch (const std::exception &e) {
        throw EDataSnap(QString::fromUtf8(e.what()));
    }
}

namespace {

// Frames one server call: start from the stored settings, run `chamada`, show its text, release
// the module. Nothing is caught, so EDataSnap reaches the caller after the release. An empty text
// shows no message even when the result is false, which leaves the return value as the only sign.
bool chamaServidor(const std::function<bool(TMetodosServidorClient &, QString &)> &chamada,
                   bool mostraRetorno = true)
{
    struct Fim
    {
        ~Fim() { FinalizaClientDataSnap(); }
    } fim;
    TMetodosServidorClient *cliente = IniciaClientDataSnap();
    QString retorno;
    const bool ok = chamada(*cliente, retorno);
    if (mostraRetorno && !retorno.isEmpty())
        shared::MostraMensagem(retorno,
                               ok ? platform::MessageKind::Information : platform::MessageKind::Error);
    return ok;
}

} // namespace

bool EnviaCFeServidor(int iIDNFVenda, int iNumCaixa, bool mostraRetorno)
{
    // The captures by reference hold because the lambda runs before chamaServidor returns; `r` is
    // the text that chamaServidor then shows.
    return chamaServidor(
        [&](TMetodosServidorClient &c, QString &r) { return c.Sat_EnviaCFe(iIDNFVenda, iNumCaixa, r); },
        mostraRetorno);
}

bool CancelaCFeServidor(int iIDNFVenda)
{
    return chamaServidor(
        [&](TMetodosServidorClient &c, QString &r) { return c.Sat_CancelaCFe(iIDNFVenda, r); });
}

} // namespace tavil::pos::sat
