/*
 * Checks the tree, rich text and grid helpers by calling them on small live widgets and reading
 * the widgets back. The tree tests share the six-node Arvore fixture, built with the same add and
 * index functions they check, while the query test fills a tree from two rows of the test
 * database. The drop test goes from a point to a node, through a confirmation callback, to the
 * final selection. The grid test is one long sequence in which columns are added, found, placed
 * and resized, so each step starts from the widths and columns the previous one left.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "dialogs_test_app.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/ui/grid_columns.h"
#include "shared/routines/ui/rich_edit_helpers.h"
#include "shared/routines/ui/tree_view_helpers.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// CAIXA (1) > BANCOS (2) > BB (3) > AGENCIA (4); CAIXA > OUTROS (5); DESPESAS (6)
struct Arvore
{
    // The tree owns its items and the pointers below only refer to them. Once ExcluiNosFilhos has
    // removed a branch, the pointers into it must not be used again.
    QTreeWidget arvore;
    QTreeWidgetItem *caixa, *bancos, *bb, *agencia, *outros, *despesas;

    Arvore()
    {
        auto no = [this](QTreeWidgetItem *pai, int codigo, const char *nome) {
            // The add function returns an absolute index, which is turned back into the item here;
            // a fault in either function upsets the whole fixture.
            const int indice = AdicionaNoArvore(&arvore, pai, codigo, true, QString::fromLatin1(nome));
            return NoPorIndiceAbsoluto(&arvore, indice);
        };
        caixa = no(nullptr, 1, "CAIXA");
        bancos = no(caixa, 2, "BANCOS");
        bb = no(bancos, 3, "BB");
        agencia = no(bb, 4, "AGENCIA");
        outros = no(caixa, 5, "OUTROS");
        despesas = no(nullptr, 6, "DESPESAS");
        // Children of a collapsed node have no visible rectangle, so ponto would give a useless
        // position for them.
        arvore.expandAll();
        arvore.resize(300, 300);
    }
    QPoint ponto(QTreeWidgetItem *item) { return arvore.visualItemRect(item).center(); }
};

} // namespace

TEST(TreeViewHelpers, AddReadAndIndex)
{
    test::dialogsApp();
    Arvore a;
    // The node text carries the code padded to seven digits, then the name; the code and the
    // description are read back separately below.
    EXPECT_EQ(a.caixa->text(0), QStringLiteral("0000001 - CAIXA"));
    // The absolute index counts nodes from 0 in display order, children before the next sibling:
    // CAIXA 0, BANCOS 1, BB 2, AGENCIA 3, OUTROS 4, DESPESAS 5.
    EXPECT_EQ(IndiceAbsolutoNo(a.outros), 4);
    EXPECT_EQ(IndiceAbsolutoNo(a.despesas), 5);
    EXPECT_EQ(CodigoDoNo(a.agencia), 4);
    EXPECT_EQ(DescricaoDoNo(a.agencia), QStringLiteral("AGENCIA"));
    EXPECT_EQ(NivelNo(a.agencia), 3);
    // A child of the last node comes after the other six, hence index 6. The false flag makes a
    // node without a code, even though 7 is passed.
    const int i = AdicionaNoArvore(&a.arvore, a.despesas, 7, false, QStringLiteral("LUZ"));
    EXPECT_EQ(i, 6);
    EXPECT_FALSE(NoTemCodigo(NoPorIndiceAbsoluto(&a.arvore, i)));
}

TEST(TreeViewHelpers, ExcluiNosFilhosDeletesTheBranch)
{
    test::dialogsApp();
    Arvore a;
    // False empties the node but keeps it; true, as used on CAIXA below, removes the node as well,
    // which leaves DESPESAS as the only top-level item.
    ExcluiNosFilhos(a.bancos, false);
    EXPECT_EQ(a.bancos->childCount(), 0);
    EXPECT_EQ(a.caixa->childCount(), 2);
    ExcluiNosFilhos(a.caixa, true);
    ASSERT_EQ(a.arvore.topLevelItemCount(), 1);
    EXPECT_EQ(a.arvore.topLevelItem(0)->text(0), QStringLiteral("0000006 - DESPESAS"));
}

TEST(TreeViewHelpers, DropRules)
{
    test::dialogsApp();
    Arvore a;
    a.arvore.show();
    // The current item stands for the node being dragged, so it has to be set before each check or
    // move.
    a.arvore.setCurrentItem(a.bancos);
    QTreeWidget outra;
    EXPECT_FALSE(PermiteSoltarNo(&a.arvore, &a.arvore, a.ponto(a.bancos)));  // on itself
    EXPECT_FALSE(PermiteSoltarNo(&a.arvore, &a.arvore, a.ponto(a.agencia))); // on a descendant
    EXPECT_FALSE(PermiteSoltarNo(&a.arvore, &outra, a.ponto(a.despesas)));   // from another control
    // Relies on the six rows ending above y = 290 in a tree 300 high.
    EXPECT_FALSE(PermiteSoltarNo(&a.arvore, &a.arvore, QPoint(150, 290)));   // on no node
    EXPECT_TRUE(PermiteSoltarNo(&a.arvore, &a.arvore, a.ponto(a.despesas)));
    EXPECT_TRUE(PermiteSoltarNo(&a.arvore, &a.arvore, a.ponto(a.caixa)));

    // the confirmation gets the origin from the copy tree and the target; the target is then selected
    QWidget form;
    // Starts null; MoveNoArvore creates the copy with the form as its parent and uses it again on
    // later calls.
    QPointer<QTreeWidget> copia;
    QString origem, destino;
    auto confirma = [&](QTreeWidgetItem *o, QTreeWidgetItem *d) {
        origem = o->text(0);
        destino = d->text(0);
        EXPECT_EQ(o->treeWidget(), copia.data());
        return true;
    };
    // With the level flag false the two zeros after it have no effect: the same numbers refuse
    // this drop further down, where the flag is true.
    MoveNoArvore(&a.arvore, &a.arvore, a.ponto(a.despesas), false, 0, 0, copia, &form, confirma);
    ASSERT_TRUE(copia);
    EXPECT_FALSE(copia->isVisible());
    EXPECT_EQ(copia->parent(), &form);
    EXPECT_EQ(origem, QStringLiteral("0000002 - BANCOS"));
    EXPECT_EQ(destino, QStringLiteral("0000006 - DESPESAS"));
    EXPECT_EQ(a.arvore.currentItem(), a.despesas);

    // level test: BANCOS (1) may go only onto a level-0 node, and not when that level is the last one
    origem.clear();
    // Needed because the accepted move above left DESPESAS selected. From here an empty origem
    // means that the confirmation was not called, so it is the sign of a refused drop.
    a.arvore.setCurrentItem(a.bancos);
    MoveNoArvore(&a.arvore, &a.arvore, a.ponto(a.bb), true, 0, 9, copia, &form, confirma);
    EXPECT_TRUE(origem.isEmpty());
    MoveNoArvore(&a.arvore, &a.arvore, a.ponto(a.despesas), true, 0, 0, copia, &form, confirma);
    EXPECT_TRUE(origem.isEmpty());
    MoveNoArvore(&a.arvore, &a.arvore, a.ponto(a.despesas), true, 1, 9, copia, &form, confirma);
    EXPECT_TRUE(origem.isEmpty());
    // The same drop that failed with 0, 0 and with 1, 9 passes with 0, 9, so the refusals above
    // came from the level numbers and not from the nodes.
    MoveNoArvore(&a.arvore, &a.arvore, a.ponto(a.despesas), true, 0, 9, copia, &form, confirma);
    EXPECT_EQ(origem, QStringLiteral("0000002 - BANCOS"));
    // The two are CAIXA and DESPESAS; a copy that was added to would hold at least four after the
    // repeated moves.
    EXPECT_EQ(copia->topLevelItemCount(), 2); // the copy is refilled, not added to

    // a refused confirmation leaves the selection
    a.arvore.setCurrentItem(a.outros);
    MoveNoArvore(&a.arvore, &a.arvore, a.ponto(a.despesas), false, 0, 0, copia, &form,
                 [](QTreeWidgetItem *, QTreeWidgetItem *) { return false; });
    EXPECT_EQ(a.arvore.currentItem(), a.outros);
}

TEST(TreeViewHelpers, LoadsNodesFromAQuery)
{
    test::dialogsApp();
    auto &tdb = test::TestDatabase::instance();
    // RDB$DATABASE is a Firebird system table with a single row, so each select yields exactly one
    // record and the test needs no table of its own.
    platform::db::Query q(tdb.connection(),
                          QStringLiteral("select 10 as ID_PLANO, 'VENDAS' as DESCRICAO from RDB$DATABASE "
                                         "union all select 11, 'SERVIÇOS' from RDB$DATABASE"));
    q.open();
    QTreeWidget arvore;
    auto *raiz = new QTreeWidgetItem(&arvore, QStringList{QStringLiteral("RECEITAS")});
    // Only the code field is named in the call; the text of the nodes comes from the DESCRICAO
    // column, so the query has to supply that name.
    CarregaNosArvore(&arvore, q, raiz, QStringLiteral("ID_PLANO"), true);
    EXPECT_TRUE(q.eof());
    ASSERT_EQ(raiz->childCount(), 2);
    EXPECT_EQ(raiz->child(0)->text(0), QStringLiteral("0000010 - VENDAS"));
    EXPECT_EQ(raiz->child(1)->text(0), QStringLiteral("0000011 - SERVIÇOS"));
    EXPECT_TRUE(raiz->isExpanded());
}

TEST(RichEditHelpers, ReplaceFindAndSelectLine)
{
    test::dialogsApp();
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Pedido 10\nDAV: 123\nPedido 11"));
    EXPECT_TRUE(RichEditContemTexto(&edit, QStringLiteral("pedido"))); // at the very beginning, any case
    EXPECT_FALSE(RichEditContemTexto(&edit, QStringLiteral("orçamento")));

    // Returns the line number counted from 0 and selects the whole line, although only its
    // beginning was searched for and in another case.
    EXPECT_EQ(SelecionaLinhaRichEdit(&edit, QStringLiteral("dav:")), 1);
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("DAV: 123"));
    EXPECT_EQ(SelecionaLinhaRichEdit(&edit, QStringLiteral("nada")), -1);

    // a new text that holds the old one: each occurrence replaced once
    EXPECT_TRUE(SubstituiTextoRichEdit(&edit, QStringLiteral("pedido"), QStringLiteral("Pedido de venda")));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Pedido de venda 10\nDAV: 123\nPedido de venda 11"));
    EXPECT_FALSE(SubstituiTextoRichEdit(&edit, QStringLiteral("xyz"), QStringLiteral("a")));
    EXPECT_TRUE(SubstituiTextoRichEdit(&edit, QStringLiteral("Pedido de venda "), QString()));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("10\nDAV: 123\n11"));
}

TEST(GridColumns, AddFindResizeAndPlace)
{
    test::dialogsApp();
    platform::dataset::ClientDataSet ds;
    ds.addField(QStringLiteral("CODIGO"), platform::ftInteger);
    ds.addField(QStringLiteral("NOME"), platform::ftString, 40);
    ds.addField(QStringLiteral("VALOR"), platform::ftFloat);
    // The fields have to be defined before this call, and a row posted after it, because the
    // alignment is read from row 0 of the grid's model.
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Arroz"));
    ds.fieldByName(QStringLiteral("VALOR")).setAsFloat(10);
    ds.post();
    // The dataset and the source are declared before the panel that owns the grid, so they are
    // destroyed after it and the grid never outlives its data.
    platform::dataset::DataSource fonte;
    fonte.setDataSet(&ds);

    QWidget painel;
    painel.resize(500, 300);
    auto *edit = new QLineEdit(&painel);
    edit->setGeometry(10, 10, 400, 24);
    auto *grade = new platform::ui::DBGrid(&painel);
    grade->setDataSource(&fonte);
    // The number after the field name picks the alignment, 0 left, 1 right and 2 centre; then come
    // the title's font size and the column width. The result is the index of the new column.
    EXPECT_EQ(AdicionaColunaGrid(grade, QStringLiteral("Código"), QStringLiteral("CODIGO"), 2, 10, 60), 0);
    EXPECT_EQ(AdicionaColunaGrid(grade, QStringLiteral("Nome"), QStringLiteral("NOME"), 0, 10, 200), 1);
    EXPECT_EQ(AdicionaColunaGrid(grade, QStringLiteral("Valor R$"), QStringLiteral("VALOR"), 1, 10, 100), 2);
    const auto alinhamento = [&](int coluna) {
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparisons fail.
        return grade->model()->index(0, coluna).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alinhamento(0), Qt::AlignHCenter);
    EXPECT_EQ(alinhamento(1), Qt::AlignLeft);
    EXPECT_EQ(alinhamento(2), Qt::AlignRight);
    // each title in the font size it was given
    for (int coluna = 0; coluna < 3; ++coluna)
        EXPECT_EQ(grade->model()->headerData(coluna, Qt::Horizontal, Qt::FontRole).value<QFont>().pointSize(),
                  10)
            << coluna;
    EXPECT_EQ(AdicionaColunaGrid(grade, QStringLiteral("Obs."), QStringLiteral("NOME"), 0, 14, 50), 3);
    EXPECT_EQ(grade->model()->headerData(3, Qt::Horizontal, Qt::FontRole).value<QFont>().pointSize(), 14);
    // Takes the extra column away again, as the width sums below count on exactly three columns.
    grade->setColumns(grade->dataModel()->columns().mid(0, 3));

    // The flag chooses between the field name (false) and the title (true). Case is ignored, but
    // the title must match whole, so "valor" does not find "Valor R$".
    EXPECT_EQ(IndiceColunaGrid(grade, QStringLiteral("valor"), false), 2);
    EXPECT_EQ(IndiceColunaGrid(grade, QStringLiteral("valor r$"), true), 2);
    EXPECT_EQ(IndiceColunaGrid(grade, QStringLiteral("valor"), true), -1);

    // the grid is placed under the edit, as wide, down to the panel's bottom; column 1 fills the rest
    grade->hide();
    PosicionaGradePesquisa(&painel, 1);
    EXPECT_FALSE(grade->isHidden());
    // The edit ends at 10 + 24 = 34, which leaves 300 - 34 = 266 down to the panel's bottom; x and
    // width are the edit's own.
    EXPECT_EQ(grade->geometry(), QRect(10, 34, 400, 266));
    // Each other column costs its width plus 1, and 19 more stay free. With the others at 60 and
    // 100, column 1 gets 400 - 61 - 101 - 19 = 219.
    EXPECT_EQ(grade->columnWidth(1), 400 - (grade->columnWidth(0) + 1) - (grade->columnWidth(2) + 1) - 19);

    // proportional widths: 60 + 200 + 100 = 360 over a 400-wide grid less 40
    grade->setColumnWidth(0, 60);
    // Set again because the placing step has just changed this column to fill the grid.
    grade->setColumnWidth(1, 200);
    grade->setColumnWidth(2, 100);
    AjustaColunasGrade(grade, 0);
    EXPECT_EQ(grade->columnWidth(0), 60);
    EXPECT_EQ(grade->columnWidth(1), 200);
    EXPECT_EQ(grade->columnWidth(2), 100);
    // Now 760 - 40 = 720 is shared over the same 360, so each width doubles.
    grade->resize(760, 266);
    AjustaColunasGrade(grade, 0);
    EXPECT_EQ(grade->columnWidth(0), 120);
    EXPECT_EQ(grade->columnWidth(1), 400);
    EXPECT_EQ(grade->columnWidth(2), 200);

    // a panel without a plain edit changes nothing
    QWidget semEdit;
    auto *outra = new platform::ui::DBGrid(&semEdit);
    outra->setGeometry(1, 2, 30, 40);
    PosicionaGradePesquisa(&semEdit, 0);
    EXPECT_EQ(outra->geometry(), QRect(1, 2, 30, 40));
}
