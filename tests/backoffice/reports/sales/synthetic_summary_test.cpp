/*
 * Checks the synthetic summary, which condenses the month's sales into one line per month or per
 * day. The fixture reloads the store month and prepares the options, and total() adds up the value
 * column so that different groupings and filters can be compared with the same known totals. The
 * last test prints the page and compares it with a golden copy.
 */
#include "backoffice/reports/sales/synthetic_summary.h"

#include <gtest/gtest.h>

#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class ResumoSintetico : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rel::CarregaMesLoja(conexao());
        o.inicial = rel::kInicioMes;
        o.final = rel::kFimMes;
        o.naturezas = NaturezasVenda(
            conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")});
    }
    static platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    // Column 2 holds the line's value and column 1 its period text, so a change in the loader's
    // column order breaks these tests.
    static double total(const platform::report::TableReportData &d)
    {
        double s = 0;
        for (int i = 0; i < d.rowCount(); ++i)
            s += d.value(i, 2).toDouble();
        return s;
    }
    TOpcoesResumoSintetico o;
};

TEST_F(ResumoSintetico, MesPorExtensoEDiasComoData)
{
    auto linhas = CarregaResumoSintetico(conexao(), o);
    ASSERT_EQ(linhas->rowCount(), 1);
    EXPECT_EQ(linhas->value(0, 1).toString(), QStringLiteral("Março de 2024"));
    EXPECT_DOUBLE_EQ(total(*linhas), rel::kTotalMes);
    // The same sales split by day: five days with sales instead of one month line, and an
    // unchanged total. Days without sales get no line.
    o.totalizaDia = true;
    linhas = CarregaResumoSintetico(conexao(), o);
    QStringList dias;
    for (int i = 0; i < linhas->rowCount(); ++i)
        dias << linhas->value(i, 1).toString();
    EXPECT_EQ(dias, (QStringList{QStringLiteral("05/03/2024"), QStringLiteral("10/03/2024"),
                                 QStringLiteral("12/03/2024"), QStringLiteral("15/03/2024"),
                                 QStringLiteral("25/03/2024")}));
    EXPECT_DOUBLE_EQ(total(*linhas), rel::kTotalMes);
    EXPECT_EQ(PeriodoLinhaSintetico(QStringLiteral("2024-12")), QStringLiteral("Dezembro de 2024"));
    // Months count from 1 to 12; a number past the end gives an empty text.
    EXPECT_TRUE(MesExtenso(13).isEmpty());
}

TEST_F(ResumoSintetico, DevolvidosBaixamExatamenteADevolucao)
{
    o.ignorarDevolvidos = true;
    EXPECT_DOUBLE_EQ(total(*CarregaResumoSintetico(conexao(), o)), rel::kTotalMes - rel::kDevolvido);
    o.ignorarDevolvidos = false;
    // Choosing "GR" leaves the managerial amount alone; it is not added to the normal sales.
    o.modelo = QStringLiteral("GR");
    o.gerenciais = true;
    EXPECT_DOUBLE_EQ(total(*CarregaResumoSintetico(conexao(), o)), rel::kGerencial);
    // The apostrophes must be taken as part of the model text, which matches no document.
    o.modelo = QStringLiteral("x' or '1'='1");
    EXPECT_EQ(CarregaResumoSintetico(conexao(), o)->rowCount(), 0);
    // by authorisation: NF-e 1001 and 1004, NFC-e 2001 and the SAT by its own record
    o.modelo = QStringLiteral("-");
    o.porAutorizacao = true;
    // The 60 missing from 385 belong to NFC-e 2002, which is not among the authorised ones. The
    // managerial option is still on from above but adds nothing here.
    EXPECT_DOUBLE_EQ(total(*CarregaResumoSintetico(conexao(), o)), 325.0);
}

TEST_F(ResumoSintetico, PaginaDoResumoSintetico)
{
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaResumoSintetico(r);
    ConfiguraResumoSintetico(r, o, CarregaResumoSintetico(conexao(), o));
    const QString texto = rel::GeraPdf(r, QStringLiteral("resumo_sintetico"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Março de 2024")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QStringLiteral("resumo_sintetico"), r);
}

} // namespace
