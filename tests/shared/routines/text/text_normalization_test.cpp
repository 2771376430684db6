/*
 * Pins the exact output of the text clean-up routines with small pairs of input and expected text.
 * What matters in most pairs is which characters are deleted, which turn into a blank and which
 * stay. Tables of pairs run through one helper, while the other checks call the routine directly.
 * Several routines look alike but work from different character tables, so an expectation that
 * holds for one can't be carried over to its neighbour.
 */
#include "shared/routines/text/text_normalization.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

namespace {

struct Caso
{
    const char *entrada;
    const char *esperado;
};

// The routine comes in by name as a function pointer, so it can't be an overloaded one and has to
// take a single text. Both sides are decoded as UTF-8, which makes an accented letter one
// character, and a failing pair prints its input.
template <typename F> void confere(F rotina, std::initializer_list<Caso> casos)
{
    for (const Caso &c : casos)
        EXPECT_EQ(rotina(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

} // namespace

TEST(SubstituiTexto, CascadesUntilNoOccurrenceIsLeft)
{
    // Four blanks take two passes: the first leaves two of them, the second leaves one.
    EXPECT_EQ(SubstituiTexto("a    b", "  ", " "), "a b");
    EXPECT_EQ(SubstituiTexto("aab", "ab", "b"), "b");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    EXPECT_EQ(SubstituiTexto("a&b&c", "&", "%26"), "a%26b%26c");
    EXPECT_EQ(SubstituiTexto("", "a", "b"), "");
    EXPECT_EQ(SubstituiTexto("dez e um reais", "dez e um", "onze"), "onze reais");
}

TEST(SubstituiTexto, EndsForPairsThatWouldRepeatForever)
{
    // A new text holding the old one and an insertion that recreates an occurrence both end in one pass.
    EXPECT_EQ(SubstituiTexto("aXa", "a", "aa"), "aaXaa");
    // The pass gives "aba", which holds "ab" again and is left so; going on would have led to
    // "baa".
    EXPECT_EQ(SubstituiTexto("aab", "ab", "ba"), "aba");
    const QString longo = QString("ab").repeated(500);
    EXPECT_EQ(SubstituiTexto(longo, "ab", "ba"), QString("ba").repeated(500));
}

TEST(CharacterFilters, KeepOnlyWhatTheirListAllows)
{
    // The Arabic-Indic digits are dropped: a digit here means 0 to 9, not whatever Unicode classes
    // as one.
    confere(ApenasNumeros, {{"(11) 5555-0100", "1155550100"}, {"", ""}, {"abc", ""}, {"١٢3", "3"}});
    confere(SomenteNumeros, {{"12.345-6", "123456"}});
    confere(ApenasNumerosSinal, {{"R$ -1.234,56", "-1234,56"}});
    // Lower-case and accented letters go too, so "abc123" keeps just its digits.
    confere(SomenteLetrasNumeros, {{"abc123", "123"}, {"A B-C/9", "ABC9"}, {"Ç1", "1"}});
    confere(ApenasLetras, {{"São Paulo 2", "SãoPaulo"}, {"x-Ü_ñ", "xÜ"}});
    EXPECT_EQ(SomenteNumerosVar("a1b2").toString(), "12");
    EXPECT_EQ(SomenteNumerosVar("a1b2").typeId(), QMetaType::QString);
    EXPECT_EQ(SemNumerosVar("a1b2").toString(), "ab");
}

TEST(Accents, TrocaAcentosAndTiraAcentosUseTheirOwnTables)
{
    // º becomes a full stop while * and ° become blanks. The capitals in the fourth pair stay as
    // they are, although ì, ò and û in lower case are mapped.
    confere(TrocaAcentos, {{"Ação*º", "Acao ."},
                           {"ÁÀÂÄÃ ÉÈÊË ÍÎÏ ÓÔÕ ÚÜ Ç", "AAAAA EEEE III OOO UU C"},
                           {"áàâäãå éèêë íîïì óôõòö úüùû ç", "aaaaaa eeee iiii ooooo uuuu c"},
                           {"ÌÒÙÖÛÅ", "ÌÒÙÖÛÅ"},
                           {"10° ´x", "10   x"}});
    confere(TiraAcentos, {{"Ação", "Acao"},
                          {"è", "è"},
                          {"àâãá êé í ôõó ûúü ç", "aaaa ee i ooo uuu c"},
                          {"ÀÂÃÁ ÊÉ Í ÔÕÓ ÛÚÜ Ç", "AAAA EE I OOO UUU C"},
                          {"`^~´¨", "     "}});
}

// Every accented letter of the Latin-1 range loses its accent; any other character outside printable
// ASCII becomes a blank, line feed, carriage return and backspace excepted, so the length is kept.
TEST(Accents, RemoveAcentosLeavesPrintableAsciiOnly)
{
    confere(RemoveAcentos, {{"Ação", "Acao"},
                            {"ÀÁÂÃÄÅ ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ Ç Ñ Ý", "AAAAAA EEEE IIII OOOOO UUUU C N Y"},
                            {"àáâãäå èéêë ìíîï òóôõö ùúûü ç ñ ýÿ", "aaaaaa eeee iiii ooooo uuuu c n yy"},
                            {"10° º ª € Ł Æ ß", "10             "},
                            {"a\tb\r\nc\bd\u0001", "a b\r\nc\bd "},
                            {"Rua ~^`´¨ 1", "Rua ~^`   1"}});
}

TEST(Symbols, SpecialCharactersBecomeBlanksKeepingTheLength)
{
    const QString todos = QString::fromUtf8("'\u0096\"¨&´<>°ºª§¹²³£¢¬×");
    // Shows that each symbol decoded to one character; without it the 19 blanks expected next
    // would prove nothing about the length.
    ASSERT_EQ(todos.size(), 19);
    EXPECT_EQ(TiraCaracteresEspeciais(todos), QString(19, ' '));
    EXPECT_EQ(RemoveCaracteresEspeciais("a×b£c"), "a b c");
    EXPECT_EQ(LimpaCaracteresEspeciais("m² e m³, 1ª"), "m2 e m3, 1 ");
    EXPECT_EQ(TiraSinais("10% - x"), "10    x");
    EXPECT_EQ(TrocaSimbolosPorPonto(QString::fromUtf8("*ºª¨<>§²³£¢¬°´`a")), QString(15, '.') + "a");
}

TEST(Symbols, RemoveSimbolosStripsDocumentPunctuation)
{
    // Symbols are deleted here, not blanked, so the text shrinks. The ¹ followed by ²³ goes, but
    // the one standing alone before the c stays.
    confere(RemoveSimbolos, {{"123.456.789-09", "12345678909"},
                             {"ABC/0001", "ABC0001"},
                             {"§1§2§", "12"},
                             {"a¹²³b ¹c", "ab ¹c"},
                             {"(1)*,:\\'\"#x", "1x"},
                             {"a!$%&+;<=>?@[]^_ b", "a!$%&+;<=>?@[]^_ b"},
                             {"´¬¢£ºª°ok", "ok"}});
    EXPECT_EQ(RemoveSimbolos(QString("a") + QChar(0) + "b"), "ab");
}

TEST(Escaping, HtmlUrlAndDecimalPoint)
{
    confere(AcentosParaHTML, {{"Ação", "A&ccedil;&atilde;o"},
                              {"<b>&É", "<b>&&Eacute;"},
                              {"ÍÓÕÔÚÇ", "&Iacute;&Oacute;&Otilde;&Ocirc;&Uacute;&Ccedil;"}});
    EXPECT_EQ(CodificaParametroURL("a&b \"c\""), "a%26b %22c%22");
    EXPECT_EQ(VirgulaParaPonto("1,5,6"), "1.5.6");
}

TEST(BlanksZerosAndCase, TrimAndCapitalize)
{
    EXPECT_EQ(TiraEspacos(" \t a b \r\n"), "a b");
    // Blanks alone are taken from the end, so the tab stops the trimming.
    EXPECT_EQ(TiraEspacosDireita("  a \t  "), "  a \t");
    EXPECT_EQ(TiraZerosEsquerda("000"), "");
    EXPECT_EQ(TiraZerosEsquerda("00120"), "120");
    EXPECT_EQ(TiraZerosDireita("1200"), "12");
    confere(CapitalizaPalavras,
            {{"JOÃO DA SILVA", "João Da Silva"}, {"a.b", "A.B"}, {"", ""}, {"ÉDEN  éden", "Éden  Éden"}});
    EXPECT_EQ(ContaCaractere("banana", 'a'), 3);
    EXPECT_EQ(ContaCaractere("", 'a'), 0);
}

TEST(BankFileText, UpperCaseWithoutAccentsOrSymbols)
{
    // The & turns into a blank between two others, which gives three in a row.
    confere(NormalizaTextoArquivo,
            {{"São João - 10%", "SAO JOAO - 10%"}, {"d'água & cia", "D AGUA   CIA"}, {"ñ ì", "ñ I"}});
    confere(NormalizaTextoArquivoSemSinais, {{"São João - 10%", "SAO JOAO   10 "}, {"%", " "}});
}
