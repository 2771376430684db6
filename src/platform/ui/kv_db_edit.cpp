/*
 * Filters single typed characters by the type of the bound field and swaps the background colour
 * with the focus. Both edits send filterKey through FiltraTeclaCampo, but only TKvDBEdit turns the
 * apostrophe rule on.
 */
#include "platform/ui/kv_db_edit.h"

#include <QPalette>

#include "platform/dataset/field.h"
#include "platform/ui/colors.h"

namespace tavil::platform::ui {

QString FiltraTeclaCampo(const dataset::Field *field, const QString &typed, bool textRule)
{
    // Text of several characters is not filtered: "1.5" arriving in one piece keeps its point.
    if (!field || typed.size() != 1)
        return typed;
    const QChar c = typed.at(0);
    if (field->dataType() == ftFloat) {
        if (c == QLatin1Char('.'))
            return QStringLiteral(",");
        if (c == QLatin1Char('E') || c == QLatin1Char('e'))
            return {};
    }
    if (textRule && field->dataType() == ftString && c == QLatin1Char('\''))
        return QString(QChar(0x00B4));
    return typed;
}

TKvDBEdit::TKvDBEdit(QWidget *parent) : DBEdit(parent) {}

QString TKvDBEdit::filterKey(const QString &text)
{
    return FiltraTeclaCampo(field(), text, true);
}

TKvColorDBEdit::TKvColorDBEdit(QWidget *parent) : DBEdit(parent)
{
    ColAnt = Color();
}

int TKvColorDBEdit::Color() const
{
    return tcolorFromColor(palette().color(QPalette::Base));
}

void TKvColorDBEdit::setColor(int color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colorFromTColor(color));
    setPalette(p);
}

QString TKvColorDBEdit::filterKey(const QString &text)
{
    return FiltraTeclaCampo(field(), text, false);
}

void TKvColorDBEdit::focusInEvent(QFocusEvent *event)
{
    DBEdit::focusInEvent(event);
    // Read before setColor overwrites the palette, since focusOutEvent puts this value back. A
    // colour set while focused is therefore lost on leaving.
    ColAnt = Color();
    setColor(Col);
}

void TKvColorDBEdit::focusOutEvent(QFocusEvent *event)
{
    setColor(ColAnt);
    DBEdit::focusOutEvent(event);
}

} // namespace tavil::platform::ui
