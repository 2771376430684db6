/*
 * Checks the trial balance from database rows to printed PDF, plus the rule that puts a line on
 * the debit or credit side. The fixture tests start from the same March 2024 options and change
 * only their own copy. CarregaBalancete turns the options into lines, which are compared as text
 * per account or handed to MontaRelBalancete and ConfiguraRelBalancete and then searched for in
 * the PDF text. The last test builds its lines by hand and needs neither fixture nor database.
 */
#include "backoffice/reports/accounts/trial_balance.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "finance_test_support.h"
#include "report_test_support.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class Balancete : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one, so a test added here must
    // leave the fixture data as it found it.
    static void SetUpTestSuite() { rel::CarregaPlanoContasMes(rel::conexao()); }

    // Sets only the period. The tests rely on the remaining defaults: order by code, accounts
    // without movement listed, and amounts taken from the daily movement.
    static TOpcoesBalancete marco()
    {
        TOpcoesBalancete o;
        o.inicial = QDate(2024, 3, 1);
        o.final = QDate(2024, 3, 31);
        return o;
    }

    // "debit|credit|balance|side" of the account `codigo`, or "(ausente)"
    static std::string linha(const std::vector<TLinhaBalancete> &l, const char *codigo)
    {
        // The first matching code wins. Folding the row into one string lets a single comparison
        // cover the three amounts and the side: debit 100 and credit 250 give
        // "100.00|250.00|-150.00|C".
        for (const TLinhaBalancete &b : l)
            if (b.codigo == QLatin1String(codigo))
                return QStringLiteral("%1|%2|%3|%4")
                    .arg(b.debito.toDouble(), 0, 'f', 2)
                    .arg(b.credito.toDouble(), 0, 'f', 2)
                    .arg(b.Saldo().toDouble(), 0, 'f', 2)
                    .arg(b.DC())
                    .toStdString();
        // No formatted row can look like this, so a missing account is told apart from one that is
        // listed with zeros.
        return "(ausente)";
    }
};

TEST_F(Balancete, MovimentoDiarioSoContasAnaliticasAtivas)
{
    const auto l = CarregaBalancete(rel::conexao(), marco());
    EXPECT_EQ(linha(l, "9.01.01.01.01"), "100.00|250.00|-150.00|C");
    EXPECT_EQ(linha(l, "9.01.01.01.02"), "0.00|0.00|0.00|C") << "an account without movement prints zeros";
    EXPECT_EQ(linha(l, "9.01.01.01.04"), "0.00|40.00|-40.00|C");
    EXPECT_EQ(linha(l, "9.01.01.01.1"), "(ausente)") << "a 12-character code is synthetic";
    EXPECT_EQ(linha(l, "9.01.01.01.03"), "(ausente)") << "an inactive account";
    QStringList codigos;
    for (const TLinhaBalancete &b : l)
        codigos << b.codigo;
    // Comparing with a sorted copy proves the order without fixing how many accounts the database
    // holds.
    QStringList ordenados = codigos;
    ordenados.sort();
    EXPECT_EQ(codigos, ordenados);
}

TEST_F(Balancete, OcultarSemMovimentoEOrdemPorDescricao)
{
    TOpcoesBalancete o = marco();
    o.ocultarSemMovimento = true;
    o.ordemDescricao = true;
    const auto l = CarregaBalancete(rel::conexao(), o);
    EXPECT_EQ(linha(l, "9.01.01.01.02"), "(ausente)");
    ASSERT_FALSE(l.empty());
    // Movement on one side is enough to stay listed: account 9.01.01.01.04 has debit 0 and credit
    // 40.
    for (const TLinhaBalancete &b : l)
        EXPECT_TRUE(b.debito > platform::Currency() || b.credito > platform::Currency())
            << b.codigo.toStdString();
    EXPECT_EQ(l.front().conta, QStringLiteral("AAA DESPESA"));
    // Neighbours are compared from the second row on, and equal descriptions are accepted.
    for (std::size_t i = 1; i < l.size(); ++i)
        EXPECT_LE(l[i - 1].conta, l[i].conta);
}

