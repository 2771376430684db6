#pragma once

#include <initializer_list>

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Check digits of bank slips, bank codes and accounts, fiscal numbers and state registrations, the
// double check digit of some bank slips, product bar codes (GTIN) and the CMC-7 line of cheques.
// Numbers travel as texts of decimal digits; weights are applied from the rightmost digit leftwards.
namespace tavil::shared {

// Weighted sum of the digits of `numero` from the right: the rightmost digit takes the first weight of
// `pesos`, the next one to its left the second, and so on, starting again after the last weight.
// A character that is not a digit adds nothing but still takes its weight.
int SomaPonderada(QStringView numero, std::initializer_list<int> pesos);
// As above with the weights running from `pesoInicial` to `pesoFinal` (either direction) and cycling.
int SomaPonderadaCiclica(QStringView numero, int pesoInicial, int pesoFinal);

// Modulo 11, weights 2..9 from the right: "0" when the remainder is 0 or 1, else 11 - remainder.
// The text is trimmed; any other character than a digit gives "0".
QString DigitoModulo11(const QString &numero);
// As DigitoModulo11 but "1" when the remainder is 0 or 1 (bar-code digit of bank slips, never 0).
QString DigitoModulo11Minimo1(const QString &numero);
// As DigitoModulo11 but "X" when the remainder is 1 (bank agency and account digits).
QString DigitoModulo11X(const QString &numero);
// Modulo 11 with the weights cycling from `pesoInicial` to `pesoFinal` from the right; "0" when the
// remainder is 0 or 1, else 11 - remainder. A non-digit character is skipped but takes its weight.
QString DigitoModulo11Pesos(const QString &numero, quint8 pesoInicial, quint8 pesoFinal);
// The same digit as a number (0 to 9), for a digit written in place.
int ValorDigitoModulo11Pesos(QStringView numero, int pesoInicial, int pesoFinal);
// Modulo 10, weights 2 and 1 from the right, each product replaced by the sum of its digits;
// (10 - sum mod 10) mod 10. A non-digit character is skipped but takes its weight.
QString DigitoModulo10(const QString &numero);
// The check digit of a Sicoob nosso número: weights 3, 7, 9, 1 from the right, repeating; remainder R of the
// sum by 11; "0" when R is 0 or 1, else 11 - R.
QString DigitoNossoNumeroSicoob(const QString &numero);

// The double check digit: two characters, the modulo-10 digit (possibly carried) and the modulo-11 one.
QString DuploDigitoVerificador(const QString &numero);
// Modulo-10 digit of the double check digit (weights 2, 1 from the right, products above 9 less 9).
int DigitoModulo10Soma(const QString &numero);
// Modulo 11 with the weights 2..pesoMaximo from the right: the remainder, or, with `comoDigito`, the
// check digit (11 - remainder when the remainder is above 1, else 0).
int RestoModulo11(const QString &numero, int pesoMaximo, bool comoDigito);
// Second digit of the double check digit for `numero` and the first digit `primeiroDigito`; while the
// remainder is 1 the first digit is raised by one (9 becomes 0), so `primeiroDigito` may change.
int SegundoDigitoDuplo(const QString &numero, int &primeiroDigito);

// True when the last digit of an 8, 12, 13 or 18-digit code is the GS1 check digit of the others.
// Any other length, or a character that is not a digit, gives false.
bool ValidaDigitoGTIN(const QString &codigo);
// True when the last digit of a 14-digit code is the GS1 check digit of the first 13.
bool ValidaGTIN14(const QString &codigo);
// True when the digits of the text form a valid product bar code (GTIN-8, 12, 13, 14 or 18 digits).
bool ValidaCodigoBarras(const QString &codigo);
// True when the 30 digits of a cheque's CMC-7 line carry their three right check digits.
bool ValidaCMC7(const QString &linha);

} // namespace tavil::shared
