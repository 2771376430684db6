/*
 * Formats amounts, rounds and parses numbers, writes amounts in Portuguese words and chooses tax
 * bases. The price and quantity formatters read masks held in shared variables, which
 * DefineMascarasExibicao replaces together, so a change affects every later call. Amounts in words
 * are split into cents and groups of three digits, which palavrasReais and palavrasGrupo turn into
 * text.
 */
#include "shared/routines/text/numbers.h"

#include "shared/routines/text/text_layout.h"
#include "shared/routines/text/text_normalization.h"

#include "platform/core/convert_error.h"
#include "platform/core/format.h"

#include <cmath>

namespace tavil::shared {

using platform::Currency;

// These four masks are mutable and shared by the whole program. They start with two decimals; the
// leading comma asks for thousands separators, and the Simples pair goes without them.
QString sFormatoPreco = QStringLiteral(",0.00");
QString sFormatoQtde = QStringLiteral(",0.00");
QString sFormatoPrecoSimples = QStringLiteral("##0.00");
QString sFormatoQtdeSimples = QStringLiteral("##0.00");

namespace {

// "0" or "0." followed by `casas` zeros.
QString mascaraDecimais(int casas)
{
    // With no decimals this leaves out the point altogether, unlike PadraoCasasDecimais, which
    // gives "0." in that case.
    return casas > 0 ? QStringLiteral("0.") + ReplicaTexto(QStringLiteral("0"), casas) : QStringLiteral("0");
}

} // namespace

QString PadraoCasasDecimais(int casas)
{
    return QStringLiteral("0.") + QString(qMax(0, casas), QLatin1Char('0'));
}

QString MascaraExibicao(int casas)
{
    return QLatin1Char(',') + PadraoCasasDecimais(casas);
}

QString MascaraEdicao(int casas)
{
    return QStringLiteral("##") + PadraoCasasDecimais(casas);
}

void DefineMascarasExibicao(int casasPreco, int casasQtde)
{
    // Each display mask and its editing mask are set from the same count so that both show equal
    // decimals: 3 gives ",0.000" and "##0.000".
    sFormatoPreco = MascaraExibicao(casasPreco);
    sFormatoPrecoSimples = MascaraEdicao(casasPreco);
    sFormatoQtde = MascaraExibicao(casasQtde);
    sFormatoQtdeSimples = MascaraEdicao(casasQtde);
}

QString FormataNumeroComZeros(double valor, int largura, int casas)
{
    QString texto = platform::FormatFloat(mascaraDecimais(casas), valor);
    if (texto.size() < largura)
        texto.prepend(Espacos(int(largura - texto.size())));
    // The blanks added on the left become zeros, which can leave the minus sign in the middle.
    // With width 4, -5 goes from "  -5" to "00-5", and the sign is then moved to the front as
    // "-005". The sign counts toward the width, and longer texts are not cut.
    texto = SubstituiTexto(texto, QStringLiteral(" "), QStringLiteral("0"));
    const qsizetype menos = texto.indexOf(QLatin1Char('-'));
    if (menos >= 0) {
        texto.remove(menos, 1);
        texto.prepend(QLatin1Char('-'));
    }
    return texto;
}

QString FormataValorTexto(const QString &texto, QChar separador, int casas, bool milhar)
{
    const QString mascara = (milhar ? QStringLiteral(",") : QString()) + QStringLiteral("0.") +
                            RepeteTexto(QStringLiteral("0"), casas);
    // An empty text counts as zero instead of reaching the conversion.
    const QString numero = texto.isEmpty() ? QStringLiteral("0") : texto;
    if (separador == platform::DecimalSeparator) {
        QString regional = numero;
        // StrToFloat expects the regional decimal separator, so the point of "1234.5" is exchanged
        // before parsing.
        regional.replace(QLatin1Char('.'), separador);
        return platform::FormatFloat(mascara, platform::StrToFloat(regional));
    }
    QString formatado = platform::FormatFloat(mascara, platform::StrToFloat(numero));
    formatado.replace(platform::DecimalSeparator, separador);
    return formatado;
}

QString FormataMoeda(bool simbolo, Currency valor)
{
    QString texto;
    if (simbolo)
        texto = QStringLiteral("R$ ");
    // Two decimals are fixed here; the configurable price mask does not apply.
    return texto + platform::FormatFloat(QStringLiteral(",0.00"), valor);
}

QString FormataPreco(Currency valor)
{
    return platform::FormatFloat(sFormatoPreco, valor);
}

QString FormataQuantidade(Currency valor)
{
    return platform::FormatFloat(sFormatoQtde, valor);
}

int CasasDecimaisFormato(const QString &mascara)
{
    if (mascara.endsWith(QLatin1String(".0000")))
        return 4;
    if (mascara.endsWith(QLatin1String(".000")))
        return 3;
    if (mascara.endsWith(QLatin1String(".0")))
        return 1;
    // Any other mask counts as two decimals, ".00" included. The point is part of each suffix, so
    // ".0000" cannot be mistaken for ".000" and the order of the tests does not matter.
    return 2;
}

double ArredondaValor(int casas, double valor)
{
    // The factor is the integer "1" followed by the zeros; from 10 decimals on it no longer fits.
    if (casas < 0 || casas >= 10) {
        const QString fator = QStringLiteral("1") + QString(qMax(casas, 0), QLatin1Char('0'));
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value")
                                          .arg(casas < 0 ? QString::number(casas) : fator));
    }
    long double fator = 1.0L;
    for (int i = 0; i < casas; ++i)
        fator *= 10.0L;
    const long double x = static_cast<long double>(valor) * fator;
    // Adding or subtracting one half before truncating rounds halves away from zero: 0.125 with 2
    // places becomes 12.5, then 13, then 0.13, and -0.125 becomes -0.13.
    const long double inteiro = x >= 0 ? std::trunc(x + 0.5L) : std::trunc(x - 0.5L);
    return double(inteiro / fator);
}

