#include "shared/routines/registrations/registration_values.h"

#include "platform/db/query.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Query;

void AtribuiValorCadastro(Query &q, const QString &nome, const QVariant &valor)
{
    auto &p = q.param(nome);
    if (!valor.isValid() || valor.isNull()) {
        p.setNull();
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::QString:
        if (valor.toString().isEmpty())
            p.setNull();
        else
            p.setString(valor.toString());
        return;
    case QMetaType::QDate:
        p.setDate(valor.toDate());
        return;
    case QMetaType::QDateTime:
        p.setDateTime(valor.toDateTime());
        return;
    case QMetaType::QByteArray:
        if (valor.toByteArray().isEmpty())
            p.setNull();
        else
            p.setBlob(valor.toByteArray());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        p.setDouble(valor.toDouble());
        return;
    case QMetaType::Bool:
        p.setBoolean(valor.toBool());
        return;
    default:
        p.setInteger(valor.toLongLong());
    }
}

std::optional<Currency> ValorComoMoeda(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    Currency c;
    if (valor.typeId() == QMetaType::QString) {
        if (valor.toString().trimmed().isEmpty() || !Currency::tryParse(valor.toString().trimmed(), &c))
            return std::nullopt;
        return c;
    }
    return Currency::fromDouble(valor.toDouble());
}

QVariantMap LinhaPorNome(const Query &q)
{
    QVariantMap valores;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString nome = q.fieldInfo(i).name.toUpper();
        if (valores.contains(nome) && valores.value(nome).isValid())
            continue;
        valores.insert(nome, q.field(i).asVariant());
    }
    return valores;
}

} // namespace tavil::shared
