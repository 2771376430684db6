/*
 * Checks the purchase forecast, which projects a period's sales onto the days still to cover and
 * takes off what is in stock. Each test starts from `previsao`, which rebuilds the fixture, varies
 * the options given by `opcoes` and reads columns of the loaded data back as text. One test goes
 * on to fill and print the report from such a load, then compares it with its golden copy. The
 * last one covers the supplier search, where the shape of the typed text picks the criterion.
 */
#include "backoffice/reports/stock/purchase_forecast.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "report_test_support.h"
#include "stock_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
namespace est = tavil::testes::estoque;
namespace rep = tavil::platform::report;

namespace {

using est::conexao;
using est::exec;

// The tests share one database and one of them changes QTD_MINIM by SQL, so each reloads before it
// reads; otherwise the results would depend on the order they run in.
void previsao()
{
    est::CarregaVendasCompras(conexao());
}

// 1 to 31 March counts as 30 days, the difference of the dates, and 1 April to 1 May is 30 more,
// so the need before stock equals the quantity sold.
TOpcoesPrevisaoCompra opcoes()
{
    TOpcoesPrevisaoCompra o;
    o.inicial = QDate(2024, 3, 1);
    o.final = QDate(2024, 3, 31);
    o.atual = QDate(2024, 4, 1);
    o.prevista = QDate(2024, 5, 1);
    return o;
}

// Finds the product's position in the identifier column and reads `nome` at the same position. A
// product that is not listed gives -1, so it can't pass for one listed with 0.
double campo(const rep::TableReportData &d, int produto, const char *nome)
{
    const QStringList ids = rel::ValoresCampo(d, "ID_IDENTIFICADOR");
    const int i = int(ids.indexOf(QString::number(produto)));
    return i < 0 ? -1 : rel::ValoresCampo(d, nome)[i].toDouble();
}

TEST(PrevisaoCompra, NecessidadeNuncaNegativaECondicionalComoEstoque)
{
    previsao();
    const TOpcoesPrevisaoCompra o = opcoes();
    EXPECT_EQ(DiasPrevisao(o), 30);
    const auto linhas = CarregaPrevisaoCompra(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("1010")}));
    // 1001: 30 sold in 30 days is 1 a day, so 30 ahead, less 3 in stock, is 27. 1003: 6 - 3 in
    // stock - 2 conditional is 1. 1010: 3 - 10 is -7, held at 0.
    const struct
    {
        int produto;
        double vendido, condicional, necessario;
    } casos[] = {{1001, 30, 0, 27}, {1003, 6, 2, 1}, {1010, 3, 0, 0}};
    for (const auto &c : casos) {
        EXPECT_DOUBLE_EQ(campo(*linhas, c.produto, "QTD_ITEM"), c.vendido) << c.produto;
        EXPECT_DOUBLE_EQ(campo(*linhas, c.produto, "QTD_COND"), c.condicional) << c.produto;
        EXPECT_DOUBLE_EQ(campo(*linhas, c.produto, "NECESSARIO"), c.necessario) << c.produto;
    }
    // without sales: listed only when asked, needing 0
    TOpcoesPrevisaoCompra todos = o;
    todos.semMovimentacao = true;
    const auto comTodos = CarregaPrevisaoCompra(conexao(), todos);
    EXPECT_EQ(comTodos->rowCount(), 64)
        << "every active goods product of the fixture (a service has no stock)";
    EXPECT_DOUBLE_EQ(campo(*comTodos, 1002, "NECESSARIO"), 0.0);
    // a single day counts one day
    TOpcoesPrevisaoCompra dia = o;
    dia.final = dia.inicial;
    EXPECT_EQ(DiasPrevisao(dia), 1);
    // 2 sold in 1 day, times the 30 days up to 1 May, with nothing in stock. A plain date
    // difference would be 0 here and leave no daily average.
    EXPECT_DOUBLE_EQ(NecessidadeCompra(2, 0, 0, dia), 60.0);
}

