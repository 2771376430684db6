#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QDateTime>
#include <QString>

// The client of the store's POS-terminal server (Daxo): it checks and sends a payment order, waits for the
// terminal's answer, sends a PDF to be printed on a terminal and builds an order's transaction id. JSON over
// plain HTTP on the configured host and port (the server's own protocol, without authentication).
namespace tavil::shared::pos {

// The acquirer behind a terminal (its position is what TB_CONFIG_DAXO stores).
enum class TIntegradoras {
    int_Vero_Banrisul = 0,
    int_PagBank_PgSeguro = 1,
    int_Stone = 2,
    int_Cielo = 3,
    int_Rede = 4,
    int_Sicredi = 5,
    int_CaixaAzulzinha = 6,
};
inline constexpr int kQuantidadeIntegradoras = 7;
// "Vero - Banrisul", "PagBank - PagSeguro", ... (empty for a position out of range).
QString NomeIntegradora(int posicao);
// The code sent as cardAdministrator ("VEROUP", "PAGBANK", ...).
QString CodigoIntegradora(TIntegradoras integradora);

// An order sent and an answer received.
struct TPayload
{
    QString Administrator;
    QString cardAdministrator;
    bool Approved = false;
    QString CardAuthorizationCode;
    int DocModel = 0;
    int DocSerie = 0;
    QString Flag;
    QString Identification;
    int Installments = 0;
    QString MachineSerial;
    int SaleNumber = 0;
    QString SystemSerial;
    QString Type; // "CREDIT", "DEBIT", "PIX", "BANRICOMPRAS"
    double Value = 0;
    int responsibleForInstallment = 0;
    QString transactionId;
    QDate dt_PreDatado; // null: not post-dated
    QString activationCode;
    int docId = 0;
    bool printViaCardReceiptEstablishment = false;
};

struct TError
{
    QString Message;
    QString Name;
};

// The envelope of an answer.
struct TDaxo_Error
{
    bool temError = false;  // the answer had an "error" object
    bool errorNulo = false; // the answer had "error": null
    TError Error;
    QString Event;
    TPayload Payload;
    bool valido = false; // the text was a JSON object
};
TDaxo_Error LeDaxoError(const QString &texto);
// The members of a JSON object as a payload (member names with the first letter in lower case).
TPayload LePayload(const QString &texto);

// What the client needs from around it; tests give their own clock and event pump.
struct TAmbienteDaxo
{
    std::function<QDateTime()> agora;      // default: the machine's clock
    std::function<void()> processaEventos; // default: the application's pending events
    std::function<void()> fechaAguarde;    // closes the wait popup (the ui layer installs it)
};
// The environment every new client takes (the programs install the popup closing).
TAmbienteDaxo setAmbienteDaxo(TAmbienteDaxo ambiente);

class TDaxo_Manager
{
public:
    static constexpr int PortaPadrao_Daxo = 3330;
    static constexpr int TimeOut_Min_MINIMO = 1;
    static constexpr int TimeOut_Min_DEFAULT = 2;
    static constexpr int TimeOut_Min_MAXIMO = 5;
    static QString Msg_TrocaFormaPIX();
    // "LogDaxo/" under the program folder.
    static QString PastaLog();

    TDaxo_Manager(const QString &IP_Daxo, const QString &Porta_Daxo, int TimeOutMin);
    ~TDaxo_Manager();
    TDaxo_Manager(const TDaxo_Manager &) = delete;
    TDaxo_Manager &operator=(const TDaxo_Manager &) = delete;

    bool Valida_Daxo();
    QString Gera_transactionID(const QString &FCNPJ_Emitente, const TPayload &Pedido);
    bool Enviar_Pedido(const TPayload &Pedido);
    // The terminal's answer to the order sent, or none (the message was shown).
    std::unique_ptr<TPayload> Resposta_Pedido(const TPayload &PedEnviado);

    // Printing on a terminal (the roll-printer receipts call this when Imprime_DAXO is "S"): sends the
    // PDF, Base64-encoded (its line breaks are removed), to the terminal `MachineSerial` of the acquirer
    // `Integradora` — the INTEGRADORA and SERIAL_POS of the till's row of config_daxo::SQL_ConfigDaxo(),
    // whose IP_DAXO, Porta_DAXO and TimeOutDAXO columns give this client's server, port and waiting time:
    //     TDaxo_Manager daxo(ip, porta, tempo);
    //     if (!daxo.Enviar_Impressao(TIntegradoras(integradora), serial, serialSistema, pdfBase64))
    //         ... daxo.Error_Req() ...
    // True when the server answered with a non-empty body. It never shows a message: on False the reason
    // is in Error_Req() ("Número de série do POS não informado.", "Arquivo PDF convertido para Base64 não
    // informado.", the server's answer or the transport failure) and the caller decides what to tell.
    bool Enviar_Impressao(TIntegradoras Integradora, const QString &MachineSerial,
                          const QString &SystemSerial, const QString &PDFBase64);

    bool ETeste = false;
    const QString &Error_Req() const { return m_errorReq; }
    const QString &Retorno_Req() const { return m_retornoReq; }
    int TimeOutMin() const { return m_timeOutMin; }

    // The order object as sent (members in the server's order).
    static QByteArray CorpoPedido(const TPayload &Pedido, const QDate &hoje);

private:
    enum class EndPoint { EnviaPedido, Resposta, Impressao };
    bool ExecutaRequisicao(EndPoint tipo, const QByteArray &corpo);
    QString URL_EndPoint(EndPoint tipo) const;
    void GravaLog(const QString &transactionId, const QString &texto) const;
    std::unique_ptr<TPayload> InterpretaResposta(const QString &texto, const TPayload &PedEnviado);
    std::unique_ptr<TPayload> VerificaErro(const QString &texto, const TPayload &PedEnviado);
    void FechaAguarde() const;

    QString m_ip;
    QString m_porta;
    QString m_retornoReq;
    QString m_errorReq;
    int m_timeOutMin = TimeOut_Min_DEFAULT;
    TAmbienteDaxo m_ambiente;
};

} // namespace tavil::shared::pos
