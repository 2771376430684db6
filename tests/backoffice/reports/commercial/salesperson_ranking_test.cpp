/*
 * Checks the salesperson ranking for three choices of accounts, then its descending order and its
 * printed pages. CarregaRankingVendedores returns rows already ordered and numbered, which are
 * compared as text or passed to the report. The commission month is loaded once and shared, so the
 * test that edits a sale has to put it back.
 */
#include "backoffice/reports/commercial/salesperson_ranking.h"

#include <gtest/gtest.h>

#include "commercial_test_support.h"
#include "commission_fixture.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// "ID NOME VALOR COMISSAO POSICAO" per row.
std::string ranking(const platform::report::TableReportData &d)
{
    // Names are cut to six characters to keep the expected text short, so ANA VENDEDORA reads as
    // ANA VE.
    QStringList r;
    for (int i = 0; i < d.rowCount(); ++i)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(rel::valor(d, i, "ID_FUNC"), rel::valor(d, i, "NOME").left(6),
                      rel::valor(d, i, "VALOR"), rel::valor(d, i, "COMISSAO"), rel::valor(d, i, "POSICAO"));
    return r.join(QLatin1Char('\n')).toStdString();
}

class RankingVendedores : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaComissoesMes(rel::conexao()); }
};

TEST_F(RankingVendedores, TresEscolhasDeContasSemOsVendedoresZerados)
{
    // every account by issue date: ANA's 12 documents of March (1 950,00; CFOP 5929 out, cancelled and voided
    // out) with 85,80 of commission; CARLOS's NF 5003; BRUNO sold nothing
    const struct
    {
        ContasComissao contas;
        const char *esperado;
    } casos[] = {
        {ContasComissao::Todas, "1 ANA VE 1950.00 85.80 1º\n3 CARLOS 100.00 3.00 2º"},
        {ContasComissao::Recebidas, "1 ANA VE 400.00 20.00 1º"},
        {ContasComissao::NaoRecebidas, "1 ANA VE 600.00 30.00 1º"},
    };
    // The received 400 and the unreceived 600 do not add up to the 1950 of all accounts, and
    // CARLOS appears in neither, so no choice can be derived from the other two.
    for (const auto &c : casos)
        EXPECT_EQ(ranking(*CarregaRankingVendedores(rel::conexao(), c.contas, rel::kInicioMes, rel::kFimMes)),
                  c.esperado);
    // the receivable settled after the period: nothing received in it
    EXPECT_EQ(
        CarregaRankingVendedores(rel::conexao(), ContasComissao::Recebidas, QDate(2024, 3, 16), rel::kFimMes)
            ->rowCount(),
        0);
}

TEST_F(RankingVendedores, OrdemDecrescenteEPaginas)
{
    // CARLOS ahead once he sells more
    rel::Exec(QStringLiteral("update TB_NFV_ITEM set VLR_TOTAL = 5000 where ID_NFVITEM = 25"));
    const auto d =
        CarregaRankingVendedores(rel::conexao(), ContasComissao::Todas, rel::kInicioMes, rel::kFimMes);
    // The original value goes back as soon as the ranking is loaded, because the other test
    // expects CARLOS at 100.00 from the same data. The loaded result keeps its 5000.00 and can
    // still be compared and printed afterwards.
    rel::Exec(QStringLiteral("update TB_NFV_ITEM set VLR_TOTAL = 100 where ID_NFVITEM = 25"));
    // The commission follows the edited sale: 3.00 on 100.00 becomes 150.00 on 5000.00, both 3%,
    // while ANA's figures stay as they were and her position drops to second.
    EXPECT_EQ(ranking(*d), "3 CARLOS 5000.00 150.00 1º\n1 ANA VE 1950.00 85.80 2º");
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelRankingVendedores(r);
    ConfiguraRelRankingVendedores(r, ContasComissao::Todas, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("ranking_vendedores"));
    for (const char *esperado : {"Ranking de Vendedores", "Todas as Contas (Por Data de Emissão)", "Posição",
                                 "5.000,00", "1º", "2º"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(esperado)), -1) << esperado << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QStringLiteral("ranking_vendedores"), r);
}

} // namespace
