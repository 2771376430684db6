// Mono images and logos.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/device/posprinter/fsc_image.h"
#include "posprinter_test_support.h"

using namespace tavil::platform::posprinter;
using tavil::test::FilePrinter;
using tavil::test::goldenHex;
using M = TFscPosPrinterModelo;

namespace {

// Writes v at offset at, lowest byte first, into a buffer the caller has already sized. The cast
// to unsigned keeps the shifts plain for negative values, so -40 is stored as d8 ff ff ff.
void le32(QByteArray &b, int at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
}

// A 1-bit BMP of the given rows (bottom row first in the file, as BMPs store them), palette index 0 black.
QByteArray monoBmp(int width, int height, const QByteArray &rowBytes)
{
    // BMP rows are padded to a multiple of 4 bytes: 12 dots give (43 / 32) * 4 = 4 bytes, and 33
    // dots would give 8.
    const int stride = ((width + 31) / 32) * 4;
    QByteArray data;
    // A negative height still gets its rows. Only the header carries the sign, which in a BMP
    // means that the top row comes first.
    for (int r = 0; r < std::abs(height); ++r) {
        QByteArray row = rowBytes.left(stride);
        row.resize(stride, '\0');
        data += row;
    }
    // 62 is 14 bytes of file header, 40 of info header and 8 for two palette entries. Starting
    // from zeros leaves every field not set below at 0, including compression and the high bytes
    // of planes and bit depth.
    QByteArray b(62, '\0');
    b[0] = 'B';
    b[1] = 'M';
    le32(b, 2, 62 + int(data.size()));
    le32(b, 10, 62);
    le32(b, 14, 40);
    le32(b, 18, width);
    le32(b, 22, height);
    b[26] = 1;
    b[28] = 1;
    le32(b, 34, int(data.size()));
    b[58] = char(0xFF); // palette: 0 black, 1 white
    b[59] = char(0xFF);
    b[60] = char(0xFF);
    return b + data;
}

} // namespace

TEST(PosPrinterImagesTest, AMonoBmpOfTwelveDots)
{
    QByteArray bmp = monoBmp(12, 2, QByteArray(2, '\0'));
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::ReadOnly);
    int w = 0, h = 0;
    QByteArray raster;
    BMPMonoStreamToRasterStr(buffer, true, w, raster, h);
    // The width comes back rounded up to whole bytes, so 12 dots become 16. Index 0 is black and
    // comes back as set bits, while the 4 padding bits stay clear, hence ff f0 for each row.
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(raster.toHex(' '), QByteArray("ff f0 ff f0"));

    FilePrinter p(M::ppEscPosEpson);
    p->Ativar();
    // The conversion above has read from this buffer, so it goes back to the start before the same
    // image is printed.
    buffer.seek(0);
    p->ImprimirImagemStream(buffer);
    EXPECT_EQ(p.bytes().toHex(' '), goldenHex(QStringLiteral("image_bmp12_epson")).toHex(' '));
}

TEST(PosPrinterImagesTest, BadBitmapsAreRefused)
{
    QByteArray topDown = monoBmp(8, -40, QByteArray(1, '\0'));
    QBuffer buffer(&topDown);
    buffer.open(QIODevice::ReadOnly);
    int w = 0, h = 0;
    QByteArray raster;
    try {
        BMPMonoStreamToRasterStr(buffer, true, w, raster, h);
        // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
        // because the message, with the signed height in it, is checked too.
        FAIL();
    } catch (const EFscImage &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Altura do Bitmap [-40] inválida"));
    }
    QByteArray texto("nada disso");
    QBuffer t(&texto);
    t.open(QIODevice::ReadOnly);
    // The same text gives a plain false from the validity check but an exception from the
    // conversion.
    EXPECT_FALSE(BMPMonoStreamValido(t));
    EXPECT_THROW(BMPMonoStreamToRasterStr(t, true, w, raster, h), EFscImage);
    QStringList linhas;
    EXPECT_THROW(RasterStrToAscII("x", 0, false, linhas), EFscImage);
}

