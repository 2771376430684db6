#pragma once

#include <functional>

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "shared/routines/text/text_checks.h" // ValidaCaracteresTexto, kept visible to the form helpers' users

class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;

namespace tavil::platform::db {
class Query;
}
class QLayout;

namespace tavil::platform::ui {
class DBGrid;
struct GridCell;
} // namespace tavil::platform::ui

// Opening forms, drawing and sorting grids, enabling input controls and a few small control tools.
class QScrollArea;

namespace tavil::shared {

// Sizes a window to `pedido` within the primary screen's free area (the window's frame and title bar
// left room): a form whose fields scroll inside it fits a 1366 x 768 screen with its buttons in view.
void DimensionaNaTela(QWidget *janela, QSize pedido);
// Each time the window shows, widens it (within the screen's free area) so that the fields scrolling inside
// `area` are never wider than the area: they scroll down only, never cut at its right edge.
void AlargaAoConteudoAoMostrar(QWidget *janela, QScrollArea *area);

// Chains the Tab order of the controls of `layout` in the order they are seen: form rows top to bottom
// (label, then field), box layouts in their order, grid cells by row and column, nested layouts and
// panels in place. Controls that take no Tab focus are passed by. Answers the last control chained
// (null when none), so that a caller may go on from it.
QWidget *OrdemTabulacaoVisual(QLayout *layout, QWidget *anterior = nullptr);

// The first control inside `area` that Tab reaches (enabled, not hidden, taking Tab focus), in the window's
// Tab order; one of `porUltimo` only when no other is there. Null when there is none.
QWidget *PrimeiroControleTab(QWidget *area, const QList<QWidget *> &porUltimo = {});

// Opens a form made by `cria`. With `novo`: a new form; a dialog runs modally and is freed afterwards
// (the reference is cleared) and its modal result returned; any other window is shown without waiting
// (mrCancel). Without `novo`: a form already in the reference is brought forward (a minimized one gets
// `estado`) and mrCancel returned; otherwise a form is made, shown modally and kept in the reference.
// `travar` (may be null) does not repaint while the form is being made. `tag` goes into the form's
// property "Tag".
int AbreFormulario(const std::function<QWidget *()> &cria, QPointer<QWidget> &referencia, QWidget *travar,
                   bool novo, Qt::WindowStates estado, int tag);

// A question owned by a window (through the message hook); the button pressed (6 Yes, 7 No ...).
int CaixaMensagemJanela(QWidget *dono, const QString &texto, const QString &titulo, int flags);

// Closes the query, sets the new text and opens it; errors propagate.
void ReabreQuery(platform::db::Query &query, const QString &sql);

// Zebra stripes for a grid's cell drawing: odd records get `cor` (0: 15987689), the selected row is bold
// on the active-caption colour; an empty dataset only paints the colour.
void DesenhaGradeZebrada(platform::ui::DBGrid *grade, platform::ui::GridCell &celula, int cor);

// Sorts the grid's dataset by the clicked column (ascending "»"; with `alterna` a second click on the
// same column sorts descending "«"), marking the column's title. Blob, memo, calculated and lookup
// columns are not sorted. A dataset read by packets reads its remaining rows first.
void OrdenaGridPelaColuna(platform::ui::DBGrid *grade, int coluna, bool alterna);
// Only the marker: the column's title shows the ascending "»" (the others none), for rows that already
// come in that order.
void MarcaColunaOrdenada(platform::ui::DBGrid *grade, int coluna);

// A search list's choice: a double-click on a row, or Enter on the list (the row clicked or reached by
// the arrows), runs `escolhe` (which settles the field as a typed value and runs its exit step). Enter
// is consumed only by a list with rows.
void EscolheNaLista(platform::ui::DBGrid *lista, const std::function<void()> &escolhe);
// A search list's other keys: Esc goes back to the search field, Ctrl and Delete do nothing (no row is
// removed); any other key goes to what the list did before (its choice by Enter, when set).
void VoltaParaPesquisaComEsc(platform::ui::DBGrid *lista, QWidget *pesquisa);

// Enables or disables an input control of any kind (read-only, parent's colour and no tab stop when
// disabled; `cor` (0x00BBGGRR, negative: the control's default) when enabled); with `limpa` a disabled
// control is also emptied.
void HabilitaControle(bool habilita, QWidget *controle, bool limpa, int cor = -1);

// The edit accepts digits only.
void AtivaEntradaNumerica(QLineEdit *edit);
// Font of a rich edit (size 0..255; style: bold, italic, underline, strike-out flags of QFont).
enum EstiloFonte : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
void DefineFonteRichEdit(QTextEdit *edit, const QString &fonte, int tamanho, int estilo);
// A balloon tip next to an edit, and hiding it.
void ExibeBalaoDica(QWidget *edit, const QString &titulo, const QString &texto, int icone);
void OcultaBalaoDica(QWidget *edit);
// Pops the menu up next to a picture: at its left edge + 1; kind 1: 53 pixels above its top; kind 3: one
// pixel below its bottom.
void ExibeMenuImagem(QWidget *imagem, QMenu *menu, int tipo);
// With exactly Ctrl held, Right clicks `proximo` and Left clicks `anterior`, each when enabled.
void NavegaBotoesPorSetas(QPushButton *proximo, QPushButton *anterior, int tecla,
                          Qt::KeyboardModifiers shift);
// An open-file dialog with one kind of file and "Todos os Arquivos (*.*)"; empty when cancelled.
QString SelecionaArquivo(const QString &extensao, const QString &descricao, const QString &pastaInicial);

// A free field of a registration whose caption is a parameter: the caption followed by ": ", or the label and
// the field hidden when the parameter is empty.
void MostraCampoAdicional(QWidget *rotulo, QWidget *campo, const QString &legenda);

} // namespace tavil::shared
