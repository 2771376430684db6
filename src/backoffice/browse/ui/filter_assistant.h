#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QTime>

#include "backoffice/browse/filter_condition.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tavil::platform::dataset {
class Field;
}
namespace tavil::platform::ui {
class TKvNumEdit;
}
namespace tavil::shared {
class TFormPadraoBrowse;
}

namespace tavil::backoffice {

// The filter assistant of the windows built on the base browse form: one condition on the grid's selected
// column (text, number range, date or birthday range, time range) added to the window's conditions and
// descriptions, every value a bound parameter, and the list read again.
class TFormPadraoFiltros : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPadraoFiltros(shared::TFormPadraoBrowse *browse, QWidget *parent = nullptr);

    shared::TFormPadraoBrowse *FormBrowseExecucao;

    QWidget *PanelPesquisa;
    QPlainTextEdit *MemoFiltros;
    QRadioButton *RadioButtonTodos, *RadioButtonAtuais;
    QWidget *PanelString, *PanelData, *PanelNumerico, *PanelHora;
    QLabel *LabelCampo;
    QComboBox *ComboBoxTexto;
    QCheckBox *CheckBoxCampoInteiro, *CheckBoxComecandoCom, *CheckBoxContendo;
    QDateEdit *DateTimePickerInicial, *DateTimePickerFinal;
    platform::ui::TKvNumEdit *KvNumEditInicial, *KvNumEditFinal;
    QLineEdit *MaskEditHoraIni, *MaskEditHoraFin;
    QPushButton *BitBtnCancelar, *BitBtnFiltrar, *BitBtnLimparFiltros;

    // The time an invalid time box takes (the server's time of day).
    std::function<QTime()> horaServidor;
    // Today, for the date range of an empty date field.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    void FormShow();
    void FormActivate();
    void BitBtnFiltrarClick();
    void BitBtnLimparFiltrosClick();
    void ComboBoxTextoExit();
    void ValidaHora(QLineEdit *caixa);
    // The condition of the selected column and the values; nullopt when none is built.
    std::optional<CondicaoFiltro> MontaCondicao();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    platform::dataset::Field *campo() const;
    QString tituloColuna() const;
    bool m_mostrado = false;
};

// Re-reads the browse window's list: for the purchase orders (TB_PED_COMPRA_ORDEM) from
// V_PED_COMPRA_ORDEM with the conditions in force (values bound) and the order; for every window the
// status bar shows "Filtros: " and the descriptions.
void AplicaFiltroBrowse(shared::TFormPadraoBrowse &browse, const QString &ordem);
// Clears every condition, description and search of the window and re-reads it.
void LimpaFiltrosBrowse(shared::TFormPadraoBrowse &browse);

} // namespace tavil::backoffice
