/*
 * Adds, finds and resizes the columns of a data grid and lays out the grid of a search panel.
 * Widths are read from and written to the grid itself; the proportional sizing and the name
 * comparison are left to LargurasProporcionais and IndiceNomeAscii.
 */
#include "shared/routines/ui/grid_columns.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>

#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/controls/column_widths.h"
#include "shared/routines/controls/item_search.h"

namespace tavil::shared {

using platform::dataset::GridColumn;
using platform::ui::DBGrid;

namespace {

QVector<int> largurasDe(const DBGrid *grade)
{
    QVector<int> larguras;
    for (int i = 0; i < grade->columnCountShown(); ++i)
        larguras << grade->columnWidth(i);
    return larguras;
}

} // namespace

int AdicionaColunaGrid(DBGrid *grade, const QString &titulo, const QString &campo, int alinhamento,
                       int tamanhoFonteTitulo, int largura)
{
    // The list is copied, extended and set back as a whole; with three columns before, the new one
    // gets index 3.
    QVector<GridColumn> colunas = grade->dataModel()->columns();
    GridColumn coluna;
    coluna.fieldName = campo;
    coluna.title = titulo;
    coluna.width = largura;
    coluna.alignment = alinhamento;
    coluna.titleFontSize = tamanhoFonteTitulo;
    colunas << coluna;
    grade->setColumns(colunas);
    return int(colunas.size()) - 1;
}

int IndiceColunaGrid(const DBGrid *grade, const QString &nome, bool pelaLegenda)
{
    const QVector<GridColumn> colunas = grade->dataModel()->effectiveColumns();
    QStringList nomes;
    for (int i = 0; i < colunas.size(); ++i)
        nomes << (pelaLegenda ? grade->columnTitle(i) : colunas.at(i).fieldName);
    return IndiceNomeAscii(nomes, nome);
}

void AjustaColunasGrade(DBGrid *grade, int primeiraColuna)
{
    const QVector<int> atuais = largurasDe(grade);
    const QVector<int> novas = LargurasProporcionais(atuais, primeiraColuna, grade->width());
    // Needs LargurasProporcionais to return no more widths than it was given, since both lists are
    // read by the same index.
    for (int i = 0; i < novas.size(); ++i) {
        if (novas.at(i) != atuais.at(i))
            grade->setColumnWidth(i, novas.at(i));
    }
}

void PosicionaGradePesquisa(QWidget *painel, int coluna)
{
    QLineEdit *edit = nullptr;
    DBGrid *grade = nullptr;
    for (QObject *filho : painel->children()) {
        // Compares the exact class, so a widget of a derived class with its own meta-object is
        // passed over, although qobject_cast would accept it.
        if (filho->metaObject() == &QLineEdit::staticMetaObject)
            edit = static_cast<QLineEdit *>(filho);
        else if (filho->metaObject() == &DBGrid::staticMetaObject)
            grade = static_cast<DBGrid *>(filho);
    }
    if (!edit || !grade)
        return;
    grade->show();
    const int topo = edit->y() + edit->height();
    grade->setGeometry(edit->x(), topo, edit->width(), painel->height() - topo);
    const int colunas = grade->columnCountShown();
    if (coluna >= 0 && coluna < colunas) {
        int outras = 0;
        for (int i = 0; i < colunas; ++i) {
            if (i != coluna)
                outras += grade->columnWidth(i) + 1;
        }
        // Uses the width set by setGeometry above, so that call must come first. With a grid 400
        // wide and two other columns of 80 and 60, outras is 81 + 61 = 142 and the column gets 400
        // - 142 - 19 = 239.
        grade->setColumnWidth(coluna, grade->width() - outras - 19);
    }
    painel->raise();
}

} // namespace tavil::shared
