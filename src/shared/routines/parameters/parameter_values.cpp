/*
 * Trims each parameter text and converts it with the platform's parsers, falling back to the
 * caller's default when the text does not parse.
 */
#include "shared/routines/parameters/parameter_values.h"

#include "platform/core/format.h"

namespace tavil::shared {

bool parametroLigado(const QString &valor)
{
    const QString texto = valor.trimmed();
    // The whole text must match: "s" and " S " are on, "Sim" is off.
    return texto.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 || texto == QLatin1String("1");
}

int parametroInteiro(const QString &valor, int padrao)
{
    return platform::StrToIntDef(valor.trimmed(), padrao);
}

double parametroDecimal(const QString &valor, double padrao)
{
    return platform::StrToFloatDef(valor.trimmed(), padrao);
}

platform::Currency parametroValor(const QString &valor, platform::Currency padrao)
{
    return platform::StrToCurrDef(valor.trimmed(), padrao);
}

QDate parametroData(const QString &valor, const QDate &padrao)
{
    platform::TDateTime data;
    // `data` is read only when parsing succeeded.
    return platform::TryStrToDate(valor.trimmed(), &data) ? data.date() : padrao;
}

} // namespace tavil::shared
