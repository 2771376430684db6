/*
 * Checks how grid layouts are stored per module and employee and turned back into columns.
 * GravaColunaGrid writes one column's position and width, LeColunasGrid reads the stored rows, and
 * CarregaColunasGrid combines them with the fields of a dataset. It also changes the fields
 * themselves: their visibility follows the layout. A position of -1 stands for a hidden column,
 * and a width of 0 for one that was not given.
 */
#include "shared/routines/browse/grid_column_rows.h"

#include "browse_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/browse/module_rights.h"

using namespace tavil;
using namespace tavil::shared;
using platform::dataset::ClientDataSet;
using platform::dataset::GridColumn;
using platform::db::Query;

namespace {

class GridColumnRows : public test::BrowseTest
{
protected:
    // A dataset of `campos` text fields C0, C1 ...
    void monta(ClientDataSet &ds, int campos)
    {
        for (int i = 0; i < campos; ++i)
            ds.addField(QStringLiteral("C%1").arg(i), platform::ftString, 10);
        ds.createDataSet();
    }
    // The field names in grid order; with soVisiveis set, the hidden columns are left out.
    QStringList ordem(const QVector<GridColumn> &colunas, bool soVisiveis)
    {
        QStringList nomes;
        for (const GridColumn &c : colunas)
            if (!soVisiveis || c.visible)
                nomes << c.fieldName;
        return nomes;
    }
    // Reads the stored row directly, as position and width, so the check does not rely on the code
    // under test. An empty list means there is no such row.
    QList<int> linha(int modulo, int funcionario, const QString &campo)
    {
        Query q(conn(), "select VALOR, TAMANHO from TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = :M and "
                        "ID_FUNCIONARIO = :F and CAMPO = :C");
        q.param("M").setInteger(modulo);
        q.param("F").setInteger(funcionario);
        q.param("C").setString(campo);
        q.open();
        if (q.eof())
            return {};
        return {q.field(0).asInteger(), q.field(1).asInteger()};
    }
};

} // namespace

TEST_F(GridColumnRows, AColumnIsStoredAndAZeroWidthKeepsTheStoredOne)
{
    EXPECT_FALSE(GravaColunaGrid(conn(), "NOME", 2, 1, 7, 120)); // false: the write succeeded
    EXPECT_EQ(linha(1, 7, "NOME"), (QList<int>{2, 120}));
    // Moving a column passes width 0. The position becomes 3, while the 120 stored before has to
    // survive.
    EXPECT_FALSE(GravaColunaGrid(conn(), "NOME", 3, 1, 7, 0));
    EXPECT_EQ(linha(1, 7, "NOME"), (QList<int>{3, 120}));
    EXPECT_FALSE(GravaColunaGrid(conn(), "NOME", 3, 1, 7, 80));
    EXPECT_EQ(linha(1, 7, "NOME"), (QList<int>{3, 80}));
    // For a column without a stored row there is no width to keep, so 0 itself is stored.
    EXPECT_FALSE(GravaColunaGrid(conn(), "D'AGUA", 0, 1, 7, 0)); // a name with an apostrophe is bound
    EXPECT_EQ(linha(1, 7, "D'AGUA"), (QList<int>{0, 0}));
    EXPECT_TRUE(GravaColunaGrid(conn(), QString(70, 'X'), 0, 1, 7, 0)); // true: the write failed
}

TEST_F(GridColumnRows, TheFirstLayoutStoresEveryFieldInOrder)
{
    ClientDataSet ds;
    monta(ds, 4);
    // Nothing is stored yet for this module and employee, so loading also writes a row for each
    // field, at positions 0 to 3.
    const QVector<GridColumn> colunas = CarregaColunasGrid(conn(), "ESTOQUE", ds);
    EXPECT_EQ(ordem(colunas, true), (QStringList{"C0", "C1", "C2", "C3"}));
    const QVector<TColunaGrid> linhas = LeColunasGrid(conn(), NumeroModulo("ESTOQUE"), 7);
    ASSERT_EQ(linhas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(linhas[i].campo, QStringLiteral("C%1").arg(i));
        EXPECT_EQ(linhas[i].valor, i);
        EXPECT_EQ(linhas[i].tamanho, 0);
    }
}

