/*
 * Turns a status code into its label, ignoring case and outer spaces, in two wordings that treat
 * blank and unknown codes differently.
 */
#include "backoffice/reports/registrations/movement_report.h"

namespace tavil::backoffice {

QString TextoStatusSerial(const QString &status)
{
    const QString s = status.trimmed().toUpper();
    if (s.isEmpty() || s == QLatin1String("A"))
        return QStringLiteral("Ativo");
    if (s == QLatin1String("I"))
        return QStringLiteral("Inativo");
    if (s == QLatin1String("V"))
        return QStringLiteral("Vendido");
    if (s == QLatin1String("N"))
        return QStringLiteral("Não movimentado");
    // An unlisted code is shown itself, so " x " gives "X".
    return s;
}

QString TextoStatusSerialFicha(const QString &status)
{
    const QString s = status.trimmed().toUpper();
    if (s == QLatin1String("A"))
        return QStringLiteral("ATIVO");
    if (s == QLatin1String("I"))
        return QStringLiteral("INATIVO");
    if (s == QLatin1String("N"))
        return QStringLiteral("NÃO MOVIMENTA");
    // Here "V", blank and unlisted codes all end up.
    return QStringLiteral("VENDIDO");
}

} // namespace tavil::backoffice
