/*
 * Checks the receivables grouped by customer, the finance CSV helpers and the written-off accounts
 * against rows seeded in a test database. The two report tests seed the month's accounts, change
 * or add rows with SQL, and compare the loaded data set as text. They then assemble the report,
 * search its printed text for expected pieces and compare it with a stored golden. CSV files land
 * under the global shared::PastaLocal, so the tests that write one point it at a temporary folder
 * first and clear it afterwards.
 */
#include "backoffice/reports/finance/receivables_by_customer.h"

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

// A filled nfse wins over the history (77, not 305). Without it the number is what follows "Ref.
// NF ", up to the slash if there is one, less its leading zeros: 000000305/001/55 gives 305.
// Letters in that place, a history without the mark, or type D instead of N give an empty text.
TEST(ReceberAgrupado, NumeroDaNota)
{
    const struct
    {
        const char *nfse, *historico, *tipo, *esperado;
    } casos[] = {
        {"", "Ref. NF 000000305/001/55", "N", "305"},
        {"77", "Ref. NF 000000305/001/55", "N", "77"},
        {"", "Ref. NF 000000305/001/55", "D", ""},
        {"", "Ref. NF ABC/1", "N", ""},
        {"", "Venda a prazo", "N", ""},
        {"", "Ref. NF 12", "N", "12"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NumeroNotaReceber(QLatin1String(c.nfse), QLatin1String(c.historico), QLatin1String(c.tipo))
                      .toStdString(),
                  c.esperado)
            << c.historico;
}

TEST(ArquivoCsvFinanceiro, NomeSeguroNaPastaDeExportacao)
{
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("Relatório 12.345.678/0001-95 LOJA.CSV")).toStdString(),
              "Relatório 12.345.678 0001-95 LOJA.CSV");
    // Each forbidden character turns into one space, hence the two spaces left by "*?", and the
    // dots and spaces this leaves at the front are dropped. A name with "../" therefore cannot
    // climb out of the export folder.
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("../../etc/x:y*?.CSV")).toStdString(), "etc x y  .CSV");
    // The separator is "|"; a field holding it or a quote is wrapped in quotes, with inner quotes
    // doubled.
    EXPECT_EQ(LinhaCsv({QStringLiteral("a|b"), QStringLiteral("c\"d"), QStringLiteral("e")}).toStdString(),
              "\"a|b\"|\"c\"\"d\"|e");
    QTemporaryDir dir;
    // The trailing slash matters, as the folder is used as a prefix for "Exportacao/".
    shared::PastaLocal = dir.path() + QLatin1Char('/');
    const QString caminho = GravaCsvExportacao(QStringLiteral("../fora/ç.CSV"), {QStringLiteral("ação|1")});
    EXPECT_EQ(caminho, dir.path() + QStringLiteral("/Exportacao/fora ç.CSV"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is written in a single-byte encoding, not UTF-8: "ç" is E7 and "ã" is E3. The line
    // ends in CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("a\xe7\xe3o|1\r\n"));
    shared::PastaLocal.clear();
}

namespace {

// Receivables 1, 2, 3, 5 and 11 issued on 01/03/2024; 3 with the history of invoice 305.
void CarregaAgrupado()
{
    rel::CarregaContasMes(rel::conexao());
    rel::Exec(QStringLiteral(
        "update TB_CONTA_RECEBER set DT_EMISSAO = '2024-03-01' where ID_CTAREC in (1, 2, 3, 5, 11)"));
    rel::Exec(QStringLiteral(
        "update TB_CONTA_RECEBER set HISTORICO = 'Ref. NF 000000305/001/55' where ID_CTAREC = 3"));
}

// Compares raw bytes, so a change of encoding or line ending fails too. With TAVIL_UPDATE_GOLDEN
// set the golden is rewritten first and the comparison then passes by construction.
void ComparaArquivo(const QString &caso, const QString &caminho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray bytes = f.readAll();
    const QString golden = QStringLiteral(TAVIL_FINANCE_GOLDEN "/%1/arquivo.csv").arg(caso);
    if (qEnvironmentVariableIsSet("TAVIL_UPDATE_GOLDEN")) {
        // This inner g lives only in the block, so it is flushed and closed before the golden is
        // reopened for reading.
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(bytes, g.readAll()) << bytes.toStdString();
}

} // namespace

// Receivable 11 was paid in April: with the March period it shows 0.00 received and 90.00 to
// receive, without a period the reverse. Receivable 2 has 80.00 of 200.00 received and still
// nothing to receive, so RECEBER is not simply the original value less the receipts.
TEST(ReceberAgrupado, PeriodoRecebidoDepoisContaComoAReceber)
{
    CarregaAgrupado();
    const QList<int> ids{1, 2, 3, 5, 11};
    const TPeriodoAgrupado marco{true, rel::kInicioMes, rel::kFimMes};
    const auto d = CarregaReceberAgrupado(rel::conexao(), ids, marco);
    EXPECT_EQ(
        rel::Linhas(*d, {"NOME", "DOCUMENTO", "NF", "VLR_CTAREC", "VLR_RECEBIDO", "RECEBIDO", "RECEBER"}),
        "JOAO SOUZA|DOC3|305|150.00|0.00|0.00|150.00\n"
        "JOAO SOUZA|DOC5||80.00|0.00|0.00|80.00\n"
        "JOAO SOUZA|DOC1||100.00|100.00|100.00|0.00\n"
        "JOAO SOUZA|DOC11||90.00|0.00|0.00|90.00\n"
        "MARIA SILVA|DOC2||200.00|80.00|80.00|0.00");
    // without the period the one paid in April is received
    const auto semPeriodo = CarregaReceberAgrupado(rel::conexao(), ids, {});
    EXPECT_EQ(rel::Linhas(*semPeriodo, {"DOCUMENTO", "VLR_RECEBIDO", "RECEBER"}),
              "DOC3|0.00|150.00\nDOC5|0.00|80.00\nDOC1|100.00|0.00\nDOC11|90.00|0.00\nDOC2|80.00|0.00");
    // a period without any of them
    EXPECT_EQ(CarregaReceberAgrupado(rel::conexao(), ids, {true, QDate(2023, 1, 1), QDate(2023, 1, 31)})
                  ->rowCount(),
              0);
    // An empty id list selects nothing; it does not mean "all receivables".
    EXPECT_EQ(CarregaReceberAgrupado(rel::conexao(), {}, {})->rowCount(), 0);

    // the CSV: one line per customer, "Valor Recebido" 0 and the full value to receive for April's receipt
    const QStringList linhas = LinhasCsvReceberAgrupado(*d, QStringLiteral("#,##0.00"));
    // Header, two customers and the grand total.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(0).toStdString(),
              "Código|Razão Social|CNPJ/CPF|Valor Original|Valor Recebido|Valor a Receber");
    EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("2|JOAO SOUZA|"))) << linhas.at(1).toStdString();
    // 150 + 80 + 100 + 90 = 420 original, of which 100 received and 320 to receive.
    EXPECT_TRUE(linhas.at(1).endsWith(QStringLiteral("|420,00|100,00|320,00"))) << linhas.at(1).toStdString();
    EXPECT_TRUE(linhas.at(2).endsWith(QStringLiteral("|200,00|80,00|0,00")));
    // The total line leaves code, name and document empty. 620 is not 180 + 320, because the 120
    // missing from receivable 2 is not counted as open.
    EXPECT_EQ(linhas.at(3).toStdString(), "|||620,00|180,00|320,00");
    EXPECT_EQ(NomeCsvReceberAgrupado(QStringLiteral("LOJA TESTE"), marco).toStdString(),
              "Relatório Contas Receber Agrupado Clientes - LOJA TESTE (01-03-2024 a 31-03-2024).CSV");
    QTemporaryDir dir;
    shared::PastaLocal = dir.path() + QLatin1Char('/');
    ComparaArquivo(QStringLiteral("receber_agrupado_csv"),
                   GravaCsvExportacao(NomeCsvReceberAgrupado(QStringLiteral("LOJA TESTE"), marco), linhas));
    shared::PastaLocal.clear();

    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelReceberAgrupado(r);
    ConfiguraRelReceberAgrupado(r, d,
                                FiltroReceberAgrupado(QStringLiteral("Filtros: Portador = CARTEIRA"), marco));
    const QString t = rel::GeraPdf(r, QStringLiteral("receber_agrupado"));
    for (const char *e :
         {"Relatório de Contas a Receber - Agrupado por Cliente",
          "Filtros: Portador = CARTEIRA E Data de emissão/recebimento de 01/03/2024 até 31/03/2024",
          "Cod. 2 JOAO SOUZA", "Nº Nota Fiscal", "Total Receber 320,00", "Total Recebido 100,00",
          "Total Original 620,00", "Total Recebido 180,00", "305"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("receber_agrupado"), r);
}

