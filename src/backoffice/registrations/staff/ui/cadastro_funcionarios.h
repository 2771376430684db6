#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/registrations/staff/funcionario.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {
class TFrFoto;
}

namespace tavil::backoffice {

class TFormCadastroDeUsuarios;

// "Cadastro de Funcionários": one employee's personal and address data, contacts, pay, roles, commissions per
// type, photo, notes and credit-bureau credentials. `iid_funcionario` 0 enters a new employee. A view-only
// user of the module sees every page disabled and cannot save.
class TFormCadFuncionarios : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadFuncionarios(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iid_funcionario = 0;
    int Tag = 0;

    QTabWidget *PageControl;
    QLineEdit *EditNome, *EditCPF, *EditRG, *EditRegistro, *EditCEP, *EditLogradouro, *EditNumero,
        *EditComplemento, *EditBairro, *EditDDD, *EditFone, *EditCelular, *EditEmail, *EditRamal, *EditPIS,
        *EditApelido, *EditDDDEmpresarial, *EditFoneEmpresarial, *EditSPCUsuario, *EditSPCSenha;
    QComboBox *ComboBoxTipo, *ComboBoxUF, *ComboBoxCidade, *ComboBoxSetor, *ComboBoxCargo;
    QDoubleSpinBox *EditSalario, *EditExtra;
    QDateEdit *EditNascimento, *EditAdmissao, *EditDemissao;
    QCheckBox *CheckBoxAtivo, *CheckBoxReconsulta;
    QListWidget *CheckListBoxFuncoes, *ListConsultasSPC;
    QTableWidget *DBGridComissoes;
    shared::TFrFoto *FrFoto1;
    QPlainTextEdit *MemoObservacao;
    QGroupBox *GroupBoxSPC;
    QPushButton *BitBtnPermissoes, *BitBtnCancelar, *BitBtnOK;
    // Beside the CPF (its digits to the clipboard and the federal revenue's CPF page), the CEP (the postal
    // service's address search) and the e-mail (a message to it).
    QToolButton *SpeedButtonCPF, *SpeedButtonCEP, *SpeedButtonEmail;

    // Runs the users dialog of "Permissões"; the default shows it modally.
    std::function<int(TFormCadastroDeUsuarios &)> ExecutaPermissoes;

    void FormShow();
    // Checks and saves; true when the employee was written. `viaPermissoes` keeps the dialog open.
    bool Grava(bool viaPermissoes);
    void BitBtnOKClick();
    void BitBtnPermissoesClick();
    void EditCPFExit();
    // PIS: a valid number is laid out, any other is refused and keeps the focus.
    void EditPISExit();
    // UF: a state that does not match the CEP is told.
    void ComboBoxUFExit();
    // CEP of a new employee: its state is chosen and the address completed from the postal-code history;
    // a CEP of no state is refused.
    void EditCEPExit();
    const DadosFuncionario &Dados() const { return m_dados; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void proximaComissao(int linha);

private:
    void preencheControles();
    void coletaDados();
    void filtraCidades(int manter);
    void mostraFoto();
    void focaCampo(const QString &campo);

    platform::db::Connection &m_conexao;
    DadosFuncionario m_dados;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
