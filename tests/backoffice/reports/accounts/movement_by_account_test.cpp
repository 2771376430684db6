/*
 * Checks the movement by account report in its standard, receipts and expenses, detailed and
 * detailed by account layouts. One load call returns the account rows together with a separate
 * table for cash and banks, and the layout passed to it must also be passed to the calls that
 * build and bind the report. The fixture adds a reversal whose movement date and real date lie in
 * different months, which lets the tests tell the two date modes apart. Rows are filtered down to
 * the test accounts before they are compared as text.
 */
#include "backoffice/reports/accounts/movement_by_account.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
using L = TLayoutMovimentoConta;

namespace {

// The test accounts' rows only (911 to 913 and the till), as text.
std::string linhas(const platform::report::TableReportData &d, std::initializer_list<const char *> campos)
{
    // The copy takes over the field names of the source, so the caller can still choose columns by
    // name after the filtering.
    auto f = std::make_shared<platform::report::TableReportData>(d.fieldNames());
    const int cod = rel::campo(d, "COD_CONTA");
    for (int i = 0; i < d.rowCount(); ++i) {
        const QString c = d.value(i, cod).toString();
        // The suffix .91 keeps codes such as 3.09.01.01.91 and 4.09.01.01.91, and the till is
        // matched by its full code. Movements of other accounts in the database therefore do not
        // disturb the expected texts.
        if (c.endsWith(QLatin1String(".91")) || c == QLatin1String("1.01.01.01.01")) {
            QVariantList l;
            for (int k = 0; k < d.fieldNames().size(); ++k)
                l << d.value(i, k);
            f->addRow(l);
        }
    }
    return rel::Linhas(*f, campos);
}

class MovimentoConta : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        rel::CarregaResumoPlanoMes(rel::conexao());
        // The reversal is a credit of 5 on an expense account, dated 16 March with a real date of
        // 2 April. A March report by movement date includes it, and one by real date does not.
        rel::ExecutaNoLivro(
            rel::conexao(),
            QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, "
                           "DT_MOVTO, HR_MOVTO, DT_MOVTO_REAL) values (918, 'Estorno pag 3', 912, 'C', 5, "
                           "'2024-03-16', '09:00:00', '2024-04-02')"));
        rel::ContrapartidaDosAvulsos(rel::conexao());
    }
};

} // namespace

