#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "backoffice/browse/browse_filter.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {

// The strip under the browse window's buttons, over the window's filters: the kept filters (one chip each,
// with its box that switches it and its menu, or their text), the searches' text and the search box with
// its quick search over the list. The window is told to reload, to clear every filter and to open its filter
// and search dialogs.
class TFaixaFiltrosBrowse : public QObject
{
    Q_OBJECT
public:
    // The widgets go into `janela` (their parent `centro`); the quick search walks `dados`.
    TFaixaFiltrosBrowse(QWidget &janela, QWidget *centro, TFiltroBrowse &filtro,
                        platform::dataset::ClientDataSet &dados);

    // The window's side: the reload with the filters in force (named by `sFiltro`), the clearing of every
    // filter and search, the filter dialog (deleting allowed or not, the filter at `indice` or -1), and the
    // filter and search buttons (a click on the strip's labels).
    std::function<bool(const QString &sFiltro)> filtra;
    std::function<bool()> limpaFiltros;
    std::function<void(bool bPermiteExcluirFiltro, int iIndice)> chamaTela;
    std::function<void()> clicaFiltrar, clicaProcurar;
    // The grid whose current column the quick search searches and whose current row it moves.
    platform::ui::DBGrid *grade = nullptr;

    QWidget *PanelProcura;
    QLabel *LabelFiltros;
    QWidget *PanelFiltros; // one chip per filter
    QLabel *LabelPesquisas;
    QLineEdit *ButtonedEditPesquisa;
    QMenu *PopupOpcoesFiltro;
    QAction *mniAlterarFiltro, *mniStatusFiltro, *mniExcluirFiltro;
    // Set while a switch of one filter reloads the list: the chips keep their places, only the boxes follow.
    bool bAlterandoStatusFiltro = false;

    // The filter at `iIndice` switched on or off and the list reloaded; false for no such filter.
    bool Filtro_AlterarStatus(int iIndice, bool bAtivar);
    // The filter at `iIndice` deleted (the list reloaded when `bFiltrar`); the only one, with no quick filter
    // in force, clears every filter. False for no such filter.
    bool Filtro_Excluir(int iIndice, bool bFiltrar);
    // The chip's filter of a component named "..._<n>", -1 for none.
    int Filtro_Indice(const QString &sNome_Componente) const;

    // The filters' side laid out again: the chips in the width left (the text when the chips are not used),
    // then the searches' side unless the search called it.
    void AjustarLabelFiltro(const QString &sTexto, bool bPesquisaChamou);
    void AjustarLabelPesquisas(const QString &sTexto, bool bFiltroChamou);
    void AjustarPanelProcura();
    int MaxWidthLabelPesquisa() const;
    void MontaPainelFiltros();
    void CheckBoxFiltro_Click(QCheckBox *caixa);
    void LabelFiltro_DblClick(QObject *rotulo);
    void PopupOpcoesFiltroPopup(int iIndice);
    void mniExcluirFiltroClick();
    void mniAlterarFiltroClick();
    void mniStatusFiltroClick();

    // The quick search of the search box from the row after the current one; true when found.
    bool ButtonedEditPesquisaRightButtonClick();
    // Asked before each packet the quick search reads: false stops it (Esc on the wait popup).
    std::function<bool()> continuaPesquisa;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    int larguraFaixa() const;

    QWidget &m_janela;
    TFiltroBrowse &m_filtro;
    platform::dataset::ClientDataSet &m_dados;
    int m_indicePopup = -1;
    bool m_pararPesquisa = false;
    bool m_pesquisando = false;
};

} // namespace tavil::backoffice
