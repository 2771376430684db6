// The print pipeline and the tag language, by tables of cases.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "posprinter_test_support.h"

using namespace tavil::platform::posprinter;
using tavil::test::FilePrinter;
using M = TFscPosPrinterModelo;

namespace {

// Prints one text on a new printer and returns what was sent, less the initialisation. The prefix
// is removed only from the very start, so an initialisation repeated later in the output would
// still show in a case.
QByteArray imprimir(M modelo, const QString &texto, int colunas = 48)
{
    FilePrinter p(modelo);
    p->ColunasFonteNormal = colunas;
    p->Ativar();
    p->Imprimir(texto);
    QByteArray b = p.bytes();
    // the initialisation of the first send is not what these cases look at
    TFscPosPrinter ref;
    // This second printer is never activated. It serves only to ask the model for its
    // initialisation command, so the cases need not repeat those bytes for each model.
    ref.SetModelo(modelo);
    const QByteArray init = ref.PosPrinter()->ComandoInicializa();
    if (!init.isEmpty() && b.startsWith(init))
        b.remove(0, init.size());
    return b;
}

} // namespace

TEST(PosPrinterPipelineTest, TagsAndTexts)
{
    // An unknown tag is printed in lower case, while a known one that the model can't carry out
    // just disappears. Blocks are filled to the column count, with the odd space on the right: ABC
    // in 10 columns gets 3 spaces before and 4 after, and in 2 columns it is cut to AB. Ruled
    // lines follow the current font, so Epson draws 64 dashes condensed and 24 expanded, but the
    // text model keeps 48.
    const struct
    {
        M modelo;
        const char *texto;
        // A byte array and not a C string, because one expected value ends in a zero byte and
        // needs its explicit length.
        QByteArray esperado;
        int colunas;
    } casos[] = {
        {M::ppTexto, "<XYZ>a", "<xyz>a", 48},
        {M::ppTexto, "<E>texto</E>", "texto", 48},
        {M::ppTexto, "<ce>Total", "Total", 48},
        {M::ppTexto, "a<b", "a<b", 48},
        {M::ppTexto, "<ce>ABC</ce>", "   ABC    ", 10},
        {M::ppTexto, "<ce>ABC</ce>", "AB", 2},
        {M::ppTexto, "<ad>AB</ad>|<ae>AB</ae>", "   AB|AB   ", 5},
        {M::ppTexto, "</linha_simples>", QByteArray(48, '-'), 48},
        {M::ppTexto, "<c></linha_dupla>", QByteArray(48, '='), 48},
        {M::ppEscPosEpson, "</linha_simples>", QByteArray(48, '-'), 48},
        {M::ppEscPosEpson, "<c></linha_simples></c>",
         "\x1b!\x01" + QByteArray(64, '-') + QByteArray("\x1b!\x00", 3), 48},
        {M::ppEscPosEpson, "<e></linha_simples>", "\x1b! " + QByteArray(24, '-'), 48},
        {M::ppEscPosEpson, "<i>x</i>", "x", 48},
        {M::ppTexto, "A\r\nB\rC\nD", "A\nB\nC\nD", 48},
        {M::ppTexto, "<ignorar_tags><n>x</n></ignorar_tags>", "<n>x</n>", 48},
        {M::ppTexto, "<inter>123</inter>", "0123", 48},
        {M::ppEscPosEpson, "<std>123</std>", "123", 48},
        {M::ppTexto, "</cr>", "\r", 48},
    };
    for (const auto &c : casos) {
        const QByteArray esperado = QByteArray(c.esperado.constData(), c.esperado.size());
        EXPECT_EQ(imprimir(c.modelo, QString::fromUtf8(c.texto), c.colunas).toHex(' '), esperado.toHex(' '))
            << c.texto;
    }
}

