/*
 * Pins the fixed-width text of a receipt line, from building it out of its fields to reading it
 * back and telling item lines from special ones. Because each field is padded or cut to its own
 * width, the reader can find it by position. Number formatting is checked apart, since the builder
 * receives amounts already formatted. The last test goes one level up, to the grid model that
 * turns the open sale's items into rows.
 */
#include <gtest/gtest.h>

#include "pos/sale/entry/grid_line.h"
#include "pos/sale/entry/grid_model.h"
#include "pos/sale_data/itens_venda_aberta.h"

using tavil::platform::Currency;
using namespace tavil::pos;

namespace {

TEST(LinhaCupomTest, GoldenLinesOfItemDiscountAndCancellation)
{
    // The arguments do not follow the order of the text. After item and code come total, unit
    // price, unit, quantity and description; the line holds item (3), code (20), description (50),
    // then quantity, unit, unit price and total on 10 each, 113 characters in all. An empty item
    // number is written as "000".
    const struct
    {
        QString linha;
        QString esperada;
    } casos[] = {
        {MontaLinhaCupom(QStringLiteral("001"), QStringLiteral("07891234567895"), QStringLiteral("10,00"),
                         QStringLiteral("4,00"), QStringLiteral("UN"), QStringLiteral("2,50"),
                         QStringLiteral("ARROZ TIPO 1")),
         QStringLiteral("00107891234567895      ARROZ TIPO 1                                      2,50      "
                        "UN        4,00      10,00     ")},
        {MontaLinhaCupom(QString(), QString(), QStringLiteral("-1,00"), QString(), QString(), QString(),
                         QString::fromUtf8(kDescricaoDescontoItem)),
         QStringLiteral("000                    Desconto sobre o item anterior                               "
                        "                   -1,00     ")},
        {MontaLinhaCupom(QString(), QString(), QStringLiteral("-10,00"), QString(), QString(), QString(),
                         DescricaoCancelamento(QStringLiteral("003"))),
         QStringLiteral("000                    Cancelado o item \"003\"                                     "
                        "                     -10,00    ")},
        {MontaLinhaCupom(QStringLiteral("1234"), QString(30, u'9'), QStringLiteral("12345678901"), QString(),
                         QString(), QString(), QString(60, u'D')),
         // cut to every width; the item number keeps its last three characters
         QStringLiteral("234") + QString(20, u'9') + QString(50, u'D') + QString(30, u' ') +
             QStringLiteral("1234567890")},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(c.linha.size(), kTamanhoLinhaCupom);
        EXPECT_EQ(c.linha, c.esperada);
    }
}

TEST(LinhaCupomTest, FieldsAndKindsReadBack)
{
    const TLinhaCupom item = LeLinhaCupom(MontaLinhaCupom(
        QStringLiteral("7"), QStringLiteral("123"), QStringLiteral("1,00"), QStringLiteral("1,00"),
        QStringLiteral("UN"), QStringLiteral("1,00"), QStringLiteral("PAO")));
    // Padding is added on building and dropped on reading: "7" comes back as "007", and "PAO"
    // without the spaces that filled its 50 characters.
    EXPECT_EQ(item.item, QStringLiteral("007"));
    EXPECT_EQ(item.descricao, QStringLiteral("PAO"));
    EXPECT_FALSE(item.especial());
    // These lines differ in nothing but the description, so that text alone decides the kind, and
    // rewording one can change how its line is classified. A product named "DESCONTOS" must stay
    // an ordinary item.
    const struct
    {
        const char *descricao;
        bool especial, desconto;
    } tipos[] = {{"Desconto sobre o item anterior", true, true},
                 {"Cancelado o item \"003\"", true, false},
                 {"Acréscimo sobre o item", true, false},
                 {"Estorno Desconto Promoção", true, true},
                 {"DESCONTOS", false, false}};
    for (const auto &t : tipos) {
        const TLinhaCupom l =
            LeLinhaCupom(MontaLinhaCupom(QString(), QString(), QString(), QString(), QString(), QString(),
                                         QString::fromUtf8(t.descricao)));
        EXPECT_EQ(l.especial(), t.especial) << t.descricao;
        EXPECT_EQ(l.desconto(), t.desconto) << t.descricao;
    }
}

TEST(LinhaCupomTest, NumbersFormattedWithThousandsAndHalvesAwayFromZero)
{
    EXPECT_EQ(FormataNumero(Currency(1234567) / Currency(100)), QStringLiteral("12.345,67"));
    // A raw unit is a ten-thousandth. Raw 25 is 0,0025, an exact half at three places, and becomes
    // 0,003 where rounding to even would give 0,002; raw 125 is 0,0125, below the half at two
    // places, and becomes 0,01.
    EXPECT_EQ(FormataNumero(Currency::fromRaw(25), 3), QStringLiteral("0,003"));
    EXPECT_EQ(FormataNumero(Currency::fromRaw(125)), QStringLiteral("0,01"));
    EXPECT_EQ(FormataNumero(-Currency(2)), QStringLiteral("-2,00"));
}

TEST(ModeloCupomTest, LinesAppendAndClear)
{
    TItensVendaAberta itens;
    TModeloCupom m;
    // The model is given the list's address and Atualiza takes no list, so the items must outlive
    // the model; declaring them first ensures that.
    m.Mostra(&itens, 2, 2);
    TItemVendaPdv a;
    a.numero = 1;
    a.quantidade = Currency(1);
    a.unitario = Currency(2);
    a.descontoItem = Currency(1);
    a.aberto.descricaoCupom = QStringLiteral("A");
    itens.Acrescenta(a);
    m.Atualiza();
    // One item with a discount makes two rows, the item and then its discount line, which is the
    // special one.
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.data(m.index(0), TModeloCupom::PapelItem).toString(), QStringLiteral("001"));
    EXPECT_TRUE(m.data(m.index(1), TModeloCupom::PapelEspecial).toBool());
    m.Limpa();
    EXPECT_EQ(m.rowCount(), 0);
}

} // namespace
