/*
 * Checks the cash flow forecast, from the opening balances through the day by day balance to the
 * summary and detailed pages. The fixture sets the grace and clearing days and two bank accounts,
 * the options give the period and the cash balance, and the load returns the balances, one table
 * with a row per day and one with the accounts behind each day. The totals build on one another,
 * so a wrong opening balance shifts the balance of every day after it.
 */
#include "backoffice/reports/finance/cash_flow.h"

#include <gtest/gtest.h>

#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FluxoCaixa : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        rel::CarregaDiaGerencial(rel::conexao());
        for (
            const char *sql :
            {"update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
             "((select coalesce(max(ID_PARAMETRO), 0) + 1 from TB_PARAMETRO), 'DIAS_CARENCIA', '3', 0) "
             "matching (INFORMACAO, ID_FUNCIONARIO)",
             "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
             "((select coalesce(max(ID_PARAMETRO), 0) + 1 from TB_PARAMETRO), 'DIAS_COMPENSACAO', '1', 0) "
             "matching (INFORMACAO, ID_FUNCIONARIO)",
             // a cheque good before the initial date is no cheque to clear
             "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, BOM_PARA, VALOR, "
             "ID_STATUS) values (4, 1, '000104', '2024-03-01', '2024-03-19', 50, 1)",
             "delete from TB_BANCO_MOVDIARIO",
             "delete from TB_BANCO_CTA_MOVTO",
             "delete from TB_BANCO_CTA",
             // the balances come from the accounts' movements, as the stored balances always do
             "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, AGENCIA, CONTA, STATUS) values "
             "(1, 'BANCO DO BRASIL', '1234', '5678-9', 'A')",
             "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, AGENCIA, CONTA, STATUS) values "
             "(2, 'BANCO FECHADO', '1', '2', 'I')",
             "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (1, 1, "
             "'2024-03-01', 500, 'C')",
             "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (2, 2, "
             "'2024-03-01', 7000, 'C')"})
            rel::Exec(QString::fromUtf8(sql));
    }
    // Sets both day counts to 0, since the parameters stay in the database and would move due
    // dates in suites that run later.
    static void TearDownTestSuite()
    {
        rel::Exec(
            QStringLiteral("update TB_PARAMETRO set CONTEUDO = '0' where INFORMACAO in ('DIAS_CARENCIA', "
                           "'DIAS_COMPENSACAO') and ID_FUNCIONARIO = 0"));
    }

    // A zero balance asks the load to read the cash account, and any other value is used as given.
    // The default therefore tests the reading from the account.
    static TOpcoesFluxoCaixa opcoes(double saldo = 0)
    {
        TOpcoesFluxoCaixa o;
        o.inicial = rel::kHojeContas;
        o.final = rel::kFimMes;
        o.contaCaixa = rel::kContaCaixa;
        o.saldoCaixa = platform::Currency::fromDouble(saldo);
        return o;
    }
};

TEST_F(FluxoCaixa, SaldosDiasECarencia)
{
    const TDadosFluxoCaixa d = CarregaFluxoCaixa(rel::conexao(), opcoes());
    // a balance of exactly 0 is read from the account: 1 200 - 200 + 999
    EXPECT_EQ(d.saldoCaixa.toDouble(), 1999.0);
    // The cheques to clear are taken off the cash: 1999.00 - 300.00 + 500.00 in banks = 2199.00.
    EXPECT_EQ(d.chequesCompensar.toDouble(), 300.0);
    EXPECT_EQ(d.totalBancos.toDouble(), 500.0);
    EXPECT_EQ(d.TotalGeral().toDouble(), 2199.0);
    EXPECT_EQ(d.diasCarencia, 3);
    EXPECT_EQ(d.diasCompensacao, 1);
    // receivables moved 4 days: 9 (16/03) on 20/03, 4 on 22/03, 20 on 24/03, 5 on 29/03; the first day's
    // balance is the total plus its difference
    EXPECT_EQ(rel::Linhas(*d.fluxo, {"VLR_REC", "VLR_PAG", "VLR_DIF", "SALDO"}),
              "225.00|75.00|150.00|2349.00\n60.00|0.00|60.00|2409.00\n45.00|0.00|45.00|2454.00\n"
              "0.00|90.00|-90.00|2364.00\n80.00|0.00|80.00|2444.00");
    // The first ten characters are the date, without any time that may follow it in the text.
    EXPECT_EQ(rel::ValoresCampo(*d.fluxo, "DATA").first().left(10), QDate(2024, 3, 20).toString(Qt::ISODate));
    // the detail: the receivable due on 16/03 under 20/03 with its own due date
    EXPECT_EQ(QString::fromStdString(rel::Linhas(*d.contas, {"TIPO", "DOCUMENTO", "VLR_CTAREC"}))
                  .split(QLatin1Char('\n'))
                  .mid(0, 3)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "CHEQUEPRE|000101|200.00 PAGAR|LUZ20|75.00 RECEBER|DOC9|25.00");
    // Row 2 is DOC9. Column 3 keeps its real due date and column 0 has the day it is counted on,
    // 16/03 + 3 of grace + 1 of clearing = 20/03. That day receives 200.00 + 25.00 = 225.00 and
    // pays 75.00.
    EXPECT_EQ(d.contas->value(2, 3).toDate(), QDate(2024, 3, 16));
    EXPECT_EQ(d.contas->value(2, 0).toDate(), QDate(2024, 3, 20));
    // a credit-side balance brought by the opener enters negative
    const TDadosFluxoCaixa credor = CarregaFluxoCaixa(rel::conexao(), opcoes(-100));
    // The given balance replaces the one in the account, and the cheques still come off it:
    // -100.00 - 300.00 = -400.00.
    EXPECT_EQ(credor.TotalCaixa().toDouble(), -400.0);
}

TEST_F(FluxoCaixa, PaginasResumidaEDetalhada)
{
    const TDadosFluxoCaixa d = CarregaFluxoCaixa(rel::conexao(), opcoes());
    // One set of data goes through both layouts, so the common texts are checked twice. Each
    // layout has its own PDF and golden name; with a shared name one of them would be compared
    // with the other's page.
    for (bool detalhado : {false, true}) {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kHojeContas, rel::kFimMes);
        MontaRelFluxoCaixa(r);
        ConfiguraRelFluxoCaixa(r, detalhado, d);
        const QString nome =
            detalhado ? QStringLiteral("fluxo_caixa_detalhado") : QStringLiteral("fluxo_caixa");
        const QString t = rel::GeraPdf(r, nome);
        for (const char *e : {"Fluxo de Caixa", "BANCO DO BRASIL", "Total Bancos: 500,00",
                              "Total Caixa: 1.699,00", "Total Geral: 2.199,00", "Cheques à Compensar: 300,00",
                              "2.349,00", "(*) Considerando 3 dia(s) de carência + 1 de compensação"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        EXPECT_EQ(t.indexOf(QStringLiteral("BANCO FECHADO")), -1);
        // Comparing the presence of the title with the flag covers both sides: it must appear in
        // the detailed report and be missing from the summary.
        EXPECT_EQ(t.indexOf(QStringLiteral("Detalhamento de contas por dia")) != -1, detalhado)
            << t.toStdString();
        if (detalhado) {
            EXPECT_NE(t.indexOf(QString::fromUtf8("20/03/2024 - Conta à Receber")), -1) << t.toStdString();
            EXPECT_NE(t.indexOf(QStringLiteral("Total: R$ 200,00")), -1) << t.toStdString();
        }
        rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), nome, r);
    }
}

} // namespace
