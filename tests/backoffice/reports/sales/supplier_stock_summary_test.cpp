/*
 * Checks the purchase summary by supplier or by item. carrega() adds two suppliers and their
 * purchases to the store month, and mes() builds the options, whose one id list changes meaning
 * with the grouping. The loader's rows are then checked for order, discounts, additional charges,
 * conversion factors and the splitting of long id lists. The last test prints both groupings and
 * compares them with golden copies.
 */
#include "backoffice/reports/sales/supplier_stock_summary.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// On top of the store month (whose return of 50,00 has no supplier): TEXTIL SUL (1) sold CAMISETA 10 units
// (a box of 12: the line divides) for 200,00 less 10,00 with freight 5, insurance 2, expenses 3, IPI 4, ST 6
// and relieved ICMS 1, and BONE 5 x 5,00; ACESSORIOS LTDA (2) sold BONE 2 packs of 6 (the line multiplies)
// for 10,00; a cancelled purchase of 99,00 is left out.
void carrega()
{
    rel::CarregaMesLoja(conexao());
    // The suppliers are inserted below with fixed ids, so rows left by an earlier test must go
    // first.
    test::TestDatabase::instance().emptyTables({"TB_FORNECEDOR"});
    // The strings inside one entry are joined by the compiler, and only a comma ends a statement.
    // Without that comma two inserts would become one invalid text. Suppliers come before their
    // purchases, and purchases before their items.
    const QStringList sql{
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (1, 'TEXTIL SUL')",
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (2, 'ACESSORIOS LTDA')",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA, DT_EMISSAO, ID_FORNEC) values "
        "(2, 10, "
        "'F', '2024-03-04', '2024-03-04', 1)",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA, DT_EMISSAO, ID_FORNEC) values "
        "(3, 11, "
        "'F', '2024-03-06', '2024-03-06', 2)",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA, DT_EMISSAO, ID_FORNEC) values "
        "(4, 12, "
        "'C', '2024-03-06', '2024-03-06', 1)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
        "VLR_FRETE, "
        "VLR_SEGURO, VLR_DESPESA, VLR_IPI, VLR_ICMS_ST, VLR_ICM_DESO, CONVERSOR, OPERACAO) values (2, 2, "
        "100, 10, 200, "
        "10, 5, 2, 3, 4, 6, 1, 12, 1)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) values (3, "
        "2, 110, "
        "5, 25)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, CONVERSOR, "
        "OPERACAO) values (4, 3, 110, 2, 10, 6, 2)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) values (5, "
        "4, 100, "
        "1, 99)",
    };
    // The statements run one by one, in list order, each through its own query.
    for (const QString &s : sql)
        platform::db::Query(conexao(), s).execute();
}

// ids holds supplier ids when porItem is false and product ids when it is true. The two must be
// changed together: {1, 2} are suppliers, {100, 110} are products.
TOpcoesResumoFornecedorEstoque mes(bool porItem, const QList<int> &ids)
{
    TOpcoesResumoFornecedorEstoque o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.porItem = porItem;
    o.identificadores = ids;
    return o;
}

