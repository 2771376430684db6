/*
 * Checks the report of accounts received automatically in its two ways of choosing rows, by
 * receipt date and by issue date. One account with two write-offs and one still open are flagged
 * in the month's data, which shows how the two choices differ, and the issue-date result is then
 * printed.
 */
#include "backoffice/reports/finance/automatic_receipts.h"

#include <gtest/gtest.h>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(RecebimentoAutomatico, UmaLinhaPorBaixaPorRecebimentoOuEmissao)
{
    rel::CarregaContasMes(rel::conexao());
    // receivable 2 (two write-offs in March) and 5 (open) were received automatically
    rel::Exec(QStringLiteral("update TB_CONTA_RECEBER set RECEB_AUT = 1 where ID_CTAREC in (2, 5)"));
    // Both accounts get an issue date inside the month, so the search by issue date must find them
    // whatever the loaded data held.
    rel::Exec(
        QStringLiteral("update TB_CONTA_RECEBER set DT_EMISSAO = '2024-03-01' where ID_CTAREC in (2, 5)"));
    // The last argument chooses the date: false searches by receipt. Account 2 gives one row for
    // each write-off, 50.00 and 30.00, and account 5 gives none because it has no receipt.
    const auto porBaixa = CarregaRecebimentoAutomatico(rel::conexao(), rel::kInicioMes, rel::kFimMes, false);
    EXPECT_EQ(rel::Linhas(*porBaixa, {"DOCUMENTO", "VLR_RECEB"}), "DOC2|50.00\nDOC2|30.00");
    // by issue date the open one has a row without receipt values
    const auto porEmissao = CarregaRecebimentoAutomatico(rel::conexao(), rel::kInicioMes, rel::kFimMes, true);
    EXPECT_EQ(rel::Linhas(*porEmissao, {"DOCUMENTO", "VLR_RECEB"}), "DOC2|50.00\nDOC2|30.00\nDOC5|");
    // A period without receipts gives a table with no rows, not a null pointer.
    EXPECT_EQ(CarregaRecebimentoAutomatico(rel::conexao(), QDate(2023, 1, 1), QDate(2023, 1, 31), false)
                  ->rowCount(),
              0);
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelRecebimentoAutomatico(r);
    // The issue-date table is the one printed because it includes the row with blank receipt
    // values, so the page is tested with those too.
    ConfiguraRelRecebimentoAutomatico(r, porEmissao);
    const QString t = rel::GeraPdf(r, QStringLiteral("recebimento_automatico"));
    for (const char *e :
         {"Contas Recebidas Automaticamente", "Documento", "Recebimento", "DOC2", "50,00", "DOC5"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("recebimento_automatico"), r);
}
