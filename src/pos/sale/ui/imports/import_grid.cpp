/*
 * Builds the plain widgets that the import windows place by hand: tables, cells, captions and hint
 * text. GradeImportacao returns a grid without rows; the window then sets the row count, writes
 * cells with CelulaImportacao and may turn a written cell into a drawn check box with
 * MarcaImportacao. The functions keep no state, and the parent or grid passed in owns what they
 * create.
 */
#include "pos/sale/ui/imports/import_grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace tavil::pos {

QTableWidget *GradeImportacao(QWidget *pai, const QString &nome, const QStringList &titulos, const QList<int> &larguras)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // With the default empty list no width is set here and the caller sizes the columns itself.
    for (int c = 0; c < larguras.size(); ++c)
        g->setColumnWidth(c, larguras[c]);
    return g;
}

void CelulaImportacao(QTableWidget *g, int linha, int coluna, const QString &texto, Qt::Alignment alinhamento)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    g->setItem(linha, coluna, item);
}

void MarcaImportacao(QTableWidgetItem *celula, bool marcada)
{
    if (!celula)
        return;
    // The box is drawn because the item has a check state; without the user-checkable flag the
    // view does not toggle it on a click.
    celula->setFlags(celula->flags() & ~Qt::ItemIsUserCheckable);
    celula->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

QLabel *RotuloImportacao(QWidget *pai, const QString &texto, int x, int y)
{
    auto *l = new QLabel(texto, pai);
    l->move(x, y);
    return l;
}

QLabel *DicasImportacao(QWidget *pai, const QString &texto, int x, int y, int largura)
{
    auto *dicas = new QLabel(texto, pai);
    dicas->setWordWrap(true);
    dicas->setGeometry(x, y, largura, 58);
    QFont pequena = dicas->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.8);
    dicas->setFont(pequena);
    dicas->setStyleSheet(QStringLiteral("color: grey;"));
    return dicas;
}

} // namespace tavil::pos
