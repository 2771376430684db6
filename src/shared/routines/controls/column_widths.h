#pragma once

#include <QVector>

namespace tavil::shared {

// The widths of a grid's columns after resizing those from `primeiraColuna` to the last in proportion
// to their current widths, to fill a grid `larguraGrade` wide (less the first column when the resizing
// starts at column 1, and 40 pixels for the scroll bar and borders). When the grid is narrower than the
// columns' sum, the columns shrink to that sum less 40. Columns before the first keep their widths; a
// first column beyond the last, or columns of no width, change nothing.
QVector<int> LargurasProporcionais(const QVector<int> &larguras, int primeiraColuna, int larguraGrade);

} // namespace tavil::shared
