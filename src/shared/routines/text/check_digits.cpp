/*
 * Computes and verifies check digits over texts of digits. The modulo-11 and GS1 routines rest on
 * one weighted sum taken from the right, and differ in their weights and in how they turn the
 * remainder into a digit; the modulo-10 routine has its own loop because it reduces each product.
 * The validators recompute the digit and compare it with the one in the code.
 */
#include "shared/routines/text/check_digits.h"

#include <cstdlib>
#include <vector>

#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

namespace {

// Accepts only ASCII 0 to 9, because ValorDigito subtracts '0'; QChar::isDigit would also accept
// digits of other scripts.
bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool SoDigitos(QStringView texto)
{
    for (QChar c : texto) {
        if (!EhDigito(c))
            return false;
    }
    return true;
}

int ValorDigito(QChar c)
{
    return EhDigito(c) ? c.unicode() - '0' : 0;
}

// Adds each digit times its weight, going back to the first weight after the last. "123" with
// weights 3 and 1 gives 3x3 + 2x1 + 1x3 = 14.
int SomaPonderadaVetor(QStringView numero, const int *pesos, std::size_t quantidade)
{
    if (quantidade == 0)
        return 0;
    int soma = 0;
    std::size_t indice = 0;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += ValorDigito(numero[i]) * pesos[indice];
        if (++indice == quantidade)
            indice = 0;
    }
    return soma;
}

// `seZero` when the remainder is 0, `seUm` when it is 1, else 11 - remainder.
QString DigitoDoResto(int resto, const QString &seZero, const QString &seUm)
{
    if (resto == 0)
        return seZero;
    if (resto == 1)
        return seUm;
    // Remainders 2 to 10 give 9 to 1, so the result is one character.
    return QString::number(11 - resto);
}

// Modulo-11 digit with the weights 2..9 from the right over a trimmed text of digits only.
QString DigitoModulo11Base(const QString &numero, const QString &seZero, const QString &seUm)
{
    const QString limpo = numero.trimmed();
    // An empty text passes this test and sums to 0, so it takes the `seZero` answer.
    if (!SoDigitos(limpo))
        return QStringLiteral("0");
    return DigitoDoResto(SomaPonderadaCiclica(limpo, 2, 9) % 11, seZero, seUm);
}

// GS1 check digit of the digits before it: weights 3 and 1 from the right.
int DigitoGS1(QStringView base)
{
    // The outer modulo turns 10 into 0: "1234567" sums to 60, so its digit is 0 and 12345670 is
    // valid.
    return (10 - SomaPonderada(base, {3, 1}) % 10) % 10;
}

// True when `codigo` is all digits and its last digit is the GS1 digit of the others.
bool ConfereGS1(QStringView codigo)
{
    if (codigo.isEmpty() || !SoDigitos(codigo))
        return false;
    return ValorDigito(codigo.back()) == DigitoGS1(codigo.first(codigo.size() - 1));
}

} // namespace

int SomaPonderada(QStringView numero, std::initializer_list<int> pesos)
{
    return SomaPonderadaVetor(numero, pesos.begin(), pesos.size());
}

int SomaPonderadaCiclica(QStringView numero, int pesoInicial, int pesoFinal)
{
    const int passo = pesoInicial <= pesoFinal ? 1 : -1;
    // Both ends count, so 2 to 9 makes eight weights, and equal ends make one constant weight.
    const std::size_t quantidade = std::size_t(std::abs(pesoFinal - pesoInicial)) + 1;
    // (the usual cycles, 2 to 9 and their kin, without a vector of their own)
    int poucos[16];
    std::vector<int> muitos(quantidade > std::size(poucos) ? quantidade : 0);
    // Up to 16 weights fit the local array and the vector stays empty; longer cycles use the
    // vector.
    int *pesos = muitos.empty() ? poucos : muitos.data();
    for (std::size_t i = 0; i < quantidade; ++i)
        pesos[i] = pesoInicial + passo * int(i);
    return SomaPonderadaVetor(numero, pesos, quantidade);
}

QString DigitoModulo11(const QString &numero)
{
    return DigitoModulo11Base(numero, QStringLiteral("0"), QStringLiteral("0"));
}

QString DigitoModulo11Minimo1(const QString &numero)
{
    return DigitoModulo11Base(numero, QStringLiteral("1"), QStringLiteral("1"));
}

QString DigitoModulo11X(const QString &numero)
{
    return DigitoModulo11Base(numero, QStringLiteral("0"), QStringLiteral("X"));
}

