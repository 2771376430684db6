/*
 * Converts the JSON list of STONE items to objects and back. TStone2_0_Pedidos::LerJson parses the
 * text and hands each entry to TItems::Ler, which passes the nested objects down to TData and from
 * there to customer, order, last transaction and metadata; Json rebuilds the same tree upwards,
 * and AsJson gives it as compact text. Reading is tolerant: a missing field or one of an
 * unexpected type becomes an empty text, zero, false or an empty list. Dates are held in UTC.
 */
#include "shared/payments/acquirer/stone_pedidos.h"

#include <stdexcept>

#include <QJsonArray>
#include <QJsonDocument>

namespace tavil::shared::acquirer {

namespace {

// Takes a number where a text is expected, so an id sent as 1234567 reads as "1234567". Going
// through toInteger avoids the exponent form that QString::number gives a large double. Null,
// booleans, objects and missing keys give an empty text.
QString texto(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return {};
}

// The amount may come as a number or quoted: 1500 and "1500" both give 1500. Unreadable text and a
// missing key give 0.
qint64 inteiro(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isString())
        return v.toString().toLongLong();
    return v.toInteger();
}

// Just the JSON value true counts; the text "true" or the number 1 reads as false.
bool logico(const QJsonObject &o, const char *chave)
{
    return o.value(QLatin1String(chave)).toBool();
}

// A missing or null key gives an empty object, so the nested Ler still runs and resets its fields
// instead of keeping old values.
QJsonObject objeto(const QJsonObject &o, const char *chave)
{
    return o.value(QLatin1String(chave)).toObject();
}

// Anything that is not an array, a lone object included, gives an empty list.
QJsonArray lista(const QJsonObject &o, const char *chave)
{
    return o.value(QLatin1String(chave)).toArray();
}

template <typename T> std::vector<T> leLista(const QJsonObject &o, const char *chave)
{
    std::vector<T> itens;
    for (const QJsonValue &v : lista(o, chave)) {
        T item;
        // Some element types have no Ler. For those a default item is added per entry, so the list
        // keeps the length of the array; the test is made at compile time.
        if constexpr (requires { item.Ler(QJsonObject()); })
            item.Ler(v.toObject());
        itens.push_back(std::move(item));
    }
    return itens;
}

template <typename T> QJsonArray gravaLista(const std::vector<T> &itens)
{
    QJsonArray a;
    for (const T &item : itens) {
        // Counterpart of leLista: a type without Json is written as {}, which keeps the number of
        // entries through a read and a write.
        if constexpr (requires { item.Json(); })
            a.append(item.Json());
        else
            a.append(QJsonObject());
    }
    return a;
}

QString textoJson(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// An invalid QDateTime stands for a value that is missing, empty, not a text or not ISO 8601. A
// given offset is applied: "2024-03-15T10:00:00-03:00" becomes 13:00 UTC. A text without an offset
// is taken as local time before the conversion.
QDateTime DataHoraJsonStone(const QJsonValue &valor)
{
    if (!valor.isString() || valor.toString().isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(valor.toString(), Qt::ISODateWithMs);
    if (!d.isValid())
        return {};
    return d.toUTC();
}

// An invalid date leaves its key out of the object altogether, while empty texts are written as
// "". A valid one comes out with milliseconds and a Z, as in "2024-03-15T13:00:00.000Z".
void GravaDataHoraJsonStone(QJsonObject &o, const QString &chave, const QDateTime &valor)
{
    if (valor.isValid())
        o.insert(chave, valor.toUTC().toString(Qt::ISODateWithMs));
}

void TMetadata::Ler(const QJsonObject &o)
{
    AccountFundingSource = texto(o, "account_funding_source");
    AccountHolderName = texto(o, "account_holder_name");
    AuthorizationCode = texto(o, "authorization_code");
    // Held as text, though texto also accepts it sent as a plain number.
    InstallmentQuantity = texto(o, "installment_quantity");
    InstallmentType = texto(o, "installment_type");
    InitiatorTransactionKey = texto(o, "initiator_transaction_key");
    SchemeName = texto(o, "scheme_name");
    TerminalSerialNumber = texto(o, "terminal_serial_number");
    TransactionTimestamp = DataHoraJsonStone(o.value(QLatin1String("transaction_timestamp")));
}

QJsonObject TMetadata::Json() const
{
    QJsonObject o{{QStringLiteral("account_funding_source"), AccountFundingSource},
                  {QStringLiteral("account_holder_name"), AccountHolderName},
                  {QStringLiteral("authorization_code"), AuthorizationCode},
                  {QStringLiteral("installment_quantity"), InstallmentQuantity},
                  {QStringLiteral("installment_type"), InstallmentType},
                  {QStringLiteral("initiator_transaction_key"), InitiatorTransactionKey},
                  {QStringLiteral("scheme_name"), SchemeName},
                  {QStringLiteral("terminal_serial_number"), TerminalSerialNumber}};
    // Dates are added after the initializer because they may be absent. QJsonObject sorts its
    // keys, so inserting late does not change the output.
    GravaDataHoraJsonStone(o, QStringLiteral("transaction_timestamp"), TransactionTimestamp);
    return o;
}

// Assigns each field it handles, present in the JSON or not, so an object that is read again keeps
// nothing from the previous answer.
void TCustomer::Ler(const QJsonObject &o)
{
    Id = texto(o, "id");
    Name = texto(o, "name");
    Delinquent = logico(o, "delinquent");
    CreatedAt = DataHoraJsonStone(o.value(QLatin1String("created_at")));
    UpdatedAt = DataHoraJsonStone(o.value(QLatin1String("updated_at")));
    Phones = leLista<TPhones>(o, "phones");
    // A list here and in TOrder, but a single object in TData; a metadata object sent in this
    // place would read as an empty list.
    Metadata = leLista<TMetadata>(o, "metadata");
}

QJsonObject TCustomer::Json() const
{
    QJsonObject o{{QStringLiteral("id"), Id},
                  {QStringLiteral("name"), Name},
                  {QStringLiteral("delinquent"), Delinquent}};
    GravaDataHoraJsonStone(o, QStringLiteral("created_at"), CreatedAt);
    GravaDataHoraJsonStone(o, QStringLiteral("updated_at"), UpdatedAt);
    o.insert(QStringLiteral("phones"), gravaLista(Phones));
    o.insert(QStringLiteral("metadata"), gravaLista(Metadata));
    return o;
}

QString TCustomer::AsJson() const
{
    return textoJson(Json());
}

void TOrder::Ler(const QJsonObject &o)
{
    Id = texto(o, "id");
    Code = texto(o, "code");
    Currency = texto(o, "currency");
    Status = texto(o, "status");
    // Stored as the integer received, with no scaling to a currency unit.
    Amount = inteiro(o, "amount");
    Closed = logico(o, "closed");
    CustomerId = texto(o, "customer_id");
    CreatedAt = DataHoraJsonStone(o.value(QLatin1String("created_at")));
    UpdatedAt = DataHoraJsonStone(o.value(QLatin1String("updated_at")));
    Metadata = leLista<TMetadata>(o, "metadata");
}

QJsonObject TOrder::Json() const
{
    QJsonObject o{{QStringLiteral("id"), Id},
                  {QStringLiteral("code"), Code},
                  {QStringLiteral("currency"), Currency},
                  {QStringLiteral("status"), Status},
                  {QStringLiteral("amount"), Amount},
                  {QStringLiteral("closed"), Closed},
                  {QStringLiteral("customer_id"), CustomerId}};
    GravaDataHoraJsonStone(o, QStringLiteral("created_at"), CreatedAt);
    GravaDataHoraJsonStone(o, QStringLiteral("updated_at"), UpdatedAt);
    o.insert(QStringLiteral("metadata"), gravaLista(Metadata));
    return o;
}

QString TOrder::AsJson() const
{
    return textoJson(Json());
}

void TLastTransaction::Ler(const QJsonObject &o)
{
    Id = texto(o, "id");
    Status = texto(o, "status");
    TransactionType = texto(o, "transaction_type");
    Amount = inteiro(o, "amount");
    Success = logico(o, "success");
    CreatedAt = DataHoraJsonStone(o.value(QLatin1String("created_at")));
    UpdatedAt = DataHoraJsonStone(o.value(QLatin1String("updated_at")));
    // Both responses are read as arrays; each entry becomes one item, filled if its type has a
    // Ler.
    GatewayResponse = leLista<TGatewayResponse>(o, "gateway_response");
    AntifraudResponse = leLista<TAntifraudResponse>(o, "antifraud_response");
}

QJsonObject TLastTransaction::Json() const
{
    QJsonObject o{{QStringLiteral("id"), Id},
                  {QStringLiteral("status"), Status},
                  {QStringLiteral("transaction_type"), TransactionType},
                  {QStringLiteral("amount"), Amount},
                  {QStringLiteral("success"), Success}};
    GravaDataHoraJsonStone(o, QStringLiteral("created_at"), CreatedAt);
    GravaDataHoraJsonStone(o, QStringLiteral("updated_at"), UpdatedAt);
    o.insert(QStringLiteral("gateway_response"), gravaLista(GatewayResponse));
    o.insert(QStringLiteral("antifraud_response"), gravaLista(AntifraudResponse));
    return o;
}

QString TLastTransaction::AsJson() const
{
    return textoJson(Json());
}

void TAccount::Ler(const QJsonObject &o)
{
    Id = texto(o, "id");
    Name = texto(o, "name");
}

QJsonObject TAccount::Json() const
{
    return {{QStringLiteral("id"), Id}, {QStringLiteral("name"), Name}};
}

void TData::Ler(const QJsonObject &o)
{
    Id = texto(o, "id");
    Code = texto(o, "code");
    Amount = inteiro(o, "amount");
    PaidAmount = inteiro(o, "paid_amount");
    Status = texto(o, "status");
    Currency = texto(o, "currency");
    PaymentMethod = texto(o, "payment_method");
    PaidAt = DataHoraJsonStone(o.value(QLatin1String("paid_at")));
    CreatedAt = DataHoraJsonStone(o.value(QLatin1String("created_at")));
    UpdatedAt = DataHoraJsonStone(o.value(QLatin1String("updated_at")));
    PendingCancellation = logico(o, "pending_cancellation");
    // The nested objects are read even when absent from the JSON, which leaves them with empty
    // fields rather than with earlier data.
    Customer.Ler(objeto(o, "customer"));
    Order.Ler(objeto(o, "order"));
    LastTransaction.Ler(objeto(o, "last_transaction"));
    Metadata.Ler(objeto(o, "metadata"));
}

// Nested objects are written whether or not they were received, so an item read without a customer
// comes out with a customer of empty fields.
QJsonObject TData::Json() const
{
    QJsonObject o{{QStringLiteral("id"), Id},
                  {QStringLiteral("code"), Code},
                  {QStringLiteral("amount"), Amount},
                  {QStringLiteral("paid_amount"), PaidAmount},
                  {QStringLiteral("status"), Status},
                  {QStringLiteral("currency"), Currency},
                  {QStringLiteral("payment_method"), PaymentMethod},
                  {QStringLiteral("pending_cancellation"), PendingCancellation},
                  {QStringLiteral("customer"), Customer.Json()},
                  {QStringLiteral("order"), Order.Json()},
                  {QStringLiteral("last_transaction"), LastTransaction.Json()},
                  {QStringLiteral("metadata"), Metadata.Json()}};
    GravaDataHoraJsonStone(o, QStringLiteral("paid_at"), PaidAt);
    GravaDataHoraJsonStone(o, QStringLiteral("created_at"), CreatedAt);
    GravaDataHoraJsonStone(o, QStringLiteral("updated_at"), UpdatedAt);
    return o;
}

void TItems::Ler(const QJsonObject &o)
{
    Id = texto(o, "id");
    Type = texto(o, "type");
    CreatedAt = DataHoraJsonStone(o.value(QLatin1String("created_at")));
    // Nearly all of the item's content is under "data"; the outer level adds the id, the type, the
    // creation date and the account.
    Data.Ler(objeto(o, "data"));
    Account.Ler(objeto(o, "account"));
}

QJsonObject TItems::Json() const
{
    QJsonObject o{{QStringLiteral("id"), Id},
                  {QStringLiteral("type"), Type},
                  {QStringLiteral("data"), Data.Json()},
                  {QStringLiteral("account"), Account.Json()}};
    GravaDataHoraJsonStone(o, QStringLiteral("created_at"), CreatedAt);
    return o;
}

// Fills Items from either of two shapes: a bare array, or an object with an "Items" array. Items
// is emptied first, so text that is not JSON leaves an empty list and raises nothing, while a bare
// value throws. LeRespostaJson catches that exception and passes its message on as `erro`.
void TStone2_0_Pedidos::LerJson(const QByteArray &texto)
{
    Items.clear();
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError) {
        // A bare JSON value (a number, a text, true) is JSON all the same, but no object to fill.
        const QJsonDocument envolto = QJsonDocument::fromJson("[" + texto + "]");
        // The message quotes at most the first 100 bytes of the answer.
        if (envolto.isArray() && envolto.array().size() == 1)
            throw std::runtime_error(QStringLiteral("A resposta não é um objeto ou uma lista JSON: %1")
                                         .arg(QString::fromUtf8(texto.left(100)))
                                         .toStdString());
        return;
    }
    // The key is matched with its capital letter. An object without it gives no items and no
    // error.
    const QJsonArray itens =
        doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("Items")).toArray();
    // An entry that is not an object is still added, as an item with empty fields, so the number
    // of items matches the array.
    for (const QJsonValue &v : itens) {
        TItems item;
        item.Ler(v.toObject());
        Items.push_back(std::move(item));
    }
}

// Writes the object form even if the items came from a bare array; LerJson reads either one back.
QString TStone2_0_Pedidos::AsJson() const
{
    return textoJson(QJsonObject{{QStringLiteral("Items"), gravaLista(Items)}});
}

} // namespace tavil::shared::acquirer
