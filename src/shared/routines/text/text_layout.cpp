/*
 * Cuts, pads and repeats texts to a wanted width and holds a few number and note helpers.
 * CompletaDireita and CompletaEsquerda build the fill with RepeteTexto, whose count wraps at 256,
 * and then let AjustaTamanhoTexto settle the final width. AlinhaDireitaBrancos and
 * CompletaBrancosDireita use Espacos instead, whose count does not wrap.
 */
#include "shared/routines/text/text_layout.h"

#include <QStringList>

#include "platform/core/convert_error.h"

namespace tavil::shared {

namespace {

// These counts are byte-sized: taken modulo 256.
int contagem8Bits(int quantidade)
{
    // Masking also brings a negative count into 0 to 255: -1 becomes 255, and 256 becomes 0.
    return quantidade & 0xFF;
}

} // namespace

QString DireitaTexto(const QString &texto, int quantidade)
{
    const int n = contagem8Bits(quantidade);
    if (texto.size() <= n)
        return texto;
    return texto.right(n);
}

QString RepeteTexto(const QString &texto, int quantidade)
{
    return texto.repeated(contagem8Bits(quantidade));
}

QString ReplicaTexto(const QString &texto, int quantidade)
{
    if (texto.isEmpty() || quantidade <= 0)
        return QString();
    return QString(quantidade, texto.at(0));
}

QString Espacos(int quantidade)
{
    if (quantidade <= 0)
        return QString();
    return QString(quantidade, QLatin1Char(' '));
}

QString AjustaTamanhoTexto(const QString &texto, int tamanho, int alinhamento)
{
    QString s = texto;
    if (s.size() > tamanho)
        s.truncate(qMax(tamanho, 0));
    const qsizetype falta = tamanho - s.size();
    if (falta <= 0)
        return s;
    switch (alinhamento) {
    case 0:
        return s + QString(falta, QLatin1Char(' '));
    case 1:
        return QString(falta, QLatin1Char(' ')) + s;
    case 2:
        // Blanks go in one by one, in front at an odd length and behind at an even one: "ab" in 5
        // becomes "ab ", " ab ", then " ab  ".
        while (s.size() < tamanho) {
            if (s.size() % 2 == 1)
                s.prepend(QLatin1Char(' '));
            else
                s.append(QLatin1Char(' '));
        }
        return s;
    default:
        return s;
    }
}

QString CompletaDireita(const QString &texto, int tamanho, const QString &preenchimento)
{
    QString s = texto;
    const qsizetype lacuna = tamanho - texto.size();
    // A fill of several characters overshoots and is cut below: "7" to 4 with "ab" is first
    // "7ababab", then "7aba".
    if (lacuna > 0)
        s += RepeteTexto(preenchimento, int(lacuna));
    return AjustaTamanhoTexto(s, tamanho, 0);
}

QString CompletaEsquerda(const QString &texto, int tamanho, const QString &preenchimento)
{
    QString s = texto;
    const qsizetype lacuna = tamanho - texto.size();
    if (lacuna > 0)
        s.prepend(RepeteTexto(preenchimento, int(lacuna)));
    // The cut keeps the left end. With a one-character fill and a gap under 256 nothing is cut:
    // "7" to 3 with "0" gives "007".
    return AjustaTamanhoTexto(s, tamanho, 0);
}

QString AlinhaDireitaBrancos(const QString &texto, int tamanho)
{
    if (tamanho <= 0)
        return QString();
    if (texto.size() >= tamanho)
        return texto.right(tamanho);
    return Espacos(int(tamanho - texto.size())) + texto;
}

QString CompletaBrancosDireita(const QString &texto, int tamanho)
{
    if (tamanho <= 0)
        return QString();
    if (texto.size() >= tamanho)
        return texto.left(tamanho);
    return texto + Espacos(int(tamanho - texto.size()));
}

QString IntParaBinario(int valor)
{
    if (valor < 0)
        return QString::number(valor);
    return QString::number(valor, 2);
}

int BinarioParaInt(const QString &texto)
{
    int resultado = 0;
    int posicao = 0;
    for (qsizetype i = texto.size() - 1; i >= 0; --i, ++posicao) {
        // Digits are judged from the right, so "x2" returns -1 before the x is seen, while "2x"
        // throws. "101" adds 1, 0 and 4 to give 5.
        const QChar c = texto.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(c));
        const int digito = c.unicode() - u'0';
        if (digito > 1)
            return -1;
        resultado += digito * int(Potencia(2, posicao));
    }
    return resultado;
}

qint64 Potencia(qint64 base, int expoente)
{
    qint64 resultado = 1;
    for (int i = 0; i < expoente; ++i)
        resultado *= base;
    return resultado;
}

bool EhPar(qint64 valor)
{
    // Comparing with 0 also suits negative numbers, as -3 % 2 is -1.
    return valor % 2 == 0;
}

QVariant IIf(bool condicao, const QVariant &verdadeiro, const QVariant &falso)
{
    return condicao ? verdadeiro : falso;
}

QString SubstituiLinhaNota(const QString &texto, const QString &trecho, const QString &nova)
{
    QStringList saida;
    // Splitting an empty text gives one empty line, which would leave a blank line ahead of the
    // new note.
    if (!texto.isEmpty()) {
        const QStringList linhas = texto.split(QLatin1Char('\n'));
        for (const QString &l : linhas)
            if (!l.contains(trecho))
                saida << l;
    }
    if (!nova.isEmpty())
        saida << nova;
    return saida.join(QLatin1Char('\n'));
}

} // namespace tavil::shared
