#include "shared/routines/text/numbers.h"

#include "shared/routines/text/text_layout.h"
#include "shared/routines/text/text_normalization.h"

#include "platform/core/convert_error.h"
#include "platform/core/format.h"

#include <cmath>

namespace tavil::shared {

using platform::Currency;

QString sFormatoPreco = QStringLiteral(",0.00");
QString sFormatoQtde = QStringLiteral(",0.00");
QString sFormatoPrecoSimples = QStringLiteral("##0.00");
QString sFormatoQtdeSimples = QStringLiteral("##0.00");

namespace {

// "0" or "0." followed by `casas` zeros.
QString mascaraDecimais(int casas)
{
    return casas > 0 ? QStringLiteral("0.") + ReplicaTexto(QStringLiteral("0"), casas) : QStringLiteral("0");
}

} // namespace

void DefineMascarasExibicao(int casasPreco, int casasQtde)
{
    const QString preco = FormataValorTexto(QStringLiteral("0"), QLatin1Char('.'), casasPreco, false);
    const QString qtde = FormataValorTexto(QStringLiteral("0"), QLatin1Char('.'), casasQtde, false);
    sFormatoPreco = QLatin1Char(',') + preco;
    sFormatoPrecoSimples = QStringLiteral("##") + preco;
    sFormatoQtde = QLatin1Char(',') + qtde;
    sFormatoQtdeSimples = QStringLiteral("##") + qtde;
}

QString FormataNumeroComZeros(double valor, int largura, int casas)
{
    QString texto = platform::FormatFloat(mascaraDecimais(casas), valor);
    if (texto.size() < largura)
        texto.prepend(Espacos(int(largura - texto.size())));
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
    const QString numero = texto.isEmpty() ? QStringLiteral("0") : texto;
    if (separador == platform::DecimalSeparator) {
        QString regional = numero;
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
    const long double inteiro = x >= 0 ? std::trunc(x + 0.5L) : std::trunc(x - 0.5L);
    return double(inteiro / fator);
}

double ArredondaCasas(int casas, double valor)
{
    return ArredondaValor(qMax(casas, 0), valor);
}

double ExtraiValor(const QString &texto)
{
    QChar sinal = QLatin1Char('+');
    bool sinalLido = false;
    bool decimal = false;
    QString inteiro;
    QString fracao;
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
    return ok ? valor : 0.0;
}

namespace {

const char *const centenas[] = {"",           "cem",        "duzentos",   "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
const char *const dezenas[] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const unidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};

// Appends the words of a group of up to three digits (not zero) and its scale word.
void escreveGrupo(QString &r, int v, const QString &escala)
{
    r += QLatin1Char(' ') + QString::fromUtf8(centenas[v / 100]);
    v %= 100;
    if (v != 0) {
        if (!r.trimmed().isEmpty())
            r += QStringLiteral(" e ");
        r += QString::fromUtf8(dezenas[v / 10]);
        v %= 10;
        if (v != 0) {
            if (!r.trimmed().isEmpty())
                r += QStringLiteral(" e ");
            r += QString::fromUtf8(unidades[v]);
        }
    }
    r += escala;
}

} // namespace

QString ValorPorExtenso(double valor)
{
    QString r;
    const QString inteiro = FormataNumeroComZeros(valor, 15, 2).left(12);
    const struct
    {
        int inicio;
        const char *escala;
    } grupos[] = {{3, " milhões,"}, {6, " mil,"}, {9, " "}};
    for (const auto &g : grupos) {
        const int v = inteiro.mid(g.inicio, 3).toInt();
        if (v != 0)
            escreveGrupo(r, v, QString::fromUtf8(g.escala));
    }
    r += QStringLiteral(" reais");
    const int centavos = DireitaTexto(FormataNumeroComZeros(valor, 12, 2), 2).toInt();
    if (centavos != 0)
        escreveGrupo(r, centavos, QStringLiteral(" centavos"));

    static const char *const trocas[][2] = {{"  ", " "},
                                            {"dez e um", "onze"},
                                            {"dez e dois", "doze"},
                                            {"dez e três", "treze"},
                                            {"dez e quatro", "catorze"},
                                            {"dez e cinco", "quinze"},
                                            {"dez e seis", "dezesseis"},
                                            {"dez e sete", "dezessete"},
                                            {"dez e oito", "dezoito"},
                                            {"dez e nove", "dezenove"},
                                            {"cem e", "cento e"},
                                            {" e e ", " e "},
                                            {"ões e", "ões"},
                                            {"um milhões", "um milhão"},
                                            {", reais", " reais"},
                                            {", e", " e"}};
    for (const auto &t : trocas)
        r = SubstituiTexto(r, QString::fromUtf8(t[0]), QString::fromUtf8(t[1]));

    if (r.trimmed().startsWith(QLatin1String("reais e ")))
        r.remove(0, 8);
    const QString limpo = r.trimmed();
    if (limpo.startsWith(QLatin1String("um reais")))
        r.replace(r.indexOf(QLatin1String("um reais")), 8, QStringLiteral("um real"));
    else if (limpo.startsWith(QLatin1String("um centavos")))
        r.replace(r.indexOf(QLatin1String("um centavos")), 11, QStringLiteral("um centavo"));
    return r;
}

QString Extenso(double valor)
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
    if (calc.baseCalculada.isNull())
        calc.baseCalculada = 0;
    if (calc.baseCalculadaST.isNull())
        calc.baseCalculadaST = 0;
    return calc;
}

} // namespace tavil::shared