double ArredondaCasas(int casas, double valor)
{
    // Negative counts round to a whole number here instead of throwing; 10 or more still throw.
    return ArredondaValor(qMax(casas, 0), valor);
}

double ExtraiValor(const QString &texto)
{
    QChar sinal = QLatin1Char('+');
    bool sinalLido = false;
    bool decimal = false;
    QString inteiro;
    QString fracao;
    // Collects digits and skips what it does not know, such as currency signs and thousands
    // separators. With a comma as decimal separator, "R$ 1.234,56" gives 1234 and 56, hence
    // 1234.56. A sign counts only before the first digit and the separator, and only the first
    // sign is used.
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (decimal ? fracao : inteiro).append(c);
        } else if (c == platform::DecimalSeparator) {
            decimal = true;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !sinalLido && !decimal &&
                   inteiro.isEmpty()) {
            sinal = c;
            sinalLido = true;
        }
    }
    if (inteiro.isEmpty() && fracao.isEmpty())
        return 0.0;
    const QString numero = sinal + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + QLatin1Char('.') +
                           (fracao.isEmpty() ? QStringLiteral("0") : fracao);
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    // A number too large for a double fails the conversion and also gives 0.
    return ok ? valor : 0.0;
}

namespace {

// Index 0 is an empty placeholder so that the digit itself is the index. "cento" serves 101 to
// 199, as exactly 100 is answered earlier with "cem".
const char *const centenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
const char *const dezenas[] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const deDezADezenove[] = {"dez",    "onze",      "doze",      "treze",   "catorze",
                                      "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const unidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
// The scale words of the groups of three digits, singular and plural, from the thousands up.
const char *const escalas[][2] = {
    {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};

// The words of 1 to 999: "cem", "cento e cinco", "onze", "vinte e um".
QString palavrasGrupo(int v)
{
    QStringList partes;
    const int resto = v % 100;
    if (v == 100)
        return QStringLiteral("cem");
    if (v >= 100)
        partes << QString::fromUtf8(centenas[v / 100]);
    // 10 to 19 are single words, so they replace both the tens and the units: 115 is "cento e
    // quinze", while 121 is "cento e vinte e um".
    if (resto >= 10 && resto < 20) {
        partes << QString::fromUtf8(deDezADezenove[resto - 10]);
    } else {
        if (resto >= 20)
            partes << QString::fromUtf8(dezenas[resto / 10]);
        if (resto % 10 != 0)
            partes << QString::fromUtf8(unidades[resto % 10]);
    }
    return partes.join(QStringLiteral(" e "));
}

// The words of a whole amount of reais (above zero): the groups from the largest down, each but the
// first joined by " e " when it has no hundreds and by a comma otherwise ("um mil e um", "um mil, cem"),
// the thousands kept as "um mil", and "de reais" after whole millions and above.
QString palavrasReais(std::int64_t inteiro)
{
    if (inteiro == 1)
        return QStringLiteral("um real");
    // Group 0 holds the units and group 4 the trillions. Five groups are enough for the largest
    // Currency, about 922 trillion.
    int grupos[5] = {};
    for (int &g : grupos) {
        g = int(inteiro % 1000);
        inteiro /= 1000;
    }
    QString texto;
    for (int i = 4; i >= 0; --i) {
        const int v = grupos[i];
        if (v == 0)
            continue;
        if (!texto.isEmpty())
            texto += v < 100 ? QStringLiteral(" e ") : QStringLiteral(", ");
        texto += palavrasGrupo(v);
        // The units group has no scale word, hence i - 1. 1234567 gives "um milhão, duzentos e
        // trinta e quatro mil, quinhentos e sessenta e sete reais".
        if (i > 0)
            texto += QLatin1Char(' ') + QString::fromUtf8(escalas[i - 1][v == 1 ? 0 : 1]);
    }
    // True when both the thousands and the units are zero: 2000000 ends in "milhões de reais", but
    // 2001000 ends in "mil reais".
    const bool milhoesRedondos = grupos[0] == 0 && grupos[1] == 0;
    return texto + (milhoesRedondos ? QStringLiteral(" de reais") : QStringLiteral(" reais"));
}

} // namespace

QString ValorPorExtenso(double valor)
{
    // To the cent, halves away from zero, on the amount as typed (2,675 gives sessenta e oito centavos).
    Currency quantia;
    // Amounts that do not fit a Currency throw here; the others continue in the overload below,
    // which does the rounding and the wording.
    if (!Currency::tryFromDouble(valor, &quantia, platform::RoundingMode::Truncate))
        throw platform::EConvertError(
            QStringLiteral("O valor %1 está fora da faixa que se escreve por extenso.")
                .arg(valor, 0, 'g', 17));
    return ValorPorExtenso(quantia);
}

QString ValorPorExtenso(Currency valor)
{
    // Rounding to the cent cannot leave the range: the largest amounts end in 0,58 and -0,58.
    const Currency quantia = valor.rounded(2, platform::RoundingMode::HalfAwayFromZero);
    // The raw value counts ten-thousandths: 12,34 is 123400, which gives 1234 cents, then 12 reais
    // and 34 centavos.
    const std::int64_t centavosTotais = quantia.abs().raw() / 100;
    const std::int64_t inteiro = centavosTotais / 100;
    const int centavos = int(centavosTotais % 100);

    // The result always starts with a blank, so callers that compare or join it must allow for
    // that.
    QString r = QStringLiteral(" ");
    // The sign is tested after rounding, so -0,004 becomes zero and gets no "menos".
    if (quantia.raw() < 0)
        r += QStringLiteral("menos ");
    if (inteiro > 0)
        r += palavrasReais(inteiro);
    if (inteiro > 0 && centavos > 0)
        r += QStringLiteral(" e ");
    if (centavos == 1)
        r += QStringLiteral("um centavo");
    else if (centavos > 0)
        r += palavrasGrupo(centavos) + QStringLiteral(" centavos");
    if (inteiro == 0 && centavos == 0)
        r += QStringLiteral("reais");
    return r;
}

QString Extenso(double valor)
{
    return ValorPorExtenso(valor);
}

QString Extenso(Currency valor)
{
    return ValorPorExtenso(valor);
}

QString FormataNumeroSerie(int numero, int serie, int parcela, bool comParcela)
{
    QString texto =
        FormataNumeroComZeros(numero, 9, 0) + QLatin1Char('/') + FormataNumeroComZeros(serie, 3, 0);
    if (comParcela)
        texto += QLatin1Char('/') + FormataNumeroComZeros(parcela, 2, 0);
    return texto;
}

QString FormataNumeroSerieTexto(int numero, const QString &serie, const QString &extra, bool comExtra)
{
    QString texto = FormataNumeroComZeros(numero, 9, 0) + QLatin1Char('/') + serie;
    if (comExtra)
        texto += QLatin1Char('/') + extra;
    return texto;
}

// Works on its own copy and returns it, so the caller must use the result. The two early returns
// handle a missing issuing or destination state; past them, a base already given for the state
// takes precedence over the general ones.
TCalcBase DefineBaseCalculo(TCalcBase calc)
{
    if (calc.ufEmitente.isEmpty()) {
        calc.baseCalculada = calc.base;
        calc.baseCalculadaST = calc.baseSt;
        return calc;
    }
    if (calc.ufDestino.isEmpty()) {
        calc.baseCalculada = calc.baseFe;
        calc.baseCalculadaST = calc.baseSt;
        return calc;
    }
    // Between different states the base is baseFe, within one state it is base. For "EX" the field
    // stays null, and the result then falls back to baseFe below.
    if (calc.bcIcmsUF.isNull() && calc.ufDestino != QLatin1String("EX"))
        calc.bcIcmsUF = calc.ufEmitente != calc.ufDestino ? calc.baseFe : calc.base;
    if (calc.bcIcmsUFST.isNull())
        calc.bcIcmsUFST = calc.baseSt;
    calc.baseCalculada = calc.bcIcmsUF;
    calc.baseCalculadaST = calc.bcIcmsUFST;
    if (calc.baseCalculada.isNull())
        calc.baseCalculada = calc.baseFe;
    if (calc.baseCalculadaST.isNull())
        calc.baseCalculadaST = calc.baseSt;
    // Zero is the last resort on this path, when neither the state's base nor the fallback holds a
    // value.
    if (calc.baseCalculada.isNull())
        calc.baseCalculada = 0;
    if (calc.baseCalculadaST.isNull())
        calc.baseCalculadaST = 0;
    return calc;
}

} // namespace tavil::shared
