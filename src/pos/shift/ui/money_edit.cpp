/*
 * Gives the amount edit its look and two decimals, and turns typed text into Currency through
 * LeValorDigitado, which Valor also uses.
 */
#include "pos/shift/ui/money_edit.h"

#include <QFont>
#include <QKeyEvent>

namespace tavil::pos {

TEditValorCaixa::TEditValorCaixa(int largura, QWidget *parent) : platform::ui::TKvNumEdit(parent)
{
    setLength(largura);
    setDecimals(2);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    setFont(f);
}

// Text that cannot be read gives zero here, the same as an empty edit; LeValorDigitado tells the
// two apart by its result.
platform::Currency TEditValorCaixa::Valor() const
{
    platform::Currency v;
    return LeValorDigitado(text(), &v) ? v : platform::Currency();
}

void TEditValorCaixa::setValor(platform::Currency valor)
{
    setNumericValue(valor.toDouble());
}

void TEditValorCaixa::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Minus)
        return;
    platform::ui::TKvNumEdit::keyPressEvent(evento);
}

bool LeValorDigitado(const QString &texto, platform::Currency *valor)
{
    const QString t = texto.trimmed();
    // Blank text counts as a valid zero and not as an error.
    if (t.isEmpty()) {
        *valor = platform::Currency();
        return true;
    }
    return platform::Currency::tryParse(t, valor);
}

} // namespace tavil::pos
