/*
 * Checks the cost centre balance by entry date, by payment date and detailed by account, then its
 * printed form. The tests take the March options from marco(), switch on the flags they need and
 * compare the rows from CarregaBalanceteCC as text. The printing tests pass the same options to
 * the loader and to the report, so that period, captions and notes agree with the rows. All of
 * them read the purchases, returns and payables loaded once for the suite. The last test queries
 * the invoice total procedures directly.
 */
#include "backoffice/reports/accounts/balancete_centro_custo.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "finance_test_support.h"
#include "platform/db/query.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class BalanceteCC : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaCentrosCustoMes(rel::conexao()); }

    // Sets the period and leaves the other options at their defaults, which the first test relies
    // on for a listing by entry date, ordered by code and with the centres at zero shown.
    static TOpcoesBalanceteCC marco()
    {
        TOpcoesBalanceteCC o;
        o.inicial = rel::kInicioMes;
        o.final = rel::kFimMes;
        return o;
    }

    // "code description balance" per row, or with the account first when detailing
    static std::string texto(const std::vector<TLinhaBalanceteCC> &l)
    {
        // QString::number writes a decimal point whatever the locale, hence "300.00" here and
        // "300,00" in the printed texts.
        QStringList r;
        for (const TLinhaBalanceteCC &b : l)
            r << (b.codCtaPla.isEmpty() ? QString() : b.codCtaPla + QLatin1Char(' ')) + b.codigo +
                     QLatin1Char(' ') + b.descricao + QLatin1Char(' ') +
                     QString::number(b.saldo.toDouble(), 'f', 2);
        return r.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(BalanceteCC, PorDataDeLancamentoDescontaDevolucoes)
{
    // returns beyond purchases print with their sign; the inactive centre never
    EXPECT_EQ(texto(CarregaBalanceteCC(rel::conexao(), marco())),
              "01 ADM 300.00\n02 LOJA 270.00\n04 VAZIO 0.00\n05 DEVOLUCOES -400.00");
    // A negative balance counts as movement, so −400 stays and 04 VAZIO goes. By description,
    // DEVOLUCOES comes before LOJA although its code is higher.
    TOpcoesBalanceteCC o = marco();
    o.ocultarSemMovimento = true;
    o.ordemDescricao = true;
    EXPECT_EQ(texto(CarregaBalanceteCC(rel::conexao(), o)),
              "01 ADM 300.00\n05 DEVOLUCOES -400.00\n02 LOJA 270.00")
        << "only the centres at 0 are hidden";
}

TEST_F(BalanceteCC, PorDataDePagamentoProporcionalACadaContaPaga)
{
    // The payable of purchase 51 is paid in April, so its share of 100 for centre 2 stays out: 400
    // × 400/1000 = 160 plus the 70 typed by hand gives 230.
    TOpcoesBalanceteCC o = marco();
    o.porPagamento = true;
    // payable 60 (400 of a 1 000 purchase) paid in two parts counts once; no returns
    EXPECT_EQ(texto(CarregaBalanceteCC(rel::conexao(), o)),
              "01 ADM 240.00\n02 LOJA 230.00\n04 VAZIO 0.00\n05 DEVOLUCOES 0.00");
}

TEST_F(BalanceteCC, DetalhadoPorPlanoDeContas)
{
    TOpcoesBalanceteCC o = marco();
    // Gives a row per pair of account and centre, by account code first: the 270 of centre 2
    // splits into 70 and 200. 04 VAZIO is tied to no account and gets no row.
    o.detalhaPlanoConta = true;
    const auto l = CarregaBalanceteCC(rel::conexao(), o);
    EXPECT_EQ(texto(l),
              "9.01.01.01.01 02 LOJA 70.00\n9.01.01.01.04 01 ADM 300.00\n9.01.01.01.04 02 LOJA 200.00\n"
              "9.01.01.01.04 05 DEVOLUCOES -400.00");
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelBalanceteCC(r);
    ConfiguraRelBalanceteCC(r, l, o);
    const QString t = rel::GeraPdf(r, QStringLiteral("balancete_cc_detalhado"));
    // The account's group line carries its subtotal, 300 + 200 − 400 = 100; with the 70 of the
    // other account the total is 170.
    for (const char *e :
         {"Balancete - Centro de Custos", "Período de Lançamento analisado, de 01/03/2024 até 31/03/2024",
          "Código Descrição Saldo", "BANCO TESTE 70,00", "AAA DESPESA 100,00 01 ADM 300,00",
          "05 DEVOLUCOES -400,00", "Totais: 170,00",
          "* Será descontado o valor das Notas de Devolução de Itens."})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("balancete_cc_detalhado"), r);
}

TEST_F(BalanceteCC, ImpressoPorPagamentoSemGrupos)
{
    TOpcoesBalanceteCC o = marco();
    o.porPagamento = true;
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelBalanceteCC(r);
    // Without detailing the total is the plain sum of the centres, 240 + 230 = 470, and no account
    // name may appear, as checked below.
    ConfiguraRelBalanceteCC(r, CarregaBalanceteCC(rel::conexao(), o), o);
    const QString t = rel::GeraPdf(r, QStringLiteral("balancete_cc"));
    for (const char *e :
         {"Período de Pagamento analisado", "01 ADM 240,00", "Totais: 470,00",
          "* Por data de Pagamento será considerado o valor do Contas a Pagar (origem NF de Compra e "
          "lançado manualmente).",
          "* Não será considerado Notas de Devolução de Itens."})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("AAA DESPESA")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("balancete_cc"), r);
}

TEST_F(BalanceteCC, TotalDaNotaIgualAoDosItens)
{
    // the invoice total reads the per-item procedure: one rule for both
    platform::db::Query q(
        rel::conexao(),
        QStringLiteral("select (select TOTALNF from SP_TOTAL_NFC(50, 1)), (select TOTALNF from "
                       "SP_TOTAL_NFC_ITEM(50, 501, 1)), (select TOTALNF from SP_TOTAL_NFC_ITEM(50, 0, 1)) "
                       "from RDB$DATABASE"));
    // RDB$DATABASE holds a single row, so the three totals come back as one record. Purchase 50
    // has one item, which makes the invoice, item 501 and item 0 all give 1 000; the 5 units
    // returned do not lower it.
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0).asDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(q.field(1).asDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(q.field(2).asDouble(), 1000.0);
}

} // namespace
