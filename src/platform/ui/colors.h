#pragma once

#include <QColor>

namespace tavil::platform::ui {

// Colours as the forms give them: 0x00BBGGRR (blue in the high byte), as stored in settings and
// parameters, and the few named ones the forms use.
QColor colorFromTColor(int value);
int tcolorFromColor(const QColor &color);

constexpr int clGray = 8421504;
constexpr int clYellow = 0x00FFFF;
constexpr int clWindowTextDark = 0x333333; // the dark grey of flat forms (red, green and blue 0x33)

} // namespace tavil::platform::ui
