/*
 * Checks the summaries of accounts to receive and to pay against totals added up by hand, then
 * prints the same figures through three PDF layouts. One load of a month of accounts serves the
 * whole suite. The calculations turn those rows into a struct of totals or a table with one row
 * per bearer, and the page test hands these to a layout and searches the text of the generated
 * PDF. Today is passed in as a fixed 20/03/2024, so the overdue and grace figures do not depend on
 * the day of the run.
 */
#include "backoffice/reports/finance/account_summaries.h"

#include <gtest/gtest.h>

#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class ResumoContas : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one. A test that changed these
    // accounts would shift the totals expected by those that run after it.
    static void SetUpTestSuite() { rel::CarregaContasMes(rel::conexao()); }
};

// Joins the five totals with two decimals into one string, so a failed comparison shows the whole
// summary at once.
std::string texto(const TResumoReceber &r)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(r.aReceber.toDouble(), 0, 'f', 2)
        .arg(r.carencia.toDouble(), 0, 'f', 2)
        .arg(r.nominal.toDouble(), 0, 'f', 2)
        .arg(r.recebidas.toDouble(), 0, 'f', 2)
        .arg(r.atrasadas.toDouble(), 0, 'f', 2)
        .toStdString();
}

// "DESCRICAO RECEBER CARENCIA RECEBIDAS ATRASADAS" per bearer, in the database's order.
std::string portadores(const platform::report::TableReportData &d)
{
    QStringList l;
    for (int i = 0; i < d.rowCount(); ++i)
        l << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(rel::valor(d, i, "DESCRICAO"), rel::valor(d, i, "RECEBER"),
                      rel::valor(d, i, "CARENCIA"), rel::valor(d, i, "RECEBIDAS"),
                      rel::valor(d, i, "ATRASADAS"));
    // Sorting the lines as text makes the expected string independent of the row order the query
    // returns, so BANCO comes before CARTEIRA.
    l.sort();
    return l.join(QLatin1Char('\n')).toStdString();
}