TEST(PrevisaoCompra, FornecedorECondicaoEProdutoCompradoDuasVezesVendeOMesmo)
{
    previsao();
    TOpcoesPrevisaoCompra o = opcoes();
    o.fornecedor = 7;
    const auto linhas = CarregaPrevisaoCompra(conexao(), o);
    // 1010 was bought from 7 only on a cancelled invoice
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR"), QStringList{QStringLiteral("1001")});
    // Two purchase invoices of supplier 7 match 1001; joining the sales to them would count each
    // sale twice and give 60.
    EXPECT_DOUBLE_EQ(campo(*linhas, 1001, "QTD_ITEM"), 30.0) << "bought twice, sold as without a supplier";
    EXPECT_DOUBLE_EQ(campo(*linhas, 1001, "NECESSARIO"), 27.0);
    // the preferred supplier's group, once per product (those without one first)
    o.fornecedor = 0;
    o.fornecedorPreferencial = true;
    const auto grupos = CarregaPrevisaoCompra(conexao(), o);
    // 1003 was sold but has no preferred supplier, hence the empty name in front.
    EXPECT_EQ(rel::ValoresCampo(*grupos, "NOME"), (QStringList{QString(), QStringLiteral("ATACADO NORTE"),
                                                               QStringLiteral("DISTRIBUIDORA SUL LTDA")}));
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelPrevisaoCompra(r);
    ConfiguraRelPrevisaoCompra(r, o, grupos, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("previsao_compra"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Fornecedor Preferencial")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Média 30 Dias")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Necessidade de Estoque até 01/05/2024")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("o Estoque Condicional é considerado")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("previsao_compra"), r);
}

TEST(PrevisaoCompra, QtdMinimaEListaDoBrowse)
{
    previsao();
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_MINIM = 3 where ID_IDENTIFICADOR = 1001")); // at it
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_MINIM = 2 where ID_IDENTIFICADOR = 1003")); // above it
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_MINIM = 10 where ID_IDENTIFICADOR = 1010")); // at it
    TOpcoesPrevisaoCompra o = opcoes();
    // Stock equal to the minimum is still listed: 1001 has 3 against 3 and 1010 has 10 against 10,
    // while 1003 has 3 against 2 and drops out.
    o.qtdMinimaMenor = false;
    EXPECT_EQ(rel::ValoresCampo(*CarregaPrevisaoCompra(conexao(), o), "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1010")}));
    o.qtdMinimaMenor = true;
    o.filtroEstoque = true;
    // 1020 has no sales, so being in the list isn't enough; 1001 has sales but isn't in it. 1003
    // is back because its minimum no longer excludes it.
    o.ids = {1003, 1010, 1020};
    EXPECT_EQ(rel::ValoresCampo(*CarregaPrevisaoCompra(conexao(), o), "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1003"), QStringLiteral("1010")}));
}

TEST(PrevisaoCompra, PesquisaDoFornecedorPeloFormatoDoTexto)
{
    previsao();
    // For digits the length decides: 1 and 5 digits are a code, 10 a telephone, 14 a document, and
    // 6 fit none of these and fall back to the name.
    const struct
    {
        const char *texto;
        TCriterioFornecedor criterio;
    } criterios[] = {{"7", TCriterioFornecedor::Codigo},
                     {"12345", TCriterioFornecedor::Codigo},
                     {"123456", TCriterioFornecedor::Nome},
                     {"4733221100", TCriterioFornecedor::Telefone},
                     {"12345678000195", TCriterioFornecedor::Documento},
                     {"atacado", TCriterioFornecedor::Nome}};
    for (const auto &c : criterios)
        EXPECT_EQ(CriterioFornecedor(QLatin1String(c.texto)), c.criterio) << c.texto;
    const auto porCodigo = PesquisaFornecedores(conexao(), QStringLiteral("7"), false);
    // An ASSERT, because the next line reads element 0, which an empty result doesn't have.
    ASSERT_EQ(porCodigo.size(), 1);
    EXPECT_TRUE(FornecedorDoTexto(QStringLiteral("7"), porCodigo[0]));
    // words in any order, accents and case aside; the inactive one never
    const auto porNome = PesquisaFornecedores(conexao(), QStringLiteral("atacado"), false);
    ASSERT_EQ(porNome.size(), 1);
    EXPECT_EQ(porNome[0].nome, QStringLiteral("ATACADO NORTE"));
    EXPECT_EQ(PesquisaFornecedores(conexao(), QStringLiteral("sul distribuidora"), false).size(), 1);
    EXPECT_EQ(PesquisaFornecedores(conexao(), QStringLiteral("NORTE"), true).size(), 1);
    // Supplier 9 exists with status I, so even its exact code finds nothing.
    EXPECT_TRUE(PesquisaFornecedores(conexao(), QStringLiteral("9"), false).isEmpty());
    const auto porFone = PesquisaFornecedores(conexao(), QStringLiteral("4733221100"), false);
    ASSERT_EQ(porFone.size(), 1);
    EXPECT_EQ(porFone[0].id, 7);
}

} // namespace
