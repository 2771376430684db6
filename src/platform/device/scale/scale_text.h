#pragma once

#include <QByteArray>

// The text steps the scale protocols share. Answers are byte strings, one character per byte; positions
// count from 1 as in the protocols' descriptions.
namespace tavil::platform::device::balanca {

constexpr char SOH = 0x01, STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05, ACK = 0x06, TAB = 0x09, LF = 0x0A,
               CR = 0x0D;

// `count` characters from position `index` (a start below 1 counts as 1); empty when nothing is there.
QByteArray Copia(const QByteArray &s, int index, int count);
// The characters from position `index` to the end.
QByteArray CopiaDe(const QByteArray &s, int index);
// The position of the first `sub` at or after `from` (0 when absent).
int Posicao(const QByteArray &sub, const QByteArray &s, int from = 1);
int Posicao(char c, const QByteArray &s, int from = 1);
// The position of the last `sub` (0 when absent).
int UltimaPosicao(const QByteArray &sub, const QByteArray &s);
int UltimaPosicao(char c, const QByteArray &s);
// The character at a position, 0 outside the text.
char Caractere(const QByteArray &s, int pos);
// Removes every byte up to the space (control characters included) from both ends, or from one.
QByteArray Apara(const QByteArray &s);
QByteArray AparaDireita(const QByteArray &s);
// Every "." and every "," becomes the decimal point.
QByteArray Normaliza(const QByteArray &s);
// A decimal number with "." as its point: optional blanks, sign, digits, point, digits, exponent.
bool LeDecimal(const QByteArray &s, double &valor);
// A decimal number with `separador` as its point.
bool LeDecimalCom(const QByteArray &s, char separador, double &valor);
// A whole number: optional leading blanks, sign, digits.
bool LeInteiro(const QByteArray &s, double &valor);
// The shared rule on a normalised text: with a decimal point read as a decimal, else a whole number
// divided by `divisor`.
bool LeNumero(const QByteArray &normalizado, double divisor, double &valor);
// A status letter of a failed conversion: "I" -1, "N" -2, "S" -10, any other `outro`.
double LetraStatus(const QByteArray &texto, double outro);

// Up to 10 characters the shared rule with 1000, longer: the first 6 characters as a decimal / 1000.
bool LeCurtoOuLongo(const QByteArray &texto, double &valor);
// The text between the first STX and the first `fim` after it (or the end); from the start without STX.
QByteArray EntreStxE(const QByteArray &resposta, char fim);
// The text from the first STX (included) up to the next CR (or the end).
QByteArray QuadroAteCR(const QByteArray &resposta);
// Normalised and read by the shared rule; on a failure the status letter (else `outro`).
double ComStatus(const QByteArray &texto, double divisor, double outro);
// The same with only the letters "I" (-1) and "N" (-2); any other 0.
double ComStatusIN(const QByteArray &texto, double divisor);
// Normalised and read as a decimal; on a failure the status letter (else `outro`).
double DecimalComStatus(const QByteArray &texto, double outro);
// Normalised and read as a decimal; 0 when it is no number.
double DecimalOuZero(const QByteArray &texto);

} // namespace tavil::platform::device::balanca
