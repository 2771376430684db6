#pragma once

#include <functional>

#include <QDialog>

#include "shared/routines/ui/supervisor_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// Turns what is typed into the edit into capitals and shows a dot for each character.
void EditSenhaMaiusculas(QLineEdit *edit);

// The password change ("Senha"): a new password for the supervisor (iid_funcionario 0, RDB$SUP.PWD) or
// an employee (TB_FUNCIONARIO.SENHA), after the current one when a current digest is given.
class TFormSenhaAlteracao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSenhaAlteracao(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iid_funcionario = 0;
    QString susuario_nome;
    // The stored digest of the current password; empty: no current password is asked for.
    QString ssenha_atual;

    QLineEdit *EditSenhaAtual;
    QLineEdit *EditSenhaNova;
    QLineEdit *EditSenhaRedigite;
    QLabel *LabelSenhaNova;
    QLabel *LabelSenhaRedigite;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancelar;

    void FormShow();
    // Enter in the current password: checks it and starts the new-password step.
    void EditSenhaAtualEnter();
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Enter on the focused OK or Cancel presses it (Enter in an edit moves to the next step).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void iniciaSenhaNova();

    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
};

// The login form: the user list and the password, checked against the stored digest. Installed for the
// supervisor requests with InstalaFormSenha.
class TFormSenha : public QDialog, public shared::TFormSenhaBase
{
    Q_OBJECT
public:
    explicit TFormSenha(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QString sTituloForm;
    QComboBox *dblUsuario;
    QLineEdit *EditSenha;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancelar;

    // Runs the password change when the supervisor has no password yet; the default shows it modally.
    std::function<int(TFormSenhaAlteracao &)> ExecutaAlteracaoSenha;

    int ShowModal() override;
    void SelecionaSenha() override;

    // Fills the user list (SUPERVISOR and the employees the mode allows); keeps the chosen user.
    void CarregaUsuarios();
    // Selects the user by employee id, exactly; false when the list does not hold it.
    bool SelecionaUsuario(int idFuncionario);
    void BitBtnOKClick();
    void BitBtnCancelarClick();

private:
    platform::db::Connection &m_conexao;
};

// The password change of an employee (0: the supervisor) run by `executa`, the stored digest handed to it as
// the current password; true when a new one was stored.
bool AlteraSenhaFuncionario(platform::db::Connection &conexao, int idFuncionario, const QString &nome,
                            const std::function<int(TFormSenhaAlteracao &)> &executa);

// Installs the login form as the maker of the supervisor requests and the password change of the user
// registrations.
void InstalaFormSenha(platform::db::Connection &conexao);

} // namespace tavil::backoffice
