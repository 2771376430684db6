#pragma once

#include <QString>

// State registration numbers (inscrição estadual): each of the 26 states and the Federal District has its
// own length, leading digits and check digits. The registration is reduced to its digits first, so the
// punctuation typed by the user does not matter; the state is trimmed and upper-cased. Nothing is shown.
namespace tavil::shared {

// True when the number of digits of the registration suits the state.
bool TamanhoInscricaoEstadualValido(const QString &inscricao, const QString &uf);
// True when the registration is valid for the state: length, leading digits and check digits.
bool ValidaInscricaoEstadual(const QString &inscricao, const QString &uf);

// Check-digit rules of the states. Each takes a digit text (the base before the digit) and returns one
// digit as text; weights run from the rightmost digit leftwards unless said otherwise.

// Modulo 11 with the weights 2..pesoMaximo cycling; 0 when the remainder is 0 or 1, else 11 - remainder.
QString DigitoModulo11PesoMaximo(const QString &numero, int pesoMaximo);
// Weights 2..9; 1 when the remainder is 0, 0 when it is 1, else 11 - remainder.
QString DigitoIERondonia(const QString &numero);
// Weights 2..9; (10 - sum mod 10) mod 10.
QString DigitoIEModulo10(const QString &numero);
// Amapá: the base's range gives a constant added to the sum and the digit used when 11 - remainder is 11.
QString DigitoIEAmapa(const QString &numero);
// Roraima: the sum of each digit times its position from the left (1, 2, ...), modulo 9.
QString DigitoIERoraima(const QString &numero);
// Minas Gerais (first digit): weights 2 and 1, the digits of the products summed, up to the next ten.
QString DigitoIEMinasGerais(const QString &numero);
// São Paulo: rule 1 weights digits 1-8 from the left with 1, 3, 4, 5, 6, 7, 8, 10; rule 2 uses the
// weights 2..10 from the right; the digit is the last character of the remainder modulo 11.
QString DigitoIESaoPaulo(const QString &numero, int regra);
// Pernambuco (old 14-digit form): weights 2..9 and 1 cycling; as DigitoIERondonia from the remainder on.
QString DigitoIEPernambuco(const QString &numero);
// Goiás: weights 2..9; a remainder of 1 gives 1 for the bases 10103105 to 10119997, else 0.
QString DigitoIEGoias(const QString &numero);

} // namespace tavil::shared