TEST_F(Balancete, ApenasPagosRecebidosNaContaDaBaixa)
{
    TOpcoesBalancete o = marco();
    // Switches the source of the amounts but hides nothing, so an account whose only movement is
    // in the daily entries stays in the list with zeros.
    o.apenasPagosRecebidos = true;
    const auto l = CarregaBalancete(rel::conexao(), o);
    // receipts are debits and payments credits of the account named on the settlement
    EXPECT_EQ(linha(l, "9.01.01.01.01"), "150.00|500.00|-350.00|C");
    EXPECT_EQ(linha(l, "9.01.01.01.04"), "0.00|0.00|0.00|C") << "its daily movement does not count";
    EXPECT_EQ(linha(l, "9.01.01.01.1"), "(ausente)");
}

TEST_F(Balancete, ImpressoComTotaisEmValorAbsoluto)
{
    TOpcoesBalancete o = marco();
    o.ocultarSemMovimento = true;
    const auto l = CarregaBalancete(rel::conexao(), o);
    platform::report::Report r;
    // The order matters: period base, then layout, then rows and totals, and only then the PDF.
    // The golden report below repeats the same sequence.
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelBalancete(r);
    ConfiguraRelBalancete(r, l);
    const QString t = rel::GeraPdf(r, QStringLiteral("balancete"));
    // The printed balance drops its sign and leaves the direction to the last column: the line
    // holding -150.00 prints as 150,00 with C.
    for (const char *e :
         {"Balancete", "Código Conta Débito Crédito Saldo(D-C) D/C",
          "9.01.01.01.01 BANCO TESTE 100,00 250,00 150,00 C", "AAA DESPESA 0,00 40,00 40,00 C"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("GRUPO SINTETICO")), -1);
    // the totals: absolute sums and the side of the larger one
    platform::Currency d, c;
    // The expected totals are summed from the same rows the report received, so they hold whatever
    // other accounts the database contains.
    for (const TLinhaBalancete &b : l) {
        d = d + b.debito;
        c = c + b.credito;
    }
    EXPECT_DOUBLE_EQ(r.variable(QStringLiteral("TotalDebito")).toDouble(), d.toDouble());
    EXPECT_DOUBLE_EQ(r.variable(QStringLiteral("TotalSaldo")).toDouble(), std::abs((d - c).toDouble()));
    // Equal totals are expected on side D here, whereas a single line with equal amounts is on
    // side C.
    EXPECT_EQ(r.variable(QStringLiteral("TotalDC")).toString(),
              d >= c ? QStringLiteral("D") : QStringLiteral("C"));

    // the golden dump over the fixture's accounts only
    std::vector<TLinhaBalancete> fixture;
    // Loaded again without hiding idle accounts, then cut down to codes starting with "9." so that
    // the golden file depends on the fixture alone.
    for (const TLinhaBalancete &b : CarregaBalancete(rel::conexao(), marco()))
        if (b.codigo.startsWith(QLatin1String("9.")))
            fixture.push_back(b);
    platform::report::Report g;
    rel::PreparaBase(g, o.inicial, o.final);
    MontaRelBalancete(g);
    ConfiguraRelBalancete(g, fixture);
    const QString tg = rel::GeraPdf(g, QStringLiteral("balancete_fixture"));
    // Debits 100 + 0 + 0 = 100, credits 250 + 0 + 40 = 290, and the difference of 190 lies on the
    // credit side.
    EXPECT_NE(tg.indexOf(QStringLiteral("Totais: 100,00 290,00 190,00 C")), -1) << tg.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("balancete"), g);
}

TEST(BalanceteLinha, LadoDoSaldo)
{
    // Side D needs a debit strictly above the credit: 250 against 100 gives D, while 50 against 50
    // and 0 against 0 give C.
    const struct
    {
        double d, c;
        const char *lado;
    } casos[] = {{100, 250, "C"}, {250, 100, "D"}, {0, 0, "C"}, {50, 50, "C"}};
    for (const auto &k : casos) {
        TLinhaBalancete l;
        l.debito = platform::Currency::fromDouble(k.d);
        l.credito = platform::Currency::fromDouble(k.c);
        EXPECT_EQ(l.DC(), QLatin1String(k.lado)) << k.d << " " << k.c;
    }
}

} // namespace
