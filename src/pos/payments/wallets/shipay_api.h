#pragma once

#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The ShiPay client of the till: the register's sign-in (TShiPay) and one wallet order with its buyer and
// lines (TItensProduto). The keys, the secret key and the tokens never reach a log or a message.
namespace tavil::pos::shipay {

// The process-wide sign-in state: the register authenticated last is the one whose token is sent.
struct TEstadoShiPay
{
    QString accessKey;
    QString clientId;
    QString secretKey;
    QString accessToken;
    QString refreshToken; // stored, never sent
};
TEstadoShiPay EstadoShiPay();
void LimpaEstadoShiPay();

// A line of an order: texts, quantity and unit price already with "." for decimals.
struct TItens
{
    QString Nome;
    QString Qtde;
    QString Valor;
};

class TShiPay
{
public:
    virtual ~TShiPay() = default;
    // The base address, ending with "/": [SHIPAY] ENDERECO of tavil.ini, or ENDERECO_HOMOLOGACAO while
    // [CONFIG] MODO_DIAGNOSTICO is "S".
    static QString GetEnd();
    // Loads the register's keys (TB_SHIPAY_API, the secret read from its protected form) into the sign-in
    // state and authenticates. A register without a row leaves the state as it was. Database errors rise;
    // service failures do not.
    static void create(platform::db::Connection &aconection, int idPDV);
    // Empties both tokens, POST pdvauth with the state's keys; an accepted answer's tokens go to the state.
    // A failure leaves them empty and shows nothing.
    static void AutenticaPDV();
};

class TItensProduto : public TShiPay
{
public:
    std::vector<TItens> Itens;
    QString QrCodeText;
    QString QrCode;
    QString OrderId;
    QString Status;
    QString order_ref;
    int idNumPag = 0;
    int idNFVenda = 0;

    // Set `wallet` first: with "picpay" (in any case) the blank buyer's data take placeholders.
    void setWallet(const QString &v) { m_wallet = v; }
    QString wallet() const { return m_wallet; }
    void setCpf(const QString &v);
    QString cpf() const { return m_cpf; }
    void setEmail(const QString &v);
    QString email() const { return m_email; }
    void setFirstnome(const QString &v);
    QString firstnome() const { return m_firstnome; }
    void setLastnome(const QString &v);
    QString lastnome() const { return m_lastnome; }
    void setPhone(const QString &v);
    QString phone() const { return m_phone; }
    void setTotal(const QString &v);
    QString total() const { return m_total; }

    void addItens(const TItens &item) { Itens.push_back(item); }
    // The order request (members in order, numbers as JSON numbers), compact, UTF-8. Raises when a number
    // is not one.
    QByteArray CorpoPedido() const;

    // GET wallets: the answer, or empty text after any failure (nothing shown).
    QString GETWallets();
    // POST order: the answer's status, QR text, QR and order id read and the order stored (GravaDados);
    // the HTTP status (0: no answer, or an amount that is not a number).
    int Order(platform::db::Connection &conexao);
    // "update or insert" of the order into TB_PAG_SHIPAY by ID_NUMPAG; "erro" when it failed, else empty.
    QString GravaDados(platform::db::Connection &conexao);
    // GET order/<id>: the answer; empty after a failure (400/401/404/500 explained by trataRetorno).
    QString statusOrder(const QString &orderid);
    // DELETE order/<id>: the HTTP status (200: cancelled); a failure explained by trataRetorno.
    int CancelOrder(const QString &order);
    static void trataRetorno(int responseCode);
    // The usage notice to the maker (once per installation): on success SHIPAY_TRANSACAO becomes "S".
    // Every failure is ignored.
    static QString InformaKv(platform::db::Connection &conexao, const QString &serial, bool TemArtificio);

private:
    bool picpay() const;
    QString m_wallet, m_cpf, m_email, m_firstnome, m_lastnome, m_phone, m_total;
};

// The "status" of a status query's answer (empty when there is none).
QString StatusDaOrdemShiPay(const QString &resposta);

// The NFC-e payment code of a wallet: "17" for "pix" (in any case), else "18".
QString MeioPagamentoShiPay(const QString &carteira);

// The wallets' names of a GET wallets answer: the list "wallets" (its "items" when it is an object), the
// active ones only. False when the answer is not such a document.
bool LeCarteirasShiPay(const QString &resposta, std::vector<QString> &nomes);

} // namespace tavil::pos::shipay