TEST(PeriodoResumoContas, DiaMesOuTrintaDias)
{
    const QDate hoje(2024, 2, 10);
    EXPECT_EQ(PeriodoResumoContas(QStringLiteral("D"), hoje), std::make_pair(hoje, hoje));
    // The period ends on the last day of the month, 29 in the leap February of 2024, and not on
    // today.
    EXPECT_EQ(PeriodoResumoContas(QStringLiteral("M"), hoje),
              std::make_pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    // An empty option gives the thirty days before today: 10/02 less 30 days is 11/01, with today
    // as the end.
    EXPECT_EQ(PeriodoResumoContas(QString(), hoje), std::make_pair(QDate(2024, 1, 11), hoje));
    EXPECT_EQ(TextoCarenciaResumo(hoje, 3),
              QString::fromUtf8("(*) Considera a data atual (10/02/2024) - 3 dia(s) de carência"));
}

TEST_F(ResumoContas, TodosOsPortadoresIgualAsSomasAMao)
{
    // to receive, grace, face value received, received, overdue
    const struct
    {
        int dias;
        const char *esperado;
    } casos[] = {{rel::kCarenciaContas, "315.00 60.00 300.00 180.00 175.00"},
                 {0, "315.00 0.00 300.00 180.00 235.00"}};
    // With 3 days of grace on 20/03, the 60.00 due on 18/03 is still in grace and overdue holds
    // 150.00 + 25.00 = 175.00. With 0 days the 60.00 moves over, 175.00 + 60.00 = 235.00, and the
    // other three totals stay the same.
    for (const auto &c : casos)
        EXPECT_EQ(texto(CalculaResumoReceber(rel::conexao(), rel::kInicioMes, rel::kFimMes, rel::kHojeContas,
                                             c.dias)),
                  c.esperado)
            << c.dias;
    // a day without accounts sums to zeros (the grace total still covers the days before today)
    EXPECT_EQ(texto(CalculaResumoReceber(rel::conexao(), QDate(2024, 3, 1), QDate(2024, 3, 1),
                                         rel::kHojeContas, 3)),
              "0.00 60.00 0.00 0.00 0.00");
}

TEST_F(ResumoContas, PorPortadorSoOsPortadoresComContas)
{
    // The bearers add up to the general summary: 210.00 + 105.00 = 315.00 to receive and 150.00 +
    // 25.00 = 175.00 overdue.
    EXPECT_EQ(portadores(*CarregaResumoReceberPortador(rel::conexao(), rel::kInicioMes, rel::kFimMes,
                                                       rel::kHojeContas, rel::kCarenciaContas)),
              "BANCO 210.00 60.00 0.00 150.00\nCARTEIRA 105.00 0.00 180.00 25.00");
    // Without grace BANCO's 60.00 becomes overdue, 150.00 + 60.00 = 210.00. CARTEIRA has nothing
    // in grace, so its line does not change.
    EXPECT_EQ(portadores(*CarregaResumoReceberPortador(rel::conexao(), rel::kInicioMes, rel::kFimMes,
                                                       rel::kHojeContas, 0)),
              "BANCO 210.00 0.00 0.00 210.00\nCARTEIRA 105.00 0.00 180.00 25.00");
}

TEST_F(ResumoContas, PagarSemCanceladasNemContasFixas)
{
    const TResumoPagar r =
        CalculaResumoPagar(rel::conexao(), rel::kInicioMes, rel::kFimMes, rel::kHojeContas);
    // The four totals all differ, so two fields swapped in the calculation would fail here.
    EXPECT_EQ(r.aPagar.toDouble(), 210.0);
    EXPECT_EQ(r.nominal.toDouble(), 650.0);
    EXPECT_EQ(r.pagas.toDouble(), 550.0);
    EXPECT_EQ(r.atrasadas.toDouble(), 120.0);
}

TEST_F(ResumoContas, PaginasDosTresLayouts)
{
    const TResumoReceber resumo = CalculaResumoReceber(rel::conexao(), rel::kInicioMes, rel::kFimMes,
                                                       rel::kHojeContas, rel::kCarenciaContas);
    const QString nota = TextoCarenciaResumo(rel::kHojeContas, rel::kCarenciaContas);
    {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelResumoReceber(r);
        // False selects the block for all bearers, which is filled from the summary, so the bearer
        // table goes in as null.
        ConfiguraRelResumoReceber(r, false, resumo, nullptr, nota);
        const QString t = rel::GeraPdf(r, QStringLiteral("resumo_contas_receber"));
        for (const char *e :
             {"Resumo de Contas à Receber", "Contas à Receber: R$ 315,00 Vencimento",
              "Contas Recebidas: R$ 180,00 Recebimento", "Contas Atrasadas: R$ 175,00 Vencimento",
              "Contas em Carência(*): R$ 60,00 Vencimento",
              "(*) Considera a data atual (20/03/2024) - 3 dia(s) de carência"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        // The text search does not tell where a field sits on the page. The comparison with the
        // stored golden covers the layout.
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("resumo_contas_receber"), r);
    }
    {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelResumoReceber(r);
        // True selects the layout by bearer: the rows come from the table and the summary is left
        // empty.
        ConfiguraRelResumoReceber(r, true, {},
                                  CarregaResumoReceberPortador(rel::conexao(), rel::kInicioMes, rel::kFimMes,
                                                               rel::kHojeContas, rel::kCarenciaContas),
                                  nota);
        const QString t = rel::GeraPdf(r, QStringLiteral("resumo_contas_receber_portador"));
        for (const char *e : {"CARTEIRA", "BANCO", "Contas à Receber: 210,00", "Contas Recebidas: 180,00",
                              "Contas em Carência(*): 60,00"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        EXPECT_EQ(t.indexOf(QStringLiteral("SEM CONTAS")), -1);
        // The block for all bearers prints its amounts with R$, while the bearer lines print the
        // bare number. One R$ in the text is therefore enough to show that the wrong block came
        // out.
        EXPECT_EQ(t.indexOf(QStringLiteral("R$")), -1) << "the all-bearers block is hidden";
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN),
                           QStringLiteral("resumo_contas_receber_portador"), r);
    }
    {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelResumoPagar(r);
        ConfiguraRelResumoPagar(
            r, CalculaResumoPagar(rel::conexao(), rel::kInicioMes, rel::kFimMes, rel::kHojeContas));
        const QString t = rel::GeraPdf(r, QStringLiteral("resumo_contas_pagar"));
        for (const char *e : {"Resumo de Contas à Pagar", "Contas à Pagar: R$ 210,00 Vencimento",
                              "Contas Pagas: R$ 550,00 Pagamento", "Contas Atrasadas: R$ 120,00 Vencimento"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("resumo_contas_pagar"), r);
    }
}

} // namespace