TEST(RelResumoFornecedorEstoque, PorFornecedorEValoresAdicionais)
{
    carrega();
    TOpcoesResumoFornecedorEstoque o = mes(false, {1, 2});
    const auto d = CarregaResumoFornecedorEstoque(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*d, "FORNECEDOR"),
              (QStringList{"ACESSORIOS LTDA", "TEXTIL SUL", "TEXTIL SUL"}));
    EXPECT_EQ(rel::ValoresCampo(*d, "DESCRICAO"), (QStringList{"BONE", "BONE", "CAMISETA"}));
    // The purchase total is net of the discount: 200 - 10 = 190 for CAMISETA. The three lines give
    // 225; the cancelled purchase would add 99.
    EXPECT_EQ(rel::ValoresCampo(*d, "TOT_COMPRA"), (QStringList{"10", "25", "190"}));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "TOT_DESCO"), 10.0);
    // freight, insurance, expenses, IPI and ST added, the relieved ICMS taken off
    o.valoresAdicionais = true;
    // 225 + 5 + 2 + 3 + 4 + 6 - 1 = 244. The BONE lines have no charges, so the whole difference
    // of 19 comes from the CAMISETA line.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaResumoFornecedorEstoque(conexao(), o), "TOT_COMPRA"),
                     225.0 + 5 + 2 + 3 + 4 + 6 - 1);
    // a supplier filtered out of the browse has no line; 1,501 ids take two statements
    EXPECT_DOUBLE_EQ(
        rel::SomaCampo(*CarregaResumoFornecedorEstoque(conexao(), mes(false, {2})), "TOT_COMPRA"), 10.0);
    QList<int> ids;
    // Only ids 1 and 2 exist as suppliers, so the total must stay at 225 however the list is
    // split; a supplier read by both statements would raise it.
    for (int i = 1; i <= 1501; ++i)
        ids << i;
    int consultas = 0;
    EXPECT_DOUBLE_EQ(
        rel::SomaCampo(*CarregaResumoFornecedorEstoque(conexao(), mes(false, ids), &consultas), "TOT_COMPRA"),
        225.0);
    EXPECT_EQ(consultas, 2);
}

TEST(RelResumoFornecedorEstoque, PorItemComFatorDeConversao)
{
    carrega();
    // Selecting by product also brings in lines without a supplier, which a list of supplier ids
    // leaves out.
    TOpcoesResumoFornecedorEstoque o = mes(true, {100, 110});
    const auto d = CarregaResumoFornecedorEstoque(conexao(), o);
    // the return of the month has no supplier
    EXPECT_EQ(rel::ValoresCampo(*d, "FORNECEDOR"),
              (QStringList{"ACESSORIOS LTDA", "TEXTIL SUL", "", "TEXTIL SUL"}));
    // The rows are ordered by product and then by supplier as far as BONE goes; the third row,
    // with 1 unit and a blank supplier, is the return.
    EXPECT_EQ(rel::ValoresCampo(*d, "QTD_ITEM"), (QStringList{"2", "5", "1", "10"}));
    o.fatorConversao = true;
    const auto f = CarregaResumoFornecedorEstoque(conexao(), o);
    const QStringList q = rel::ValoresCampo(*f, "QTD_ITEM");
    // Stops here if a row is missing, because the checks below index the list directly.
    ASSERT_EQ(q.size(), 4);
    EXPECT_DOUBLE_EQ(q[0].toDouble(), 12.0); // 2 packs x 6
    EXPECT_DOUBLE_EQ(q[1].toDouble(), 5.0);  // no factor
    // The box of 12 divides: 10 / 12 = 0.8333..., which has no exact decimal form, hence the
    // tolerance.
    EXPECT_NEAR(q[3].toDouble(), 10.0 / 12, 1e-4);
    // The factor changes quantities, not money: 225 from the suppliers plus the return of 50 stays
    // 275.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*f, "TOT_COMPRA"), 275.0);
}

TEST(RelResumoFornecedorEstoque, PaginasPorFornecedorEPorItem)
{
    carrega();
    for (const bool porItem : {false, true}) {
        const TOpcoesResumoFornecedorEstoque o =
            mes(porItem, porItem ? QList<int>{100, 110} : QList<int>{1, 2});
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelResumoFornecedorEstoque(r);
        ConfiguraRelResumoFornecedorEstoque(r, o, QString(), CarregaResumoFornecedorEstoque(conexao(), o));
        const QString caso =
            porItem ? QStringLiteral("resumo_compras_item") : QStringLiteral("resumo_compras_fornecedor");
        const QString texto = rel::GeraPdf(r, caso);
        for (const char *t :
             {porItem ? "Resumo de Compras por Item/Fornecedor" : "Resumo de Compras por Fornecedor",
              porItem ? "Item: 100 - CAMISETA" : "Fornecedor: 1 - TEXTIL SUL",
              "Total Custo:", porItem ? "275,00" : "225,00"})
            EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << t;
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), caso, r);
    }
}

} // namespace
