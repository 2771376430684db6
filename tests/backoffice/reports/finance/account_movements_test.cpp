/*
 * Checks the report of amounts received and paid by account, from the loaded rows to the finished
 * PDF. CarregaRecebPagConta returns the write-offs of a period with their sums by account, and the
 * same result then feeds the report, whose text and golden copy are compared.
 */
#include "backoffice/reports/finance/account_movements.h"

#include <gtest/gtest.h>

#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class RecebPagConta : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        rel::CarregaContasMes(rel::conexao());
        // Gives just write-offs 1 and 2 an account, so the rest stay without one, while the paid
        // side goes to a single account.
        rel::Exec(QStringLiteral("update TB_CTAREC_BAIXA set ID_CTAPLA = 5 where ID_BAIXA in (1, 2)"));
        rel::Exec(QStringLiteral("update TB_CTAPAG_BAIXA set ID_CTAPLA = 75"));
    }
};

TEST_F(RecebPagConta, UmaLinhaPorBaixaESomasPorConta)
{
    const TDadosRecebPagConta d = CarregaRecebPagConta(rel::conexao(), rel::kInicioMes, rel::kFimMes, false);
    // receivable 2 written off in two parts: two rows; the April write-off is out
    EXPECT_EQ(rel::Linhas(*d.recebidas, {"DOCUMENTO", "VLR_RECEB", "DESCRICAO"}),
              "DOC8|70.00|\nDOC1|100.00|CAIXA GERAL\nDOC2|50.00|CAIXA GERAL\nDOC2|30.00|\nDOC6|300.00|");
    EXPECT_EQ(rel::Linhas(*d.pagas, {"DOCUMENTO", "VLR_PAGO"}),
              "PAG1|400.00\nPAG5|500.00\nPAG2|100.00\nPAG2|50.00");
    // Sorted here so that the check does not depend on the order of the groups. CAIXA GERAL is 100
    // + 50 = 150; the nameless group is 70 + 30 + 300 = 400.
    QStringList contas =
        QString::fromStdString(rel::Linhas(*d.porContaRec, {"DESCRICAO", "VLR_RECEB"})).split(u'\n');
    contas.sort();
    // write-offs without an account under an empty name
    EXPECT_EQ(contas.join(u' ').toStdString(), "CAIXA GERAL|150.00 |400.00");
    EXPECT_EQ(rel::Linhas(*d.porContaPag, {"DESCRICAO", "VLR_PAGO"}), "DUPLICATAS A PAGAR|1050.00");
    // 150 + 400 = 550 received; 400 + 500 + 100 + 50 = 1050 paid, so the balance is 550 - 1050 =
    // -500.
    EXPECT_EQ(d.totalRecebido.toDouble(), 550.0);
    EXPECT_EQ(d.Valor().toDouble(), -500.0);
    // ordered by account: the empty account first
    const TDadosRecebPagConta c = CarregaRecebPagConta(rel::conexao(), rel::kInicioMes, rel::kFimMes, true);
    EXPECT_EQ(rel::ValoresCampo(*c.recebidas, "DESCRICAO").last(), QStringLiteral("CAIXA GERAL"));
    // a period without write-offs
    EXPECT_TRUE(CarregaRecebPagConta(rel::conexao(), QDate(2023, 1, 1), QDate(2023, 1, 31), false).Vazio());

    platform::report::Report r;
    // Base first, then the layout, then the data of d; the PDF is generated after these three
    // steps.
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelRecebPagConta(r);
    ConfiguraRelRecebPagConta(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("contas_receb_pag_conta"));
    for (const char *e :
         {"Relatório de contas recebidas e pagas por conta", "Contas recebidas", "Contas pagas",
          "Resultado entradas", "Total de entradas: 550,00", "Resultado saídas", "Total de saídas: 1.050,00",
          "Resultado geral", "Saldo: -500,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("contas_receb_pag_conta"), r);
}

} // namespace
