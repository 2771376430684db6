#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The pieces the import windows share: their read-only result grids (whole rows, one selected), cells,
// captions and the small grey hints.
namespace tavil::pos {

QTableWidget *GradeImportacao(QWidget *pai, const QString &nome, const QStringList &titulos,
                              const QList<int> &larguras = {});
void CelulaImportacao(QTableWidget *grade, int linha, int coluna, const QString &texto,
                      Qt::Alignment alinhamento = Qt::AlignLeft);
// The mark of a row as a drawn check box, ticked when `marcada`; the keys of the window set it, a click
// on the box does not.
void MarcaImportacao(QTableWidgetItem *celula, bool marcada);
QLabel *RotuloImportacao(QWidget *pai, const QString &texto, int x, int y);
QLabel *DicasImportacao(QWidget *pai, const QString &texto, int x, int y, int largura = 178);

} // namespace tavil::pos
