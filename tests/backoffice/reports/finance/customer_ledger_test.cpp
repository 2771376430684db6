/*
 * Checks the customer ledger: opening balances, the movements of the month with their running
 * balance, the printed report and the CSV export. Both tests load the same fixture and start from
 * one data object that holds the movement rows and answers for the opening balance by customer id.
 * The first compares the rows and prints them, the second writes one customer's ledger to a
 * temporary folder and compares the file byte by byte with a golden.
 */
#include "backoffice/reports/finance/customer_ledger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "backoffice/reports/finance/finance_csv.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "shared/routines/system/local_paths.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
using platform::Currency;

TEST(RazaoCliente, SaldoAnteriorVendasRecebimentosEIncobraveis)
{
    rel::CarregaRazao();
    // An empty document selects every customer.
    const TDadosRazaoCliente d = CarregaRazaoCliente(rel::conexao(), rel::kInicioMes, rel::kFimMes, {});
    EXPECT_EQ(d.SaldoAnterior(1), Currency(-100));
    // A customer with nothing before the period has an opening balance of zero, not an error.
    EXPECT_EQ(d.SaldoAnterior(2), Currency());
    EXPECT_EQ(d.SaldoAnterior(3), Currency(-40)); // moved only before March: no line
    // The running balance starts at the opening one, adds debits and subtracts credits, and
    // restarts for each customer. Customer 1 goes from -100 to 30 with the sale of 130,00 and to
    // -20 with the receipt of 50,00. On one day sales come before receipts and write-offs, as on
    // 15/03, where -50 becomes -5 and then -305; another order would change the balances in
    // between.
    EXPECT_EQ(rel::Linhas(*d.movimentos, {"ID_CLIENTE", "TIPO_DOC", "HISTORICO", "NF_NUMERO", "DATA", "CONTA",
                                          "VLR_DEBITO", "VLR_CREDITO", "SALDO"}),
              "2|1|Recebimento|1001|2024-03-06|||100.00|-100.00\n"
              "2|0|Venda|2001|2024-03-10||50.00||-50.00\n"
              "2|0|Venda|2002|2024-03-12||60.00||10.00\n"
              "2|0|Venda|2003|2024-03-22||80.00||90.00\n"
              "2|0|Venda|1004|2024-03-25||100.00||190.00\n"
              "1|0|Venda|1001|2024-03-05|CAIXA GERAL|130.00||30.00\n"
              "1|1|Recebimento||2024-03-08|||50.00|-20.00\n"
              "1|1|Recebimento||2024-03-12|||30.00|-50.00\n"
              "1|0|Venda|3001|2024-03-15||45.00||-5.00\n"
              "1|1|Recebimento|1002|2024-03-15|||300.00|-305.00\n"
              "1|0|Venda|0|2024-03-18||25.00||-280.00\n"
              "1|2|Baixa incobravel||2024-03-18|||60.00|-340.00");
    // one customer by its CNPJ: the previous balance is still read for every customer
    const TDadosRazaoCliente joao = CarregaRazaoCliente(rel::conexao(), rel::kInicioMes, rel::kFimMes,
                                                        QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(rel::ValoresCampo(*joao.movimentos, "ID_CLIENTE").join(QLatin1Char(',')),
              QStringLiteral("2,2,2,2,2"));
    EXPECT_EQ(joao.SaldoAnterior(1), Currency(-100));
    // a quote in the typed document is only a value
    EXPECT_EQ(
        CarregaRazaoCliente(rel::conexao(), rel::kInicioMes, rel::kFimMes, QStringLiteral("1' or '1'='1"))
            .movimentos->rowCount(),
        0);

    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelRazaoCliente(r);
    ConfiguraRelRazaoCliente(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("razao_cliente"));
    // The last two amounts are the closing balances of customers 1 and 2.
    for (const char *e : {"Relatório Razão Clientes - Contas a Receber", "Código Cliente: 1",
                          "Razão Social: MARIA SILVA", "CNPJ: 529.982.247-25", "Saldo anterior: -100,00",
                          "Plano Contas", "CAIXA GERAL", "Baixa incobravel", "-340,00", "190,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // Customer 3 has an opening balance but no movement in the month, so no section may be printed
    // for it.
    EXPECT_EQ(t.indexOf(QStringLiteral("CLIENTE 03")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("razao_cliente"), r);
}

TEST(RazaoCliente, CsvDeUmClienteIgualAoGolden)
{
    rel::CarregaRazao();
    const QString cnpj = QStringLiteral("11.222.333/0001-81");
    const TDadosRazaoCliente d = CarregaRazaoCliente(rel::conexao(), rel::kInicioMes, rel::kFimMes, cnpj);
    const QString nome =
        NomeCsvRazaoCliente(cnpj, QStringLiteral("LOJA TESTE"), rel::kInicioMes, rel::kFimMes);
    // A slash would split the path, so the one in the document becomes a space and the dates use
    // hyphens.
    EXPECT_EQ(nome.toStdString(),
              "Relatório Razão Clientes  (11.222.333 0001-81) LOJA TESTE (01-03-2024 a 31-03-2024).CSV");
    // The folder is deleted when this object goes out of scope, so the file has to be read within
    // this test.
    QTemporaryDir dir;
    // The export folder hangs from this global path, which is joined as plain text and so needs
    // the closing slash. It is cleared right after the write to keep the temporary path out of
    // later tests.
    shared::PastaLocal = dir.path() + QLatin1Char('/');
    const QString caminho = GravaCsvExportacao(nome, LinhasCsvRazaoCliente(d, QStringLiteral("#,##0.00")));
    shared::PastaLocal.clear();
    EXPECT_EQ(caminho, dir.path() + QStringLiteral("/Exportacao/") + nome);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Raw bytes are compared, so the encoding and the line ends are part of what the golden fixes.
    const QByteArray bytes = f.readAll();
    const QString golden = QStringLiteral(TAVIL_FINANCE_GOLDEN "/razao_cliente_csv/arquivo.csv");
    // With this variable set the golden is rewritten from the current output, and the comparison
    // below then reads back what was just written. The inner file object closes at the end of the
    // block, before the golden is opened again.
    if (qEnvironmentVariableIsSet("TAVIL_UPDATE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, g.readAll()) << bytes.toStdString();
    // the last balance is what the customer still owes
    EXPECT_TRUE(bytes.endsWith("|190,00\r\n")) << bytes.toStdString();
}
