#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

#include "pos/sale/sale_schemes.h"

// The pictures of the colour schemes: the backgrounds the set-up ships into the program folder under the
// schemes' names, and the footer icons of each scheme's image list.
namespace tavil::pos {

QColor CorDoEsquema(TCorBGR cor);

// A background picture of the scheme (1024 x 768): the dark colour at the top fading to the border colour.
QImage FundoEsquema(const TEsquemaCores &cores, QSize tamanho = QSize(1024, 768));

// Writes the six scheme pictures into the folder (the set-up's step); false when one could not be written.
bool GravaFundosEsquema(const QString &pasta);

// Icon `indice` (0 F7 sales, 1 F9 register, 2 F10 settings, 3 ESC leave, 4 F11 receiving, 5 credit
// bureau, 6 fiscal menu, 7 customer) of the scheme's image list, 72 x 83.
QPixmap IconeRodape(const TEsquemaCores &cores, int indice);

} // namespace tavil::pos
