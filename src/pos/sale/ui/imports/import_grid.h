#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;
class QWidget;

// The pieces the import windows share: their read-only result grids (whole rows, one selected), cells,
// captions and the small grey hints.
namespace tavil::pos {

QTableWidget *GradeImportacao(QWidget *pai, const QString &nome, const QStringList &titulos,
                              const QList<int> &larguras = {});
void CelulaImportacao(QTableWidget *grade, int linha, int coluna, const QString &texto,
                      Qt::Alignment alinhamento = Qt::AlignLeft);
QLabel *RotuloImportacao(QWidget *pai, const QString &texto, int x, int y);
QLabel *DicasImportacao(QWidget *pai, const QString &texto, int x, int y, int largura = 178);

} // namespace tavil::pos
