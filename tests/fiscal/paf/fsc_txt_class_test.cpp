/*
 * Checks the base writer that the PAF blocks build their lines with. Values are first turned into
 * fixed-width text by the fill functions, then joined lines enter a buffer through Add, and
 * WriteBuffer finally encodes that buffer to disk. A number that does not fit raises an error
 * naming its record and field, whereas a failed Check just collects a message and lets the work go
 * on.
 */
#include "fiscal/paf/fsc_txt_class.h"

#include "paf_test_apoio.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tavil::fiscal::paf;
using paf_teste::dec;
using paf_teste::dia;
using paf_teste::ler;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// Turns trimming on for these tests; the cases with outer blanks, such as \" 123 \" giving 000123,
// depend on it.
struct Escritor : TFscTXTClass
{
    Escritor() { TrimString = true; }
};

} // namespace

TEST(FscTXTClass, TextFillsCutAndFill)
{
    Escritor w;
    // Text that is too long loses its right end on both sides of filling. With ? as the fill
    // character the inner blanks change too: CARTAO DE CREDITO has 17 characters, so 25 columns
    // give two inner marks and eight at the end.
    struct Caso
    {
        QString valor;
        int largura;
        bool esquerda;
        QChar caracter;
        QString esperado;
    } casos[] = {
        {"ABCDEFGHIJ", 4, false, u' ', "ABCD"},
        {"ABCDEFGHIJ", 4, true, u'0', "ABCD"},
        {" 123 ", 6, true, u'0', "000123"},
        {"CARTAO DE CREDITO", 25, false, u'?', "CARTAO?DE?CREDITO????????"},
        {"UN", 6, false, u'?', "UN????"},
        {"AB", 5, false, u' ', "AB   "},
        {"", 3, false, u' ', "   "},
        {"", 0, true, u'0', ""},
    };
    for (const Caso &c : casos) {
        const QString r = c.esquerda ? w.LFill(c.valor, c.largura, false, c.caracter)
                                     : w.RFill(c.valor, c.largura, c.caracter);
        EXPECT_EQ(r, c.esperado) << c.valor.toStdString();
    }
}

