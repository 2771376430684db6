#pragma once

#include <QImage>
#include <QString>

namespace tavil::shared {

// Shrinks a JPEG file in place to `larguraMaxima` pixels wide (height in proportion, bilinear
// resampling), saved with quality 75. An empty name, a file that is not a readable picture or a picture
// not wider than the limit: nothing changes. While saving, the original waits beside it as "<name>.$$$"
// and is put back when the save fails (ErroArquivo is then raised).
void RedimensionaImagem(const QString &arquivo, int larguraMaxima);

// The resampling used above (24-bit, 16.16 fixed point).
QImage ReamostraBilinear(const QImage &origem, int largura, int altura);

} // namespace tavil::shared