TEST(PosPrinterPipelineTest, AnUnsupportedTagChangesNoFont)
{
    FilePrinter p(M::ppEscPosEpson);
    p->Ativar();
    // The Epson model has no translation for this tag, so the font status must not claim a style
    // that the printer was never told about.
    p->Imprimir(QStringLiteral("<i>x"));
    EXPECT_EQ(p->FonteStatus, TFscPosFonte{TFscPosTipoFonte::ftNormal});
    // The font status lasts from one send to the next: bold set here is still on until the
    // following call resets it.
    p->Imprimir(QStringLiteral("<n>"));
    EXPECT_TRUE(p->FonteStatus.has(TFscPosTipoFonte::ftNegrito));
    p->Imprimir(QStringLiteral("</fn>"));
    EXPECT_EQ(p->FonteStatus, TFscPosFonte{TFscPosTipoFonte::ftNormal});
}

TEST(PosPrinterPipelineTest, CopiesLineFeedsAndTheBuffer)
{
    FilePrinter p(M::ppTexto);
    p->Ativar();
    p->AdicionarLinhaBuffer(QStringLiteral("linha 1"));
    // The last argument is the number of copies. With 0 nothing is sent, yet the buffered line is
    // used up: neither linha 1 nor x appears in the final bytes.
    p->Imprimir(QStringLiteral("x"), false, true, true, 0);
    EXPECT_TRUE(p->Buffer().isEmpty());
    p->AdicionarLinhaBuffer(QStringLiteral("L1"));
    p->AdicionarLinhaBuffer(QStringLiteral("L2"));
    // The second argument adds the closing line feed. Buffered lines are joined by line feeds but
    // the text follows the last one directly, giving L2F, and the buffer is repeated in both
    // copies.
    p->Imprimir(QStringLiteral("F"), true, true, true, 2);
    EXPECT_EQ(p.bytes(), QByteArray("L1\nL2F\nL1\nL2F\n"));
}

TEST(PosPrinterPipelineTest, AFullBufferPrintsItself)
{
    FilePrinter p(M::ppTexto);
    p->LinhasBuffer = 2;
    p->Ativar();
    p->AdicionarLinhaBuffer(QStringLiteral("a"));
    p->AdicionarLinhaBuffer(QStringLiteral("b"));
    // The third line goes over the limit of 2 and is sent together with the two held ones. No line
    // feed follows the last line.
    p->AdicionarLinhaBuffer(QStringLiteral("c"));
    EXPECT_TRUE(p->Buffer().isEmpty());
    EXPECT_EQ(p.bytes(), QByteArray("a\nb\nc"));
}

TEST(PosPrinterPipelineTest, PrintingWhileInactive)
{
    TFscPosPrinter p;
    // The folder does not exist, so an attempt to open the port would fail in its own way. The
    // expected message shows that the inactive state is noticed first.
    p.SetPorta(QStringLiteral("file:/nonexistent-folder/x"));
    try {
        p.Imprimir(QStringLiteral("x"));
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não está Ativo"));
    }
    // with ControlePorta the port opens for the send and closes after it
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida"));
    TFscPosPrinter q;
    q.ControlePorta = true;
    q.SetPorta(QStringLiteral("file:") + path);
    q.Imprimir(QStringLiteral("x"));
    // The port must be closed again by now, so the file read below is complete.
    EXPECT_FALSE(q.Device.Ativo());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x"));
}

TEST(PosPrinterPipelineTest, CodePages)
{
    using P = TFscPosPaginaCodigo;
    // Without a code page accents are dropped and a tab becomes a space. Page 437 has no ã, so the
    // plain letter is used, while a character with no near match, such as the euro sign in 850,
    // becomes a question mark. The letter a is written as \x61 after \x87 because a hex escape
    // would otherwise take it as a further digit.
    const struct
    {
        P pagina;
        const char *texto;
        QByteArray esperado;
    } casos[] = {
        {P::pcNone, "Ação\tÑ", "Acao N"},
        {P::pc850, "Ação", "A\x87\xc6o"},
        {P::pc437, "Ação", "A\x87\x61o"},
        {P::pc860, "Ação", "A\x87\x84o"},
        {P::pc1252, "Ação", "A\xe7\xe3o"},
        {P::pcUTF8, "Ação", "A\xc3\xa7\xc3\xa3o"},
        {P::pc850, "€", "?"},
    };
    for (const auto &c : casos) {
        TFscPosPrinter p;
        p.PaginaDeCodigo = c.pagina;
        EXPECT_EQ(p.ConverterPaginaCodigo(QString::fromUtf8(c.texto)).toHex(' '), c.esperado.toHex(' '))
            << c.texto;
    }
}