QString DigitoModulo11Pesos(const QString &numero, quint8 pesoInicial, quint8 pesoFinal)
{
    // The value is 0 to 9, so adding it to '0' gives a single digit character.
    return QString(QChar(u'0' + ValorDigitoModulo11Pesos(numero, pesoInicial, pesoFinal)));
}

int ValorDigitoModulo11Pesos(QStringView numero, int pesoInicial, int pesoFinal)
{
    // "0" for the remainders 0 and 1, else 11 - remainder (one digit)
    const int resto = SomaPonderadaCiclica(numero, pesoInicial, pesoFinal) % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

QString DigitoModulo10(const QString &numero)
{
    return QString::number(DigitoModulo10Soma(numero));
}

int DigitoModulo10Soma(const QString &numero)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const int produto = ValorDigito(numero[i]) * peso;
        // Taking 9 from a two-digit product equals adding its digits: 9 x 2 = 18 gives 9, as 1 + 8
        // does. For "19" the sum is 9 + 1 = 10 and the digit 0.
        soma += produto >= 10 ? produto - 9 : produto;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

int RestoModulo11(const QString &numero, int pesoMaximo, bool comoDigito)
{
    const int resto = SomaPonderadaCiclica(numero, 2, pesoMaximo) % 11;
    if (!comoDigito)
        return resto;
    return resto > 1 ? 11 - resto : 0;
}

int SegundoDigitoDuplo(const QString &numero, int &primeiroDigito)
{
    // The first digit enters with weight 2, so its ten values give ten different remainders and the
    // carry happens at most once.
    int resto = RestoModulo11(numero + QString::number(primeiroDigito), 7, false);
    // Remainder 1 would call for a second digit of 10, which does not fit one character, so the
    // first digit moves instead.
    while (resto == 1) {
        primeiroDigito = (primeiroDigito + 1) % 10;
        resto = RestoModulo11(numero + QString::number(primeiroDigito), 7, false);
    }
    return resto > 1 ? 11 - resto : 0;
}

QString DigitoNossoNumeroSicoob(const QString &numero)
{
    const int resto = SomaPonderada(numero, {3, 7, 9, 1}) % 11;
    // "12" sums to 2x3 + 1x7 = 13, remainder 2, digit 9.
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString DuploDigitoVerificador(const QString &numero)
{
    int primeiro = DigitoModulo10Soma(numero);
    // `primeiro` goes in by reference and may be raised, so the text is built only afterwards. For
    // "21" the first digit is 6, with sum 23 and remainder 1; raised to 7 the sum is 25, the
    // remainder 3 and the second digit 8, giving "78".
    const int segundo = SegundoDigitoDuplo(numero, primeiro);
    return QString::number(primeiro) + QString::number(segundo);
}

bool ValidaDigitoGTIN(const QString &codigo)
{
    switch (codigo.size()) {
    case 8:
    case 12:
    case 13:
    case 18:
        return ConfereGS1(codigo);
    default:
        return false;
    }
}

bool ValidaGTIN14(const QString &codigo)
{
    return codigo.size() == 14 && ConfereGS1(codigo);
}

bool ValidaCodigoBarras(const QString &codigo)
{
    QString digitos = ApenasNumeros(codigo);
    switch (digitos.size()) {
    case 8:
        // Five leading zeros do not change the weights of the GTIN-8 digits.
        return ConfereGS1(QStringLiteral("00000") + digitos);
    case 12:
        return ValidaDigitoGTIN(digitos);
    case 18:
        // Only the first 13 of the 18 digits are verified here and the last five are ignored,
        // whereas ValidaDigitoGTIN checks all 18 as one code.
        return ConfereGS1(QStringView(digitos).first(13));
    case 13:
        return ConfereGS1(digitos);
    case 14:
        // Fourteen nines are accepted by name, since their GS1 digit would be 7 and the normal
        // check would refuse them.
        return digitos == QLatin1String("99999999999999") || ValidaGTIN14(digitos);
    default:
        return false;
    }
}

bool ValidaCMC7(const QString &linha)
{
    const QString d = ApenasNumeros(linha);
    if (d.size() != 30)
        return false;
    // The first two check digits are crossed: position 7 covers the ten digits after it, and
    // position 18 covers the first seven of the line. The last digit covers the ten just before
    // it.
    return ValorDigito(d[7]) == DigitoModulo10Soma(d.mid(8, 10)) &&
           ValorDigito(d[18]) == DigitoModulo10Soma(d.mid(0, 7)) &&
           ValorDigito(d[29]) == DigitoModulo10Soma(d.mid(19, 10));
}

} // namespace tavil::shared
