/*
 * Checks how settlements are summed by chart account, first on hand-made rows and then on the
 * store month in the database. The second test links some receipts to difference movements, loads
 * receipts, payments and differences for the same month, and hands those three results to one
 * report. The report's text is then checked against totals that follow from the loaded rows, and
 * its layout against a golden copy.
 */
#include "backoffice/reports/accounts/received_paid_by_chart.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
namespace rel = tavil::testes::relatorios;

namespace {

const TContaPlano kBanco{901, QStringLiteral("9.01.01.01.01"), QStringLiteral("BANCO TESTE")};

// Keeps the ids in the order they were loaded, so the comparisons below check order as well as
// membership.
std::vector<int> ids(const std::vector<TBaixaPlano> &b)
{
    std::vector<int> r;
    for (const TBaixaPlano &x : b)
        r.push_back(x.id);
    return r;
}

} // namespace

TEST(DiferencasPorPlano, MovimentoCompartilhadoUmaVezEMesmaDescricaoJunta)
{
    const TContaPlano juros{10, QStringLiteral("3.1"), QStringLiteral("JUROS")};
    const TContaPlano multa{11, QStringLiteral("3.2"), QStringLiteral("MULTA")};
    const TContaPlano multa2{12, QStringLiteral("3.3"), QStringLiteral("MULTA")};
    // The second value of a row is the settlement id and the first the movement id. Movement 1
    // comes twice, through settlements 100 and 101, and adds 40, not 80. The two MULTA rows have
    // different movements and accounts, so they add up: 10 + 5 = 15, under the account and
    // settlement of the earlier row.
    const auto r = AgrupaDiferencas({{1, 100, juros, Currency::fromDouble(40)},
                                     {1, 101, juros, Currency::fromDouble(40)},
                                     {2, 102, multa, Currency::fromDouble(10)},
                                     {3, 103, multa2, Currency::fromDouble(5)}});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].valor, Currency::fromDouble(40)) << "a movement shared by two settlements counts once";
    EXPECT_EQ(r[1].plano.id, 11) << "the first row of the description takes the other";
    EXPECT_EQ(r[1].valor, Currency::fromDouble(15));
    EXPECT_EQ(r[1].idBaixa, 102);
}

TEST(DiferencasPorPlano, RecebidasPagasSaldoEDiferencasNoBanco)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    // Set after the load, because it changes rows the load puts there. Receipts 1 and 2 point to
    // one movement and receipt 3 to another, which gives two difference rows.
    rel::Exec(QStringLiteral("update TB_CTAREC_BAIXA set ID_MOVDIARIO_DIF = 906 where ID_BAIXA in (1, 2)"));
    rel::Exec(QStringLiteral("update TB_CTAREC_BAIXA set ID_MOVDIARIO_DIF = 905 where ID_BAIXA = 3"));
    const auto rec = CarregaRecebidasPorPlano(rel::conexao(), rel::kInicioMes, rel::kFimMes, {kBanco});
    // receivable 2 settles last on account 902, receipt 8 is cancelled ("C"), 11 is of April
    EXPECT_EQ(ids(rec), std::vector<int>{1});
    const auto pag = CarregaPagasPorPlano(rel::conexao(), rel::kInicioMes, rel::kFimMes, {kBanco});
    EXPECT_EQ(ids(pag), (std::vector<int>{1, 2}));
    EXPECT_EQ(TotaisPorConta(pag).at(0).valor, Currency::fromDouble(550));
    // An empty account list selects no rows; it does not mean "no filter".
    EXPECT_TRUE(CarregaRecebidasPorPlano(rel::conexao(), rel::kInicioMes, rel::kFimMes, {}).empty())
        << "nothing ticked";
    const auto dif = CarregaDiferencas(rel::conexao(), rel::kInicioMes, rel::kFimMes);
    ASSERT_EQ(dif.size(), 2u);
    // AAA DESPESA has the higher code (04 against 03) yet comes first, so the rows are not in code
    // order.
    EXPECT_EQ(dif[0].plano.descricao, QStringLiteral("AAA DESPESA"));
    EXPECT_EQ(dif[0].valor, Currency::fromDouble(40)) << "movement 906 is shared by receipts 1 and 2";
    EXPECT_EQ(dif[1].valor, Currency::fromDouble(10));
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelPlanoContasPagarReceber(r);
    ConfiguraRelPlanoContasPagarReceber(r, rec, pag, dif);
    const QString t = rel::GeraPdf(r, QStringLiteral("plano_contas_pagar_receber"));
    // The first balance is 100 − 550 = −450. The differences add up to 40 + 10 = 50, and the last
    // balance is lower by that amount: −500.
    for (const char *e :
         {"Relatório de Contas Recebidas / Pagas por Plano de Contas",
          "Contas Recebidas - Totais por Plano de Conta", "9.01.01.01.01 - BANCO TESTE 100,00",
          "Total Geral: 100,00", "Contas Pagas - Totais por Plano de Conta",
          "9.01.01.01.01 - BANCO TESTE 550,00", "Total Geral: 550,00", "Saldo: -450,00",
          "Contas Recebidas - Totais de diferença por Plano de Conta", "9.01.01.01.04 - AAA DESPESA 40,00",
          "9.01.01.01.03 - INATIVA 10,00", "Total de recebimentos: 50,00", "Saldo Recebido: -500,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("plano_contas_pagar_receber"),
                       r);
    // Unlinks the receipts again, so a later test on these rows finds no differences left by this
    // one.
    rel::Exec(QStringLiteral("update TB_CTAREC_BAIXA set ID_MOVDIARIO_DIF = null"));
}
