/*
 * Checks the monthly summary handed to the accountant at three levels: the computed totals, the
 * rows behind the reports and the text of the generated PDFs. The tests work on the same June 2022
 * rows, loaded once for the suite, and none of them changes the data with statements of its own.
 * The expected figures tie in with each other, so a change to the shared rows usually affects more
 * than one test.
 */
#include "backoffice/reports/accounts/accountant_report.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
using platform::Currency;

namespace {

// First and last day of the period, both passed on as they are; the opening balance is labelled
// with the day before the first one, 31/05/2022.
const QDate kInicio(2022, 6, 1), kFim(2022, 6, 30);

class ResumoMovimento : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaMovimentoJunho2022(rel::conexao()); }
};

} // namespace

TEST_F(ResumoMovimento, SomasIguaisAsFeitasAMao)
{
    const TResumoMovimento r = CalculaResumoMovimento(rel::conexao(), kInicio, kFim);
    // The figures can be cross-checked: 280 received − 205 in cash sales leaves 75 of instalments,
    // and the four card fees 12,50 + 7 + 3 + 1,50 add up to 24.
    const struct
    {
        const char *nome;
        Currency obtido, esperado;
    } casos[] = {{"prazo", r.totalPrazo, Currency::fromDouble(195)},
                 {"vista", r.totalVista, Currency::fromDouble(205)},
                 {"recebido", r.totalRecebido, Currency::fromDouble(280)},
                 {"parcelas", r.parcelas, Currency::fromDouble(75)},
                 {"juros", r.juros, Currency::fromDouble(8)},
                 {"outras", r.outras, Currency::fromDouble(2)},
                 {"american", r.american, Currency::fromDouble(12.5)},
                 {"redecard", r.redecard, Currency::fromDouble(7)},
                 {"cielo", r.cieloVisa, Currency::fromDouble(3)},
                 {"bndes", r.bndes, Currency::fromDouble(1.5)},
                 {"cartao", r.taxaCartao, Currency::fromDouble(24)},
                 {"receber1", r.receber1, Currency::fromDouble(520)},
                 {"receber2", r.receber2, Currency::fromDouble(340)}};
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido.toDouble(), c.esperado.toDouble()) << c.nome;
    // more cash sales than receipts: the instalments received go negative
    const TResumoMovimento curto = CalculaResumoMovimento(rel::conexao(), QDate(2022, 6, 4), QDate(2022, 6, 9));
    // The result is not cut off at zero: 0 received − 205 in cash sales gives −205.
    EXPECT_EQ(curto.parcelas.toDouble(), -205.0);
}

TEST_F(ResumoMovimento, PaginaDoResumoEPaginaDasContasAPagar)
{
    const auto pagar = CarregaPagarPorFornecedor(rel::conexao(), kInicio, kFim);
    ASSERT_EQ(pagar->rowCount(), 2);
    EXPECT_EQ(pagar->value(0, 1).toString(), QStringLiteral("FORNECEDOR UM"));
    EXPECT_DOUBLE_EQ(pagar->value(0, 2).toDouble(), 500);
    EXPECT_DOUBLE_EQ(pagar->value(0, 3).toDouble(), 450);
    // The amounts due and paid are separate sums, so a supplier may show more paid (300) than due
    // (200) in the same period.
    EXPECT_DOUBLE_EQ(pagar->value(1, 2).toDouble(), 200);
    EXPECT_DOUBLE_EQ(pagar->value(1, 3).toDouble(), 300);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelResumoMovimento(r);
    ConfiguraRelResumoMovimento(r, CalculaResumoMovimento(rel::conexao(), kInicio, kFim), pagar, kInicio, kFim);
    const QString t = rel::GeraPdf(r, QStringLiteral("resumo_movimento"));
    // Besides the totals of the first page this looks for those of the suppliers, 500 + 200 =
    // 700,00 and 450 + 300 = 750,00, and for "Página 2/2", which shows that the payables start no
    // third page.
    for (const char *e :
         {"Relatório do Movimento", "Saldo a receber até 31/05/2022", "520,00", "Total de Vendas a PRAZO", "195,00",
          "Total RECEBIDO", "280,00", "Total de Vendas a VISTA", "205,00", "Total de PARCELAS RECEBIDAS", "75,00",
          "Total de JUROS cobrado", "Total de OUTRAS DESPESAS", "Total de DESPESAS COM CARTÃO", "24,00",
          "AMERICAN", "12,50", "REDECARD", "CIELO", "BNDES", "Saldo a receber até 30/06/2022", "340,00",
          "Contas a Pagar", "Código", "Fornecedor", "Valor Pagar (R$)", "Valor Pago (R$)", "ZETA DISTRIBUIDORA",
          "700,00", "750,00", "Página 2/2"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("resumo_movimento"), r);
}

TEST_F(ResumoMovimento, ClientesEmAbertoNaDataFinal)
{
    // Takes the final date only, as it is a balance on that day; the start date serves just for
    // the period printed in the heading.
    const auto c = CarregaClientesEmAberto(rel::conexao(), kFim);
    int linha = -1;
    // The customer is found by amount, so the test does not depend on the order of the rows. The
    // 340 is also the closing balance of the summary.
    for (int i = 0; i < c->rowCount(); ++i)
        if (c->value(i, 0).toDouble() == 340)
            linha = i;
    ASSERT_GE(linha, 0) << "customer 2: 300 + 40";
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelClientesEmAberto(r);
    ConfiguraRelClientesEmAberto(r, c, kInicio, kFim);
    const QString t = rel::GeraPdf(r, QStringLiteral("clientes_em_aberto"));
    for (const char *e : {"Relatório de Contas a Receber (Quenbar)", "Período analisado, de 01/06/2022 até 30/06/2022",
                          "Nome do Cliente", "CNPJ / CPF", "Valor a Receber (R$)", "340,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
}
