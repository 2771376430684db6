/*
 * Turns a library's answer into a JSON object and its members into text or integers, so callers
 * need not care whether a value came quoted or as a number.
 */
#include "pos/payments/qr_libraries/qr_json.h"

#include <QRegularExpression>

#include "pos/payments/qr_libraries/qr_library.h"
#include "shared/routines/bank_api/json_fields.h"

namespace tavil::pos::qr {

nlohmann::json LeRespostaJson(const QString &texto)
{
    nlohmann::json j;
    QString erro;
    // Valid JSON of another kind, such as [1], is refused too, because callers use the result as
    // an object.
    if (!shared::json_campos::leJsonSimples(texto.toUtf8(), j, erro) || !j.is_object())
        throw EPagamentoQr(texto.trimmed().isEmpty() ? QStringLiteral("Resposta vazia do serviço") : texto);
    return j;
}

QString TextoMembro(const nlohmann::json &objeto, const char *nome)
{
    if (!objeto.is_object() || !objeto.contains(nome))
        return {};
    const auto &v = objeto.at(nome);
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    if (v.is_number_unsigned())
        return QString::number(v.get<quint64>());
    // Eight decimals, then trailing zeros and a bare point are cut: 0.5 gives "0.5" and 100.0
    // gives "100".
    if (v.is_number_float())
        return QString::number(v.get<double>(), 'f', 8).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

qint64 Inteiro64(const QString &texto)
{
    bool ok = false;
    // Empty, fractional or overflowing text yields 0.
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace tavil::pos::qr
