/*
 * Runs the sales-by-customer report against a loaded test month and checks its rows and filter
 * caption, its payment-plan totals and its printed pages. Options start from marco(), are adjusted
 * for the case at hand and go to CarregaVendasCliente, whose result is either flattened to text
 * and compared or handed on to the report layout. The month is loaded once for the suite, so a
 * test that changed a row would change what the others see.
 */
#include "backoffice/reports/commercial/sales_by_customer.h"

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// "CLIENTE TIPO NUMERO PRODUTO LIQUIDO" per row.
std::string linhas(const platform::report::TableReportData &d)
{
    // Rows are joined with a line feed between them and none at the end, so a report without rows
    // becomes an empty string, as the case of the salesperson without sales expects. LIQUIDO is
    // rounded to two decimals, which keeps floating-point noise out of the comparison.
    QStringList r;
    for (int i = 0; i < d.rowCount(); ++i)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(rel::valor(d, i, "ID_CLIENTE"), rel::valor(d, i, "TIPO"), rel::valor(d, i, "NF_NUMERO"),
                      rel::valor(d, i, "PRODUTO"),
                      QString::number(rel::numero(d.value(i, rel::campo(d, "LIQUIDO"))), 'f', 2));
    return r.join(QLatin1Char('\n')).toStdString();
}

class VendasPorCliente : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaVendasClienteMes(); }
};

TOpcoesVendasCliente marco(QList<int> clientes = {1, 2})
{
    TOpcoesVendasCliente o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.clientes = clientes;
    return o;
}

struct CasoVendasCliente
{
    const char *nome;
    TOpcoesVendasCliente opcoes;
    const char *esperado;
    const char *filtro;
};

// The options come in by value, so f edits a private copy and a case can be written inside the
// initializer list as a base plus its differences.
TOpcoesVendasCliente com(TOpcoesVendasCliente o, const std::function<void(TOpcoesVendasCliente &)> &f)
{
    f(o);
    return o;
}

TEST_F(VendasPorCliente, FiltrosDoBrowseEDaJanela)
{
    // TIPO arrives padded to seven characters, the width of NFVenda, hence the three spaces after
    // CUPOM: two of padding and one separator. The strings are compared whole, so they fix the row
    // order too.
    const std::vector<CasoVendasCliente> casos{
        {"os dois clientes, sem o gerencial nem o cliente 0", marco(),
         "1 NFVenda 1001 CAMISETA 100.00\n1 NFVenda 1001 BONE 30.00\n1 CUPOM   700 CAMISETA 90.00\n"
         "1 NFVenda 3001 CAMISETA 45.00\n2 NFCe    2001 CAMISETA 50.00\n2 NFCe    2002 BONE 60.00\n"
         "2 NFCe    2003 CAMISETA 80.00",
         ""},
        {"o browse filtrou JOAO SOUZA", marco({2}),
         "2 NFCe    2001 CAMISETA 50.00\n2 NFCe    2002 BONE 60.00\n2 NFCe    2003 CAMISETA 80.00", ""},
        {"clientes diversos", com(marco({2}), [](auto &o) { o.clientesDiversos = true; }),
         "0 NFVenda 1004 CAMISETA 100.00\n2 NFCe    2001 CAMISETA 50.00\n2 NFCe    2002 BONE 60.00\n"
         "2 NFCe    2003 CAMISETA 80.00",
         "Exibindo Clientes Diversos; "},
        {"cupom pelo número",
         com(marco(), [](auto &o) { o.tipo = QStringLiteral("CUPOM"), o.numero = QStringLiteral("700"); }),
         "1 CUPOM   700 CAMISETA 90.00", "Cupom número: 700; "},
        {"NFCe", com(marco(), [](auto &o) { o.tipo = QStringLiteral("NFCe"); }),
         "2 NFCe    2001 CAMISETA 50.00\n2 NFCe    2002 BONE 60.00\n2 NFCe    2003 CAMISETA 80.00", "Nfce; "},
        {"gerencial", com(marco({1}), [](auto &o) { o.gerencial = true, o.tipo = QStringLiteral("Doc"); }),
         "1 Doc     0 BONE 25.00", "Doc; "},
        {"grupo", com(marco(), [](auto &o) { o.grupo = QStringLiteral("VESTUARIO"); }),
         "1 NFVenda 1001 CAMISETA 100.00\n1 CUPOM   700 CAMISETA 90.00\n1 NFVenda 3001 CAMISETA 45.00\n"
         "2 NFCe    2001 CAMISETA 50.00\n2 NFCe    2003 CAMISETA 80.00",
         "Grupo: VESTUARIO; "},
        {"vendedor sem vendas", com(marco(), [](auto &o) { o.vendedor = QStringLiteral("BRUNO"); }), "",
         "Vendedor: BRUNO; "},
    };
    // With clientesDiversos set, customer 0 appears beside the requested customer 2; gerencial
    // with type Doc leaves just the management line of 25.00. The expectations do not stop the
    // loop, so a failing case, identified by its name, does not hide the rest.
    for (const CasoVendasCliente &c : casos) {
        const TDadosVendasCliente d = CarregaVendasCliente(rel::conexao(), c.opcoes);
        EXPECT_EQ(linhas(*d.vendas), c.esperado) << c.nome;
        EXPECT_EQ(d.filtro, QString::fromUtf8(c.filtro)) << c.nome;
    }
    // A document number that is not wholly numeric must be refused with an exception, even though
    // this case sets no document type.
    TOpcoesVendasCliente ruim = marco();
    ruim.numero = QStringLiteral("12a");
    EXPECT_THROW(CarregaVendasCliente(rel::conexao(), ruim), std::invalid_argument);
}

