/*
 * Formats a Currency with grouped thousands and enough decimals that none of the value's own are
 * dropped.
 */
#include "backoffice/registrations/products/texto_com_casas.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/format.h"

namespace tavil::backoffice {

QString TextoComCasas(platform::Currency valor, int casas)
{
    casas = std::clamp(casas, 0, 4);
    int proprias = 4;
    // Raw 259000 (25.90) sheds three zeros, leaving one decimal; zero sheds four.
    for (std::int64_t r = valor.raw() < 0 ? -valor.raw() : valor.raw(); proprias > 0 && r % 10 == 0; r /= 10)
        --proprias;
    const int n = std::max(casas, proprias);
    return platform::FormatFloat(
        n > 0 ? QStringLiteral(",0.") + QString(n, QLatin1Char('0')) : QStringLiteral(",0"), valor);
}

} // namespace tavil::backoffice
