/*
 * Checks the credit, cashback and renegotiation reports together with the shared routines they
 * rest on: the SQL condition for a list of ids and the texts that describe one cashback credit.
 * The routines are tested with literal input, while the report tests load their own fixture first
 * and compare the rows before any page is made. Where a report has two layouts or two directions,
 * a loop prints both and keeps a golden for each.
 */
#include "backoffice/reports/finance/cashback_report.h"
#include "backoffice/reports/finance/credit_reports.h"

#include <gtest/gtest.h>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "shared/routines/db/id_ranges.h"
#include "shared/routines/finance/cashback_history.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
using platform::Currency;

TEST(CondicaoIdentificadores, FaixasEGruposDeSoltos)
{
    // The ids are sorted and repeats dropped before runs are sought: 10, 1, 3, 2, 9, 7, 2 becomes
    // 1-3, 9-10 and a single 7. Two neighbours already make a range, and the values are bound as
    // parameters instead of being written into the text.
    const auto c = shared::CondicaoIdentificadores(QStringLiteral("tcc.ID_CLIENTE"), {10, 1, 3, 2, 9, 7, 2});
    EXPECT_EQ(c.SQL.toStdString(),
              "(tcc.ID_CLIENTE between :IDA0 and :IDB0 or tcc.ID_CLIENTE between :IDA1 and "
              ":IDB1 or tcc.ID_CLIENTE in (:IDI0_0))");
    // Names and values are joined in list order, which shows that each placeholder of the text has
    // its value and that the ranges come before the single ids.
    QStringList valores;
    for (const auto &[nome, valor] : c.Parametros)
        valores << nome + QLatin1Char('=') + valor.toString();
    EXPECT_EQ(valores.join(QLatin1Char(' ')).toStdString(), "IDA0=1 IDB0=3 IDA1=9 IDB1=10 IDI0_0=7");
    // ids of no run in groups of the given size
    const auto g =
        shared::CondicaoIdentificadores(QStringLiteral("X"), {1, 3, 5, 7, 9}, QStringLiteral("P"), 2);
    // Five single ids in groups of two give three lists, 1 and 3, 5 and 7, then 9. The first
    // number in a name is the group, the second the position, which restarts at 0 in each group.
    EXPECT_EQ(g.SQL.toStdString(), "(X in (:PI0_0, :PI0_1) or X in (:PI1_0, :PI1_1) or X in (:PI2_0))");
    // No ids give an empty text instead of an empty IN list, so the caller must leave the
    // condition out of its statement in that case.
    EXPECT_TRUE(shared::CondicaoIdentificadores(QStringLiteral("X"), {}).SQL.isEmpty());
    // A column name cannot be bound as a parameter and ends up in the SQL text, so a name with
    // anything like brackets or operators is refused with an exception.
    EXPECT_THROW(shared::CondicaoIdentificadores(QStringLiteral("X) or (1=1"), {1}), std::invalid_argument);
}

