/*
 * Chooses the service fee of a table and formats its caption and label, with no database access:
 * the caller supplies the amounts and the parameter.
 */
#include "pos/sale/imports/restaurant_fees.h"

#include "platform/core/format.h"
#include "platform/core/percentage.h"

namespace tavil::pos {

namespace {

QString Valor(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v);
}

bool TemDigitos(const QString &t)
{
    // Tells a percentage from a blank or purely textual parameter, which means no fee.
    for (const QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

TTaxaCartao TaxaServicoCartao(Currency txServico, Currency vlrAdicional, Currency total, Currency totalServico,
                              const QString &parametro)
{
    TTaxaCartao r;
    r.legenda = QStringLiteral("Taxa de Serviço:");
    const Currency consumo = total - totalServico;
    if (txServico > Currency(0)) {
        r.taxa = txServico;
    } else if (TemDigitos(parametro)) {
        const Currency percentual =
            platform::StrToCurrDef(QStringLiteral("0") + parametro.trimmed(), Currency(0));
        // Consumption 120,00 with 20,00 of services, additional 5,00 and "10" give 5,00 + 10,00 =
        // 15,00, and the label's total is 115,00.
        r.taxa = vlrAdicional + platform::PercentageOf(consumo, percentual);
        r.legenda = QStringLiteral("Taxa de  ") + parametro + QStringLiteral("%:");
    }
    if (r.taxa > Currency(0))
        r.rotulo = QStringLiteral("Taxa de Serviço: R$ ") + Valor(r.taxa) + QStringLiteral(" - Total: R$ ") +
                   Valor(r.taxa + consumo);
    return r;
}

} // namespace tavil::pos