TEST(PosPrinterImagesTest, AsciiArtRasterAndColumns)
{
    int w = 0, h = 0;
    QByteArray raster;
    // The leftmost character becomes the highest bit and a short row is filled with zeros: 1111
    // gives f0. The width stays 4 here, unlike the BMP conversion, which reports whole bytes.
    AscIIToRasterStr({QStringLiteral("1111"), QStringLiteral("0000")}, w, h, raster);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(raster.toHex(' '), QByteArray("f0 00"));
    QStringList linhas;
    // With true the dots come back inverted, and whole bytes are written out: f0 at width 4
    // becomes the eight characters 00001111.
    RasterStrToAscII(raster, 4, true, linhas);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("00001111"), QStringLiteral("11111111")}));
    QByteArrayList fatias;
    // Here a byte runs down a column with the top dot in the highest bit. Column 0 has only its
    // first dot (80), column 1 only its second (40), and the slice is filled with zero columns up
    // to 8 bytes.
    AscIIToColumnStr({QStringLiteral("10"), QStringLiteral("01")}, 0, w, h, fatias);
    ASSERT_EQ(fatias.size(), 1);
    EXPECT_EQ(fatias.first().toHex(' '), QByteArray("80 40 00 00 00 00 00 00"));
    std::uint8_t r = 0, g = 0, b = 0;
    // Red is in the lowest byte of the colour value, so 0x00336699 has red 99 and blue 33.
    ColorToRGBBytes(0x00336699u, r, g, b);
    EXPECT_EQ(r, 0x99);
    EXPECT_EQ(g, 0x66);
    EXPECT_EQ(b, 0x33);

    FilePrinter p(M::ppEscPosEpson);
    p->ConfigLogo.KeyCode2 = 0;
    p->Ativar();
    p->Imprimir(QStringLiteral("<bmp>111111111111\n100000000001</bmp>"));
    EXPECT_EQ(p.bytes().toHex(' '), goldenHex(QStringLiteral("image_columns12_epson")).toHex(' '));
}

