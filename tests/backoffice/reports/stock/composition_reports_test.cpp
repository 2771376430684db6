#include "backoffice/reports/stock/composition_reports.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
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

// Compositions 1 "KIT A" (makes 1010 from 2 x 1001 and 1 x 1002) and 2 "KIT B" (makes 1020 from 3 x 1003,
// inactive). Orders of March 2024: 1 assembles 2 of 1010 (uses 4 x 1001 at cost 11 / price 21 and 2 x 1002 at
// 12 / 22), 2 takes 1 of 1020 apart (uses 3 x 1003 at 13 / 23), 3 is not processed (1 x 1001).
void composicoes()
{
    est::CarregaEstoque(conexao());
    test::TestDatabase::instance().emptyTables({"TB_EST_SERIAL_BX", "TB_EST_COMP_ITEM_USADO", "TB_EST_COMP_PRODUCAO",
                                                "TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO"});
    exec(QStringLiteral("delete from TB_FUNCIONARIO where ID_FUNCIONARIO = 77"));
    exec(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (77, 'PEDRO', 'A')"));
    exec(QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS) values (1, "
                        "1010, 'KIT A', 'A')"));
    exec(QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS) values (2, "
                        "1020, 'KIT B', 'I')"));
    exec(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (1, 1001, 2)"));
    exec(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (1, 1002, 1)"));
    exec(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (2, 1003, 3)"));
    const char *const ordens[] = {"(1, 1, 1010, 2, '2024-03-05', 'S', 'M', 77)", "(2, 2, 1020, 1, '2024-03-06', 'S', 'D', 77)",
                                  "(3, 1, 1010, 1, '2024-03-07', 'N', 'M', 77)"};
    for (const char *o : ordens)
        exec(QStringLiteral("insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_COMPOSICAO, ID_IDENTIFICADOR, QT_COMPPRO, "
                            "DT_COMPPRO, GERADO, MONTADO, ID_FUNCIONARIO) values ") +
             QLatin1String(o));
    const char *const usados[] = {"(1, 1, 1001, 4, '2024-03-05', 11, 21)", "(2, 1, 1002, 2, '2024-03-05', 12, 22)",
                                  "(3, 2, 1003, 3, '2024-03-06', 13, 23)", "(4, 3, 1001, 1, '2024-03-07', 11, 21)"};
    for (const char *u : usados)
        exec(QStringLiteral("insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR, QTD_ITEM, "
                            "DT_BAIXA, PRC_MEDIO, PRC_VENDA) values ") +
             QLatin1String(u));
}

TEST(Composicoes, TodasIntervaloInvertidoEItemPorItem)
{
    composicoes();
    TOpcoesComposicoes o;
    auto linhas = CarregaComposicoes(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "S_STATUS"), (QStringList{QStringLiteral("Ativa"), QStringLiteral("Inativa")}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "DESC_ESTOQUE")[0], QStringLiteral("PRODUTO 10"));
    o.intervalo = true;
    o.de = 2;
    o.ate = 1;
    EXPECT_EQ(CarregaComposicoes(conexao(), o)->rowCount(), 0) << "a reversed interval selects nothing";
    o.de = 1;
    o.ate = 1;
    o.itemPorItem = true;
    linhas = CarregaComposicoes(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR"), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(TextoIntervaloComposicoes(o), QStringLiteral("Intervalo (Número da Composição): De 1 Até 1"));
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelComposicoes(r);
    ConfiguraRelComposicoes(r, o, linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("composicoes"));
    EXPECT_NE(texto.indexOf(QStringLiteral("KIT A")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("composicoes"), r);
}

TEST(OrdensComposicao, ProcessadasComMateriaPrimaEValores)
{
    composicoes();
    TOpcoesOrdensComposicao o{QDate(2024, 3, 1), QDate(2024, 3, 31), true, true, 0};
    const TOrdensComposicao d = CarregaOrdensComposicao(conexao(), o);
    ASSERT_FALSE(d.vazio());
    EXPECT_EQ(rel::ValoresCampo(*d.ordens, "ID_COMPPRO"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // hand totals: order 1 costs 4 x 11 + 2 x 12 = 68 and sells 4 x 21 + 2 x 22 = 128; order 2 39 and 69
    EXPECT_EQ(rel::ValoresCampo(*d.ordens, "TOT_PRC_MEDIO"), (QStringList{QStringLiteral("68"), QStringLiteral("39")}));
    EXPECT_EQ(rel::ValoresCampo(*d.ordens, "TOT_PRC_VENDA"), (QStringList{QStringLiteral("128"), QStringLiteral("69")}));
    EXPECT_EQ(rel::ValoresCampo(*d.agrupados, "SOMA"),
              (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3")}));
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelOrdensComposicao(r);
    ConfiguraRelOrdensComposicao(r, o, d, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("ordens_composicao"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Desmontado")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Preço Custo: 68,00")), -1) << texto.toStdString();
    EXPECT_NE(texto.indexOf(QStringLiteral("Totalizador de matéria-prima")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("ordens_composicao"), r);
    // not processed: order 3 alone
    o.processadas = false;
    EXPECT_EQ(rel::ValoresCampo(*CarregaOrdensComposicao(conexao(), o).ordens, "ID_COMPPRO"), QStringList{QStringLiteral("3")});
}

} // namespace
