#pragma once

class QWidget;
class QString;

namespace tavil::platform::ui {
class DBGrid;
}

// Sizing and look-up of the columns of data grids.
namespace tavil::shared {

// Appends to the grid's columns one with the title, field, alignment (0 left, 1 right, 2 centre) and
// width; returns its index. The title keeps the grid's font size (`tamanhoFonteTitulo` is accepted
// for the callers' sake).
int AdicionaColunaGrid(platform::ui::DBGrid *grade, const QString &titulo, const QString &campo,
                       int alinhamento, int tamanhoFonteTitulo, int largura);

// The index of the first column whose field name (with `pelaLegenda`, whose title) equals `nome` when
// both are in ASCII upper case; -1 when none.
int IndiceColunaGrid(const platform::ui::DBGrid *grade, const QString &nome, bool pelaLegenda);

// Resizes the columns from `primeiraColuna` (0-255) to the last in proportion to their widths so that
// they fill the grid (see controls/column_widths.h).
void AjustaColunasGrade(platform::ui::DBGrid *grade, int primeiraColuna);

// Places the result grid of a search panel right under its edit box (the last plain QLineEdit and the
// last DBGrid among the panel's direct children; nothing happens when either is missing), as wide as the
// edit and down to the panel's bottom, shows it, widens column `coluna` (when there is one) to fill the
// grid and brings the panel to the front.
void PosicionaGradePesquisa(QWidget *painel, int coluna);

} // namespace tavil::shared
