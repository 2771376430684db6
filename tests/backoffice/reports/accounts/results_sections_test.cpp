/*
 * Checks the sections of the results report that hold one figure per month: account balances,
 * receivables, payables and stock. The suite writes its rows once, and both tests start from the
 * options of opcoes() and change copies of them. The first test looks at the loaded figures; the
 * second turns them into printed lines with AcrescentaSecoesMensaisResultados, checks the sums
 * between those lines, and then prints them. Months are indexed from zero throughout, so June is
 * saldo[5].
 */
#include "backoffice/reports/accounts/results_sections.h"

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

// The accountant's June 2022 (accounts_fixtures.h) and bank account 8841 BANCO JUNHO: +1 000 on 05/06, −300 on
// 10/07. The period May to August 2022:
//  "Total a receber": June 300 (8811; every other one has receipts);
//  receivables overdue from 01/01/2022: 8811 from June on; with "Até" 20/06 (before the period's end) every
//   month counts up to 20/06, May included;
//  "Total a pagar": May 300 (8823, paid on 05/06), June 200 (8822); overdue payables: 8822 from June on;
//  BANCO JUNHO: June 1 000, July and August 700.
class SecoesMensais : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so both tests work on the same rows.
    static void SetUpTestSuite()
    {
        rel::CarregaMovimentoJunho2022(rel::conexao());
        // The deletes come first so that rows left by an interrupted run cannot clash with the
        // inserts, and movements go before the account they name. The debit is stored with its
        // minus sign: the balance after both movements is 1000 − 300 = 700.
        for (const char *s : {"delete from TB_BANCO_CTA_MOVTO where ID_CONTA = 8841",
                              "delete from TB_BANCO_CTA where ID_CONTA = 8841",
                              "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, STATUS) values (8841, 'BANCO JUNHO', "
                              "'A')",
                              "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, TIP_MOVTO, VALOR, DT_MOVTO) "
                              "values (88411, 8841, 'C', 1000, '2022-06-05')",
                              "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, TIP_MOVTO, VALOR, DT_MOVTO) "
                              "values (88412, 8841, 'D', -300, '2022-07-10')"})
            rel::Exec(QLatin1String(s));
    }
    static void TearDownTestSuite()
    {
        rel::Exec(QStringLiteral("delete from TB_BANCO_CTA_MOVTO where ID_CONTA = 8841"));
        rel::Exec(QStringLiteral("delete from TB_BANCO_CTA where ID_CONTA = 8841"));
    }

    // Returned by value, so a test can change its copy without affecting the other one.
    static TOpcoesResultados opcoes()
    {
        TOpcoesResultados o;
        o.inicial = QDate(2022, 5, 1);
        o.final = QDate(2022, 8, 31);
        o.receber = o.pagar = o.saldoContas = o.estoques = true;
        // The due-date ranges are wider than the period on both sides, so they do not cut off a
        // month of it. The first test narrows one of them to see the effect.
        o.vencRecIni = o.vencPagIni = QDate(2022, 1, 1);
        o.vencRecFim = o.vencPagFim = QDate(2022, 12, 31);
        return o;
    }
};

// Turns the twelve balances into plain numbers, so that a whole year is compared in one
// expectation and a failure prints the twelve values.
std::array<double, 12> meses(const TLinhaResultado &l)
{
    std::array<double, 12> r{};
    for (int m = 0; m < 12; ++m)
        r[m] = l.saldo[m].toDouble();
    return r;
}

} // namespace

