/*
 * Keeps a number as padded text and reads it back from that text, with no separate numeric field.
 * normaliza makes the round trip through LeTextoNumerico and FormataTextoNumerico on entering, on
 * leaving and when the width or decimals change. Between those moments keyPressEvent lets the text
 * be loose.
 */
#include "platform/ui/kv_num_edit.h"

#include <cmath>

#include <QKeyEvent>

namespace tavil::platform::ui {

QString FormataTextoNumerico(double valor, int largura, int decimais)
{
    QString texto;
    if (decimais > 0) {
        // With width 11 and 2 decimals, 1234.5 gives "1234,50" and then four blanks in front.
        texto = QString::number(valor, 'f', decimais);
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
    } else {
        texto = QString::number(static_cast<qint64>(std::trunc(valor)));
    }
    return texto.rightJustified(largura, QLatin1Char(' '), false);
}

double LeTextoNumerico(const QString &texto)
{
    QString sinal = QStringLiteral("+"), inteira, fracao;
    bool viuSinal = false, viuDigito = false, viuSeparador = false;
    for (const QChar c : texto) {
        // A sign counts only before everything else, and only the first comma separates:
        // "12-3,4,5" reads as 123.45. Points are skipped, so "1.234,50" reads as 1234.5.
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !viuSinal && !viuDigito && !viuSeparador) {
            sinal = c;
            viuSinal = true;
        } else if (c == QLatin1Char(',') && !viuSeparador) {
            viuSeparador = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            viuDigito = true;
            (viuSeparador ? fracao : inteira) += c;
        }
    }
    if (!viuDigito)
        return 0;
    bool ok = false;
    const double v = (sinal + (inteira.isEmpty() ? QStringLiteral("0") : inteira) + QLatin1Char('.') +
                      (fracao.isEmpty() ? QStringLiteral("0") : fracao))
                         .toDouble(&ok);
    return ok ? v : 0;
}

TKvNumEdit::TKvNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(FLength);
    setNumericValue(0);
}

void TKvNumEdit::setLength(int valor)
{
    FLength = valor;
    setMaxLength(qMax(1, valor));
    normaliza();
}

void TKvNumEdit::setDecimals(int valor)
{
    FDecimals = qMax(0, valor);
    normaliza();
}

double TKvNumEdit::NumericValue() const
{
    return LeTextoNumerico(text());
}

void TKvNumEdit::setNumericValue(double valor)
{
    setText(FormataTextoNumerico(valor, FLength, FDecimals));
}

void TKvNumEdit::normaliza()
{
    setNumericValue(NumericValue());
}

void TKvNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    normaliza();
    // Armed only on focus and cleared by the first accepted key, so moving with the arrows first
    // does not stop that key from replacing the number.
    FirstChar = true;
    // Comes after normaliza, whose setText would drop the selection.
    selectAll();
}

void TKvNumEdit::focusOutEvent(QFocusEvent *event)
{
    normaliza();
    QLineEdit::focusOutEvent(event);
}

void TKvNumEdit::keyPressEvent(QKeyEvent *event)
{
    QString t = event->text();
    if (t == QLatin1String("."))
        t = QStringLiteral(",");
    const bool numerico = t.size() == 1 && (t[0].isDigit() || t == QLatin1String("+") ||
                                            t == QLatin1String("-") || t == QLatin1String(","));
    if (!numerico) {
        // Only printable characters are refused; Backspace, arrows and control combinations go on
        // to QLineEdit.
        if (t.size() == 1 && t[0].isPrint())
            return; // letters and other marks are refused
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (FirstChar) {
        FirstChar = false;
        // Also removes the padding blanks, which count towards the maximum length and would leave
        // no room for typing.
        clear();
    }
    if (t == QLatin1String(",")) {
        // A second comma is let through only with a selection, which it replaces.
        if (text().contains(QLatin1Char(',')) && FDecimals > 0 && !hasSelectedText())
            return;
        if (FDecimals == 0)
            return;
    }
    // no more digits than the width allows
    if (!hasSelectedText() && text().trimmed().size() >= FLength)
        return;
    if (hasSelectedText())
        del();
    insert(t);
}

} // namespace tavil::platform::ui