TEST_F(VendasPorCliente, FormasDePagamentoPorCliente)
{
    TOpcoesVendasCliente o = marco();
    o.formasPagamento = true;
    // Both flags widen the totals: customer 1 reaches 290 from the 265 of the four sales lines in
    // the test above (100 + 30 + 90 + 45) plus the 25 of the management document, and customer 0
    // comes in with the 100 of invoice 1004.
    o.clientesDiversos = o.gerencial = true;
    // every document of the period, the conditional payments of NFC-e 2003 left out
    TDadosVendasCliente d = CarregaVendasCliente(rel::conexao(), o);
    QStringList formas;
    for (int i = 0; i < d.formas->rowCount(); ++i)
        formas << QStringLiteral("%1 %2 %3")
                      .arg(rel::valor(*d.formas, i, "ID_CLIENTE"), rel::valor(*d.formas, i, "PARCELAMENTO"),
                           rel::valor(*d.formas, i, "VLR_TOTAL"));
    EXPECT_EQ(formas, (QStringList{"0 A VISTA 100", "1 A VISTA 290", "2 A VISTA 150"}));
    // a typed number with "Cupom" picks the coupon by its COO, whatever the salesperson
    o.tipo = QStringLiteral("CUPOM");
    o.numero = QStringLiteral("700");
    o.vendedor = QStringLiteral("BRUNO");
    d = CarregaVendasCliente(rel::conexao(), o);
    // BRUNO yields no sales in the filter test, so a row of 90 shows that the coupon number
    // decided the result. The assertion also guards the access to row 0 below.
    ASSERT_EQ(d.formas->rowCount(), 1);
    EXPECT_EQ(rel::valor(*d.formas, 0, "VLR_TOTAL"), QStringLiteral("90"));
}

TEST_F(VendasPorCliente, Paginas)
{
    // Payment plans and management documents are switched together: the 290,00 looked for further
    // down includes the 25,00 of the management document and would not be reached with the plans
    // alone.
    for (bool formas : {false, true}) {
        TOpcoesVendasCliente o = marco();
        o.formasPagamento = formas;
        o.gerencial = formas;
        const TDadosVendasCliente d = CarregaVendasCliente(rel::conexao(), o);
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelVendasCliente(r);
        ConfiguraRelVendasCliente(r, o, d);
        const QString nome =
            formas ? QStringLiteral("vendas_cliente_formas") : QStringLiteral("vendas_cliente");
        const QString t = rel::GeraPdf(r, nome);
        for (const char *esperado :
             {"Relatório de Vendas por Cliente", "Cliente: 1 - MARIA SILVA", "Total por Vendedor",
              "Total por Grupo", "Total Geral:", "ANA VENDEDORA", "VESTUARIO"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(esperado)), -1) << esperado << "\n" << t.toStdString();
        EXPECT_EQ(t.indexOf(QStringLiteral("A VISTA: R$ 290,00")) != -1, formas) << t.toStdString();
        // the customer's plans under their caption
        EXPECT_EQ(t.contains(QStringLiteral("PARCELAMENTO")), formas);
        EXPECT_EQ(t.indexOf(QStringLiteral("Total Pré Venda Gerencial:")) != -1, formas);
        rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), nome, r);
    }
}

} // namespace
