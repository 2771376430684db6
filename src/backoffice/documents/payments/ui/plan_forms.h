#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/documents/payments/planos.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/browse/ui/padrao_browse.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

// The instalment plan windows: the registration dialog, the plan list and the payment-form activation.
namespace tavil::backoffice::payments {

class TFormCadParcelamento : public QDialog
{
    Q_OBJECT
public:
    // `idParcela` -1 for a new plan.
    TFormCadParcelamento(platform::db::Connection &conexao, int idParcela, QWidget *parent = nullptr);
    TCadastroParcelamento plano;
    QLineEdit *dbEditDescricao;
    QComboBox *dblFormaPagto, *DBLookupComboBoxContaBanc, *DBLookupComboBoxPortador;
    // Beside the payment form: the payment-form activation ("Ativar formas de pagamento"), after which the
    // forms are read again; hidden while that dialog is open (this dialog was opened from it).
    QPushButton *BitBtnCalculadora;
    // How the activation dialog runs (tests drive it); the result of exec().
    std::function<int(QDialog &)> executaDialogo;
    QSpinBox *SpinEditN_Parcelas, *SpinEditIntervalo;
    QCheckBox *DBCheckBoxEntrada, *DBCheckBoxStatus, *speRecebAut;
    QDoubleSpinBox *edPercent_juros;
    QRadioButton *rbParcLojista, *rbParcEmissor;
    QTableWidget *ValueListEditor1;
    // "Plano de conta:" of the automatic settlement, shown while "Recebimento automático" is ticked.
    QWidget *pnlPlanContaRecebAut;
    QComboBox *DBLookupComboBox1;
    QLabel *lblParceladoComNota;
    QPushButton *btngravar, *btnCancelar;
    // Takes the controls into `plano` and saves; closes with OK when written.
    bool Grava();

private:
    void mostra();
    void le();
    void refazLinhas();
    void habilitaControles();
    platform::db::Connection &m_conexao;
    std::vector<TContaRecebimentoAutomatico> m_contasRecebAut;
    bool m_mostrando = false;
    bool m_planoSistema = false;
    bool m_planoDebito = false;
};

// The plan list ("Cadastro de Parcelamentos"): every plan of TB_PARCELAMENTO on the browse base form, whose
// "Novo", "Alterar" (Enter, double click) and "Excluir" (Insert, Delete), F5 and F7 it keeps. "Alterar" is
// disabled on plan 1 and refused on the fixed plans; "Excluir" refuses the fixed and referenced plans and
// then asks and deletes through the base. Searching, printing, filtering and viewing are disabled.
// When another window of the program takes the activation (not a dialog or message of the list itself) the
// list closes; once closed it is no longer the open plan list.
class TFormBrowseParcelamento : public shared::TFormPadraoBrowse
{
    Q_OBJECT
public:
    explicit TFormBrowseParcelamento(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormBrowseParcelamento() override;

    // The open plan list, null when none is open.
    static TFormBrowseParcelamento *Aberta();

    int iParcConsignado = 0;
    // How the registration runs (tests drive it); the result of exec().
    std::function<int(TFormCadParcelamento &)> ExecutaCadastro;

    void Carrega();
    int idAtual() const;

    void FormShow() override;
    void ImageButtonNovoClick() override;
    void ImageButtonAlterarClick() override;
    bool ValidaExclusao() override;
    void DSCADASTRODataChange() override;
    // Closes the list unless it, or a window of its own, is the active one.
    void FormDeactivate();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void abreCadastro(int idParcela);
    platform::db::Connection &m_conexao;
};

class TFativaFormaPagamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFativaFormaPagamento(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFativaFormaPagamento() override;
    // The open activation dialog, null when none is open.
    static TFativaFormaPagamento *Aberto();
    platform::dataset::ClientDataSet qryFormPag;
    platform::ui::DBGrid *DBCtrlGrid1;
    QPushButton *btnAtiva, *btnAtivaCash, *btnCadastrarParcelamento, *btngravar;
    void Carrega();
    void AtualizaBotoes();

private:
    QString idAtual() const;
    platform::db::Connection &m_conexao;
    platform::dataset::DataSource *m_fonte;
};

} // namespace tavil::backoffice::payments
