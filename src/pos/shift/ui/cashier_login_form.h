#pragma once

#include <functional>

#include <QDialog>

#include "pos/shift/cashier_login.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Identificação do Caixa": the cashier chooses the register (dblCaixa, the active registers that keep cash
// movements, "000"), the employee (dblFuncionario, active employees of role 4 by name) and types the
// password (EditSenha). "Entrar" (ButtonOk) checks it, asks the supervisor when the register's change needs
// it (VerificaTrocaCaixa) and, once all is well, remembers the register in the station file and closes
// accepted; the results are read from iCaixa, NomeFuncionario and IdFuncionario. "Sair" (ButtonCancelar)
// or Esc ends the program at once (encerraPrograma, exit code 0).
//
// Enter in a list moves to the next control; Enter in the password runs ButtonOkClick. A wrong password
// shows "Senha incorreta." and clears the password; there is no limit on attempts.
class TFormSenhaEntrada : public QDialog
{
public:
    TFormSenhaEntrada(platform::db::Connection &conexao, const QString &arquivoIni,
                      QWidget *parent = nullptr);

    // Ends the program (default std::exit(codigo)).
    std::function<void(int codigo)> encerraPrograma;
    // The supervisor's consent (default: TFormSenhaSupervisor shown modally).
    std::function<bool()> solicitaSupervisor;

    bool UsuarioAutorizado = false;
    // Set by a complete login.
    int iCaixa = 1;
    QString NomeFuncionario;
    int IdFuncionario = 0;

    // The lists filled and the remembered register (or register 1) with its responsible employee selected.
    void FormShow();
    void ButtonOkClick();
    void ButtonCancelarClick();
    void dblCaixaExit();
    bool VerificaTrocaCaixa(bool loginSupervisor);

    // Positions the employee list on the employee (false when not listed).
    bool PosicionaFuncionario(int idFuncionario);
    void DefineSenha(const QString &senha);

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    int caixaSelecionado() const;
    int funcionarioSelecionado() const;
    void selecionaCaixa(int idPdv);
    void selecionaResponsavel();

    platform::db::Connection &m_conexao;
    QString m_arquivoIni;
    bool m_preparado = false;
    QList<TCaixaLogin> m_caixas;
    QList<TFuncionarioCaixa> m_funcionarios;
    QComboBox *dblCaixa = nullptr;
    QComboBox *dblFuncionario = nullptr;
    QLineEdit *EditSenha = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonCancelar = nullptr;
    QLabel *ImageFigura = nullptr;
};

} // namespace tavil::pos