TEST(PosPrinterPipelineTest, BarCodeDataIsCleaned)
{
    // Characters the symbology can't hold are dropped first, then the length is fitted. EAN-13
    // keeps 12 digits without the check digit, so 12a3 becomes 123 and is filled with zeros on the
    // left. The interleaved code needs pairs, so 123 gains a zero while 12 stays as it is. Lower
    // case letters are dropped for code39, not raised.
    const struct
    {
        const char *tag, *dado, *esperado;
    } casos[] = {
        {"<ean13>", "7890123456789", "789012345678"},
        {"<ean13>", "12a3", "000000000123"},
        {"<ean8>", "12", "0000012"},
        {"<upca>", "123456789012", "12345678901"},
        {"<inter>", "123", "0123"},
        {"<inter>", "12", "12"},
        {"<code39>", "ab-12", "-12"},
        {"<code128c>", "1a2", "12"},
        {"<codabar>", "A1:x", "A1:"},
        {"<code128>", "ab{", "ab{"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFscPosPrinter::AjustarCodBarras(c.dado, c.tag), QByteArray(c.esperado)) << c.tag << c.dado;
    // 255 is the largest count that fits in a single length byte.
    EXPECT_EQ(TFscPosPrinter::AjustarCodBarras(QByteArray(300, 'x'), "<code128>").size(), 255);
}

TEST(PosPrinterPipelineTest, HeightsOfTextAndQrCodes)
{
    TFscPosPrinter p;
    EXPECT_EQ(p.CalcularAlturaTexto(10), 620);
    EXPECT_EQ(p.CalcularLinhasAltura(620), 10);
    // The sizes sit on both sides of the steps, which are 32 apart: 19 characters give 248 and 20
    // already give 280, 418 give 600 and 419 give 632. The last step ends at 599 characters, and
    // 600 is refused.
    const struct
    {
        int tamanho, altura;
    } casos[] = {{19, 248}, {20, 280}, {599, 696}, {418, 600}, {419, 632}};
    for (const auto &c : casos)
        EXPECT_EQ(TFscPosPrinter::CalcularAlturaQRCodeAlfaNumM(QByteArray(c.tamanho, 'A')), c.altura)
            << c.tamanho;
    try {
        TFscPosPrinter::CalcularAlturaQRCodeAlfaNumM(QByteArray(600, 'A'));
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("QRCode muito grande"));
    }
}

TEST(PosPrinterPipelineTest, ModelsAndColumns)
{
    TFscPosPrinter p;
    // No model has been set yet, and the default has no narrower font, so condensed equals the
    // normal 48 columns.
    EXPECT_EQ(p.ColunasFonteCondensada(), 48);
    p.SetModelo(M::ppEscPosEpson);
    EXPECT_EQ(p.ColunasFonteCondensada(), 64);
    EXPECT_EQ(p.ColunasFonteExpandida(), 24);
    p.SetModelo(M::ppEscDaruma);
    EXPECT_EQ(p.ColunasFonteCondensada(), 57);
    try {
        // The external model can't be chosen by its value alone. An object has to be attached
        // through SetModeloExterno first.
        p.SetModelo(M::ppExterno);
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum Modelo Externo atribuído"));
    }
    EXPECT_EQ(NomesModelos().first(), QStringLiteral("Texto"));
    EXPECT_EQ(NomesModelos().at(4), QStringLiteral("EscElgin"));
}

