/*
 * Checks how the values of a sale line are shared over the quantity returned, without a database.
 * Linha builds the same line of 4 units with the tax codes a test needs, ValoresDevolvidos answers
 * a map of amounts by column name, and the tests look up single columns in it. The last test
 * covers the coupon discount share and the text that lists item numbers.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/returns/valores_devolucao_venda.h"

namespace {

using namespace tavil::backoffice::purchase_returns;

Currency R(const char *v)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(v), &c);
    return c;
}

// 4 units at 10,00 with 2,00 of discount, ICMS 7,20 on 36,00, substitution 4,00 on 20,00.
TLinhaVendaOrigem Linha(const char *cst, const char *csosn = "")
{
    TLinhaVendaOrigem l;
    l.QTD_ITEM = R("4");
    l.VLR_UNIT = R("10");
    l.CST = QString::fromLatin1(cst);
    l.CSOSN = QString::fromLatin1(csosn);
    l.valores = {{QStringLiteral("VLR_DESC"), R("2")},        {QStringLiteral("VLR_ICMS"), R("7,2")},
                 {QStringLiteral("VLR_BC_ICMS"), R("36")},    {QStringLiteral("VLR_ICMS_ST"), R("4")},
                 {QStringLiteral("VLR_BC_ICMS_ST"), R("20")}, {QStringLiteral("POR_BC_ICMS_ST"), R("100")},
                 {QStringLiteral("VLR_FRETE"), R("1")}};
    return l;
}

TEST(ValoresDevolucaoVenda, TresDeQuatroComDesconto)
{
    // Amounts are scaled by 3/4: 7,20 of ICMS becomes 5,40 and 2,00 of discount becomes 1,50. The
    // total is 30,00 less that discount, without freight or substitution, and the percentage stays
    // 100.
    const auto v = ValoresDevolvidos(Linha("000"), R("3"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_TOTAL")), R("28,5"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_TOTPROD")), R("30"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_ICMS")), R("5,4"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_BC_ICMS")), R("27"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_DESC")), R("1,5"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_FRETE")), R("0,75"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_ICMS_ST")), R("3"));
    EXPECT_EQ(v.at(QStringLiteral("POR_BC_ICMS_ST")), R("100"));
    EXPECT_EQ(v.count(QStringLiteral("VLR_TOTSERV")), 0u);
}

TEST(ValoresDevolucaoVenda, SemSubstituicaoComCst060OuCsosn500)
{
    // Either code alone clears the substitution columns. They must still be in the map with zero,
    // since at() throws for an absent key.
    for (const auto &l : {Linha("060"), Linha("", "500")}) {
        const auto v = ValoresDevolvidos(l, R("3"));
        for (const char *c : {"VLR_ICMS_ST", "VLR_BC_ICMS_ST", "VLR_BC_ICMS_ST_DG", "POR_BC_ICMS_ST"})
            EXPECT_EQ(v.at(QString::fromLatin1(c)), Currency()) << c;
        EXPECT_EQ(v.at(QStringLiteral("VLR_ICMS")), R("5,4"));
    }
}

TEST(ValoresDevolucaoVenda, ServicoLevaOValorDoServicoProporcional)
{
    auto l = Linha("000");
    l.servico = true;
    l.valores[QStringLiteral("VLR_TOTSERV")] = R("40");
    // One unit of four takes 40,00 / 4 = 10,00 of service, less 0,50 of discount.
    const auto v = ValoresDevolvidos(l, R("1"));
    EXPECT_EQ(v.at(QStringLiteral("VLR_TOTSERV")), R("10"));
    EXPECT_EQ(v.count(QStringLiteral("VLR_TOTPROD")), 0u);
    EXPECT_EQ(v.at(QStringLiteral("VLR_TOTAL")), R("9,5"));
}

TEST(ValoresDevolucaoVenda, DescontoDoCupomEListaDeItens)
{
    // 1 x 2 / 5 = 0,4; returning the whole 5 gives back the whole 1.
    EXPECT_EQ(DescontoCupomDevolvido(R("5"), R("1"), R("2")), R("0,4"));
    EXPECT_EQ(DescontoCupomDevolvido(R("5"), R("1"), R("5")), R("1"));
    EXPECT_EQ(ListaItensAjustar({3, 5, 8}), QStringLiteral("3, 5 e 8"));
    EXPECT_EQ(ListaItensAjustar({3, 5}), QStringLiteral("3 e 5"));
    EXPECT_EQ(ListaItensAjustar({3}), QStringLiteral("3"));
    EXPECT_EQ(ListaItensAjustar({}), QString());
}

} // namespace