TEST_F(MovimentoConta, PadraoComSaldoETotalCorrente)
{
    // The last argument is false for the movement date and true for the real date. In this layout
    // SALDO belongs to its own row, receipts less expenses: 0 - 20 gives -20 on the 11th, whatever
    // the 10th brought in.
    const auto d = CarregaMovimentoConta(rel::conexao(), rel::kInicioMes, rel::kFimMes, L::Padrao, false);
    EXPECT_EQ(linhas(*d.consulta, {"DATA", "DESCRICAO", "RECEITAS", "DESPESAS", "SALDO"}),
              "2024-03-10|RECEITA TESTE|300.00|0.00|300.00\n"
              "2024-03-11|RECEITA TESTE|0.00|20.00|-20.00\n"
              "2024-03-12|DESPESA TESTE|0.00|120.00|-120.00\n"
              "2024-03-13|RECEITA TESTE|50.00|0.00|50.00\n"
              "2024-03-14|DESPESA TESTE|0.00|80.00|-80.00\n"
              "2024-03-16|DESPESA TESTE|5.00|0.00|5.00");
    // The till's movement comes in the second table and is absent from the first, which is what
    // lets the report print cash and banks as a block of its own.
    EXPECT_EQ(linhas(*d.bancos, {"DATA", "DESCRICAO", "RECEITAS", "DESPESAS"}),
              "2024-03-15|CAIXA GERAL|10.00|0.00");
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelMovimentoConta(r, L::Padrao);
    ConfiguraRelMovimentoConta(r, d, L::Padrao);
    const QString t = rel::GeraPdf(r, QStringLiteral("movimento_por_conta"));
    for (const char *e :
         {"Relatório de Movimento por Conta", "Data Código Conta Receitas Despesas Saldo Total",
          "PLANO DE CONTAS - CAIXA E BANCOS", "CAIXA GERAL 10,00 0,00 10,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
}

TEST_F(MovimentoConta, EntradasESaidasSemEstornosEDataReal)
{
    const auto d =
        CarregaMovimentoConta(rel::conexao(), rel::kInicioMes, rel::kFimMes, L::EntradasSaidas, false);
    // This layout has no cash and bank table and the pointer is null, so code that handles the
    // result must test it before use.
    EXPECT_EQ(d.bancos, nullptr);
    // TIPO tells the direction and VALOR is positive on both sides. The 20 taken from the revenue
    // account on the 11th is therefore listed under SAIDAS, since the direction of the movement
    // decides and not the kind of account.
    EXPECT_EQ(linhas(*d.consulta, {"TIPO", "DATA", "DESCRICAO", "VALOR"}),
              "ENTRADAS|2024-03-10|RECEITA TESTE|300\n"
              "ENTRADAS|2024-03-13|RECEITA TESTE|50\n"
              "SAIDAS|2024-03-11|RECEITA TESTE|20\n"
              "SAIDAS|2024-03-12|DESPESA TESTE|120\n"
              "SAIDAS|2024-03-14|DESPESA TESTE|80")
        << "the reversal is left out";
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelMovimentoConta(r, L::EntradasSaidas);
    ConfiguraRelMovimentoConta(r, d, L::EntradasSaidas);
    const QString t = rel::GeraPdf(r, QStringLiteral("movimento_por_conta_entradas_saidas"));
    EXPECT_NE(t.indexOf(QString::fromUtf8("* Não considera lançamentos de estorno")), -1) << t.toStdString();
    // by the day of the payment the reversal moves to April
    const auto real =
        CarregaMovimentoConta(rel::conexao(), rel::kInicioMes, rel::kFimMes, L::Detalhado, true);
    // The search is case sensitive, so it finds the added "Estorno pag 3" but not "ESTORNO
    // MANUAL", which rightly stays in March.
    EXPECT_EQ(linhas(*real.consulta, {"HISTORICO"}).find("Estorno"), std::string::npos);
    EXPECT_TRUE(real.bancos->value(0, rel::campo(*real.bancos, "HR_MOVTO")).isNull()) << "no hour";
}

TEST_F(MovimentoConta, DetalhadoPorContaTotalReiniciaNaConta)
{
    const auto d =
        CarregaMovimentoConta(rel::conexao(), rel::kInicioMes, rel::kFimMes, L::DetalhadoPorConta, false);
    // TOTAL runs on from row to row and starts again when the account changes. The first account
    // goes 300, 300 - 20 = 280, 280 + 50 = 330, and the second starts from zero with -120, then
    // -200, then -195 after the reversal. The rows must therefore arrive grouped by account.
    EXPECT_EQ(linhas(*d.consulta, {"COD_CONTA", "HISTORICO", "DOCUMENTO", "TOTAL"}),
              "3.09.01.01.91|VENDA BALCAO||300.00\n"
              "3.09.01.01.91|ESTORNO MANUAL||280.00\n"
              "3.09.01.01.91|Venda NF 15||330.00\n"
              "4.09.01.01.91|ALUGUEL||-120.00\n"
              "4.09.01.01.91|PGTO FORNEC|PAG1|-200.00\n"
              "4.09.01.01.91|Estorno pag 3||-195.00");
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelMovimentoConta(r, L::DetalhadoPorConta);
    ConfiguraRelMovimentoConta(r, d, L::DetalhadoPorConta);
    const QString t = rel::GeraPdf(r, QStringLiteral("movimento_por_conta_por_conta"));
    for (const char *e :
         {"3.09.01.01.91 RECEITA TESTE", "Data Documento Histórico Receitas Despesas Saldo Total",
          "PGTO FORNEC", "PLANO DE CONTAS - CAIXA E BANCOS"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("movimento_por_conta_por_conta"),
                       r);
}
