/*
 * Checks the purchase order's calculation and validation rules on values built in memory, without
 * a database or a window. Amounts enter as the text a user would type, are parsed by v and, where
 * a whole line is needed, are put together by linha. The tests then compare totals, verdicts,
 * dates and message texts with fixed results. Several cases sit right at a limit, so a rule that
 * moves by one cent or one digit shows up here.
 */
#include "backoffice/documents/purchasing/ordem_regras.h"

#include <gtest/gtest.h>

using namespace tavil;
using namespace tavil::backoffice::purchasing;
using platform::Currency;

namespace {

// Parses Brazilian notation with a decimal comma, such as 27,99. A text that cannot be parsed is
// reported with its content, but the test goes on with whatever c holds; ASSERT_TRUE is no option
// here because it cannot be used in a function that returns a value.
Currency v(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// vlrTotal comes from quantity and unit price alone, and the discount stays in its own field: "4",
// "5", "2" gives a line of 20 with a discount of 2.
TItemOrdem linha(const char *qtd, const char *unit, const char *desconto, QChar marcador = kLinhaNova)
{
    TItemOrdem i;
    i.qtdItem = v(qtd);
    i.vlrUnit = v(unit);
    i.vlrDesconto = v(desconto);
    i.vlrTotal = TotalLinha(i.qtdItem, i.vlrUnit);
    i.statusGravacao = marcador;
    return i;
}

} // namespace

TEST(OrdemTotais, FreightLineAndTotalDiscount)
{
    // 4 x 5 = 20 products, less 2 line discount, plus 10 freight, less 5 total discount = 23.
    const TTotaisOrdem t = CalculaTotaisOrdem({linha("4", "5", "2")}, v("10"), v("5"));
    EXPECT_EQ(t.produtos, v("20"));
    EXPECT_EQ(t.descontoItens, v("2"));
    EXPECT_EQ(t.total, v("23"));
    EXPECT_FALSE(t.descontoExcessivo);
}

TEST(OrdemTotais, DeletedLinesDoNotCountAndTheDiscountMustLeaveAPositiveTotal)
{
    struct Caso
    {
        const char *desconto;
        bool excessivo;
    };
    // freight 10 + net 18 = 28
    for (const Caso &c : {Caso{"28", true}, Caso{"27,99", false}, Caso{"30", true}, Caso{"0", false}}) {
        // If the excluded line of 100 were counted, 128 would remain before the total discount and
        // the cases 28 and 30 would no longer be excessive.
        const TTotaisOrdem t = CalculaTotaisOrdem(
            {linha("4", "5", "2"), linha("1", "100", "0", kLinhaExcluida)}, v("10"), v(c.desconto));
        EXPECT_EQ(t.descontoExcessivo, c.excessivo) << c.desconto;
        EXPECT_EQ(t.produtos, v("20"));
    }
    EXPECT_EQ(CalculaTotaisOrdem({linha("4", "5", "2")}, v("10"), v("27,99")).total, v("0,01"));
    EXPECT_EQ(MensagemDescontoExcessivo(),
              QStringLiteral("Valor total precisa ser maior que zero.\rRevise o valor do desconto."));
}

TEST(OrdemCampos, NegativeValuesTermAndDeliveryDate)
{
    // Empty and unreadable texts count as not negative. The first element names std::pair so that
    // the type of the whole list can be deduced.
    for (const auto &[texto, negativo] : {std::pair{"-10", true},
                                          {"-1.000,00", true},
                                          {"10", false},
                                          {"", false},
                                          {"abc", false},
                                          {"0", false}})
        EXPECT_EQ(ValorNegativo(QString::fromLatin1(texto)), negativo) << texto;
    const QDate ordem(2026, 12, 1);
    // The last argument is used only with a term of 0 and the flag set; with a term of 7 the
    // result is 1 + 7 = 8 December.
    EXPECT_EQ(DataEntregaInicial(ordem, 0, false, QDate(2026, 12, 30)), ordem);
    EXPECT_EQ(DataEntregaInicial(ordem, 0, true, QDate(2026, 12, 30)), QDate(2026, 12, 30));
    EXPECT_EQ(DataEntregaInicial(ordem, 7, false, QDate(2026, 12, 30)), QDate(2026, 12, 8));
    EXPECT_EQ(PrazoDaDataEntrega(ordem, QDate(2026, 12, 8)), 7);
    EXPECT_EQ(PrazoDaDataEntrega(ordem, ordem), 0);
    // A delivery before the order date gives a term of 0, not -11.
    EXPECT_EQ(PrazoDaDataEntrega(ordem, QDate(2026, 11, 20)), 0);
}

TEST(OrdemItem, SuggestionAndChecks)
{
    // First value less the second plus the third: 10 - 4 + 6 = 12. For 0, 8, 6 the sum is
    // negative, and the test only fixes that it does not exceed zero.
    EXPECT_EQ(SugestaoCompraOrdem(v("10"), v("4"), v("6")), v("12"));
    EXPECT_LE(SugestaoCompraOrdem(v("0"), v("8"), v("6")), Currency()); // not shown
    EXPECT_EQ(SugestaoCompraOrdem(v("0"), v("2"), v("6")), v("4"));
    struct Caso
    {
        bool produto;
        const char *qtd, *unit, *desc;
        TVerificacaoItemOrdem esperado;
    };
    using V = TVerificacaoItemOrdem;
    // The typed text matters, not just its value: "0" is an invalid quantity, while "0,00" yields
    // ValorZerado, which the item dialog turns into a question. At 4 x 2,50 = 10 a discount of 10
    // leaves nothing and is refused; 9,99 leaves 0,01 and passes.
    const Caso casos[] = {
        {false, "4", "2,50", "0", V::SemProduto},
        {true, "", "2,50", "0", V::QuantidadeInvalida},
        {true, "0", "2,50", "0", V::QuantidadeInvalida},
        {true, "x", "2,50", "0", V::QuantidadeInvalida},
        {true, "1000000000", "1", "0", V::QuantidadeExcessiva},
        {true, "4", "", "0", V::UnitarioVazio},
        {true, "4", "2,50", "10", V::TotalNaoPositivo},
        {true, "4", "2,50", "9,99", V::Ok},
        {true, "0,00", "2,50", "0", V::ValorZerado},
        {true, "4", "0,00", "0", V::ValorZerado},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(VerificaItemOrdem(c.produto, QString::fromLatin1(c.qtd), QString::fromLatin1(c.unit),
                                    QString::fromLatin1(c.desc)),
                  c.esperado)
            << c.qtd << " " << c.unit << " " << c.desc;
}

TEST(OrdemItem, MarkersAndWhatsAppText)
{
    // Editing turns a loaded line into a changed one, but a new line stays new.
    EXPECT_EQ(MarcadorAlterado(kLinhaNova), kLinhaNova);
    EXPECT_EQ(MarcadorAlterado(kLinhaCarregada), kLinhaAlterada);
    const QString texto = TextoWhatsAppOrdem(QStringLiteral("DISTRIBUIDORA SUL"), 42, QStringLiteral("LOJA"));
    EXPECT_EQ(texto, QStringLiteral("Olá DISTRIBUIDORA SUL. \rVocê acaba de receber a Ordem de Compra número "
                                    "*0000000042* emitido pela empresa LOJA."));
    // The rights text has to match exactly: one more 1, as in 11110000, refuses the edit too. With
    // the first argument false even an empty text permits it.
    EXPECT_TRUE(PermiteEdicaoOrdens(true, QStringLiteral("11100000")));
    EXPECT_FALSE(PermiteEdicaoOrdens(true, QStringLiteral("11110000")));
    EXPECT_FALSE(PermiteEdicaoOrdens(true, QStringLiteral("00000000")));
    EXPECT_TRUE(PermiteEdicaoOrdens(false, QString()));
}
