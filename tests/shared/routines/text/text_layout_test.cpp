/*
 * Covers the fixed-width text helpers (cutting, repeating, padding and aligning), then a few
 * number helpers and a conditional choice. The padding functions build on one rule, tested first:
 * a text too long for its width is cut, and one too short is filled with blanks.
 */
#include "shared/routines/text/text_layout.h"

#include <gtest/gtest.h>

#include "platform/core/convert_error.h"

using namespace tavil::shared;

TEST(TextLayout, RightPartRepeatAndReplicate)
{
    EXPECT_EQ(DireitaTexto("abcdef", 2), "ef");
    EXPECT_EQ(DireitaTexto("ab", 5), "ab");
    EXPECT_EQ(DireitaTexto("abc", 0), "");
    EXPECT_EQ(DireitaTexto("abcdef", 258), "ef"); // byte count
    EXPECT_EQ(RepeteTexto("ab", 3), "ababab");
    EXPECT_EQ(RepeteTexto("ab", 0), "");
    // The count is taken modulo 256 here too, so 257 repeats once. ReplicaTexto below has no such
    // wrap and returns all 300.
    EXPECT_EQ(RepeteTexto("x", 257), "x");
    EXPECT_EQ(ReplicaTexto("0", 5), "00000");
    EXPECT_EQ(ReplicaTexto("ab", 3), "aaa");
    EXPECT_EQ(ReplicaTexto("0", -1), "");
    EXPECT_EQ(ReplicaTexto("", 3), "");
    EXPECT_EQ(ReplicaTexto(" ", 300).size(), 300);
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(Espacos(-2), "");
}

TEST(TextLayout, AjustaTamanhoTextoCutsThenPads)
{
    // Alignment 0 puts the text at the left, 1 at the right and 2 in the centre; 7 adds no blanks.
    // The centred results fit a left margin of width / 2 - length / 2 in integers: 5 and 2 give 1,
    // while 6 and 3 give 2.
    struct Caso
    {
        const char *texto;
        int largura;
        int alinhamento;
        const char *esperado;
    } casos[] = {
        {"abc", 2, 1, "ab"},   {"abc", 2, 0, "ab"},     {"ab", 5, 0, "ab   "}, {"ab", 5, 1, "   ab"},
        {"ab", 5, 2, " ab  "}, {"abc", 6, 2, "  abc "}, {"ab", 5, 7, "ab"},    {"", 3, 2, "   "},
        {"abc", 0, 0, ""},     {"abc", -1, 0, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AjustaTamanhoTexto(c.texto, c.largura, c.alinhamento), c.esperado)
            << c.texto << " " << c.largura << " " << c.alinhamento;
}

TEST(TextLayout, FixedWidthFieldsPadAndCut)
{
    EXPECT_EQ(CompletaEsquerda("42", 5, "0"), "00042");
    EXPECT_EQ(CompletaDireita("42", 5, "."), "42...");
    EXPECT_EQ(CompletaDireita("123456", 5, "0"), "12345");
    // Even when filling on the left, the cut keeps the start of the text. AlinhaDireitaBrancos
    // below keeps the end.
    EXPECT_EQ(CompletaEsquerda("123456", 5, "0"), "12345");
    // A longer fill is cut from the right, so the text itself may be cut away.
    EXPECT_EQ(CompletaEsquerda("7", 3, "ab"), "aba");
    EXPECT_EQ(CompletaDireita("7", 3, "ab"), "7ab");
    // An empty fill leaves the shortfall to the blanks of AjustaTamanhoTexto.
    EXPECT_EQ(CompletaEsquerda("7", 3, ""), "7  ");
    // A gap of 256 or more adds gap mod 256 copies; the rest is blank-padded on the right.
    EXPECT_EQ(CompletaEsquerda("1", 258, "0"), QString(1, '0') + "1" + QString(256, ' '));

    EXPECT_EQ(AlinhaDireitaBrancos("123", 6), "   123");
    EXPECT_EQ(AlinhaDireitaBrancos("1234567", 6), "234567");
    EXPECT_EQ(AlinhaDireitaBrancos("", 2), "  ");
    EXPECT_EQ(CompletaBrancosDireita("ABC", 5), "ABC  ");
    EXPECT_EQ(CompletaBrancosDireita("ABCDEFG", 5), "ABCDE");
    EXPECT_EQ(CompletaBrancosDireita("ABC", 0), "");
}

TEST(TextLayout, BinaryPowerParityAndChoice)
{
    EXPECT_EQ(IntParaBinario(10), "1010");
    EXPECT_EQ(IntParaBinario(1), "1");
    EXPECT_EQ(IntParaBinario(0), "0");
    // A negative number is returned in decimal, not in binary.
    EXPECT_EQ(IntParaBinario(-5), "-5");
    EXPECT_EQ(BinarioParaInt("1010"), 10);
    EXPECT_EQ(BinarioParaInt("102"), -1);
    EXPECT_EQ(BinarioParaInt(""), 0);
    EXPECT_EQ(BinarioParaInt("x2"), -1); // read from the end: the 2 stops the reading
    // The 0 at the end is accepted before the x is reached, and a character that is no number
    // throws. A digit such as 2 gives -1 instead.
    EXPECT_THROW(BinarioParaInt("1x0"), tavil::platform::EConvertError);
    for (int n : {0, 1, 2, 63, 1000, 65535})
        EXPECT_EQ(BinarioParaInt(IntParaBinario(n)), n);
    EXPECT_EQ(Potencia(2, 10), 1024);
    EXPECT_EQ(Potencia(7, 0), 1);
    EXPECT_EQ(Potencia(-3, 3), -27);
    EXPECT_TRUE(EhPar(0));
    EXPECT_TRUE(EhPar(-4));
    EXPECT_FALSE(EhPar(7));
    // In C++ -7 % 2 is -1, so a parity test that compares with 1 would fail here.
    EXPECT_FALSE(EhPar(-7));

    const QVariant a(QStringLiteral("a"));
    // The result is a separate value: changing it must leave the argument as it was. The two
    // choices may hold different types.
    QVariant copia = IIf(true, a, 2);
    copia.setValue(QStringLiteral("mudou"));
    EXPECT_EQ(a.toString(), "a");
    EXPECT_EQ(IIf(false, a, 2).toInt(), 2);
}
