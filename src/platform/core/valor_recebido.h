#pragma once

#include <stdexcept>

#include <QString>

#include "platform/core/currency.h"

// The one reading of an amount that comes from outside (a service's answer, a bank's file): checked, and
// held as money from then on. What cannot be an amount (not a number, NaN, an infinity, beyond the money
// range of ±9.2·10^14) is refused with EValorForaDoIntervalo, never turned into some other value.
namespace tavil::platform {

// "valor fora do intervalo aceito"
extern const QString kValorForaDoIntervalo;

class EValorForaDoIntervalo : public std::range_error
{
public:
    // `origem` names what was read (a member of the answer, a field of the file); it joins the message.
    explicit EValorForaDoIntervalo(const QString &origem = QString());
};

// A number, rounded half-even to four places.
Currency ValorRecebido(double valor, const QString &origem = QString());
// Whole units.
Currency ValorRecebido(long long unidades, const QString &origem = QString());
// A text with a decimal point ("1234.56"), a decimal comma ("1234,56", "1.234,56") or an exponent; blank
// reads 0.
Currency ValorRecebido(const QString &texto, const QString &origem = QString());

} // namespace tavil::platform
