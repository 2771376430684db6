#pragma once

#include <optional>

#include <QDialog>

#include "backoffice/browse/filter_condition.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tavil::platform::dataset {
class Field;
}
namespace tavil::platform::ui {
class TKvNumEdit;
}

namespace tavil::backoffice {

class TFormBrowse;

// The filter dialog of the browse window: one condition on one column of the grid (text, number, date,
// time, birthday, its exception or an OR list of them), put into the window's kept filters, which are
// altered, switched off or deleted here too. The text history and the matching mode are kept per
// employee when the dialog closes.
class TFormFiltros : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFiltros(TFormBrowse &browse);
    ~TFormFiltros() override;

    TFormBrowse &Browse;
    int Indice_Alterar = -1;
    bool PermiteExcluirFiltro = true;
    int iFiltro_Editando = -1;

    // --- controls
    QWidget *PanelCampo;
    QComboBox *ComboBoxNomeCampo;
    QWidget *PanelString, *PanelNumerico, *PanelData, *PanelHora;
    QComboBox *ComboBoxTexto;
    QCheckBox *CheckBoxCampoInteiro, *CheckBoxComecandoCom, *CheckBoxContendo;
    platform::ui::TKvNumEdit *KvNumEditInicial, *KvNumEditFinal;
    QDateEdit *DateTimePickerInicial, *DateTimePickerFinal;
    QLineEdit *MaskEditHoraIni, *MaskEditHoraFin;
    QWidget *PanelPergunta;
    QRadioButton *RadioButtonTodos, *RadioButtonAtuais;
    QWidget *PanelFiltrosAtivos;
    QPlainTextEdit *MemoFiltros;
    QListWidget *ListBoxFiltros;
    QCheckBox *cbInformarOr;
    QWidget *PanelOr;
    QListWidget *ListBoxFiltrosOr;
    QPushButton *btnIncluirOr;
    QPushButton *BitBtnLimparFiltros, *BitBtnAlterarFiltro, *BitBtnExcluirFiltro, *BitBtnCancelar,
        *BitBtnExcecao, *BitBtnFiltrar;

    // --- handlers
    void FormShow();
    void FormActivate();
    void ComboBoxNomeCampoEnter();
    void ComboBoxNomeCampoExit();
    void AplicaRegraExcecao();
    void HabilitaBotoes(bool habilitar);
    void BitBtnFiltrarClick();
    void BitBtnExcecaoClick();
    void btnIncluirOrClick();
    void cbInformarOrClick();
    void ExcluiEntradaOr();
    void AtualizaListaFiltros();
    void ListBoxFiltrosClickCheck(QListWidgetItem *item);
    void BitBtnExcluirFiltroClick();
    void BitBtnAlterarFiltroClick();
    // Loads the kept filter into the controls for alteration; false (the message shown) on errors.
    bool CarregaFiltroAlterar(int indice);
    void BitBtnLimparFiltrosClick();
    void ComboBoxTextoExit();
    void DateTimePickerInicialChange();
    // Leaving a time box: false (the warning shown, the focus back) when it is not a time.
    bool ValidaHora(QLineEdit *caixa);
    // The condition of the chosen field and values, with its description; nullopt when none is built
    // (a reversed date range shows its error).
    std::optional<CondicaoFiltro> MontaFiltro(bool excecao);
    // The grid field chosen in the list (Tag 0 or 2), or null.
    platform::dataset::Field *CampoSelecionado() const;
    // The OR entries built so far.
    const QList<CondicaoFiltro> &CondicoesOr() const { return m_ou; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    // Closing, whatever closed the dialog: the history and the matching mode stored.
    void done(int resultado) override;

private:
    void montaTela();
    void reorganizaNovasOpcoes();
    void mostraPainel(QWidget *painel);
    void adicionaHistorico();
    void aplicaCondicao(const CondicaoFiltro &condicao, const QString &descricao, bool substituir);
    void carregaValores(const CondicaoFiltro &c);
    ModoTexto modoTexto() const;
    void defineModoTexto(ModoTexto modo);
    QList<platform::dataset::Field *> camposOferecidos() const;
    static QString semMarcas(QString texto);

    QList<CondicaoFiltro> m_ou;
    bool m_fechado = false;
    // The field name is being left backwards (Shift+Tab): its value is shown, the focus goes where it was
    // sent.
    bool m_saiParaTras = false;
    bool m_mostrado = false;
};

// Opens the dialog on the window, modally (the browse window's filter dialog unless another is installed).
void AbreDialogoFiltros(TFormBrowse &janela, bool permiteExcluirFiltro, int indice);
// Installs it again as the browse window's filter dialog (Filtro_ChamarTela).
void InstalaDialogoFiltros();

} // namespace tavil::backoffice
