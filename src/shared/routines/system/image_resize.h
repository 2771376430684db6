#pragma once

#include <optional>

#include <QByteArray>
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

// --- record pictures (the photo frame TFrFoto)

// Width of a picture taken in (wTamanhoMaximo).
inline constexpr int kLarguraMaximaFoto = 320;

// "Somente imagens com formato .JPG e .JPEG são permitidas!" for any other extension (case ignored).
std::optional<QString> RecusaArquivoFoto(const QString &arquivo);
// A picture shrunk (as the shared RedimensionaImagem does to a file) to `larguraMaxima` pixels wide (height
// in proportion; a narrower one keeps its size), as a JPEG of quality 75.
QByteArray ImagemJpegReduzida(const QImage &imagem, int larguraMaxima = kLarguraMaximaFoto);
// A JPEG file taken in: read and shrunk. Nothing when the file is not a readable picture.
std::optional<QByteArray> CarregaFotoArquivo(const QString &arquivo, int larguraMaxima = kLarguraMaximaFoto);
// "Tamanho da imagem: " + whole KB + " KB".
QString TextoTamanhoImagem(const QByteArray &foto);

} // namespace tavil::shared
