#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QByteArrayList>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tavil::platform::posprinter {

// Mono images for receipt printers. A raster string holds the rows from top to bottom, each row
// ceil(width / 8) bytes, the most significant bit the leftmost pixel, bit 1 a printed dot. ASCII art is one
// line per row of "0"/"1". Column slices are bands of n*8 rows, each column's n bytes from top to bottom.
class EFscImage : public std::runtime_error
{
public:
    explicit EFscImage(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// "BM" at the start and, with the mono check, 1 plane and 1 bit per pixel. The position is kept.
bool BMPMonoStreamValido(QIODevice &stream, bool checkMono = true);
void BMPMonoStreamToRasterStr(QIODevice &stream, bool inverter, int &width, QByteArray &raster, int &height);
void RasterStrToAscII(const QByteArray &raster, int width, bool inverter, QStringList &linhas);
void AscIIToRasterStr(const QStringList &linhas, int &width, int &height, QByteArray &raster);
void RasterStrToColumnStr(const QByteArray &raster, int width, int bytesPorColuna, QByteArrayList &fatias);
void AscIIToColumnStr(const QStringList &linhas, int bytesPorColuna, int &width, int &height,
                      QByteArrayList &fatias);
// The three low bytes of the colour value, red lowest.
void ColorToRGBBytes(unsigned int cor, std::uint8_t &red, std::uint8_t &green, std::uint8_t &blue);
// A 1-bit image goes through its BMP form (always inverted); any other by the luminance threshold.
void BitmapToRasterStr(const QImage &bitmap, bool inverter, int threshold, int &width, QByteArray &raster,
                       int &height);

} // namespace tavil::platform::posprinter
