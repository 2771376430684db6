/*
 * Converts between integers with red in the low byte and QColor: 0x0000FF is red; alpha is
 * dropped.
 */
#include "platform/ui/colors.h"

namespace tavil::platform::ui {

QColor colorFromTColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int tcolorFromColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace tavil::platform::ui
