#pragma once

#include <QDialog>

#include "shared/routines/browse/grid_filters.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tavil::platform::dataset {
class Field;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {

class TFormBrowse;

// The search dialog of the browse window: one column of the focused grid, every visible column or the
// notes, narrowing the list apart from the filters. Searches add up until "Limpar", a search that finds
// nothing or the filter dialog's actions. The text history, the all-fields box and the search mode are
// kept per employee when the dialog closes.
class TFormProcura : public QDialog
{
    Q_OBJECT
public:
    explicit TFormProcura(TFormBrowse &browse);

    TFormBrowse &Browse;

    QComboBox *cbbNomeCampo;
    QCheckBox *chkPesqTodas;
    QComboBox *ComboBoxTexto;
    QWidget *PanelOpcoes;
    QCheckBox *CheckBoxCampoInteiro, *CheckBoxComecandoCom, *CheckBoxContendo;
    QLabel *lblInfo;
    QPushButton *BitBtnLimparProcura, *BitBtnCancelar, *BitBtnPesquisar;

    // 2 whole field, 1 starting with, 0 containing.
    int TipoPesquisa() const;
    void DefineTipoPesquisa(int modo);
    // The text passed to the reload to mark the search of the control searched.
    QString NomeFiltroPesquisa() const;

    void FormShow();
    void RegraMudancaCampo();
    // True when found (the dialog then closes).
    bool BitBtnPesquisarClick();
    void BitBtnLimparProcuraClick();
    bool PesquisaCampo(const QString &texto);
    void AdicionaPesquisaAtiva(const QString &descricao);
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    platform::ui::DBGrid *gradePesquisada() const;
    bool pesquisaObservacao() const;
    platform::dataset::Field *campoEscolhido() const;
    bool pesquisa(const shared::TCondicaoSQL &condicao, const QString &descricao, bool achouNaGrade);
    void adicionaHistorico(const QString &texto);

    bool m_mostrado = false;
    bool m_fechado = false;
};

// Opens the search dialog on the browse window (the "Procurar" button and menu items): refused with a
// message when the list is empty; the text box gets the current value of the focused control.
void AbreProcura(TFormBrowse &browse);

} // namespace tavil::backoffice
