#pragma once

#include <QString>
#include <QtGlobal>

#include "backoffice/finance/banks/registro_boleto.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "platform/core/datetime.h"

// The pieces the banks' boleto rules compose with (beside `Digitos` of the record fitter), and the rules
// several banks share (a bank's file names them in its rows).
namespace tavil::backoffice::bankfiles {

// Zero-filled on the left to at least n characters.
QString ComZeros(const QString &texto, int n);
// The first k digit characters of a text.
QString PrimeirosDigitos(const QString &texto, int k);
// Characters a to b, counted from 1.
QString Trecho(const QString &texto, int a, int b);
// Count characters from a 1-based position that may fall before the text (then from its start).
QString DesdePosicao(const QString &texto, qsizetype posicao, int quantidade);
bool EhInteiro(const QString &texto);
// A whole number written with n digits (the value was checked before; 0 when it is not one).
QString Inteiro(const QString &texto, int n);
// The number formed by the digits of a text, written with `largura` digits (leading zeros dropped first).
QString Numero(const QString &texto, int largura);
QString Numero(qint64 valor, int largura);
// A text read as a whole number (0 when it is not one).
qint64 InteiroOuZero(const QString &texto);
// The first four digits of the branch, zero-filled.
QString Ag4(const TRegistroBoleto &b);
// All but the last character, "-", the last.
QString ComDigitoSeparado(const QString &n);
// The characters followed by their modulo-10 digit and the modulo-11 digit of both.
QString ComDigitos10e11(const QString &campo);

// The free field of branch, two wallet digits, eleven of the number and seven of the beneficiary code
// (without its digit), then "0".
QString CampoLivreAgenciaCarteira(const TRegistroBoleto &b, const QString &nossoNumero);
// The printed number with its digit apart ("-"); an empty number stays empty.
QString FormatoDigitoSeparadoSeHouver(const TRegistroBoleto &b, const QString &nossoNumero);
QString FormatoDigitoSeparado(const TRegistroBoleto &b, const QString &nossoNumero);
// "Agência/Código Beneficiário": four branch digits "/" the beneficiary code.
QString AgenciaCedente(const TRegistroBoleto &b);

// The 16-character nosso número of a 13-digit number: the number, its modulo-11 digit and "4", then the
// modulo-11 digit of the sum of those 15 with the beneficiary code and the due date (ddMMyy), digit by digit
// from the right.
QString NossoNumeroComVencimento(const QString &numero, const QString &codigoCedente,
                                 platform::TDateTime vencimento);

} // namespace tavil::backoffice::bankfiles
