#pragma once

#include <QLineEdit>

namespace tavil::platform::ui {

// The number as the numeric edit shows it: `decimais` > 0 rounds to that many decimals with ","; 0
// truncates toward zero; padded on the left with blanks to `largura` characters (never cut).
QString FormataTextoNumerico(double valor, int largura, int decimais);

// The number in a text: the first sign before any digit or comma, the digits before and after the first
// ","; everything else ignored. No digit at all reads as 0.
double LeTextoNumerico(const QString &texto);

// The numeric edit of the three programs: a right-aligned number of fixed width and decimals. The first
// digit, sign or comma typed after entering replaces the whole number; "." types the comma; leaving
// rewrites the text in the fixed form (a text without digits becomes the formatted zero).
class TKvNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKvNumEdit(QWidget *parent = nullptr);

    int Length() const { return FLength; }
    void setLength(int valor);
    int Decimals() const { return FDecimals; }
    void setDecimals(int valor);
    double NumericValue() const;
    void setNumericValue(double valor);
    // Sets the value to 0: the box shows the formatted zero, never an empty text.
    void Clear() { setNumericValue(0); }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void normaliza();

    int FLength = 11;
    int FDecimals = 2;
    bool FirstChar = false;
};

} // namespace tavil::platform::ui
