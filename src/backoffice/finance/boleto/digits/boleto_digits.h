#pragma once

#include <QString>

#include "platform/core/datetime.h"

// The digits of a boleto: the due-date factor, the 44-digit bar code and its typeable line.
namespace tavil::backoffice::boleto {

// Days from 07/10/1997 to the due date, as 4 digits; from 22/02/2025 the count starts again at 1000
// every 9000 days (1000 + (days - 1000) mod 9000 once the days pass 9999). A due date before 07/10/1997
// (or none) gives "0000".
QString FatorVencimento(platform::TDateTime vencimento);

// The bar code: bank (3) + "9" (real) + general digit + factor (4) + value in cents (10) + free field (25).
// The general digit is modulo 11 of the other 43 digits, weights 2 to 9 from the right, with the results
// 0, 10 and 11 written 1. The parts are taken as given: a part of the wrong size gives a code whose length
// is not 44, which LinhaDigitavelBoleto reports.
QString CodigoBarrasBoleto(const QString &banco, const QString &fator, const QString &valorCentavos,
                           const QString &campoLivre);

// The typeable line of a 44-digit bar code: three fields with their modulo-10 digits, the general digit
// and the factor with the value ("AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV").
// For a code of another length the line is built from what there is (see LinhaDigitavelValida).
QString LinhaDigitavelBoleto(const QString &codigoBarras);
// Whether the bar code has the 44 characters its typeable line needs, and the message shown otherwise.
bool LinhaDigitavelValida(const QString &codigoBarras);
QString MensagemLinhaDigitavelInvalida();

} // namespace tavil::backoffice::boleto
