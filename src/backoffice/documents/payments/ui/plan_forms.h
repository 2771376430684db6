#pragma once

#include <QDialog>

#include "backoffice/documents/payments/planos.h"
#include "platform/dataset/client_dataset.h"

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
    QSpinBox *SpinEditN_Parcelas, *SpinEditIntervalo;
    QCheckBox *DBCheckBoxEntrada, *DBCheckBoxStatus, *speRecebAut;
    QDoubleSpinBox *edPercent_juros;
    QRadioButton *rbParcLojista, *rbParcEmissor;
    QTableWidget *ValueListEditor1;
    QPushButton *btngravar, *btnCancelar;
    // Takes the controls into `plano` and saves; closes with OK when written.
    bool Grava();

private:
    void mostra();
    void le();
    void refazLinhas();
    platform::db::Connection &m_conexao;
    bool m_mostrando = false;
};

class TFormBrowseParcelamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBrowseParcelamento(platform::db::Connection &conexao, QWidget *parent = nullptr);
    platform::dataset::ClientDataSet CDSCADASTRO;
    platform::ui::DBGrid *DBGridPrincipal;
    QPushButton *BitBtnNovo, *BitBtnAlterar, *BitBtnExcluir;
    int iParcConsignado = 0;
    void Carrega();
    int idAtual() const;
    void Exclui();

private:
    platform::db::Connection &m_conexao;
    platform::dataset::DataSource *m_fonte;
};

class TFativaFormaPagamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFativaFormaPagamento(platform::db::Connection &conexao, QWidget *parent = nullptr);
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
