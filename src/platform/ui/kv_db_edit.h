#pragma once

#include "platform/ui/db_edit.h"

namespace tavil::platform::ui {

// The character a key filter lets through for a field: on float fields "." becomes "," and "E"/"e"
// are dropped; with `textRule`, on string fields the apostrophe becomes the acute accent (´). Any other
// character, and any character for no field, passes unchanged. Empty means "drop the key".
QString FiltraTeclaCampo(const dataset::Field *field, const QString &typed, bool textRule);

// Data-aware edit that normalises what is typed into float and text fields.
class TKvDBEdit : public DBEdit
{
    Q_OBJECT
public:
    explicit TKvDBEdit(QWidget *parent = nullptr);

protected:
    QString filterKey(const QString &text) override;
};

// Data-aware edit with the float filter that takes its own colour while it has the focus.
class TKvColorDBEdit : public DBEdit
{
    Q_OBJECT
public:
    explicit TKvColorDBEdit(QWidget *parent = nullptr);

    // Colour while focused (0x00BBGGRR); takes effect at the next focus.
    int EditColor() const { return Col; }
    void setEditColor(int color) { Col = color; }
    // The edit's current background colour (0x00BBGGRR).
    int Color() const;
    void setColor(int color);

protected:
    QString filterKey(const QString &text) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int Col = 0xFFFFFF;
    int ColAnt = 0xFFFFFF;
};

} // namespace tavil::platform::ui
