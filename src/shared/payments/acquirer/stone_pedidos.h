#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The relay's answer about an order: the acquirer's notifications (events) of it, in answer order. Keys
// are matched exactly; dates are ISO 8601 read as UTC (an invalid QDateTime is the zero date, left out when
// written back); a missing key leaves the field empty, 0 or false.
namespace tavil::shared::acquirer {

struct TMetadata
{
    QString AccountFundingSource;
    QString AccountHolderName;
    QString AuthorizationCode;
    QString InstallmentQuantity;
    QString InstallmentType;
    QString InitiatorTransactionKey;
    QString SchemeName;
    QString TerminalSerialNumber;
    QDateTime TransactionTimestamp;

    void Ler(const QJsonObject &o);
    QJsonObject Json() const;
};

struct TPhones
{
};
struct TGatewayResponse
{
};
struct TAntifraudResponse
{
};

struct TCustomer
{
    QString Id;
    QString Name;
    bool Delinquent = false;
    QDateTime CreatedAt;
    QDateTime UpdatedAt;
    std::vector<TPhones> Phones;
    std::vector<TMetadata> Metadata;

    void Ler(const QJsonObject &o);
    QJsonObject Json() const;
    QString AsJson() const;
};

struct TOrder
{
    QString Id;
    QString Code;
    QString Currency;
    QString Status;
    qint64 Amount = 0;
    bool Closed = false;
    QString CustomerId;
    QDateTime CreatedAt;
    QDateTime UpdatedAt;
    std::vector<TMetadata> Metadata;

    void Ler(const QJsonObject &o);
    QJsonObject Json() const;
    QString AsJson() const;
};

struct TLastTransaction
{
    QString Id;
    QString Status;
    QString TransactionType;
    qint64 Amount = 0;
    bool Success = false;
    QDateTime CreatedAt;
    QDateTime UpdatedAt;
    std::vector<TGatewayResponse> GatewayResponse;
    std::vector<TAntifraudResponse> AntifraudResponse;

    void Ler(const QJsonObject &o);
    QJsonObject Json() const;
    QString AsJson() const;
};

struct TAccount
{
    QString Id;
    QString Name;

    void Ler(const QJsonObject &o);
    QJsonObject Json() const;
};

struct TData
{
    QString Id;
    QString Code;
    qint64 Amount = 0;     // cents
    qint64 PaidAmount = 0; // cents
    QString Status;
    QString Currency;
    QString PaymentMethod;
    QDateTime PaidAt;
    QDateTime CreatedAt;
    QDateTime UpdatedAt;
    bool PendingCancellation = false;
    TCustomer Customer;
    TOrder Order;
    TLastTransaction LastTransaction;
    TMetadata Metadata;

    void Ler(const QJsonObject &o);
    QJsonObject Json() const;
};

struct TItems
{
    QString Id;
    QString Type; // the notification kind ("charge.paid")
    QDateTime CreatedAt;
    TData Data;
    TAccount Account;

    void Ler(const QJsonObject &o);
    QJsonObject Json() const;
};

class TStone2_0_Pedidos
{
public:
    std::vector<TItems> Items;

    // Fills the object from the relay's answer: an array of notifications, or an object whose "Items" is
    // that array. A text that is not JSON leaves the object empty and is no failure; JSON that is neither
    // an array nor an object leaves it empty and raises std::runtime_error with the conversion message.
    void LerJson(const QByteArray &texto);
    QString AsJson() const;
};

// Date-time helpers of the acquirer's JSON.
QDateTime DataHoraJsonStone(const QJsonValue &valor);
void GravaDataHoraJsonStone(QJsonObject &o, const QString &chave, const QDateTime &valor);

} // namespace tavil::shared::acquirer