// Only the two March entries of type B inserted here are listed; the ordinary receipts of the
// seeded month stay out. A written-off payable is shown under other income and a written-off
// receivable under other expenses.
TEST(ContasBaixadas, ReceberEPagarDeTipoB)
{
    rel::CarregaContasMes(rel::conexao());
    rel::Exec(
        QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, "
                       "TIP_RECBTO) values (20, '2024-03-21', '10:00', 25, 9, 'B')"));
    // Stored with ID_CTAPLA 5, yet the report is expected to show account 150.
    rel::Exec(
        QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, "
                       "TIP_PAGTO, ID_CTAPLA) values (20, '2024-03-20', '10:00', 90, 4, 'B', 5)"));
    // Same payable, but dated after the end of the month, so it must not add a second "Pagar" row.
    rel::Exec(
        QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, "
                       "TIP_PAGTO) values (21, '2024-04-20', '10:00', 90, 4, 'B')"));
    const auto d = CarregaContasBaixadas(rel::conexao(), rel::kInicioMes, rel::kFimMes);
    EXPECT_EQ(rel::Linhas(*d, {"TIPO", "DOCUMENTO", "VLR_RECEB", "ID_CTAPLA", "DESCRICAO"}),
              "Pagar|PAG4|90.00|150|Outras Receitas\nReceber|DOC9|25.00|139|Outras Despesas Operacionais");
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelContasBaixadas(r);
    ConfiguraRelContasBaixadas(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("contas_baixadas"));
    for (const char *e :
         {"Relatório de Contas Baixadas", "Pagar", "Receber", "Conta de baixa", "Outras Receitas"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("contas_baixadas"), r);
}