TEST(FscTXTClass, NumberFills)
{
    // Decimals are dropped by rounding, and an exact half goes to the even digit: 2,125 becomes
    // 212 but 2,375 becomes 238, and 0,005 becomes 0. The last case fills its 7 columns exactly.
    Escritor w;
    struct Caso
    {
        const char *valor;
        int largura, casas;
        const char *esperado;
    } casos[] = {
        {"12,5", 12, 2, "000000001250"}, {"3", 3, 0, "003"},       {"2,125", 8, 2, "00000212"},
        {"2,375", 8, 2, "00000238"},     {"0", 9, 3, "000000000"}, {"2", 7, 3, "0002000"},
        {"2", 7, 0, "0000002"},          {"18", 4, 2, "1800"},     {"0,005", 4, 2, "0000"},
        {"99999,99", 7, 2, "9999999"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(w.LFill(dec(c.valor), c.largura, c.casas, "X").toStdString(), c.esperado) << c.valor;
    EXPECT_EQ(w.LFill(qint64(57), 13, "DAV"), "0000000000057");
}

TEST(FscTXTClass, NumberThatDoesNotFitOrIsNegativeIsRefusedWithItsField)
{
    Escritor w;
    // The record name set here is what later errors quote in front of the field name.
    w.Registro("J1");
    try {
        // Two decimals make 123456789, nine digits for eight columns; cutting it would write a
        // wrong amount, so it is refused.
        w.LFill(dec("1234567,89"), 8, 2, "SUBTOTAL");
        FAIL() << "sem erro";
    } catch (const EFscTXTClassErro &e) {
        EXPECT_EQ(e.Mensagem(), "Registro J1, campo SUBTOTAL: o valor 1234567,89 não cabe em 8 posições.");
    }
    try {
        w.LFill(dec("-5,5"), 8, 2, "VL");
        FAIL() << "sem erro";
    } catch (const EFscTXTClassErro &e) {
        EXPECT_EQ(e.Mensagem(), "Registro J1, campo VL: o valor negativo -5,5 não é aceito.");
    }
    // The integer overload follows the same two rules: 10 needs two columns, and -1 is negative.
    EXPECT_THROW(w.LFill(qint64(10), 1, "DEC_QTDE_ITEM"), EFscTXTClassErro);
    EXPECT_THROW(w.LFill(qint64(-1), 3, "NUM_ITEM"), EFscTXTClassErro);
}

TEST(FscTXTClass, DatesAndZeroDateKeepsItsColumns)
{
    Escritor w;
    const TDateTime dt = TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(w.LFill(dt, "yyyymmdd"), "20240305");
    EXPECT_EQ(w.LFill(dt, "ddmmyyyy"), "05032024");
    // In these masks nn stands for minutes, since mm is already the month.
    EXPECT_EQ(w.LFill(dt, "yyyymmddhhnnss"), "20240305140709");
    // An unset date becomes as many blanks as the mask has letters, so the columns after it do not
    // shift.
    EXPECT_EQ(w.LFill(TDateTime(), "yyyymmdd"), "        ");
    EXPECT_EQ(w.LFill(TDateTime(), "yyyymmddhhnnss"), QString(14, u' '));
}

TEST(FscTXTClass, AddTrimsAndSkipsBlankLines)
{
    Escritor w;
    // A blank line is not stored and gives -1; a stored line gives its index in the buffer.
    EXPECT_EQ(w.Add("   "), -1);
    EXPECT_EQ(w.Add("A2 x   "), 0);
    EXPECT_EQ(w.Conteudo, QStringList{"A2 x"});
}

TEST(FscTXTClass, CheckHandsMessagesBack)
{
    Escritor w;
    QStringList recebidas;
    w.OnError = [&](const QString &m) { recebidas << m; };
    w.Check(true, "nada");
    // The %s is replaced before the message is stored and handed to OnError, so both receive the
    // same final text.
    w.Check(false, "O CNPJ \"%s\" digitado é inválido!", {"123"});
    EXPECT_EQ(w.Mensagens, QStringList{"O CNPJ \"123\" digitado é inválido!"});
    EXPECT_EQ(recebidas, w.Mensagens);
}

TEST(FscTXTClass, WriteBufferAppendsCp1252WithCrLf)
{
    QTemporaryDir dir;
    Escritor w;
    EXPECT_THROW(w.WriteBuffer(), EFscTXTClassErro);
    const QString nome = dir.filePath("x.txt");
    w.SetNomeArquivo(nome);
    // An empty buffer still creates the file.
    w.WriteBuffer();
    ASSERT_TRUE(QFile::exists(nome));
    w.Add("AÇÃO");
    w.Add("ŁÓDŹ \u4E2D");
    w.WriteBuffer();
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Ł and Ź fall back to plain letters and the Chinese character to a blank, which makes three
    // warnings; Ó exists in cp1252 and needs none. That last blank survives because trimming
    // happens in Add, before encoding. The literal is split so that D is not read as part of the
    // hex escape.
    EXPECT_EQ(f.readAll(), QByteArray("A\xC7\xC3O\r\nL\xD3"
                                      "DZ  \r\n"));
    EXPECT_EQ(w.Avisos.size(), 3);
    EXPECT_TRUE(w.Avisos.first().contains("\"Ł\"")) << w.Avisos.first().toStdString();
}

TEST(FscTXTClass, AccentsRemovedForAscii)
{
    // Characters without an ASCII base turn into blanks instead of vanishing: the space, º and the
    // no-break space give three blanks before x.
    EXPECT_EQ(SemAcentosAscii("Ção Ñ º\u00A0x"), "Cao N   x");
}
