/*
 * Runs the routine that fits a scale label's price and quantity to its printed total, then the
 * exact rounding it needs. Each table case sets the global decimal counts, calls the routine and
 * checks the returned pair and the audit row it leaves in the database. The decimal counts are
 * process-wide, so they are set before each call and put back at the end.
 */
#include "taxes_fixture.h"

#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/scale_fit.h"

namespace tavil::test {
namespace {

using platform::Currency;

Currency c(double v)
{
    return Currency::fromDouble(v);
}

// An expected 0 means that value was not adjusted. With 29.97 at 20.00 x 1.500, both move: 1.499 x
// 19.99 = 29.96501, which rounds to 29.97.
TEST_F(TaxesTest, ScaleLabelFit)
{
    struct Caso
    {
        int dq, dp;
        double total, preco, quantidade;
        double qtdEsperada, precoEsperado;
        const char *auditoria; // empty: no audit row
    } casos[] = {
        {3, 2, 12.35, 10.00, 1.235, 0, 0, ""}, // already exact
        {3, 2, 10.00, 7.99, 1.2515, 0, 0, ""}, // 1.252 x 7.99 = 10.00348
        {3, 2, 10.00, 0, 1, 0, 0, ""},         // no price
        {3, 2, 10.00, -1, 1, 0, 0, ""},
        {3, 2, 10.01, 10.00, 1.000, 1.001, 0, ""},     // quantity step up
        {3, 2, 9.99, 10.00, 1.000, 0.999, 0, ""},      // quantity step down
        {0, 2, 5.50, 5.00, 1, 1.1, 0, ""},             // 0 decimals of quantity step 0.1
        {3, 2, 29.97, 20.00, 1.500, 1.499, 19.99, ""}, // quantity down, price down
        {3, 2, 10.06, 5.00, 2.000, 0, 5.03, ""},       // the walk up finds it: only the price
        {3, 2, 29.94, 20.00, 1.500, 0, 19.96, ""},     // the walk down finds it
        {3, 2, 29.93, 10.00, 3.000, 0, 9.98,
         "Balança por PREÇO 2000001 | prc 10,00 | casas Qtd 3 | casas Prc 2"},
        {3, 2, 29.95, 10.00, 3.000, 0, 0,
         "Balança por PREÇO 2000001 | prc 10,00 | casas Qtd 3 | casas Prc 2"},
        {3, 2, 19.99, 20.00, 1.500, 0, 0,
         "Balança por PREÇO 2000001 | prc 20,00 | casas Qtd 3 | casas Prc 2"},
        {3, 0, 5.55, 5, 1, 0, 5.5, "Balança por PREÇO 2000001 | prc 5,00 | casas Qtd 3 | casas Prc 0"},
        {3, 2, 12.34, 1.00, 2.000, 0, 6.17, ""},
        {3, 2, 3.01, 1.00, 2.000, 0, 1.5, "Balança por PREÇO 2000001 | prc 1,00 | casas Qtd 3 | casas Prc 2"},
        {3, 2, 100.00, 1.00, 1.000, 0, 0,
         "Balança por PREÇO 1000 tentativas 2000001 | prc 1,00 | casas Qtd 3 | casas Prc 2"},
    };
    for (const Caso &k : casos) {
        // The query below reads a single row, so one left by the previous case would pass for this
        // one's.
        TestDatabase::instance().emptyTables({"TB_FUNC_AUDITORIA_SIS"});
        shared::CasasDecimaisQtde = k.dq;
        shared::CasasDecimaisPreco = k.dp;
        // The answer starts at 7, so an expected 0 proves that the routine itself wrote it.
        shared::AjusteBalanca resposta{c(7), c(7)};
        shared::AjustaPrecoQuantidadeBalanca(QStringLiteral("2000001"), resposta, c(k.total), c(k.preco),
                                             c(k.quantidade));
        EXPECT_EQ(resposta.quantidade, c(k.qtdEsperada)) << k.total << " " << k.preco << " " << k.quantidade;
        EXPECT_EQ(resposta.preco, c(k.precoEsperado)) << k.total << " " << k.preco << " " << k.quantidade;
        const QString esperado = *k.auditoria ? QString::fromUtf8(k.auditoria) : QStringLiteral("<nenhum>");
        EXPECT_EQ(
            le(QStringLiteral(
                "select cast(DESCRICAO as varchar(300)) || '#' || ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS")),
            *k.auditoria ? esperado + QStringLiteral("#2") : esperado)
            << k.total;
    }
    // Restored whatever the last case used, since later tests in the same process read these
    // globals.
    shared::CasasDecimaisQtde = 3;
    shared::CasasDecimaisPreco = 2;
}

TEST(ValorBalanca, RoundsTheExactProductHalfAwayFromZero)
{
    EXPECT_EQ(shared::ValorBalanca(c(1.252), c(7.99)), c(10.00));
    EXPECT_EQ(shared::ValorBalanca(c(1.0001), c(10.0495)), c(10.05)); // 10.05050495
    EXPECT_EQ(shared::ValorBalanca(c(0.5), c(0.01)), c(0.01));        // 0.005 up
    EXPECT_EQ(shared::ValorBalanca(c(0.9999), c(10.0045)), c(10.00)); // 10.00349955
}

} // namespace
} // namespace tavil::test
