/*
 * Turns a customer's credit figures into label texts, with a colour and visibility for the
 * available credit.
 */
#include "backoffice/registrations/customers/customer_credit.h"

#include <QLocale>

#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

using platform::Currency;

TLimiteDisponivel CalculaLimiteDisponivel(std::optional<Currency> limiteCarregado,
                                          std::optional<Currency> limiteAtual, Currency disponivelCarregado,
                                          bool limiteMultiempresa)
{
    const QString sufixo = limiteMultiempresa ? QStringLiteral("(local)") : QString();
    const Currency limite = limiteAtual.value_or(Currency());
    if (limite == Currency())
        return {QStringLiteral("Ilimitado"), kCorIlimitado, std::nullopt};
    // Swaps the old limit for the new one inside the loaded balance. With 300 available under a
    // limit of 1000, lowering it to 500 gives 300 - 1000 + 500 = -200, shown as exceeded by 200.
    // Without a loaded limit there is nothing to take out first.
    const Currency disponivel =
        limiteCarregado ? disponivelCarregado - *limiteCarregado + limite : disponivelCarregado + limite;
    if (disponivel >= Currency())
        return {QStringLiteral("Disponível") + sufixo + QStringLiteral(": ") +
                    shared::FormataMoeda(true, disponivel),
                kCorDisponivel, true};
    return {QStringLiteral("Ultrapassado") + sufixo + QStringLiteral(": ") +
                shared::FormataMoeda(true, -disponivel),
            kCorUltrapassado, true};
}

QString TextoMediaAtraso(Currency media)
{
    // The fixed locale gives a decimal comma on any system: 2.5 reads "2,5".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Média de atraso: ") + brasil.toString(media.toDouble(), 'f', 1) +
           QStringLiteral(" Dias");
}

} // namespace tavil::backoffice
