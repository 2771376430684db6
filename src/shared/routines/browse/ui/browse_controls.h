#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_model.h"

class QWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::ui {
class DBGrid;
class TImageButton;
} // namespace tavil::platform::ui

// The widget side of the browse windows' rules: the view-only lock, the stored column layout on a grid,
// the grid's HTML page, the main window's frame and the pictures of the image buttons.
namespace tavil::shared {

// Disables every control of the list (each page of a tab widget instead of the tab widget) when the
// employee's rights in the module are view-only; other rights change nothing.
void BloqueiaControlesSomenteConsulta(const QList<QWidget *> &controles, int modulo, int idFuncionario);

// Every column of the grid, hidden ones included: the columns given to it, or one per field.
QVector<platform::dataset::GridColumn> ColunasGrid(const platform::ui::DBGrid *grade);
// The columns the grid shows, with their titles.
QVector<platform::dataset::GridColumn> ColunasVisiveisGrid(const platform::ui::DBGrid *grade);

// Applies the logged-in employee's layout of the module (on ConexaoPrincipal) to the dataset and its grid.
void CarregaColunasGrid(const QString &nomeModulo, platform::dataset::ClientDataSet &dataSet,
                        platform::ui::DBGrid *grade);

// Rows a browse list reads on opening and at each scroll past its end.
constexpr int RegistrosPorPacote = 50;
// Reads the rows of a list opened by packets that are not read yet, under the wait popup "Lendo os
// registros..." (nothing when every row is read).
void LeTodosRegistros(platform::dataset::ClientDataSet &dataSet);
// True when the statement's own closing "order by" starts with the field (by name, with or without the
// table's alias, ascending, or by its position `posicao`, 1 the first column): the rows already come in the
// order a click on that column's title would give.
bool SqlJaOrdenadoPor(const QString &sql, const QString &campo, int posicao);
// Exports what the grid shows (every row, those not read yet included) to the HTML page, under the wait
// popup; returns the page's path.
QString ExportaGridHTML(platform::db::Connection &conexao, platform::ui::DBGrid *grade,
                        const QString &titulo = QString());

// The back office's main window, registered at start-up: browse windows are placed right below it.
void RegistraJanelaPrincipal(QWidget *janela);
QWidget *JanelaPrincipal();
// Below the main window's frame, as wide as it, down to the bottom of the available screen area; a null
// rectangle without a registered main window.
QRect AreaAbaixoJanelaPrincipal();
// The same area for a window docked under the main window: when under 100 pixels are left below it, as tall
// as the screen less the main window's height (never under 100 pixels).
QRect AreaAcopladaAbaixoJanelaPrincipal();

// The four pictures (up, over, down, disabled) of a 96 x 96 image button made from a glyph of the image
// repository (TFormImagens) with the caption under it, on the panel colour.
struct FigurasBotao
{
    QPixmap normal, sobre, pressionado, desabilitado;
};
FigurasBotao MontaFigurasBotao(const QString &nomeGlifo, const QString &legenda, int tamanho = 96);
// The same pictures on the button, the normal one drawn now and the others when the button first wants them
// (the pointer over it, a press, disabled): what a window of many buttons shows at first costs one picture
// each.
void AplicaGlifoBotao(platform::ui::TImageButton *botao, const QString &nomeGlifo, const QString &legenda,
                      int tamanho = 96);
// A button of a window's 96 x 96 button panel: its name, the pictures of the glyph with the caption, the hint
// as accessible name and tooltip; a button whose work is not built (`construido` false) is disabled with the
// tooltip "Ainda não disponível nesta versão".
platform::ui::TImageButton *CriaBotaoPainel(QWidget *painel, const QString &nome, const QString &glifo,
                                            const QString &legenda, const QString &dica, bool construido);

} // namespace tavil::shared
