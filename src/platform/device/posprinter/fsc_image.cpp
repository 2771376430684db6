/*
 * Converts pictures between bitmaps, packed rows and the column layout that ESC/POS bit images
 * use. A raster is a byte string of rows from top to bottom, (width + 7) / 8 bytes per row, with
 * the leftmost dot in the highest bit. BitmapToRasterStr makes it from a QImage, sending 1-bit
 * images through the BMP reader. To reach columns, RasterStrToColumnStr first expands the raster
 * into lines of '0' and '1' and then slices those into bands. No state is kept between calls;
 * results go to reference parameters.
 */
#include "platform/device/posprinter/fsc_image.h"

#include <QBuffer>
#include <QImageWriter>

namespace tavil::platform::posprinter {

namespace {

// Header fields are little-endian. One that runs past the end reads as 0, so a BMP cut off before
// its height is rejected by the h <= 0 test.
std::uint32_t le32(const QByteArray &b, int at)
{
    if (at + 4 > b.size())
        return 0;
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

int le16(const QByteArray &b, int at)
{
    if (at + 2 > b.size())
        return 0;
    return int(std::uint8_t(b[at])) | int(std::uint8_t(b[at + 1])) << 8;
}

} // namespace

// Peeks at the header and leaves the stream position where it was, so the caller can go on to read
// the image. Thirty bytes just reach the fields at 26 (planes) and 28 (bits per pixel); both must
// be 1 for monochrome.
bool BMPMonoStreamValido(QIODevice &stream, bool checkMono)
{
    const qint64 pos = stream.pos();
    const QByteArray head = stream.peek(30);
    stream.seek(pos);
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M')
        return false;
    if (!checkMono)
        return true;
    return le16(head, 26) == 1 && le16(head, 28) == 1;
}

void BMPMonoStreamToRasterStr(QIODevice &stream, bool inverter, int &width, QByteArray &raster, int &height)
{
    if (!BMPMonoStreamValido(stream, true))
        throw EFscImage(QStringLiteral("Imagem não é BMP Monocromática"));
    const QByteArray bmp = stream.readAll();
    const qint64 dataOffset = le32(bmp, 10);
    qint64 imageSize = le32(bmp, 34);
    const int w = int(std::int32_t(le32(bmp, 18)));
    const int h = int(std::int32_t(le32(bmp, 22)));
    // A negative height marks a BMP stored top row first, which the backward loop below would turn
    // upside down.
    if (h <= 0)
        throw EFscImage(QStringLiteral("Altura do Bitmap [%1] inválida").arg(h));
    const int bytesPorLinha = (w + 7) / 8;
    width = bytesPorLinha * 8;
    height = h;
    if (imageSize == 0)
        imageSize = bmp.size() - dataOffset;
    const qint64 bits = imageSize * 8;
    // The row stride is derived from the data size. With 100 dots by 50 rows and 802 bytes, 6416 /
    // 50 = 128 bits gives 16 bytes, and imageSize drops to 800, leaving out the two trailing
    // bytes.
    const qint64 stride = ((bits / h) + 7) / 8;
    if (bits % h != 0)
        imageSize = stride * h;
    qint64 fim = std::min<qint64>(dataOffset + imageSize, bmp.size());
    raster.clear();
    const int sobra = width - w; // bits beyond the width in each row's last byte
    // BMP rows run from bottom to top, so walking back from the end yields them top first. Only
    // bytesPorLinha of each stride is kept, which drops the row padding.
    for (qint64 inicio = fim - stride; inicio >= dataOffset; inicio -= stride) {
        QByteArray row = bmp.mid(inicio, bytesPorLinha);
        row.resize(bytesPorLinha, '\0');
        // For w = 100 the row is 104 dots wide, and the 4 spare bits are set to 1. This must
        // precede the inversion, which then turns them into blank dots.
        if (sobra > 0)
            row[bytesPorLinha - 1] = char(std::uint8_t(row[bytesPorLinha - 1]) | ((1u << sobra) - 1));
        if (inverter)
            for (char &c : row)
                c = char(~std::uint8_t(c));
        raster += row;
    }
}

void RasterStrToAscII(const QByteArray &raster, int width, bool inverter, QStringList &linhas)
{
    if (width < 1)
        throw EFscImage(QStringLiteral("RasterStrToAscII: AWidth é obrigatório"));
    linhas.clear();
    const int porLinha = (width + 7) / 8;
    QString linha;
    for (qsizetype i = 0; i < raster.size(); ++i) {
        std::uint8_t b = std::uint8_t(raster[i]);
        if (inverter)
            b = std::uint8_t(~b);
        for (int bit = 7; bit >= 0; --bit)
            linha += (b >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
        if ((i + 1) % porLinha == 0) {
            linhas << linha;
            linha.clear();
        }
    }
    // A raster that ends inside a row still yields its last, shorter line.
    if (!linha.isEmpty())
        linhas << linha;
}

// The first line sets the width; later ones are cut or filled with '0' to that width rounded up to
// 8. A width of 10 packs into 2 bytes per row. Characters other than '1' count as blank.
void AscIIToRasterStr(const QStringList &linhas, int &width, int &height, QByteArray &raster)
{
    raster.clear();
    height = int(linhas.size());
    width = linhas.isEmpty() ? 0 : int(linhas.first().size());
    const int w8 = (width + 7) / 8 * 8;
    for (QString linha : linhas) {
        linha = linha.left(w8).leftJustified(w8, QLatin1Char('0'));
        for (int i = 0; i < w8; i += 8) {
            std::uint8_t b = 0;
            for (int k = 0; k < 8; ++k)
                b = std::uint8_t(b << 1 | (linha[i + k] == QLatin1Char('1') ? 1 : 0));
            raster += char(b);
        }
    }
}

// Each band holds n bytes per column, top dot in the highest bit. With 30 lines and n = 3 there
// are two bands of 24 dots, and rows past the 30th read as blank. No lines give no bands.
void AscIIToColumnStr(const QStringList &linhas, int bytesPorColuna, int &width, int &height,
                      QByteArrayList &fatias)
{
    fatias.clear();
    height = int(linhas.size());
    width = linhas.isEmpty() ? 0 : int(linhas.first().size());
    const int w8 = (width + 7) / 8 * 8;
    int n = bytesPorColuna;
    // 0 asks for a single band over the full height.
    if (n == 0 || height < n)
        n = (height + 7) / 8;
    if (n <= 0)
        return;
    const int dots = n * 8;
    const int bandas = (height + dots - 1) / dots;
    const auto ponto = [&](int row, int col) {
        if (row >= height)
            return false;
        const QString &l = linhas.at(row);
        return col < l.size() && l[col] == QLatin1Char('1');
    };
    for (int k = 0; k < bandas; ++k) {
        QByteArray banda;
        for (int col = 0; col < w8; ++col)
            for (int byte = 0; byte < n; ++byte) {
                std::uint8_t b = 0;
                for (int bit = 0; bit < 8; ++bit)
                    b = std::uint8_t(b << 1 | (ponto(k * dots + byte * 8 + bit, col) ? 1 : 0));
                banda += char(b);
            }
        fatias << banda;
    }
}

void RasterStrToColumnStr(const QByteArray &raster, int width, int bytesPorColuna, QByteArrayList &fatias)
{
    QStringList linhas;
    RasterStrToAscII(raster, width, false, linhas);
    int w = 0, h = 0;
    AscIIToColumnStr(linhas, bytesPorColuna, w, h, fatias);
}

// Red sits in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
void ColorToRGBBytes(unsigned int cor, std::uint8_t &red, std::uint8_t &green, std::uint8_t &blue)
{
    red = std::uint8_t(cor & 0xFF);
    green = std::uint8_t((cor >> 8) & 0xFF);
    blue = std::uint8_t((cor >> 16) & 0xFF);
}

void BitmapToRasterStr(const QImage &bitmap, bool inverter, int threshold, int &width, QByteArray &raster,
                       int &height)
{
    if (bitmap.depth() == 1) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QImageWriter writer(&buffer, "BMP");
        writer.write(bitmap);
        buffer.seek(0);
        BMPMonoStreamToRasterStr(buffer, true, width, raster, height);
        return;
    }
    // The width stays as it is here, while the 1-bit path returns it rounded up to a multiple of
    // 8. Rows take whole bytes in both.
    width = bitmap.width();
    height = bitmap.height();
    raster.clear();
    for (int y = 0; y < height; ++y) {
        std::uint8_t b = 0;
        int bits = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb px = bitmap.pixel(x, y);
            // Weighted brightness from 0 to 255; pure red gives 76. With inverter, a pixel at or
            // below the threshold becomes a dot, so dark areas print.
            const int lum = int(0.3 * qRed(px) + 0.59 * qGreen(px) + 0.11 * qBlue(px));
            const bool dot = inverter ? lum <= threshold : lum > threshold;
            b = std::uint8_t(b << 1 | (dot ? 1 : 0));
            if (++bits == 8) {
                raster += char(b);
                b = 0;
                bits = 0;
            }
        }
        // Moves a partial last byte to the high bits: at width 10 the 2 leftover dots shift left
        // by 6.
        if (bits > 0)
            raster += char(std::uint8_t(b << (8 - bits)));
    }
}

} // namespace tavil::platform::posprinter
