// Command bytes of each model against golden files.
#include <gtest/gtest.h>

#include "posprinter_test_support.h"

using namespace tavil::platform::posprinter;
using tavil::test::FilePrinter;
using tavil::test::goldenHex;
using M = TFscPosPrinterModelo;

namespace {

// Each call builds a new printer, so no setting or initialisation state passes from one case to
// the next. The adjustment runs before activation and may be left empty; calling an empty
// std::function would throw, hence the test.
QByteArray imprimir(M modelo, const QString &texto, const std::function<void(TFscPosPrinter &)> &ajuste = {})
{
    FilePrinter p(modelo);
    if (ajuste)
        ajuste(p.printer());
    p->Ativar();
    p->Imprimir(texto);
    return p.bytes();
}

} // namespace

TEST(PosPrinterGoldenTest, CentredTextAndFullCutOnEveryModel)
{
    const struct
    {
        M modelo;
        // Ending of the golden file's name, after ce_corte_total_. It need not resemble the
        // model's name: ppEscVox is compared with escelgin.
        const char *golden;
    } casos[] = {
        {M::ppTexto, "texto"},           {M::ppEscPosEpson, "escposepson"}, {M::ppEscBematech, "escbematech"},
        {M::ppEscDaruma, "escdaruma"},   {M::ppEscVox, "escelgin"},         {M::ppEscDiebold, "escdiebold"},
        {M::ppEscEpsonP2, "escepsonp2"}, {M::ppCustomPos, "esccustompos"},  {M::ppEscPosStar, "escposstar"},
        {M::ppEscZJiang, "esczjiang"},   {M::ppEscGPrinter, "escgprinter"}, {M::ppEscDatecs, "escdatecs"},
        {M::ppEscSunmi, "escsunmi"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(imprimir(c.modelo, QStringLiteral("<ce>ABC</ce></corte_total>")).toHex(' '),
                  goldenHex(QStringLiteral("ce_corte_total_") + QLatin1String(c.golden)).toHex(' '))
            << c.golden;
}

TEST(PosPrinterGoldenTest, BarCodesQrCodesAndDrawers)
{
    // Code 128 set C packs digits in pairs, so the three digits here exercise an odd count.
    EXPECT_EQ(imprimir(M::ppEscPosEpson, QStringLiteral("<code128c>123</code128c>")).toHex(' '),
              goldenHex(QStringLiteral("epson_code128c_123")).toHex(' '));
    // Twelve digits are passed. The thirteenth of an EAN-13 is a check digit, here 4: 32 from the
    // odd positions plus 3 times 28 from the even ones is 116, and 4 completes 120.
    EXPECT_EQ(imprimir(M::ppEscPosEpson, QStringLiteral("<ean13>789012345678</ean13>")).toHex(' '),
              goldenHex(QStringLiteral("epson_ean13_789012345678")).toHex(' '));
    EXPECT_EQ(imprimir(M::ppEscBematech, QStringLiteral("<code128b>ABC</code128b>")).toHex(' '),
              goldenHex(QStringLiteral("bematech_code128b_abc")).toHex(' '));

    QString qr;
    // The digits 0 to 9 repeat up to 300 characters, more than a single length byte can count.
    for (int i = 0; i < 300; ++i)
        qr += QChar(u'0' + i % 10);
    int largura = 0;
    EXPECT_EQ(imprimir(M::ppEscDaruma, QStringLiteral("<qrcode>") + qr + QStringLiteral("</qrcode>"),
                       [&](TFscPosPrinter &p) {
                           p.ConfigQRCode.SetLarguraModulo(2);
                           p.ConfigQRCode.SetErrorLevel(0);
                       })
                  .toHex(' '),
              goldenHex(QStringLiteral("daruma_qrcode_300")).toHex(' '));
    {
        // The helper discards its printer, so this one is built by hand to read the setting back.
        // A module width of 2 has become 4 in the configuration itself, not just in the bytes
        // sent.
        FilePrinter p(M::ppEscDaruma);
        p->ConfigQRCode.SetLarguraModulo(2);
        p->Ativar();
        p->Imprimir(QStringLiteral("<qrcode>") + qr + QStringLiteral("</qrcode>"));
        largura = p->ConfigQRCode.LarguraModulo();
    }
    EXPECT_EQ(largura, 4);

    // The pulse times are set before activation and the drawer is opened directly, without going
    // through a text tag.
    FilePrinter bema(M::ppEscBematech);
    bema->ConfigGaveta.TempoON = 50;
    bema->ConfigGaveta.TempoOFF = 200;
    bema->Ativar();
    bema->AbrirGaveta(2);
    EXPECT_EQ(bema.bytes().toHex(' '), goldenHex(QStringLiteral("bematech_gaveta2_on50_off200")).toHex(' '));

    FilePrinter star(M::ppEscPosStar);
    star->ConfigGaveta.TempoOFF = 200;
    star->Ativar();
    star->AbrirGaveta(1);
    EXPECT_EQ(star.bytes().toHex(' '), goldenHex(QStringLiteral("star_gaveta_off200")).toHex(' '));

    EXPECT_EQ(imprimir(M::ppEscPosStar, QStringLiteral("A"),
                       [](TFscPosPrinter &p) { p.PaginaDeCodigo = TFscPosPaginaCodigo::pcUTF8; })
                  .toHex(' '),
              goldenHex(QStringLiteral("star_utf8_init")).toHex(' '));
}

TEST(PosPrinterGoldenTest, TheInitialisationGoesOnlyWhereTheTextLacksIt)
{
    // the text already holds it, or is exactly the reset command: nothing is put in front
    EXPECT_EQ(imprimir(M::ppEscPosEpson, QStringLiteral("</zera>X")),
              QByteArray("\x1b@\x1b\x32\x1bt\x02X", 8));
    EXPECT_EQ(imprimir(M::ppEscPosEpson, QStringLiteral("</reset>")), QByteArray("\x1b@", 2));
    // only the first send after activation
    FilePrinter p(M::ppEscPosEpson);
    p->Ativar();
    p->Imprimir(QStringLiteral("A"));
    p->Imprimir(QStringLiteral("B"));
    // The literal is split because \x02AB would be read as one hexadecimal escape. Five bytes of
    // initialisation are followed by A and B, with nothing between the two sends.
    EXPECT_EQ(p.bytes(), QByteArray("\x1b\x32\x1bt\x02"
                                    "AB",
                                    7));
}

TEST(PosPrinterGoldenTest, CodePageCommandsByModel)
{
    using P = TFscPosPaginaCodigo;
    const struct
    {
        M modelo;
        P pagina;
        // An empty string means that the model sends no command for that page. The same page can
        // have different numbers: pc437 is 00 on ppEscPosEpson and 03 on ppEscBematech.
        const char *hex;
    } casos[] = {
        {M::ppEscPosEpson, P::pc437, "1b7400"},  {M::ppEscPosEpson, P::pc852, "1b7412"},
        {M::ppEscPosEpson, P::pc860, "1b7403"},  {M::ppEscPosEpson, P::pc1252, "1b7410"},
        {M::ppEscPosEpson, P::pcUTF8, ""},       {M::ppEscSunmi, P::pcNone, "1c2e"},
        {M::ppEscBematech, P::pc437, "1b7403"},  {M::ppEscBematech, P::pc860, "1b7404"},
        {M::ppEscBematech, P::pcUTF8, "1b7408"}, {M::ppEscBematech, P::pc1252, ""},
        {M::ppEscDaruma, P::pc850, ""},          {M::ppTexto, P::pc850, ""},
    };
    for (const auto &c : casos) {
        // No port is set and nothing is activated: choosing the model is enough for the command to
        // be built.
        TFscPosPrinter p;
        p.SetModelo(c.modelo);
        EXPECT_EQ(p.PosPrinter()->ComandoPaginaCodigo(c.pagina).toHex(), QByteArray(c.hex))
            << int(c.modelo) << " " << int(c.pagina);
    }
}

TEST(PosPrinterGoldenTest, QrCodesOfTheOtherModels)
{
    const QByteArray d("ABC");
    const struct
    {
        M modelo;
        // Lengths go low byte first and cover what follows them. In the fourth Epson command, 0600
        // counts the three bytes 31 50 30 and the three of ABC. No QR setting is changed here, so
        // the expected bytes also pin the defaults.
        const char *hex;
    } casos[] = {
        {M::ppEscPosEpson, "1d286b040031413200"
                           "1d286b0300314304"
                           "1d286b0300314530"
                           "1d286b0600315030414243"
                           "1d286b0300315130"},
        {M::ppEscBematech, "1d6b51000800010300414243"},
        {M::ppEscVox, "1d6f000400021d6b0b4c412c41424300"},
        {M::ppEscZJiang, "1b5a004c040300414243"},
        {M::ppEscDatecs, "1d53001d51060401"
                         "0300414243"},
        {M::ppCustomPos, "1d286b03003141001d286b03003142041d286b0300314500"
                         "1d286b0600315031414243"
                         "1d286b0300315131"},
    };
    for (const auto &c : casos) {
        TFscPosPrinter p;
        p.SetModelo(c.modelo);
        EXPECT_EQ(p.PosPrinter()->ComandoQrCode(d).toHex(), QByteArray(c.hex)) << int(c.modelo);
    }
}

TEST(PosPrinterGoldenTest, FontsComposeThePrintModeByte)
{
    FilePrinter p(M::ppEscPosEpson);
    p->Ativar();
    // Every ESC ! command rewrites the whole mode byte, so the styles still open must be combined:
    // <n> gives 08, <e> inside it 28, closing <n> leaves 20 and closing <e> 00. Inverse printing
    // has its own command, 1d 42, and stays out of that byte.
    p->Imprimir(QStringLiteral("<n>a<e>b</n>c</e><in>d</in>"));
    EXPECT_EQ(p.bytes().toHex(' '),
              QByteArray("1b 32 1b 74 02 1b 21 08 61 1b 21 28 62 1b 21 20 63 1b 21 00 1d 42 01 "
                         "64 1d 42 00"));
}