TEST(PosPrinterPipelineTest, TheTagListWithHelp)
{
    TFscPosPrinter p;
    QStringList tags;
    p.RetornarTags(tags, true);
    EXPECT_EQ(tags.first(), QStringLiteral("<e> - Liga Expandido"));
    EXPECT_TRUE(tags.contains(QStringLiteral("<ce> - Bloco - Texto Centralizado")));
    EXPECT_EQ(tags.last(), QStringLiteral("<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco"));
    // The list is replaced and not extended. Were it extended, the second entry would still come
    // from the first call and carry its help text.
    p.RetornarTags(tags, false);
    EXPECT_EQ(tags.at(1), QStringLiteral("</e>"));
}

TEST(PosPrinterPipelineTest, TheByteLogIsTheOwnersAlone)
{
    QTemporaryDir dir;
    // The log is named without a folder and ends up under log in the program folder, so that
    // folder is pointed at a temporary one.
    tavil::platform::setProgramFolder(dir.path());
    {
        FilePrinter p(M::ppEscPosEpson);
        p->ArqLOG = QStringLiteral("posprinter.log");
        p->Ativar();
        p->Imprimir(QStringLiteral("<n>Olá</n>"));
    }
    // Set back only after the printer has left its block, so its logging stays in the temporary
    // folder, and before that folder is deleted, so later tests don't inherit its path.
    tavil::platform::setProgramFolder(QString());
    QFile log(dir.filePath(QStringLiteral("log/posprinter.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    // Control bytes are logged by name. [BS] in the next check is byte 8, the bold bit of the font
    // command.
    EXPECT_TRUE(texto.contains("EnviarStringDevice([ESC]2[ESC]t[STX][ESC]!")) << texto.constData();
    EXPECT_TRUE(texto.contains("TraduzirTag(<n>) -> [ESC]![BS]"));
    // The mask keeps the group and other bits only, and none of them may be set. The owner's own
    // bits are not looked at.
    EXPECT_EQ(log.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST(PosPrinterPipelineTest, CutsFeedsPageModeAndResets)
{
    // Numbers are sent low byte first, so a width of 300 is 2c 01, and a part that isn't a number
    // counts as 0, as in 5,x. Drawers count from 1 in the tag but from 0 in the command. A blank
    // line feed is sent as a space and a line feed. Bar code settings given by tags hold for the
    // code after them.
    const struct
    {
        const char *texto;
        const char *hex;
    } casos[] = {
        {"</corte>", "1d 56 00"},
        {"</corte_parcial>", "1d 56 01"},
        {"</pular_linhas>", ""},
        {"</lf>", "20 0a"},
        {"</abre_gaveta>", "1b 70 00 32 c8"},
        {"<abre_gaveta>2</abre_gaveta>", "1b 70 01 32 c8"},
        {"<mp></mp>", "1b 4c 1b 0c 1b 53"},
        {"<mp_direcao>1</mp_direcao><mp_esquerda>10</mp_esquerda><mp_largura>300</mp_largura></"
         "mp_configurar>",
         "1b 54 03 1b 32 1b 57 0a 00 00 00 2c 01 00 00"},
        {"<mp_pos>5,x</mp_pos>", "1b 24 05 00 1d 24 00 00"},
        {"</beep>", "1b 28 41 05 00 61 64 01 32 32"},
        {"<barra_largura>3</barra_largura><barra_mostrar>1</barra_mostrar><ean8>1</ean8>",
         "1d 77 03 1d 68 32 1d 48 02 1d 6b 44 07 30 30 30 30 30 30 31"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(imprimir(M::ppEscPosEpson, QString::fromUtf8(c.texto)).toHex(' '), QByteArray(c.hex))
            << c.texto;

    FilePrinter p(M::ppEscPosEpson);
    p->LinhasEntreCupons = 2;
    p->TipoCorte = TFscPosTipoCorte::ctParcial;
    p->Ativar();
    p->Imprimir(QStringLiteral("<n>x</corte>"));
    // The bytes show 1b 40 and then the full initialisation again, because a reset printer has
    // lost its line spacing and code page.
    p->Reset(); // the next send initialises the printer again
    EXPECT_EQ(p->FonteStatus, TFscPosFonte{TFscPosTipoFonte::ftNormal});
    p->PularLinhas(1);
    // The argument wins over TipoCorte: the tag above cut partially (1d 56 01), this call cuts
    // fully (1d 56 00). The two feeds of LinhasEntreCupons came before the tag's cut but not
    // before this one.
    p->CortarPapel(false);
    EXPECT_EQ(
        p.bytes().toHex(' '),
        QByteArray("1b 32 1b 74 02 1b 21 08 78 20 0a 20 0a 1d 56 01 1b 40 1b 32 1b 74 02 20 0a 1d 56 00"));
    // The region is returned as tags to be printed later. The arguments are left, top, height and
    // width in that order, and the spacing not given here comes out as 0.
    EXPECT_EQ(p->ConfigurarRegiaoModoPagina(1, 2, 3, 4, TFscPosDirecao::dirTopoParaBaixo),
              QStringLiteral("<mp_direcao>1</mp_direcao><mp_esquerda>1</mp_esquerda><mp_topo>2</mp_topo>"
                             "<mp_altura>3</mp_altura><mp_largura>4</mp_largura><mp_espaco>0</mp_espaco>"
                             "</mp_configurar>"));
}

namespace {

// A model given from outside, that keeps every piece of the decoded output.
class ModeloExterno : public TFscPosPrinterClass
{
public:
    using TFscPosPrinterClass::TFscPosPrinterClass;
    void AdicionarBlocoResposta(const QByteArray &parte) override { partes << parte; }
    // Returning true means the model has supplied the output for the tag itself; false leaves the
    // tag to the normal translation.
    bool TraduzirTag(const QByteArray &tag, QByteArray &saida) override
    {
        if (tag != "</beep>")
            return false;
        saida = "BEEP";
        return true;
    }
    QByteArrayList partes;
};

} // namespace

TEST(PosPrinterPipelineTest, AnExternalModelTakesPartInTheDecoding)
{
    FilePrinter p(M::ppTexto);
    ModeloExterno externo(&p.printer());
    p->SetModeloExterno(&externo);
    EXPECT_EQ(p->Modelo(), M::ppExterno);
    p->Ativar();
    p->Imprimir(QStringLiteral("a</beep><ce>b</ce>"));
    // Plain text, a translated tag and a finished block each arrive as one piece. The block is
    // already padded: 23 + 1 + 24 spaces and letter make the 48 columns.
    EXPECT_EQ(externo.partes, (QByteArrayList{"a", "BEEP", QByteArray(23, ' ') + "b" + QByteArray(24, ' ')}));
    // The external model is declared after the printer and so is destroyed before it. Detaching it
    // first avoids a dangling pointer, and the earlier text model comes back.
    p->SetModeloExterno(nullptr);
    EXPECT_EQ(p->Modelo(), M::ppTexto);
    EXPECT_EQ(p.bytes(), "aBEEP" + QByteArray(23, ' ') + "b" + QByteArray(24, ' '));
}

TEST(PosPrinterPipelineTest, TheTagListPrintsItself)
{
    FilePrinter p(M::ppEscPosEpson);
    p->Ativar();
    p->ImprimirTags();
    const QByteArray b = p.bytes();
    EXPECT_TRUE(b.startsWith("\x1b@\x1b\x32\x1bt\x02\x1b!\x01\n<e> - Liga Expandido\n"))
        << b.left(60).toHex(' ').constData();
    // The length of 4 is needed because the cut command ends in a zero byte, which a plain literal
    // would lose.
    EXPECT_TRUE(b.endsWith(QByteArray("\n\x1d\x56\x00", 4)));
}
