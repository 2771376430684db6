/*
 * Turns the order API's JSON answer into a TStone2_0_Retorno. LerJson parses the bytes, refuses
 * anything that is not a JSON object, then copies the members by exact key through the small
 * readers texto, inteiro, data and cliente. A missing or differently typed nested object or array
 * is read as an empty one, so a partial answer gives empty fields and not an error. Every field is
 * assigned or reset on a successful read, so the same object can be filled again.
 */
#include "shared/payments/acquirer/stone_retorno.h"

#include <stdexcept>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavil::shared::acquirer {

namespace {

// An id sent as 123 or as "123" reads as "123" either way. A missing key, a null or a boolean
// gives an empty text.
QString texto(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

// Accepts 1500 and "1500" alike. A text that is not a whole number, such as "15.00", gives 0, as a
// missing key does.
qint64 inteiro(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isString() ? v.toString().toLongLong() : v.toInteger();
}

QDateTime data(const QJsonObject &o, const char *chave)
{
    return DataHoraJsonStone(o.value(QLatin1String(chave)));
}

// The braces fill TStone2_0_Cliente in its declaration order; id and name are both texts, so
// swapping them would still compile.
TStone2_0_Cliente cliente(const QJsonObject &o)
{
    return {texto(o, "id"), texto(o, "name"), o.value(QLatin1String("delinquent")).toBool(),
            data(o, "created_at"), data(o, "updated_at")};
}

} // namespace

void TStone2_0_Retorno::LerJson(const QByteArray &textoJson)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(textoJson, &erro);
    // The check comes before the first assignment, so a refused answer leaves the object's earlier
    // content untouched. The message quotes at most the first 200 bytes of the answer.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error(QStringLiteral("Resposta da Stone não é um objeto JSON: %1")
                                     .arg(QString::fromUtf8(textoJson.left(200)))
                                     .toStdString());
    const QJsonObject o = doc.object();
    amount = inteiro(o, "amount");
    closed = o.value(QLatin1String("closed")).toBool();
    code = texto(o, "code");
    created_at = data(o, "created_at");
    updated_at = data(o, "updated_at");
    currency = texto(o, "currency");
    customer = cliente(o.value(QLatin1String("customer")).toObject());
    id = texto(o, "id");
    status = texto(o, "status");
    // push_back only appends, so without this a second read would keep the charges of the first.
    charges.clear();
    for (const QJsonValue &v : o.value(QLatin1String("charges")).toArray()) {
        // An element that is not an object becomes an empty one and still adds a charge with empty
        // fields.
        const QJsonObject c = v.toObject();
        TStone2_0_Cobranca cob;
        cob.amount = inteiro(c, "amount");
        cob.code = texto(c, "code");
        cob.id = texto(c, "id");
        cob.currency = texto(c, "currency");
        cob.payment_method = texto(c, "payment_method");
        cob.status = texto(c, "status");
        cob.paid_amount = inteiro(c, "paid_amount");
        cob.paid_at = data(c, "paid_at");
        cob.created_at = data(c, "created_at");
        cob.updated_at = data(c, "updated_at");
        cob.customer = cliente(c.value(QLatin1String("customer")).toObject());
        const QJsonObject t = c.value(QLatin1String("last_transaction")).toObject();
        cob.last_transaction.amount = inteiro(t, "amount");
        cob.last_transaction.id = texto(t, "id");
        cob.last_transaction.status = texto(t, "status");
        cob.last_transaction.success = t.value(QLatin1String("success")).toBool();
        cob.last_transaction.transaction_type = texto(t, "transaction_type");
        cob.last_transaction.created_at = data(t, "created_at");
        cob.last_transaction.updated_at = data(t, "updated_at");
        cob.last_transaction.metadata.Ler(t.value(QLatin1String("metadata")).toObject());
        cob.metadata.Ler(c.value(QLatin1String("metadata")).toObject());
        charges.push_back(std::move(cob));
    }
    items.clear();
    for (const QJsonValue &v : o.value(QLatin1String("items")).toArray()) {
        const QJsonObject i = v.toObject();
        items.push_back({inteiro(i, "amount"), texto(i, "description"), texto(i, "id"),
                         inteiro(i, "quantity"), texto(i, "status"), texto(i, "type"), data(i, "created_at"),
                         data(i, "updated_at")});
    }
    const QJsonObject poi = o.value(QLatin1String("poi_payment_settings")).toObject();
    // The serial numbers below are appended with <<, so the list has to start empty on every read.
    poi_payment_settings = {};
    for (const QJsonValue &s : poi.value(QLatin1String("devices_serial_number")).toArray())
        poi_payment_settings.devices_serial_number << s.toString();
    poi_payment_settings.display_name = texto(poi, "display_name");
    poi_payment_settings.visible = poi.value(QLatin1String("visible")).toBool();
    poi_payment_settings.created_at = data(poi, "created_at");
    poi_payment_settings.updated_at = data(poi, "updated_at");
}

} // namespace tavil::shared::acquirer
