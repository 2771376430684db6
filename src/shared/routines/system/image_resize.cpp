/*
 * Shrinks pictures with a fixed-point bilinear sampler, along two routes. RedimensionaImagem
 * rewrites a JPEG file in place and keeps the original under a reserve name until the new one is
 * saved. CarregaFotoArquivo reads a file and hands the picture to ImagemJpegReduzida, which
 * returns JPEG bytes and writes no file. Both routes call ReamostraBilinear only to reduce the
 * width, and give it a height of at least 1.
 */
#include "shared/routines/system/image_resize.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "shared/routines/system/process_helpers.h"

namespace tavil::shared {

namespace {

// Integer multiply-divide with rounding (halves away from zero), as the platform's MulDiv.
qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    const qint64 p = a * b;
    const qint64 q = p / c;
    const qint64 r = p % c;
    // The quotient moves one step away from zero when the remainder is at least half the divisor:
    // 5 * 1 / 2 gives 3, and -5 * 1 / 2 gives -3.
    return 2 * (r < 0 ? -r : r) >= (c < 0 ? -c : c) ? q + ((p < 0) != (c < 0) ? -1 : 1) : q;
}

} // namespace

QImage ReamostraBilinear(const QImage &origem, int largura, int altura)
{
    const QImage fonte = origem.convertToFormat(QImage::Format_RGB888);
    if (fonte.size() == QSize(largura, altura))
        return fonte;
    QImage destino(largura, altura, QImage::Format_RGB888);
    const int lf = fonte.width();
    const int af = fonte.height();
    // Steps are in 1/65536 of a source pixel, so a size of 0 would divide by zero here. From 640
    // to 320 columns the step is 639 * 65536 / 320 = 130867, and the last column (319) starts at
    // source pixel 637, inside the row.
    const qint64 passoX = mulDiv(lf - 1, 65536, largura);
    const qint64 passoY = mulDiv(af - 1, 65536, altura);
    qint64 sy = 0;
    for (int y = 0; y < altura; ++y, sy += passoY) {
        const int r0 = int(sy / 65536);
        // The last row and column have no next neighbour and use themselves again, which keeps the
        // reads inside the picture.
        const int r1 = r0 + 1 < af ? r0 + 1 : r0;
        // The vertical weights iz and z2 add up to 65537, and each is split between the left and
        // right pixel. With fractions of 16384 down and 32768 across, w1 and w2 are 24576, w3 is
        // 8192 and w4 is 8193.
        const qint64 iz = 65536 - (sy % 65536);
        const qint64 z2 = (sy % 65536) + 1;
        const uchar *l0 = fonte.constScanLine(r0);
        const uchar *l1 = fonte.constScanLine(r1);
        uchar *saida = destino.scanLine(y);
        qint64 sx = 0;
        for (int x = 0; x < largura; ++x, sx += passoX) {
            const int t = int(sx / 65536);
            const int t1 = t + 1 < lf ? t + 1 : t;
            const qint64 z = sx % 65536;
            const qint64 w2 = mulDiv(z, iz, 65536);
            const qint64 w1 = iz - w2;
            const qint64 w4 = mulDiv(z, z2, 65536);
            const qint64 w3 = z2 - w4;
            for (int c = 0; c < 3; ++c) {
                const qint64 v =
                    (l0[t * 3 + c] * w1 + l0[t1 * 3 + c] * w2 + l1[t * 3 + c] * w3 + l1[t1 * 3 + c] * w4) /
                    65536;
                saida[x * 3 + c] = uchar(v > 255 ? 255 : v);
            }
        }
    }
    return destino;
}

void RedimensionaImagem(const QString &arquivo, int larguraMaxima)
{
    if (arquivo.isEmpty())
        return;
    QImageReader leitor(arquivo, "jpeg");
    const QImage imagem = leitor.read();
    if (imagem.isNull() || larguraMaxima <= 0 || larguraMaxima >= imagem.width())
        return;
    // Rounded to nearest: 640x479 limited to 320 gives 239.5, so 240.
    const int altura = int(mulDiv(larguraMaxima, imagem.height(), imagem.width()));
    const QImage nova = ReamostraBilinear(imagem, larguraMaxima, altura > 0 ? altura : 1);

    const QFileInfo info(arquivo);
    const QString reserva = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".$$$");
    // QFile::rename does not overwrite, so a reserve left from an earlier run would make the next
    // step fail.
    QFile::remove(reserva);
    if (!QFile::rename(arquivo, reserva))
        throw ErroArquivo(QStringLiteral("Não foi possível renomear o arquivo %1.").arg(arquivo));
    QDir().mkpath(info.path());
    if (nova.save(arquivo, "JPEG", 75)) {
        QFile::remove(reserva);
        return;
    }
    // A failed save can leave a partial file under the original name, which must go before the
    // reserve can be renamed back.
    QFile::remove(arquivo);
    QFile::rename(reserva, arquivo);
    throw ErroArquivo(QStringLiteral("Não foi possível gravar a imagem %1.").arg(arquivo));
}

// --- pictures

std::optional<QString> RecusaArquivoFoto(const QString &arquivo)
{
    // Only the text after the last dot counts, so "a.jpg.png" is refused; the content is not
    // looked at.
    const QString ext = QFileInfo(arquivo).suffix().toUpper();
    if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG"))
        return std::nullopt;
    return QStringLiteral("Somente imagens com formato .JPG e .JPEG são permitidas!");
}

QByteArray ImagemJpegReduzida(const QImage &imagem, int larguraMaxima)
{
    QImage r = imagem;
    if (larguraMaxima > 0 && imagem.width() > larguraMaxima) {
        // Integer division drops the fraction here: 640x479 limited to 320 gives 239.
        const int altura = int(qint64(larguraMaxima) * imagem.height() / imagem.width());
        r = ReamostraBilinear(imagem, larguraMaxima, altura > 0 ? altura : 1);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!r.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 75))
        return {};
    return bytes;
}

std::optional<QByteArray> CarregaFotoArquivo(const QString &arquivo, int larguraMaxima)
{
    // No format is named, so a picture in another format that Qt can read is also taken and comes
    // out as JPEG.
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        return std::nullopt;
    QByteArray jpeg = ImagemJpegReduzida(imagem, larguraMaxima);
    if (jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

QString TextoTamanhoImagem(const QByteArray &foto)
{
    // Whole KB, rounded down: 2047 bytes show as 1 KB and 1023 as 0 KB.
    return QStringLiteral("Tamanho da imagem: %1 KB").arg(foto.size() / 1024);
}

} // namespace tavil::shared