TEST(PosPrinterImagesTest, AColourFileOnlyPrintsInsideABmpBlock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cor.bmp"));
    QImage image(8, 1, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x)
        image.setPixel(x, 0, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    ASSERT_TRUE(image.save(path, "BMP"));
    QStringList log;
    {
        FilePrinter p(M::ppEscPosEpson);
        p->OnGravarLog = [&](const QString &t, bool &) { log << t; };
        p->Ativar();
        // A colour bitmap given by path is refused through the log and not by an exception. Not
        // even the initialisation is sent, since activating alone writes nothing.
        p->ImprimirImagemArquivo(path);
        EXPECT_TRUE(p.bytes().isEmpty());
    }
    EXPECT_TRUE(
        log.contains(QStringLiteral("ImprimirImagemArquivo( ") + path + QStringLiteral(" ) é inválido")));

    FilePrinter p(M::ppEscPosEpson);
    p->Ativar();
    p->Imprimir(QStringLiteral("<bmp>") + path + QStringLiteral("</bmp>"));
    EXPECT_EQ(p.bytes().toHex(' '), goldenHex(QStringLiteral("image_bmp24_threshold_epson")).toHex(' '));

    // a file that is not an image prints nothing
    const QString fake = dir.filePath(QStringLiteral("falso.bmp"));
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text begins with the BM signature, so a check of the first two bytes alone would let it
    // through.
    f.write("BM isto nao e imagem");
    f.close();
    FilePrinter q(M::ppTexto);
    q->Ativar();
    q->Imprimir(QStringLiteral("<bmp>") + fake + QStringLiteral("</bmp>"));
    EXPECT_TRUE(q.bytes().isEmpty());
}

TEST(PosPrinterImagesTest, LogoCommands)
{
    FilePrinter p(M::ppEscPosEpson);
    p->Ativar();
    p->Imprimir(QStringLiteral("</logo>"));
    EXPECT_EQ(p.bytes().toHex(' '), goldenHex(QStringLiteral("logo_epson_default")).toHex(' '));

    TFscPosPrinter e;
    e.SetModelo(M::ppEscPosEpson);
    e.ConfigLogo.KeyCode1 = '0';
    e.ConfigLogo.KeyCode2 = 0;
    // With KeyCode2 at 0 the older FS p command is used, and the character '0' is sent as the
    // number 0.
    EXPECT_EQ(e.PosPrinter()->ComandoLogo().toHex(' '), QByteArray("1c 70 00 00"));
    e.ConfigLogo.KeyCode1 = '1';
    // Erasing in this mode means storing a blank logo: position 1, a size of 1 by 1 in units of 8
    // dots, then 8 zero bytes.
    EXPECT_EQ(e.PosPrinter()->ComandoApagarLogo().toHex(' '),
              QByteArray("1c 71 01 01 00 01 00 00 00 00 00 00 00 00 00"));
    // KeyCode2 is no longer 0, so the two-key form applies and its range is checked; 20 is below
    // 32.
    e.ConfigLogo.KeyCode1 = 20;
    e.ConfigLogo.KeyCode2 = 32;
    try {
        e.PosPrinter()->ComandoLogo();
        FAIL();
    } catch (const EPosPrinterException &ex) {
        EXPECT_EQ(ex.message(), QStringLiteral("KeyCode1 deve estar entre 32 a 126"));
    }

    TFscPosPrinter custom;
    custom.SetModelo(M::ppCustomPos);
    custom.SetPorta(QStringLiteral("file:/dev/null"));
    custom.Ativar();
    try {
        custom.ImprimirLogo(-1, 32);
        FAIL();
    } catch (const EPosPrinterException &ex) {
        EXPECT_EQ(ex.message(), QStringLiteral("Custom apenas aceitas KeyCode1=1, KeyCode2=0"));
    }
    EXPECT_THROW(custom.ApagarLogo(), EPosPrinterException);
}

TEST(PosPrinterImagesTest, BigRastersUseTheLongLengthForm)
{
    TFscPosPrinter p;
    p.SetModelo(M::ppEscPosEpson);
    // 800 dots are 100 bytes a row, and 700 rows make 70000 bytes. That is more than a two-byte
    // length can hold, so the command changes to the form with four length bytes.
    const QByteArray raster(70000, '\x55');
    const QByteArray cmd = p.PosPrinter()->ComandoImprimirImagemRasterStr(raster, 800, 700);
    EXPECT_EQ(cmd.left(7).toHex(' '), QByteArray("1d 38 4c 7a 11 01 00")); // 70010 bytes of body
    EXPECT_EQ(cmd.right(7).toHex(' '), QByteArray("1d 28 4c 02 00 30 32"));
    const QByteArray pequeno = p.PosPrinter()->ComandoImprimirImagemRasterStr(QByteArray(8, '\0'), 8, 8);
    // 8 bytes of raster and 10 of parameters make 18, or 12 00 in the short form.
    EXPECT_EQ(pequeno.left(5).toHex(' '), QByteArray("1d 28 4c 12 00"));
}

TEST(PosPrinterImagesTest, StoringLogos)
{
    QByteArray bmp = monoBmp(8, 1, QByteArray(1, '\0'));
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::ReadOnly);
    {
        FilePrinter p(M::ppEscPosEpson);
        p->Ativar();
        p->GravarLogoStream(buffer, 'A', 'B');
        // After the initialisation, 41 42 are the keys 'A' and 'B', and 08 00 01 00 is the size, 8
        // dots by 1.
        EXPECT_EQ(p.bytes().toHex(' '),
                  QByteArray("1b 32 1b 74 02 1d 28 4c 0d 00 30 43 30 41 42 01 08 00 01 00 31 ff 01"));
    }
    buffer.seek(0);
    FilePrinter b(M::ppEscBematech);
    b->Ativar();
    try {
        b->GravarLogoStream(buffer, 32, 32);
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bematech apenas aceitas KeyCode1=1, KeyCode2=0"));
    }
    buffer.seek(0);
    // The single black row is turned into columns: eight of them, each with only its top dot set,
    // so 80 eight times. The expected bytes are the whole output, which also shows that the
    // refused call above sent nothing.
    b->GravarLogoStream(buffer, 1, 0);
    EXPECT_EQ(b.bytes().toHex(' '),
              QByteArray("1d f9 20 00 1b 32 1b 74 02 1c 71 01 01 00 01 00 80 80 80 80 80 80 80 80"));

    TFscPosPrinter e;
    e.SetModelo(M::ppEscPosEpson);
    e.ConfigLogo.KeyCode1 = '2';
    e.ConfigLogo.KeyCode2 = 0;
    try {
        // KeyCode2 at 0 selects the older FS q form, where '2' asks for a second position and is
        // refused.
        e.PosPrinter()->ComandoGravarLogoRasterStr(QByteArray(1, '\xff'), 8, 1);
        FAIL();
    } catch (const EPosPrinterException &ex) {
        EXPECT_EQ(ex.message(),
                  QStringLiteral(
                      "FscPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""));
    }
}
