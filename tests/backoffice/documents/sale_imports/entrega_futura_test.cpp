/*
 * Runs the future-delivery queries against a test database and checks the balance of goods billed
 * first and delivered later: billed minus delivered, per product and, on request, per customer.
 * The fixture empties and refills its tables before each database test, so a test may change rows
 * freely. A test fills a TDadosConsultaEntregasFuturas, hands it to TEntregaFutura and reads the
 * returned rows; the delivery dialog's balances and the PDF report are built on the same object.
 * The two EntregaFuturaFiltro tests need no database and check the customer conditions as text.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/imports/entrega_futura.h"
#include "backoffice/documents/sale/imports/relatorio_entrega_futura.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "support/test_database.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using namespace tavil::backoffice::sale_imports;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

void executa(Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.execute();
}

// Customer 1 billed 10 units of product 11 (CFOP 5922, NF-e authorised) and 3 units of product 12 whose
// invoice was not authorised; delivered 4 (5117) by invoice 2 and 1 (5116) by invoice 3, the one being
// edited in some tests; customer 2 billed 2 units of product 11 and the customer returned 2 of the 10.
class EntregaFutura : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so a test that inserts a return or changes a quantity
    // need not undo it: the next run clears the tables named here.
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        Connection &c = tdb.connection();
        // Tables holding ids come before the tables those ids name (returns, then invoice items,
        // then invoices, with customers last), so no step leaves a row pointing at a deleted one.
        // A table that a new test fills has to join this list in the same order, or its rows leak
        // into later tests.
        tdb.emptyTables({QStringLiteral("TB_NFC_ITEM_DEVOLUCAO"), QStringLiteral("TB_NFE"),
                         QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA"),
                         QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
                         QStringLiteral("TB_ESTOQUE"), QStringLiteral("TB_EST_PROD_NIVEL1"),
                         QStringLiteral("TB_CLIENTE")});
        // The inserts go the other way, named rows first. The billing invoices cover three cases:
        // invoice 1 is "E" with an NF-e of status 100, invoice 4 is "E" without one, and invoice 5
        // is "I" without one. The tests below expect 1 and 5 to count and 4 to be left out.
        for (const char *sql : {
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'JOSE')",
                 "insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'AZUL')",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'CADEIRA')",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, 'MESA')",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
                 "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, ID_NIVEL1) values (11, 20, 1)",
                 "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (12, 5)",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, STATUS, DT_EMISSAO) "
                 "values "
                 "(1, 100, '1', 1, 'E', '2026-12-01')",
                 "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (1, 1, '100')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(1, 1, "
                 "11, 10, '5922')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, STATUS, DT_EMISSAO) "
                 "values "
                 "(4, 103, '1', 1, 'E', '2026-12-01')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(5, 4, "
                 "12, 3, '5922')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, STATUS, DT_EMISSAO) "
                 "values "
                 "(2, 101, '1', 1, 'E', '2026-12-05')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(2, 2, "
                 "11, 4, '5117')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, STATUS, DT_EMISSAO) "
                 "values "
                 "(3, 102, '1', 1, 'I', '2026-12-06')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(3, 3, "
                 "11, 1, '5116')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, STATUS, DT_EMISSAO) "
                 "values "
                 "(5, 104, '1', 2, 'I', '2026-11-01')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                 "(6, 5, "
                 "11, 2, '6922')",
             })
            executa(c, QString::fromUtf8(sql));
    }
    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
};

TEST_F(EntregaFutura, BilledMinusDeliveredPerProductAndCustomer)
{
    TEntregaFutura ef(conexao());
    TDadosConsultaEntregasFuturas d;
    d.ID_Clientes_IN = QStringLiteral("1");
    // Grouping by customer gives one row per product and customer, with the customer's id and name
    // filled in.
    d.AgruparCliente = true;
    const auto r = ef.ConsultaEntregasFuturas(d);
    // Product 12's billing was neither authorised nor issued ("E" without NF-e 100): not listed.
    ASSERT_EQ(r.QueryEntregasFuturas.size(), 1u);
    const TSaldoEntregaFutura &s = r.QueryEntregasFuturas[0];
    // The row carries the TB_ESTOQUE id (1), not the identifier 11 that the invoice items are
    // recorded under.
    EXPECT_EQ(s.id_estoque, 1);
    EXPECT_EQ(s.id_cliente, 1);
    EXPECT_EQ(s.cliente, QStringLiteral("MARIA"));
    // The description joins the product's name with that of its level-1 row.
    EXPECT_EQ(s.descricao, QStringLiteral("CADEIRA - AZUL"));
    EXPECT_EQ(s.qtd_entrega_futura, Currency(10));
    // 4 from invoice 2 plus 1 from invoice 3. Invoice 2 is "E" without an NF-e row and still
    // counts, so the authorisation asked of a billing is not asked of a delivery.
    EXPECT_EQ(s.qtd_entregue, Currency(5));
    EXPECT_EQ(s.saldo, Currency(5));
    EXPECT_EQ(s.qtd_atual, Currency(20));

    // The invoice being edited (3) does not count its own delivery: 10 billed, 4 delivered, 6 left.
    d.ID_NFVenda = 3;
    // The same query object is used again with changed options; the second result replaces nothing
    // in the first, which is a separate value.
    const auto editada = ef.ConsultaEntregasFuturas(d);
    ASSERT_EQ(editada.QueryEntregasFuturas.size(), 1u);
    EXPECT_EQ(editada.QueryEntregasFuturas[0].saldo, Currency(6));
}

TEST_F(EntregaFutura, ReturnedQuantitiesAndEveryCustomer)
{
    // The return points at item 6, the 2 units billed to customer 2, so it takes that billing from
    // 2 to 0 once returns are considered.
    executa(conexao(), QStringLiteral("insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, "
                                      "QTD_ITEM) values (90, 6, 'V', 2)"));
    TEntregaFutura ef(conexao());
    TDadosConsultaEntregasFuturas d; // every customer, one row per product
    auto r = ef.ConsultaEntregasFuturas(d);
    ASSERT_EQ(r.QueryEntregasFuturas.size(), 1u);
    // Without grouping a row can add up several customers, so it names none and the id stays 0.
    EXPECT_EQ(r.QueryEntregasFuturas[0].id_cliente, 0);
    // 10 of customer 1 plus 2 of customer 2. The return is already in the table but is ignored
    // until bConsiderarProdDevolv is set. Less the 5 delivered, the balance is 7.
    EXPECT_EQ(r.QueryEntregasFuturas[0].qtd_entrega_futura, Currency(12));
    EXPECT_EQ(r.QueryEntregasFuturas[0].saldo, Currency(7));
    // Customer 2's billing returned in full counts 0 and leaves the sums.
    d.bConsiderarProdDevolv = true;
    r = ef.ConsultaEntregasFuturas(d);
    ASSERT_EQ(r.QueryEntregasFuturas.size(), 1u);
    EXPECT_EQ(r.QueryEntregasFuturas[0].qtd_entrega_futura, Currency(10));
}

TEST_F(EntregaFutura, DetailAndPeriod)
{
    TEntregaFutura ef(conexao());
    TDadosConsultaEntregasFuturas d;
    d.ID_Clientes_IN = QStringLiteral("1");
    d.Detail = true;
    auto r = ef.ConsultaEntregasFuturas(d);
    // One row per invoice item behind the balance: the billing of 10, then the deliveries of 4 and
    // 1. The billing of product 12 is missing here as it is from the balance.
    ASSERT_EQ(r.QueryEntregasFuturasDetail.size(), 3u);
    EXPECT_EQ(r.QueryEntregasFuturasDetail[0].tipo, QStringLiteral("Futuro"));
    EXPECT_EQ(r.QueryEntregasFuturasDetail[0].nf_numero, 100);
    EXPECT_EQ(r.QueryEntregasFuturasDetail[1].tipo, QStringLiteral("Entregue"));
    EXPECT_EQ(r.QueryEntregasFuturasDetail[2].qtd_item, Currency(1));

    // A period that leaves the billing out: no balance; the detail keeps the period too.
    d.bUsaData = true;
    // The billing is dated 1 December and the deliveries 5 and 6 December, so starting on the 2nd
    // drops only the billing. Deliveries alone do not produce a balance row.
    d.dt_ini = QDate(2026, 12, 2);
    d.dt_fim = QDate(2026, 12, 31);
    r = ef.ConsultaEntregasFuturas(d);
    EXPECT_TRUE(r.QueryEntregasFuturas.empty());
    // No period is passed here: the object keeps the one from its last query, so this must follow
    // ConsultaEntregasFuturas. The two rows are the deliveries; without the kept period the
    // billing would make three.
    const auto detalhe = ef.RecarregaDetalhe(11, 1);
    ASSERT_EQ(detalhe.size(), 2u);
    EXPECT_EQ(detalhe[0].tipo, QStringLiteral("Entregue"));
}

TEST_F(EntregaFutura, PositiveBalanceFilter)
{
    // Raises the delivery of invoice 2 from 4 to 12, so 13 units are delivered against 10 billed.
    executa(conexao(), QStringLiteral("update TB_NFV_ITEM set QTD_ITEM = 12 where ID_NFVITEM = 2"));
    TEntregaFutura ef(conexao());
    TDadosConsultaEntregasFuturas d;
    d.ID_Clientes_IN = QStringLiteral("1");
    auto r = ef.ConsultaEntregasFuturas(d);
    ASSERT_EQ(r.QueryEntregasFuturas.size(), 1u);
    // 10 - 13 = -3: a delivery beyond the billing is listed with a negative balance unless the
    // positive filter is on.
    EXPECT_EQ(r.QueryEntregasFuturas[0].saldo, Currency(-3));
    d.FiltraSaldoPositivo = true;
    EXPECT_TRUE(ef.ConsultaEntregasFuturas(d).QueryEntregasFuturas.empty());
}

TEST(EntregaFuturaFiltro, CustomerConditions)
{
    TDadosConsultaEntregasFuturas d;
    // No customer, or the single id 0, means every customer, and the condition is an empty text.
    EXPECT_EQ(TEntregaFutura::MontaFiltroClientes(QStringLiteral("nf"), d), QString());
    d.ID_Clientes_IN = QStringLiteral("0");
    EXPECT_EQ(TEntregaFutura::MontaFiltroClientes(QStringLiteral("nf"), d), QString());
    d.ID_Clientes_IN = ListaClientesIN({7, 9});
    // The text ends in "and " so that it can be put straight in front of the next condition; the
    // empty text above fits the same place.
    EXPECT_EQ(TEntregaFutura::MontaFiltroClientes(QStringLiteral("nf"), d),
              QStringLiteral("nf.id_cliente in (7, 9) and "));
    d.ID_Clientes_BETWEEN = FaixasClientesBETWEEN({{1, 3}});
    // A list and ranges together are refused, so the caller sends one kind per query. EXPECT_THROW
    // also accepts derived types, and std::invalid_argument derives from std::logic_error.
    EXPECT_THROW(TEntregaFutura::MontaFiltroClientes(QStringLiteral("nf"), d), std::logic_error);
    d.ID_Clientes_IN.clear();
    EXPECT_EQ(TEntregaFutura::MontaFiltroClientes(QStringLiteral("nf"), d),
              QStringLiteral("(nf.id_cliente between 1 and 3) and "));
    // Anything that is not built from integers is refused before it reaches the statement.
    d.ID_Clientes_BETWEEN.clear();
    for (const char *texto : {"1) or (1=1", "1; delete from TB_CLIENTE", "a, b"}) {
        d.ID_Clientes_IN = QString::fromLatin1(texto);
        EXPECT_THROW(TEntregaFutura::MontaFiltroClientes(QStringLiteral("nf"), d), std::invalid_argument)
            << texto;
    }
    d.ID_Clientes_IN.clear();
    // The %s stands where the table alias goes. This text begins as a valid range and goes on with
    // another condition, so the whole of it has to be checked, not just its start.
    d.ID_Clientes_BETWEEN = QStringLiteral("(%s.id_cliente between 1 and 3 or 1=1)");
    EXPECT_THROW(TEntregaFutura::MontaFiltroClientes(QStringLiteral("nf"), d), std::invalid_argument);
}

TEST(EntregaFuturaFiltro, CustomerListCompression)
{
    TDadosConsultaEntregasFuturas base;
    // The ids arrive unsorted. The run 1, 2, 3 becomes one range and the isolated 7 and 9 a list,
    // which gives two queries joined by one "union all".
    auto r = CompactaClientes({9, 2, 1, 7, 3}, base);
    EXPECT_EQ(r.listasIN, QStringList{QStringLiteral("7, 9")});
    EXPECT_EQ(r.faixas, QStringLiteral("(%s.id_cliente between 1 and 3)"));
    EXPECT_EQ(r.sql.count(QStringLiteral("union all")), 1);

    std::vector<int> isolados;
    // Odd numbers from 1 to 1 + 2 * 3000 = 6001: no two are consecutive, so no range can form and
    // all 3001 go into lists.
    for (int i = 0; i < 3001; ++i)
        isolados.push_back(1 + 2 * i);
    r = CompactaClientes(isolados, base);
    ASSERT_EQ(r.listasIN.size(), 3);
    // Ids are separated by commas, so the commas plus one give the number of ids. A list holds at
    // most 1500 here: 1500 + 1500 + 1 = 3001.
    EXPECT_EQ(r.listasIN[0].count(QLatin1Char(',')) + 1, 1500);
    EXPECT_EQ(r.listasIN[1].count(QLatin1Char(',')) + 1, 1500);
    EXPECT_EQ(r.listasIN[2], QStringLiteral("6001"));
    EXPECT_TRUE(r.faixas.isEmpty());
}

TEST_F(EntregaFutura, FilteredCustomersThroughTheUnion)
{
    TEntregaFutura ef(conexao());
    TDadosConsultaEntregasFuturas d;
    d.AgruparCliente = true;
    // Customer 5 has no invoices and adds no row. The options go both to the compression, which
    // writes them into the SQL, and to the query that runs it.
    const auto c = CompactaClientes({1, 2, 5}, d);
    const auto r = ef.ConsultaEntregasFuturas(c.sql, c.sqlDetail, d);
    ASSERT_EQ(r.QueryEntregasFuturas.size(), 2u);
    EXPECT_EQ(r.QueryEntregasFuturas[0].id_cliente, 1);
    EXPECT_EQ(r.QueryEntregasFuturas[1].id_cliente, 2);
    // Customer 2 has 2 billed and nothing delivered; the deliveries of customer 1 must not reach
    // this row.
    EXPECT_EQ(r.QueryEntregasFuturas[1].saldo, Currency(2));
}

TEST_F(EntregaFutura, DeliveryDialogRows)
{
    // 10 billed with 5922 and 4 delivered with 5117 (invoice 3 is the one being edited): balance 6.
    TEntregaFutura ef(conexao());
    TSaldosEntregaFutura saldos;
    saldos.CarregaSaldos(ef, 1, 3, false);
    ASSERT_EQ(saldos.linhas.size(), 1u);
    EXPECT_EQ(saldos.linhas[0].Saldo, Currency(6));
    // Items typed into the current invoice count as delivered at once: 4 + 2 = 6, leaving 10 - 6 =
    // 4.
    saldos.AddItemNotaAtual(11, Currency(2));
    EXPECT_EQ(saldos.linhas[0].Qtd_entregue, Currency(6));
    EXPECT_EQ(saldos.linhas[0].Saldo, Currency(4));
    // 5 asked against a balance of 4 is refused, while the exact balance of 4 below is accepted.
    saldos.linhas[0].Qtd_entregar = Currency(5);
    EXPECT_FALSE(saldos.linhas[0].SaldoSuficiente());
    EXPECT_EQ(saldos.SaldosInsuficientes(),
              QStringList{QStringLiteral("Produto \"CADEIRA - AZUL\" com saldo insuficiente.")});
    saldos.linhas[0].Qtd_entregar = Currency(4);
    EXPECT_TRUE(saldos.SaldosInsuficientes().isEmpty());
    // The invoice's items covering the whole balance take the row out of the view.
    saldos.AddItemNotaAtual(11, Currency(4));
    // The calls add up: 2 + 4 covers the 6 that were left, so the balance reaches 0.
    EXPECT_TRUE(saldos.Visiveis().empty());
}

TEST_F(EntregaFutura, ReportInPdf)
{
    // A process may have only one application object, so one is created only if none exists yet.
    if (!QCoreApplication::instance()) {
        // Qt keeps references to argc and argv for as long as the application lives, hence the
        // static storage. The object is never deleted and lasts until the process ends.
        static int argc = 1;
        static char nome[] = "test_backoffice_documents_sale_imports";
        static char *argv[] = {nome, nullptr};
        new QGuiApplication(argc, argv);
    }
    // 10 billed with 5922 and 4 delivered with 5117 (the delivery of invoice 3 left out): a balance of 6.
    TEntregaFutura ef(conexao());
    TDadosConsultaEntregasFuturas d;
    d.ID_Clientes_IN = QStringLiteral("1");
    d.ID_NFVenda = 3;
    d.AgruparCliente = true;
    const auto r = ef.ConsultaEntregasFuturas(d);
    tavil::platform::report::Report relatorio;
    MontaRelatorioEntregaFutura(relatorio);
    TOpcoesRelatorioEntregaFutura opcoes;
    opcoes.nome_cliente = QStringLiteral("MARIA");
    opcoes.bAgruparCliente = true;
    opcoes.detalhado = true;
    // The query did not ask for the detail, and only the balance rows are passed on; the invoice
    // lines of a detailed report come through ef, which still holds the filters of its last query.
    // Running another query on ef before this call would change them.
    CarregaRelatorioEntregaFutura(relatorio, ef, r.QueryEntregasFuturas, opcoes);
    // The layout is built first, then loaded, then prepared; the export works on the prepared
    // pages.
    ASSERT_TRUE(relatorio.prepare());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("entregas.pdf"));
    ASSERT_TRUE(tavil::platform::report::exportPdf(relatorio.prepared(), pdf));
    QDir().mkpath(QStringLiteral(TAVIL_BUILD_DIR "/screenshots"));
    // QFile::copy does not overwrite an existing file, so the copy of an earlier run has to go
    // first. The copy outlives the temporary folder, which is deleted with its object.
    QFile::remove(QStringLiteral(TAVIL_BUILD_DIR "/screenshots/TformRelEntregaFuturaCliente.pdf"));
    QFile::copy(pdf, QStringLiteral(TAVIL_BUILD_DIR "/screenshots/TformRelEntregaFuturaCliente.pdf"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so the tool has to be installed for this test
    // to pass.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The invoice number, series and date at the end come from the detail lines, the other texts
    // from the headings and the balance row. On failure the whole extracted text is printed.
    for (const char *esperado : {"Relatório de Entregas Futuras", "MARIA", "CLIENTE: 1 - MARIA",
                                 "CADEIRA - AZUL", "Ent. Futura", "Entregue", "Saldo", "Estoque", "Entregar",
                                 "10,00", "4,00", "6,00", "14,00", "Nº NF / Série: 100 / 1", "01/12/2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

} // namespace
