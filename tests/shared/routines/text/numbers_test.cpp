/*
 * Checks how numbers become text and come back: amounts in words, zero-filled and masked layouts,
 * rounding, reading a number out of free text, invoice titles and the choice of a tax base. Halves
 * are expected to go away from zero, and amounts or decimal places out of range to raise
 * EConvertError. The display masks are shared variables, so the test that changes them saves the
 * old ones and sets them again at its end.
 */
#include "shared/routines/text/numbers.h"

#include "platform/core/convert_error.h"

#include <limits>

#include <gtest/gtest.h>

#include <cmath>

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::EConvertError;

namespace {

// Reads the text with a decimal comma. A text that cannot be parsed marks the test as failed, but
// the run goes on with whatever c holds.
Currency moeda(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

} // namespace

TEST(AmountInWords, AcrossTheEdges)
{
    // The texts start with a blank. A last group below 100 is joined with "e" (1001: um mil e um),
    // a larger one with a comma (1100: um mil, cem); "de" comes in when nothing follows the
    // millions or above. As a double 2.675 lies just under the half but still gives 68 centavos.
    struct Caso
    {
        double valor;
        const char *texto;
    } casos[] = {
        {0, " reais"},
        {0.01, " um centavo"},
        {0.25, " vinte e cinco centavos"},
        {0.10, " dez centavos"},
        {1, " um real"},
        {1.01, " um real e um centavo"},
        {2.01, " dois reais e um centavo"},
        {2.50, " dois reais e cinquenta centavos"},
        {11, " onze reais"},
        {12.12, " doze reais e doze centavos"},
        {13, " treze reais"},
        {14, " catorze reais"},
        {15.15, " quinze reais e quinze centavos"},
        {16, " dezesseis reais"},
        {17, " dezessete reais"},
        {18, " dezoito reais"},
        {19.19, " dezenove reais e dezenove centavos"},
        {20, " vinte reais"},
        {100, " cem reais"},
        {105, " cento e cinco reais"},
        {110, " cento e dez reais"},
        {999, " novecentos e noventa e nove reais"},
        {1000, " um mil reais"},
        {1001, " um mil e um reais"},
        {1100, " um mil, cem reais"},
        {1234.56, " um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {11000, " onze mil reais"},
        {21000, " vinte e um mil reais"},
        {1000000, " um milhão de reais"},
        {1000000.01, " um milhão de reais e um centavo"},
        {3000000, " três milhões de reais"},
        {1000001, " um milhão e um reais"},
        {1001000, " um milhão e um mil reais"},
        {1000100, " um milhão, cem reais"},
        {2000001, " dois milhões e um reais"},
        {2500000.50, " dois milhões, quinhentos mil reais e cinquenta centavos"},
        {999999999.99, " novecentos e noventa e nove milhões, novecentos e noventa e nove mil, novecentos e "
                       "noventa e nove reais e noventa e nove centavos"},
        {1000000000, " um bilhão de reais"},
        {1000000001, " um bilhão e um reais"},
        {2500000000, " dois bilhões, quinhentos milhões de reais"},
        {1234567890123.45, " um trilhão, duzentos e trinta e quatro bilhões, quinhentos e sessenta e sete "
                           "milhões, oitocentos e noventa mil, cento e vinte e três reais e quarenta e cinco "
                           "centavos"},
        {900000000000000, " novecentos trilhões de reais"},
        {-5.50, " menos cinco reais e cinquenta centavos"},
        {-0.01, " menos um centavo"},
        {-1, " menos um real"},
        {2.675, " dois reais e sessenta e oito centavos"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ValorPorExtenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
        EXPECT_EQ(Extenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
    }
    EXPECT_EQ(Extenso(3.03), QString::fromUtf8(" três reais e três centavos"));
    // Beyond the money range nothing is written rather than a wrong amount.
    for (double fora : {1e15, -1e15, std::nan(""), HUGE_VAL}) {
        // NaN and infinity are refused like 1e15, while 900000000000000 in the table above is
        // still written.
        EXPECT_THROW(ValorPorExtenso(fora), EConvertError) << fora;
        EXPECT_THROW(Extenso(fora), EConvertError) << fora;
    }
}

// A money value is written from its own digits: every amount it holds, the largest ones too, and the same
// words as the typed amount wherever a double carries it exactly.
TEST(NumberTexts, MoneyAmountsInWordsFromTheirOwnDigits)
{
    // The largest raw value counts ten-thousandths: 922337203685477.5807, rounded to 58 centavos.
    // The smallest ends in 5808 and gets the same words after "menos".
    const char *maior =
        " novecentos e vinte e dois trilhões, trezentos e trinta e sete bilhões, duzentos e três "
        "milhões, seiscentos e oitenta e cinco mil, quatrocentos e setenta e sete reais e "
        "cinquenta e oito centavos";
    struct Caso
    {
        // A double near 9.2e14 moves in steps of 0.125, so the single centavo of
        // 920000000000000.01 survives just in the raw integer.
        Currency valor;
        std::string texto;
    } casos[] = {
        {Currency::fromRaw(std::numeric_limits<std::int64_t>::max()), maior},
        {Currency::fromRaw(std::numeric_limits<std::int64_t>::min()), std::string(" menos") + maior},
        {Currency::fromRaw(9200000000000000100), " novecentos e vinte trilhões de reais e um centavo"},
        {Currency::fromRaw(26750), " dois reais e sessenta e oito centavos"},
        {Currency::fromRaw(26749), " dois reais e sessenta e sete centavos"},
        {Currency::fromRaw(-50), " menos um centavo"},
        {Currency(), " reais"},
        {Currency(1), " um real"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ValorPorExtenso(c.valor).toStdString(), c.texto) << c.valor.raw();
        EXPECT_EQ(Extenso(c.valor).toStdString(), c.texto) << c.valor.raw();
    }
    for (double v : {1234.56, 2500000.50, 1234567890123.45, -5.50})
        EXPECT_EQ(ValorPorExtenso(Currency::fromDouble(v)), ValorPorExtenso(v)) << v;
}

TEST(NumberTexts, ZeroFilledNumbers)
{
    EXPECT_EQ(FormataNumeroComZeros(7, 3, 0), "007");
    EXPECT_EQ(FormataNumeroComZeros(1234.5, 10, 2), "0001234,50");
    // The width is a minimum: five digits in a width of 3 are not cut. Sign and comma count
    // towards it, so -5.5 in 8 places has four digits before the comma.
    EXPECT_EQ(FormataNumeroComZeros(12345, 3, 0), "12345");
    EXPECT_EQ(FormataNumeroComZeros(-5.5, 8, 2), "-0005,50");
    EXPECT_EQ(FormataNumeroComZeros(0.125, 6, 2), "000,13");
    EXPECT_EQ(FormataNumeroComZeros(2.5, 0, 0), "3");
    EXPECT_EQ(FormataNumeroComZeros(1234567.891, 12, 3), "01234567,891"); // no thousands separator
}

TEST(NumberTexts, FormataValorTextoChangesTheSeparator)
{
    EXPECT_EQ(FormataValorTexto("1234,5", '.', 2, false), "1234.50");
    EXPECT_EQ(FormataValorTexto("1234.5", ',', 2, true), "1.234,50");
    EXPECT_EQ(FormataValorTexto("", '.', 2, false), "0.00");
    EXPECT_EQ(FormataValorTexto("0", '.', 3, false), "0.000");
    EXPECT_EQ(FormataValorTexto("-0,5", '.', 1, false), "-0.5");
    EXPECT_EQ(FormataValorTexto("2,345", '.', 2, false), "2.35");
    EXPECT_EQ(FormataValorTexto("12", '.', 0, false), "12");
    // The points become commas first, so a grouped text is not a number.
    EXPECT_THROW(FormataValorTexto("1.234,5", ',', 2, false), EConvertError);
    EXPECT_THROW(FormataValorTexto("abc", '.', 2, false), EConvertError);
}

TEST(NumberTexts, MoneyPricesAndQuantities)
{
    EXPECT_EQ(FormataMoeda(false, moeda("1234,5")), "1.234,50");
    EXPECT_EQ(FormataMoeda(true, moeda("1234,5")), "R$ 1.234,50");
    EXPECT_EQ(FormataMoeda(false, Currency(0)), "0,00");
    EXPECT_EQ(FormataMoeda(true, moeda("-1234567,891")), "R$ -1.234.567,89");
    EXPECT_EQ(FormataMoeda(false, moeda("0,005")), "0,01");

    const QString precoAntes = sFormatoPreco;
    const QString qtdeAntes = sFormatoQtde;
    // In a mask the comma asks for grouping and the point for decimals, whatever signs are
    // printed: ",0.00" writes 1234,5 as 1.234,50.
    DefineMascarasExibicao(2, 3);
    EXPECT_EQ(sFormatoPreco, ",0.00");
    EXPECT_EQ(sFormatoQtde, ",0.000");
    EXPECT_EQ(sFormatoPrecoSimples, "##0.00");
    EXPECT_EQ(sFormatoQtdeSimples, "##0.000");
    EXPECT_EQ(FormataPreco(moeda("1234,5")), "1.234,50");
    EXPECT_EQ(FormataQuantidade(moeda("1234,5")), "1.234,500");
    // No price decimals: 1234,5 is a half and goes up to 1.235, where the point is the thousands
    // sign.
    DefineMascarasExibicao(0, 4);
    EXPECT_EQ(FormataPreco(moeda("1234,5")), "1.235");
    EXPECT_EQ(FormataQuantidade(moeda("0,1234")), "0,1234");
    // Other code may set a mask of its own.
    sFormatoPreco = "###,###,##0.000";
    EXPECT_EQ(FormataPreco(moeda("1234567,8")), "1.234.567,800");
    sFormatoPreco = precoAntes;
    sFormatoQtde = qtdeAntes;
    // This also sets the two Simples masks, which were not saved above.
    DefineMascarasExibicao(2, 2);

    EXPECT_EQ(CasasDecimaisFormato(",0.00"), 2);
    EXPECT_EQ(CasasDecimaisFormato(",0.000"), 3);
    EXPECT_EQ(CasasDecimaisFormato(",0.0000"), 4);
    EXPECT_EQ(CasasDecimaisFormato(",0.0"), 1);
    // A mask without a decimal point counts as two places, not zero.
    EXPECT_EQ(CasasDecimaisFormato("0"), 2);
}

TEST(Rounding, HalvesAwayFromZeroInExtendedPrecision)
{
    EXPECT_DOUBLE_EQ(ArredondaCasas(2, 2.345), 2.35);
    EXPECT_DOUBLE_EQ(ArredondaCasas(2, -2.345), -2.35);
    // As a double 1.005 is slightly below the half and goes down, while 2.345 is slightly above
    // and goes up.
    EXPECT_DOUBLE_EQ(ArredondaCasas(2, 1.005), 1.00);
    EXPECT_DOUBLE_EQ(ArredondaCasas(0, 2.5), 3);
    EXPECT_DOUBLE_EQ(ArredondaCasas(0, -2.5), -3);
    // ArredondaCasas takes -1 as no decimals, whereas ArredondaValor refuses it; both accept no
    // tenth place.
    EXPECT_DOUBLE_EQ(ArredondaCasas(-1, 2.5), 3);
    EXPECT_DOUBLE_EQ(ArredondaValor(4, 1.23456), 1.2346);
    EXPECT_DOUBLE_EQ(ArredondaValor(9, 0.1234567896), 0.12345679);
    EXPECT_THROW(ArredondaValor(10, 1.0), EConvertError);
    EXPECT_THROW(ArredondaCasas(10, 1.0), EConvertError);
    EXPECT_THROW(ArredondaValor(-1, 1.0), EConvertError);
}

TEST(Rounding, ExtraiValorReadsTheFirstNumber)
{
    // Points are passed over as thousands signs and the first comma is the decimal one, so 1,2,3
    // reads as 1.23. A minus counts when it comes before the digits: 10- is 10, a-b-3 is -3. Text
    // without digits gives 0.
    struct Caso
    {
        const char *texto;
        double valor;
    } casos[] = {
        {"R$ -1.234,56", -1234.56},
        {"abc", 0},
        {"10-", 10},
        {"1,2,3", 1.23},
        {"--5", -5},
        {"", 0},
        {",5", 0.5},
        {"-,", 0},
        {"+7 kg", 7},
        {"total: 12,", 12},
        {"a-b-3", -3},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(ExtraiValor(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST(InvoiceTitles, NumberAndSeries)
{
    EXPECT_EQ(FormataNumeroSerie(123, 1, 2, true), "000000123/001/02");
    EXPECT_EQ(FormataNumeroSerie(123, 1, 2, false), "000000123/001");
    // The text form fills just the number to nine digits; series and last part go in as given,
    // where the numeric form pads them to three and two.
    EXPECT_EQ(FormataNumeroSerieTexto(45, "A1", "65", true), "000000045/A1/65");
    EXPECT_EQ(FormataNumeroSerieTexto(45, "A1", "65", false), "000000045/A1");
}

TEST(CalculationBase, ChoosesTheBaseOfTheOperation)
{
    TCalcBase c;
    c.ufEmitente = "SC";
    c.ufDestino = "SC";
    c.base = 100.0;
    c.baseFe = 80.0;
    c.baseSt = 150.0;
    // The same state on both sides takes base, and the results are also written to bcIcmsUF and
    // bcIcmsUFST, which c left unset.
    TCalcBase r = DefineBaseCalculo(c);
    EXPECT_EQ(r.baseCalculada.toDouble(), 100.0);
    EXPECT_EQ(r.bcIcmsUF.toDouble(), 100.0);
    EXPECT_EQ(r.baseCalculadaST.toDouble(), 150.0);
    EXPECT_EQ(r.bcIcmsUFST.toDouble(), 150.0);

    c.ufDestino = "PR";
    // Another state takes baseFe. The 80 also shows that the first call left c alone: a bcIcmsUF
    // of 100 kept in c would win, as the 90 does in the next step.
    EXPECT_EQ(DefineBaseCalculo(c).baseCalculada.toDouble(), 80.0);

    c.bcIcmsUF = 90.0;
    c.bcIcmsUFST = 120.0;
    r = DefineBaseCalculo(c);
    EXPECT_EQ(r.baseCalculada.toDouble(), 90.0);
    EXPECT_EQ(r.baseCalculadaST.toDouble(), 120.0);

    TCalcBase ex;
    ex.ufEmitente = "SC";
    ex.ufDestino = "EX";
    ex.baseFe = 80.0;
    r = DefineBaseCalculo(ex);
    EXPECT_EQ(r.baseCalculada.toDouble(), 80.0);
    // Towards EX the bcIcmsUF field stays null, and an ST base that was not given becomes 0, not
    // null.
    EXPECT_TRUE(r.bcIcmsUF.isNull());
    EXPECT_FALSE(r.baseCalculadaST.isNull());
    EXPECT_EQ(r.baseCalculadaST.toDouble(), 0.0);

    TCalcBase vazio;
    vazio.ufEmitente = "SC";
    vazio.ufDestino = "RS";
    r = DefineBaseCalculo(vazio);
    EXPECT_FALSE(r.baseCalculada.isNull());
    EXPECT_EQ(r.baseCalculada.toDouble(), 0.0);
    EXPECT_EQ(r.baseCalculadaST.toDouble(), 0.0);

    // Without ufEmitente nothing is worked out: the results stay null, which differs from the 0
    // above.
    vazio.ufEmitente.clear();
    r = DefineBaseCalculo(vazio);
    EXPECT_TRUE(r.baseCalculada.isNull());
    EXPECT_TRUE(r.baseCalculadaST.isNull());

    // An empty destination counts as another state, so baseFe is used.
    TCalcBase semDestino;
    semDestino.ufEmitente = "SC";
    semDestino.base = 100.0;
    semDestino.baseFe = 80.0;
    EXPECT_EQ(DefineBaseCalculo(semDestino).baseCalculada.toDouble(), 80.0);
}