TEST_F(GridColumnRows, StoredPositionsWidthsAndTags)
{
    ClientDataSet ds;
    monta(ds, 10);
    // The tags are set before loading, because that is when they are turned into hidden columns.
    ds.field(8).setTag(1);
    ds.field(9).setTag(2);
    ds.field(4).setDisplayLabel(QStringLiteral("»Quarto"));
    const int modulo = NumeroModulo("ESTOQUE");
    // C1 takes position 0, C2 takes 1 and so on up to C9 at 8. Only C5 gets a width of its own.
    for (int i = 1; i < 10; ++i)
        GravaColunaGrid(conn(), QStringLiteral("C%1").arg(i), i - 1, modulo, 7, i == 5 ? 140 : 0);
    GravaColunaGrid(conn(), "C0", 99, modulo, 7, 0); // past the last column: last

    const QVector<GridColumn> colunas = CarregaColunasGrid(conn(), "ESTOQUE", ds);
    ASSERT_EQ(colunas.size(), 10);
    EXPECT_EQ(ordem(colunas, false),
              (QStringList{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C0"}));
    // C8 and C9 keep their places in the full order but drop out here because of their tags.
    EXPECT_EQ(ordem(colunas, true), (QStringList{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C0"}));
    EXPECT_FALSE(ds.field(8).visible()); // tags 1 and 2 are never shown
    EXPECT_FALSE(ds.field(9).visible());
    for (const GridColumn &c : colunas) {
        // Columns stored without a width come back with 0, not with a default.
        EXPECT_EQ(c.width, c.fieldName == "C5" ? 140 : 0) << c.fieldName.toStdString();
        if (c.fieldName == "C4") {
            EXPECT_EQ(c.title, "Quarto"); // the sort marker goes
        }
    }
}

TEST_F(GridColumnRows, HiddenColumnsGoToTheEnd)
{
    ClientDataSet ds;
    monta(ds, 5);
    const int modulo = NumeroModulo("CLIENTES");
    GravaColunaGrid(conn(), "C1", -1, modulo, 7, 0);
    GravaColunaGrid(conn(), "C3", -1, modulo, 7, 0);
    GravaColunaGrid(conn(), "C0", 0, modulo, 7, 0);
    GravaColunaGrid(conn(), "C2", 1, modulo, 7, 0);
    GravaColunaGrid(conn(), "C4", 2, modulo, 7, 0);
    const QVector<GridColumn> colunas = CarregaColunasGrid(conn(), "CLIENTES", ds);
    EXPECT_EQ(ordem(colunas, true), (QStringList{"C0", "C2", "C4"}));
    // The hidden columns follow the visible ones in reverse: C1 comes before C3 in the dataset but
    // after it here.
    EXPECT_EQ(ordem(colunas, false), (QStringList{"C0", "C2", "C4", "C3", "C1"}));
    EXPECT_FALSE(ds.field(1).visible());
    EXPECT_FALSE(ds.field(3).visible());
    // a field the window hides stays hidden whatever the layout says
    ClientDataSet outro;
    monta(outro, 5);
    outro.field(2).setVisible(false);
    // The layout hides C1 and C3, and the dataset hides C2 although its stored position is 1,
    // which leaves C0 and C4.
    EXPECT_EQ(ordem(CarregaColunasGrid(conn(), "CLIENTES", outro), true), (QStringList{"C0", "C4"}));
}

TEST_F(GridColumnRows, AnotherEmployeeOrModuleHasItsOwnLayout)
{
    ClientDataSet ds;
    monta(ds, 3);
    // This hides C0 for employee 8 in another module. If either key were ignored, C0 would be
    // missing from the layout of employee 7 below.
    GravaColunaGrid(conn(), "C0", -1, NumeroModulo("ESTOQUE"), 8, 0);
    GravaColunaGrid(conn(), "C1", -1, NumeroModulo("CLIENTES"), 7, 0);
    GravaColunaGrid(conn(), "C0", 0, NumeroModulo("CLIENTES"), 7, 0);
    GravaColunaGrid(conn(), "C2", 1, NumeroModulo("CLIENTES"), 7, 0);
    const QVector<GridColumn> colunas = CarregaColunasGrid(conn(), "CLIENTES", ds);
    EXPECT_EQ(ordem(colunas, true), (QStringList{"C0", "C2"}));
    EXPECT_EQ(ordem(colunas, false), (QStringList{"C0", "C2", "C1"}));
}

TEST_F(GridColumnRows, TheReportGeneratorModuleGroupsExactNumbersWithTheirDecimals)
{
    ClientDataSet ds;
    // The size of the field gives the number of decimals: 3 leads to "#,0.000", while the field
    // left without a size gets one decimal.
    ds.addField("VALOR", platform::ftBCD).setSize(3);
    ds.addField("PRECO", platform::ftBCD);
    ds.createDataSet();
    MontaColunasGrid(ds, {}, 48);
    EXPECT_EQ(ds.field(0).displayFormat(), "#,0.000");
    EXPECT_EQ(ds.field(1).displayFormat(), "#,0.0");
    ClientDataSet outro;
    outro.addField("VALOR", platform::ftBCD).setSize(3);
    outro.createDataSet();
    // The same field under another module number keeps an empty format, so the grouping depends on
    // the number passed in.
    MontaColunasGrid(outro, {}, 3);
    EXPECT_EQ(outro.field(0).displayFormat(), "");
}
