#pragma once

#include "platform/core/currency.h"

#include <QDate>
#include <QString>

namespace tavil::shared {

// Conversions of parameter values, which are always texts: flags "S"/"N" (a few keys "1"/"0"),
// decimals with "," ("1,5"), dates dd/mm/yyyy. A value that does not convert gives the default.

// True for "S" and "1" (blanks around ignored, either case), false for anything else.
bool parametroLigado(const QString &valor);
// Whole number; the default when empty or not a number.
int parametroInteiro(const QString &valor, int padrao);
// Decimal number with "," as the decimal separator ("1,5"; no thousands separator); the default on error.
double parametroDecimal(const QString &valor, double padrao);
// Amount or quantity with "," as the decimal separator, at most four decimals; the default on error.
platform::Currency parametroValor(const QString &valor, platform::Currency padrao);
// Date written dd/mm/yyyy (or d/m/yy); the default on error.
QDate parametroData(const QString &valor, const QDate &padrao);

} // namespace tavil::shared
