/*
 * Walks a print file line by line, matches each line against anchored patterns and collects the
 * problems as text, going on to the next line after a bad one. The loop carries its state forward
 * (whether a form is open, how much it holds, whether set-up lines are running), so the same line
 * can be right in one place and an error in another. Text and bar-code lines are split into a
 * matched prefix and a quoted field, which campoValido decodes. The decoded text is compared with
 * the codes, and the label count comes from that total after the loop.
 */
#include "epl2_checker.h"

#include <QRegularExpression>

namespace tavil::test {

namespace {

// The data of a quoted field: "\"" and "\\" are the only escapes; a bare quote ends the field.
bool campoValido(const QByteArray &resto, QByteArray *dado)
{
    // The size test comes first because front() needs a byte to read, and a lone quote would pass
    // as both the opening and the closing one. The field "" is valid and gives empty data.
    if (resto.size() < 2 || resto.front() != '"' || resto.back() != '"')
        return false;
    dado->clear();
    for (qsizetype i = 1; i < resto.size() - 1; ++i) {
        const char c = resto[i];
        if (c == '\\') {
            // The last byte is the closing quote, so a backslash just before it has nothing to
            // escape: "abc\" is refused, while "10\" Azul" gives 10" Azul.
            if (i + 1 >= resto.size() - 1 || (resto[i + 1] != '"' && resto[i + 1] != '\\'))
                return false;
            *dado += resto[++i];
        } else if (c == '"') {
            return false;
        } else {
            *dado += c;
        }
    }
    return true;
}

} // namespace

TResultadoEpl2 ConfereEpl2(const QByteArray &arquivo, const QStringList &codigos, int linhasCodigoPorEtiqueta)
{
    TResultadoEpl2 r;
    if (arquivo.isEmpty())
        return r;
    if (!arquivo.endsWith("\r\n"))
        r.erros << QStringLiteral("o arquivo não termina em CR LF");
    if (arquivo.startsWith("\xEF\xBB\xBF"))
        r.erros << QStringLiteral("marca de ordem de bytes");
    // Splitting a file that ends in LF leaves an empty piece at the end, which is not a line:
    // "N\r\nP1,1\r\n" gives three pieces, two of them lines.
    QList<QByteArray> linhas = arquivo.split('\n');
    linhas.removeLast();
    static const QRegularExpression texto(
        QStringLiteral("^A(\\d+),(\\d+),([0-3]),([1-5]),([1-8]),([1-9]),([NR]),"));
    static const QRegularExpression barras(
        QStringLiteral("^B(\\d+),(\\d+),([0-3]),(1|E30),(\\d+),(\\d+),(\\d+),([BN]),"));
    static const QRegularExpression simples(QStringLiteral("^(N|q\\d+|Q\\d+,\\d+|R\\d+,\\d+|P\\d+,\\d+)$"));
    // the printer set-up commands (character set, width, buffering, speed, density, print direction,
    // top-of-form backup, cut position) and empty lines, between forms
    static const QRegularExpression ajuste(
        QStringLiteral("^(I8,[A-Z],\\d{3}|r[NY]|S\\d|D\\d{1,2}|Z[TB]|J[FB]|f\\d+|)$"));
    // a box drawn on the form (x1, y1, thickness, x2, y2)
    static const QRegularExpression caixa(QStringLiteral("^X\\d+,\\d+,\\d+,\\d+,\\d+$"));
    bool emAjuste = true; // in a set-up block (the start of the file, or set-up lines since the last form)
    bool aberto = false;  // inside a form (after "N", before "P")
    int conteudo = 0;
    int codigosVistos = 0;
    int n = 0;
    for (QByteArray l : linhas) {
        ++n;
        if (!l.endsWith('\r')) {
            r.erros << QStringLiteral("linha %1 sem CR").arg(n);
            continue;
        }
        l.chop(1);
        // Latin-1 turns each byte into one character, so the length matched in s is also the byte
        // offset in l where the quoted field begins.
        const QString s = QString::fromLatin1(l);
        const auto mt = texto.match(s);
        const auto mb = barras.match(s);
        if (mt.hasMatch() || mb.hasMatch()) {
            if (!aberto)
                r.erros << QStringLiteral("linha %1 fora de um formulário").arg(n);
            const qsizetype prefixo = (mt.hasMatch() ? mt : mb).capturedLength(0);
            QByteArray dado;
            if (!campoValido(l.mid(prefixo), &dado))
                r.erros << QStringLiteral("linha %1: campo entre aspas inválido: %2").arg(n).arg(s);
            const QString d = QString::fromLatin1(dado);
            // Bar-code lines are left out of this count. With code 104, "104" and "104 - 789"
            // count and "1041" does not; an empty code counts a text line with empty data.
            if (mt.hasMatch())
                for (const QString &c : codigos)
                    if (d == c || d.startsWith(c + QStringLiteral(" - ")))
                        ++codigosVistos;
            ++conteudo;
            continue;
        }
        if (caixa.match(s).hasMatch()) {
            if (!aberto)
                r.erros << QStringLiteral("linha %1 fora de um formulário").arg(n);
            ++conteudo;
            continue;
        }
        if (ajuste.match(s).hasMatch()) {
            if (aberto && conteudo > 0)
                r.erros << QStringLiteral("linha %1: ajuste da impressora dentro de um formulário").arg(n);
            if (!aberto)
                emAjuste = true;
            continue;
        }
        if (!simples.match(s).hasMatch()) {
            r.erros << QStringLiteral("linha %1: comando desconhecido: %2").arg(n).arg(s);
            continue;
        }
        if (s == QLatin1String("N")) {
            aberto = true;
            emAjuste = false;
            conteudo = 0;
        } else if (s.startsWith(u'P')) {
            if (!aberto)
                r.erros << QStringLiteral("linha %1: \"P\" sem \"N\"").arg(n);
            if (conteudo == 0)
                r.erros << QStringLiteral("linha %1: formulário vazio").arg(n);
            ++r.formularios;
            aberto = false;
        } else if (s.startsWith(u'R') && !aberto && !emAjuste) {
            r.erros << QStringLiteral("linha %1: \"R\" fora de um formulário").arg(n);
        }
    }
    // A file may end with an "N" after its last "P": that form is open but holds nothing, so it is
    // accepted.
    if (aberto && conteudo > 0)
        r.erros << QStringLiteral("o último formulário não é impresso");
    if (linhasCodigoPorEtiqueta > 0) {
        // Nine labels with two code lines each need 18 matches; 17 is reported, and the division
        // below still gives 8.
        if (codigosVistos % linhasCodigoPorEtiqueta != 0)
            r.erros << QStringLiteral("linhas de código incompletas: %1").arg(codigosVistos);
        r.etiquetas = codigosVistos / linhasCodigoPorEtiqueta;
    }
    return r;
}

} // namespace tavil::test