TEST(RelatoriosCredito, DevolucoesDoPeriodo)
{
    rel::CarregaCreditos();
    const auto d = CarregaDevolucoesCredito(rel::conexao(), rel::kInicioMes, rel::kFimMes);
    EXPECT_EQ(rel::Linhas(*d, {"OBS", "NOME", "DATA", "VLR_CREDITO"}),
              "Devolução NF 1|MARIA SILVA|2024-03-05|100.00\nDevolução NF 2|JOAO SOUZA|2024-03-25|50.00");
    // A period without returns still gives a row set, with zero rows, so the pointer can be used
    // without a null check here.
    EXPECT_EQ(CarregaDevolucoesCredito(rel::conexao(), QDate(2023, 1, 1), QDate(2023, 1, 31))->rowCount(), 0);
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelDevolucoesCredito(r);
    ConfiguraRelDevolucoesCredito(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("devolucoes_credito"));
    for (const char *e :
         {"Resumo de Devoluções com Crédito na Loja", "Nº Nota", "Crédito", "Devolução NF 2", "100,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("devolucoes_credito"), r);
}

TEST(RelatoriosCredito, ClientesFiltradosPorFaixasESoltos)
{
    rel::CarregaCreditos();
    // An empty list means every customer. Each row is one posting, so customers 2 and 1 appear
    // twice, and the order follows the names: the numbered CLIENTE entries, then JOAO SOUZA, then
    // MARIA SILVA.
    const auto todos = CarregaCreditoClientes(rel::conexao(), {});
    EXPECT_EQ(rel::ValoresCampo(*todos, "ID_CLIENTE").join(QLatin1Char(',')).toStdString(),
              "3,7,9,10,11,12,2,2,1,1");
    // the browse lists 1, 2, 3, 7, 9 and 10: ranges 1-3 and 9-10 and the single 7
    const auto filtrados = CarregaCreditoClientes(rel::conexao(), {1, 2, 3, 7, 9, 10});
    // SALDO is the balance of the customer repeated on each of its rows, not a running one: 20 +
    // 50 = 70 for customer 2 and 100 - 30 = 70 for customer 1. Adding the column up would count it
    // twice.
    EXPECT_EQ(rel::Linhas(*filtrados, {"ID_CLIENTE", "VLR_CREDITO", "VLR_DEBITO", "SALDO"}),
              "3|3.00|0.00|3.00\n7|7.00|0.00|7.00\n9|9.00|0.00|9.00\n10|10.00|0.00|10.00\n"
              "2|20.00|0.00|70.00\n2|50.00|0.00|70.00\n1|0.00|30.00|70.00\n1|100.00|0.00|70.00");
    for (const bool detalhado : {true, false}) {
        platform::report::Report r;
        rel::PreparaBase(r);
        MontaRelCreditoClientes(r);
        // The filter text is only printed. The rows were already narrowed by the id list when they
        // were loaded, so the two have to be kept in step by the caller.
        ConfiguraRelCreditoClientes(r, filtrados, detalhado, QStringLiteral("Filtros: Cidade = JOINVILLE"));
        const QString caso =
            detalhado ? QStringLiteral("credito_clientes_detalhado") : QStringLiteral("credito_clientes");
        const QString t = rel::GeraPdf(r, caso);
        for (const char *e : {"Relatório de Crédito de Clientes - Controle de Crédito", "MARIA SILVA",
                              "Saldo: R$ 70,00", "CLIENTE 07", "Filtros: Cidade = JOINVILLE"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        // One comparison serves both layouts: the text of a posting must be present in the
        // detailed one and absent from the summary.
        EXPECT_EQ(t.indexOf(QStringLiteral("Usado na venda")) != -1, detalhado) << t.toStdString();
        // Customer 11 has credit but was not in the id list, so its name on the page would mean
        // that the filter was lost.
        EXPECT_EQ(t.indexOf(QStringLiteral("CLIENTE 11")), -1);
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), caso, r);
    }
}

TEST(HistoricoCashback, TextosDeUmCredito)
{
    // The current day is an argument, which keeps the expected texts independent of the day the
    // test runs.
    const QDate hoje(2024, 3, 20);
    const struct
    {
        // Points are written as whole numbers and money with two decimals: 30 used prints as 30
        // for points, 4 used as 4,00 for money.
        bool pontos;
        // What is left is the credit less the part used or reversed. Of 10 with 4 used, 6,00
        // expires and is shown in brackets; when nothing was used the amount is left out. A credit
        // wholly used or reversed has nothing left to expire and gets no validity text.
        int credito, usado, estorno;
        bool estornado;
        // The last day on which the credit is valid, with a null date for no limit. The day itself
        // still counts, so 20/03 is valid on 20/03, and a credit valid until 10/03 is reported as
        // expired on 11/03.
        QDate validade;
        const char *validadeTxt, *utilizado, *estornadoTxt;
    } casos[] = {
        {false, 10, 0, 0, false, {}, "Validade Ilimitada", "", ""},
        {false, 10, 0, 0, false, {2024, 3, 25}, "Válido até 25/03/2024", "", ""},
        {false, 10, 0, 0, false, {2024, 3, 20}, "Válido até hoje", "", ""},
        {false, 10, 0, 0, false, {2024, 3, 10}, "Expirou em 11/03/2024", "", ""},
        {false, 10, 4, 0, false, {2024, 3, 10}, "Expirou em 11/03/2024 (6,00)", "Utilizado 4,00", ""},
        {true, 100, 100, 0, false, {2024, 3, 10}, "", "Utilizado", ""},
        {false, 10, 0, 10, true, {}, "", "", "Estornado"},
        {true,
         100,
         30,
         20,
         false,
         {2024, 4, 1},
         "Válido até 01/04/2024",
         "Utilizado 30",
         "Estornado parcial (20)"},
        {false, 0, 0, 0, false, {}, "", "", ""}, // a debit
    };
    for (const auto &c : casos) {
        const auto i = shared::InfoCreditoCashback(c.pontos, Currency(c.credito), Currency(c.usado),
                                                   Currency(c.estorno), c.estornado, c.validade, hoje);
        EXPECT_EQ(i.validade.toStdString(), c.validadeTxt) << c.credito << " " << c.usado;
        EXPECT_EQ(i.utilizado.toStdString(), c.utilizado) << c.credito << " " << c.usado;
        EXPECT_EQ(i.estornado.toStdString(), c.estornadoTxt) << c.credito << " " << c.usado;
    }
}

TEST(RelatorioCashback, DinheiroEPontosSaoDoisGrupos)
{
    rel::CarregaCashback();
    const QDate hoje(2024, 3, 20);
    // The history holds more than what was posted: a credit that ran out with a rest gets an extra
    // debit line, computed for the given day.
    const auto h = shared::HistoricoCashback(rel::conexao(), {1}, hoje);
    // The fatal form is needed because the checks below call back(), which must not run on an
    // empty list.
    ASSERT_EQ(h.size(), 4u); // three postings and the expired rest of the first credit
    EXPECT_EQ(h.back().observacao.toStdString(), "Expirado parcial - \"Compra NF 10\"");
    // The first credit was 50,00 and 20,00 of it was redeemed, so 30,00 expired; the line carries
    // the first day after the validity, 11/03.
    EXPECT_EQ(h.back().vlrDebCash, Currency(30));
    EXPECT_EQ(h.back().data.date(), QDate(2024, 3, 11));
    const auto d = CarregaCashbackClientes(rel::conexao(), {}, false, hoje);
    // The group key joins 0 for money or 1 for points with the customer id. MARIA SILVA therefore
    // has two groups with separate balances, 50 - 20 - 30 = 0,00 in money and 300 in points, which
    // must never be summed. The amounts are already formatted text for the same reason.
    EXPECT_EQ(rel::Linhas(*d, {"NOME", "ID_AGRUPREL", "OBSERVACAO", "CREDITO", "DEBITO", "SALDO"}),
              "JOAO SOUZA|0_2|Compra NF 12|15,00|0,00|15,00\n"
              "MARIA SILVA|0_1|Expirado parcial - \"Compra NF 10\"|0,00|30,00|0,00\n"
              "MARIA SILVA|0_1|Resgate|0,00|20,00|0,00\n"
              "MARIA SILVA|0_1|Compra NF 10|50,00|0,00|0,00\n"
              "MARIA SILVA|1_1|Compra NF 11|300|0|300");
    // The label goes with the group of the row, and the last row is the one in points.
    EXPECT_EQ(rel::ValoresCampo(*d, "ROTULO_SALDO").last(), QStringLiteral("Saldo (Pontos):"));
    const auto porCodigo = CarregaCashbackClientes(rel::conexao(), {2}, true, hoje);
    EXPECT_EQ(rel::ValoresCampo(*porCodigo, "ID_AGRUPREL").join(QLatin1Char(',')), QStringLiteral("0_2"));
    for (const bool detalhado : {true, false}) {
        platform::report::Report r;
        rel::PreparaBase(r);
        MontaRelCashbackClientes(r);
        ConfiguraRelCashbackClientes(r, d, detalhado, {});
        const QString caso = detalhado ? QStringLiteral("cashback_detalhado") : QStringLiteral("cashback");
        const QString t = rel::GeraPdf(r, caso);
        for (const char *e :
             {"Relatório de Cashback de Clientes", "Saldo (R$): 15,00", "Saldo (Pontos): 300"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        // The validity text with the expired rest belongs to the credit's own line, so only the
        // detailed layout shows it.
        EXPECT_EQ(t.indexOf(QStringLiteral("Expirou em 11/03/2024 (30,00)")) != -1, detalhado)
            << t.toStdString();
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), caso, r);
    }
}

TEST(RelatorioRenegociacao, ReceberPorClienteEPagar)
{
    rel::CarregaRenegociacoes();
    // A customer of 0 means all of them; the flag before it chooses between accounts to receive
    // and accounts to pay.
    const auto todos = CarregaRenegociacoes(rel::conexao(), rel::kInicioMes, rel::kFimMes, false, 0);
    // A title comes once for each receipt: DOC2 of 200,00 was paid in 50,00 and 30,00 and fills
    // two rows, so its value may be counted only once in a total. A title with no receipt still
    // has a row, with 0.00. DOC2 stands before DOC10, which a plain text sort would reverse.
    EXPECT_EQ(rel::Linhas(*todos, {"ID_RENEGOCIACAO", "NOME", "NOME_FUNCIONARIO", "DOCUMENTO", "STATUS",
                                   "VLR_CTAREC", "VLR_RECEB"}),
              "1|MARIA SILVA|ANA VENDEDORA|DOC2|Baixa|200.00|50.00\n"
              "1|MARIA SILVA|ANA VENDEDORA|DOC2|Baixa|200.00|30.00\n"
              "1|MARIA SILVA|ANA VENDEDORA|DOC10|Atual|500.00|0.00\n"
              "2|JOAO SOUZA|ANA VENDEDORA|DOC3|Baixa|150.00|0.00");
    const auto doCliente = CarregaRenegociacoes(rel::conexao(), rel::kInicioMes, rel::kFimMes, false, 2);
    EXPECT_EQ(rel::Linhas(*doCliente, {"ID_RENEGOCIACAO", "DOCUMENTO"}), "2|DOC3");
    const auto pagar = CarregaRenegociacoes(rel::conexao(), rel::kInicioMes, rel::kFimMes, true, 0);
    // Payables come back under the same field names as receivables, which lets one layout print
    // both.
    EXPECT_EQ(rel::Linhas(*pagar, {"ID_RENEGOCIACAO", "NOME", "VLR_CTAREC", "VLR_RECEB"}),
              "3|FORNECEDOR UM|250.00|100.00\n3|FORNECEDOR UM|250.00|50.00");
    for (const bool aPagar : {false, true}) {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelRenegociacoes(r);
        // The flag must match the rows passed with it, because it selects the headings while the
        // field names are the same in both cases.
        ConfiguraRelRenegociacoes(r, aPagar ? pagar : todos, aPagar);
        const QString caso =
            aPagar ? QStringLiteral("renegociacao_pagar") : QStringLiteral("renegociacao_receber");
        const QString t = rel::GeraPdf(r, caso);
        // The two lists differ in length, so both branches name the vector type to give the
        // conditional a common type. 150,00 stands in no row: the payments of 100,00 and 50,00 add
        // up to it.
        const std::vector<const char *> esperados =
            aPagar ? std::vector<const char *>{"Resumo de Renegociação de Contas - Pagamento",
                                               "Fornec. FORNECEDOR UM", "Pago", "Valor Pago", "150,00"}
                   : std::vector<const char *>{"Resumo de Renegociação de Contas - Recebimento",
                                               "Cliente: MARIA SILVA",
                                               "Usuário: ANA VENDEDORA",
                                               "Valor recebido",
                                               "500,00",
                                               "Atual",
                                               "Baixa"};
        for (const char *e : esperados)
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), caso, r);
    }
}