TEST_F(SecoesMensais, ReceberPagarVencidasESaldosMesAMes)
{
    const TSecoesMensaisResultados s = CarregaSecoesMensaisResultados(rel::conexao(), opcoes());
    using M = std::array<double, 12>;
    // An amount to receive counts in one month only, while the overdue line below repeats the same
    // 300 in June, July and August, as long as it stays open.
    EXPECT_EQ(meses(s.receber), (M{0, 0, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(meses(s.vencidasReceber), (M{0, 0, 0, 0, 0, 300, 300, 300, 0, 0, 0, 0}));
    // Document 8823 still counts in May although it was paid in June: the payment falls after that
    // month's end.
    EXPECT_EQ(meses(s.pagar), (M{0, 0, 0, 0, 300, 200, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(meses(s.vencidasPagar), (M{0, 0, 0, 0, 0, 200, 200, 200, 0, 0, 0, 0}));
    ASSERT_FALSE(s.saldoContas.empty());
    EXPECT_EQ(s.saldoContas.front().descricao, QStringLiteral("Caixa"));
    // Stays null when the account has no line; the assertion after the loop then stops the test
    // before the pointer is used.
    const TLinhaResultado *banco = nullptr;
    for (const TLinhaResultado &l : s.saldoContas)
        if (l.descricao == QLatin1String("BANCO JUNHO"))
            banco = &l;
    ASSERT_TRUE(banco);
    // The balance accumulates: 1000 in June, 1000 − 300 = 700 in July, and 700 again in August,
    // which has no movement. From September on it is 0 because the period has ended, not because
    // the account is empty.
    EXPECT_EQ(meses(*banco), (M{0, 0, 0, 0, 0, 1000, 700, 700, 0, 0, 0, 0}));
    // months outside the walk stay zero in every section
    for (int m : {0, 1, 2, 3, 8, 9, 10, 11})
        EXPECT_EQ(s.estoques.saldo[m].toDouble(), 0.0) << m;

    // "Até" before the period's end: every month counts up to that date
    TOpcoesResultados ate = opcoes();
    ate.vencRecFim = QDate(2022, 6, 20);
    // Only the receivables are left on, as the other sections do not matter for this date.
    ate.pagar = ate.saldoContas = ate.estoques = false;
    EXPECT_EQ(meses(CarregaSecoesMensaisResultados(rel::conexao(), ate).vencidasReceber),
              (M{0, 0, 0, 0, 300, 300, 300, 300, 0, 0, 0, 0}));
    // a final month before the initial one queries nothing
    TOpcoesResultados invertido = opcoes();
    // The two dates are in the right order, but their month numbers are 9 and 6. The year does not
    // help here: the months are walked by number, so there is nothing to visit.
    invertido.inicial = QDate(2022, 9, 1);
    invertido.final = QDate(2023, 6, 30);
    EXPECT_EQ(CarregaSecoesMensaisResultados(rel::conexao(), invertido).pagar.anual.toDouble(), 0.0);
}

TEST_F(SecoesMensais, LinhasImpressasComSubTotaisEDisponibilidades)
{
    const TOpcoesResultados o = opcoes();
    std::vector<TLinhaImpressaResultado> linhas;
    // The lines are appended to the vector passed in, and the same options are used to load and to
    // print.
    AcrescentaSecoesMensaisResultados(linhas, o, CarregaSecoesMensaisResultados(rel::conexao(), o));
    QStringList descricoes;
    for (const TLinhaImpressaResultado &l : linhas)
        descricoes << l.descricao;
    for (const char *e : {"SALDO DAS CONTAS", "Caixa", "BANCO JUNHO", "Sub Total", "Variação acumulada",
                          "CLIENTES A RECEBER", "Total a receber", "Contas Vencidas", "CONTAS A PAGAR",
                          "Total a pagar", "ESTOQUES", "Total estoques", "TOTAL GERAL DISPONIBILIDADES"})
        EXPECT_TRUE(descricoes.contains(QString::fromUtf8(e))) << e;
    // Finds a line by its description and its occurrence, counted from 0. The counter moves only
    // on a matching description, so "Sub Total" with 0 is the balances' one and with 1 the
    // receivables' one.
    const auto linha = [&](const char *d, int ocorrencia = 0) -> const TLinhaImpressaResultado & {
        int n = 0;
        for (const TLinhaImpressaResultado &l : linhas)
            if (l.descricao == QString::fromUtf8(d) && n++ == ocorrencia)
                return l;
        // Static, so the reference stays valid after the return. A missing line is recorded as a
        // failure and the checks go on with an empty one.
        static const TLinhaImpressaResultado nenhuma;
        ADD_FAILURE() << d;
        return nenhuma;
    };
    // receivables' sub total: June 300 + 300, July 300
    const TLinhaImpressaResultado &subReceber = linha("Sub Total", 1);
    EXPECT_EQ(subReceber.saldo[5].toDouble(), 600.0);
    EXPECT_EQ(subReceber.saldo[6].toDouble(), 300.0);
    EXPECT_TRUE(subReceber.semTotal);
    const TLinhaImpressaResultado &variacao = linha("Variação acumulada");
    EXPECT_TRUE(variacao.tracos[0]);
    const TLinhaImpressaResultado &subSaldos = linha("Sub Total", 0);
    // The variation is measured from January, not from the month before: July shows July's balance
    // less January's. That is why January itself has a dash.
    EXPECT_EQ(variacao.saldo[6].toDouble(), (subSaldos.saldo[6] - subSaldos.saldo[0]).toDouble());
    const TLinhaImpressaResultado &total = linha("TOTAL GERAL DISPONIBILIDADES");
    const TLinhaImpressaResultado &estoques = linha("Total estoques");
    // The grand total takes in balances, receivables and stock. Payables are not subtracted from
    // it.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(total.saldo[m].toDouble(),
                  (subSaldos.saldo[m] + subReceber.saldo[m] + estoques.saldo[m]).toDouble())
            << m;

    // printed: "-" under "Total" of the section rows and in January of the accumulated variation
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelResultados(r);
    ConfiguraRelResultados(r, o, linhas);
    const QString t = rel::GeraPdf(r, QStringLiteral("resultados_secoes_mensais"));
    for (const char *e : {"CLIENTES A RECEBER", "Total a receber", "Variação acumulada", "BANCO JUNHO", "1.000,00",
                          "TOTAL GERAL DISPONIBILIDADES"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    EXPECT_NE(t.indexOf(QStringLiteral("Variação acumulada -")), -1) << t.toStdString();

    // summarised: the balances are one "Total contas" line with the accounts' month balances
    TOpcoesResultados resumido = o;
    resumido.resumido = true;
    std::vector<TLinhaImpressaResultado> curtas;
    // Loaded again, because the loader receives the summarised option too.
    AcrescentaSecoesMensaisResultados(curtas, resumido, CarregaSecoesMensaisResultados(rel::conexao(), resumido));
    QStringList nomes;
    for (const TLinhaImpressaResultado &l : curtas)
        nomes << l.descricao;
    EXPECT_EQ(nomes.mid(0, 2), (QStringList{QStringLiteral("SALDO DAS CONTAS"), QStringLiteral("Total contas")}));
    EXPECT_FALSE(nomes.contains(QStringLiteral("BANCO JUNHO")));
    EXPECT_FALSE(nomes.contains(QString::fromUtf8("Variação acumulada")));
    // Index 1 is the line after the heading. Its July value must equal the sub total of the
    // detailed form, so summarising hides the accounts without changing the sum.
    EXPECT_EQ(curtas[1].saldo[6], subSaldos.saldo[6]);
}
