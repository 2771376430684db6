/*
 * Checks two ledger reports: the movements of one day of the cash account with a running balance,
 * and the trial balance of the accounts. Both read the same ledger, to which the fixture adds one
 * sale and one credit, so the amounts entered there show up in the expected figures of both tests.
 */
#include "backoffice/reports/finance/cash_reports.h"

#include <gtest/gtest.h>

#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class RelatoriosCaixa : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        rel::CarregaDiaGerencial(rel::conexao());
        // a sale of 10/03 after the bleed, and a credit on the sales account
        rel::LancaAvulso(rel::conexao(), 5, "D", platform::Currency(50), QStringLiteral("VENDA"),
                         QDate(2024, 3, 10), QStringLiteral("19:00:00"));
        rel::LancaAvulso(rel::conexao(), 22, "C", platform::Currency(300), QStringLiteral("VENDAS"),
                         QDate(2024, 3, 10), QStringLiteral("19:00:00"));
    }
};

TEST_F(RelatoriosCaixa, CaixaDoDiaComSaldoCorrido)
{
    // The balance carries over from the days before: after the bleed of 200.00 it stands at
    // 1000.00, and the sale takes it to 1050.00. The D is the side of the balance, not of the
    // movement, which is why the bleed has it too.
    const auto d = CarregaCaixaDia(rel::conexao(), rel::kContaCaixa, QDate(2024, 3, 10));
    EXPECT_EQ(rel::Linhas(*d, {"HISTORICO", "SALDOD", "SALDOC", "SALDO", "TIPOSD"}),
              "SANGRIA|0.00|200.00|1000.00|D\nVENDA|50.00|0.00|1050.00|D");
    EXPECT_EQ(CarregaCaixaDia(rel::conexao(), rel::kContaCaixa, QDate(2024, 3, 11))->rowCount(), 0);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelCaixaDia(r);
    ConfiguraRelCaixaDia(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("caixa_dia"));
    // The difference is printed without a sign: 50.00 of debits against 200.00 of credits gives
    // 150,00.
    for (const char *e :
         {"Caixa do Dia 10/03/2024", "SANGRIA", "1.050,00", "Totais: 50,00 200,00", "Diferença: 150,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("caixa_dia"), r);
    // a day without movements: the heads and zero totals
    platform::report::Report vazio;
    rel::PreparaBase(vazio);
    MontaRelCaixaDia(vazio);
    // A table without rows must still go through the layout, because the totals are printed even
    // when there is no movement.
    ConfiguraRelCaixaDia(vazio, CarregaCaixaDia(rel::conexao(), rel::kContaCaixa, QDate(2024, 3, 11)));
    const QString tv = rel::GeraPdf(vazio, QStringLiteral("caixa_dia_vazio"));
    EXPECT_NE(tv.indexOf(QStringLiteral("Totais: 0,00 0,00")), -1) << tv.toStdString();
    EXPECT_NE(tv.indexOf(QString::fromUtf8("Diferença: 0,00")), -1) << tv.toStdString();
}

TEST_F(RelatoriosCaixa, BalanceteSoContasAnaliticasComSaldoELado)
{
    const auto d = CarregaBalanceteSaldo(rel::conexao());
    const QStringList codigos = rel::ValoresCampo(*d, "COD_CONTA");
    EXPECT_TRUE(codigos.contains(QStringLiteral("1.01.01.01.01")));
    // The list is searched for whole codes, so the longer code that begins with this one does not
    // count as a match.
    EXPECT_FALSE(codigos.contains(QStringLiteral("1.01.01.01"))) << "a grouping account";
    // The groups of a code have leading zeros, so sorting as text gives the order of the chart of
    // accounts.
    QStringList sorted = codigos;
    sorted.sort();
    EXPECT_EQ(codigos, sorted);
    // Finds the row by its code, and gives a readable mark when it is missing instead of reading
    // the table at row -1.
    const auto linha = [&](const char *codigo) {
        const int i = int(codigos.indexOf(QLatin1String(codigo)));
        return i < 0 ? std::string("(ausente)")
                     : (rel::valor(*d, i, "SALDO") + QLatin1Char('|') + rel::valor(*d, i, "TIPOSD"))
                           .toStdString();
    };
    // The 1999.00 of the loaded data plus the sale of 50.00. A credit balance is shown as a
    // positive amount with C, and a zero balance has no side.
    EXPECT_EQ(linha("1.01.01.01.01"), "2049.00|D");
    EXPECT_EQ(linha("3.01.01.01.01"), "300.00|C");
    EXPECT_EQ(linha("2.01.01.01.01"), "0.00|");
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelBalanceteSaldo(r);
    ConfiguraRelBalanceteSaldo(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("balancete_saldo"));
    for (const char *e : {"Balancete - Saldo das Contas", "1.01.01.01.01 CAIXA GERAL 2.049,00 D",
                          "3.01.01.01.01 VENDA DE MERCADORIAS 300,00 C"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("balancete_saldo"), r);
}

} // namespace
