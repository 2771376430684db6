/*
 * Tests the composition and production order reports without a form, through their free functions.
 * Data flows one way: an options value goes to a Carrega function, whose rows are handed to a
 * Configura function on a report already prepared by PreparaBase and laid out by a Monta function.
 * The finished report is turned into a PDF, whose text is searched, and compared with a golden
 * file. There is no fixture class, so the tests load their data themselves by calling
 * composicoes() first.
 */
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

void composicoes()
{
    est::CarregaOrdensProducao(conexao());
}

TEST(Composicoes, TodasIntervaloInvertidoEItemPorItem)
{
    composicoes();
    TOpcoesComposicoes o;
    // With the default options no interval applies, so active and inactive compositions both come
    // back.
    auto linhas = CarregaComposicoes(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "S_STATUS"),
              (QStringList{QStringLiteral("Ativa"), QStringLiteral("Inativa")}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "DESC_ESTOQUE")[0], QStringLiteral("PRODUTO 10"));
    o.intervalo = true;
    o.de = 2;
    o.ate = 1;
    EXPECT_EQ(CarregaComposicoes(conexao(), o)->rowCount(), 0) << "a reversed interval selects nothing";
    o.de = 1;
    o.ate = 1;
    // One row per component instead of one per composition: composition 1 alone now gives two
    // rows.
    o.itemPorItem = true;
    linhas = CarregaComposicoes(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(TextoIntervaloComposicoes(o), QStringLiteral("Intervalo (Número da Composição): De 1 Até 1"));
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelComposicoes(r);
    ConfiguraRelComposicoes(r, o, linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("composicoes"));
    EXPECT_NE(texto.indexOf(QStringLiteral("KIT A")), -1);
    // TAVIL_STOCK_GOLDEN must be a string literal supplied by the build, because QStringLiteral
    // accepts nothing else.
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("composicoes"), r);
}

TEST(OrdensComposicao, ProcessadasComMateriaPrimaEValores)
{
    composicoes();
    TOpcoesOrdensComposicao o{QDate(2024, 3, 1), QDate(2024, 3, 31), true, true, 0};
    const TOrdensComposicao d = CarregaOrdensComposicao(conexao(), o);
    ASSERT_FALSE(d.vazio());
    EXPECT_EQ(rel::ValoresCampo(*d.ordens, "ID_COMPPRO"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // hand totals: order 1 costs 4 x 11 + 2 x 12 = 68 and sells 4 x 21 + 2 x 22 = 128; order 2 39 and 69
    EXPECT_EQ(rel::ValoresCampo(*d.ordens, "TOT_PRC_MEDIO"),
              (QStringList{QStringLiteral("68"), QStringLiteral("39")}));
    EXPECT_EQ(rel::ValoresCampo(*d.ordens, "TOT_PRC_VENDA"),
              (QStringList{QStringLiteral("128"), QStringLiteral("69")}));
    // The 4 and 2 are the quantities of order 1 in the sums above; the 3 fits order 2, where 39 =
    // 3 x 13 and 69 = 3 x 23.
    EXPECT_EQ(rel::ValoresCampo(*d.agrupados, "SOMA"),
              (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3")}));
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelOrdensComposicao(r);
    ConfiguraRelOrdensComposicao(r, o, d, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("ordens_composicao"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Desmontado")), -1);
    // The mask is written with a decimal point but the page shows a comma: 68 comes out as 68,00,
    // with the two decimals of the second mask.
    EXPECT_NE(texto.indexOf(QStringLiteral("Preço Custo: 68,00")), -1) << texto.toStdString();
    EXPECT_NE(texto.indexOf(QStringLiteral("Totalizador de matéria-prima")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("ordens_composicao"), r);
    // not processed: order 3 alone
    o.processadas = false;
    // The temporary result lives until the end of the full expression, so its table can be
    // dereferenced inside the call.
    EXPECT_EQ(rel::ValoresCampo(*CarregaOrdensComposicao(conexao(), o).ordens, "ID_COMPPRO"),
              QStringList{QStringLiteral("3")});
}

// Without values the plain list's value column goes and the description takes its width, the columns after
// it moving along; asking for values again puts both back.
TEST(OrdensComposicao, SemValoresADescricaoOcupaAColunaDoValor)
{
    composicoes();
    TOpcoesOrdensComposicao o{QDate(2024, 3, 1), QDate(2024, 3, 31), true, false, -1};
    const TOrdensComposicao d = CarregaOrdensComposicao(conexao(), o);
    ASSERT_FALSE(d.vazio());
    rep::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelOrdensComposicao(r);
    // Writes each object as left+width, followed by "oculto" when hidden, so one string comparison
    // covers the whole row. The report is captured by reference, so a later call sees the changes
    // made since.
    const auto geometria = [&r] {
        QStringList g;
        for (const char *nome : {"MMColOrdens2", "MMOrdensDESC_ESTOQUE", "MMColOrdens3", "MMOrdensQT_COMPRO",
                                 "MMColOrdens5", "MMOrdensACAO", "MMColOrdens6", "MMColOrdens7"}) {
            const rep::TextObject *t = r.findText(QLatin1String(nome));
            g << QStringLiteral("%1+%2%3").arg(t->left).arg(t->width).arg(t->visible ? "" : " oculto");
        }
        return g.join(u' ');
    };
    // Taken after the layout is built and before it is configured, as the state to return to.
    const QString comValor = geometria();
    ConfiguraRelOrdensComposicao(r, o, d, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    // The hidden column is 70 wide: the description grows from 208 to 278, and the columns at 318
    // and 453 move to 388 and 523. The last one stays at 593.
    EXPECT_EQ(geometria(),
              QStringLiteral("110+278 110+278 388+70 388+70 523+70 523+70 523+70 oculto 593+75"));
    o.valor = 1;
    // Run on the same report a second time, so the positions have to be put back and not shifted
    // by another 70.
    ConfiguraRelOrdensComposicao(r, o, d, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    EXPECT_EQ(geometria(), comValor);
    EXPECT_EQ(comValor, QStringLiteral("110+208 110+208 318+70 318+70 453+70 453+70 523+70 593+75"));
}

} // namespace
