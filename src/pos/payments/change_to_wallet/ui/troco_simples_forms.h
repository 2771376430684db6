#pragma once

#include <QDialog>
#include <QPointer>

#include "platform/core/currency.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tavil::platform::db {
class Connection;
}

// The windows of Troco Simples at the till: the wait message, the charge and deposit windows, the deposit's
// result, the store's login and the welcome page.
namespace tavil::pos::troco {

// The one wait window (borderless, 281 x 163, over its owner, which it disables while it shows).
class TfrmTrocoFacilProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrocoFacilProgress(QWidget *owner);
    QLabel *lblMensagem;
};
// Shows the wait window with the message ("Aguarde, processando requisição..." when blank).
void showProgress(QWidget *owner, const QString &mensagem);
// Enables the owner again and frees the wait window.
void closeProgress(QWidget *owner);
void updateMessage(const QString &texto);
// The wait window on screen (null when none).
TfrmTrocoFacilProgress *ProgressoTrocoSimples();

// The CPF box and the two buttons of the charge and deposit windows: digits only, Enter moves on, leaving
// it with 11 digits lays it out 999.999.999-99; "F3 - OK" (F3) checks and closes with OK, "ESC - Sair"
// (Esc) with Cancel.
class TfrmTrocoFacilCpf : public QDialog
{
    Q_OBJECT
public:
    QString cpf; // as typed (laid out), after OK
    QLineEdit *edCPF;
    QPushButton *btnOK;
    QPushButton *btnSair;

    void btnOKClick();

protected:
    TfrmTrocoFacilCpf(QWidget *owner, const QString &cpfInicial);
    // The window's own check after the CPF's; false stops.
    virtual bool confere() { return true; }
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void montaBotoes();
    void formataCpf();
};

class TfrmTrocoFacilCobranca : public TfrmTrocoFacilCpf
{
    Q_OBJECT
public:
    TfrmTrocoFacilCobranca(QWidget *owner, platform::Currency valor, const QString &cpfInicial);
    QLabel *lblValor;
};

class TfrmTrocoFacilEntrega : public TfrmTrocoFacilCpf
{
    Q_OBJECT
public:
    TfrmTrocoFacilEntrega(QWidget *owner, platform::Currency troco, platform::Currency deposito,
                          const QString &cpfInicial);
    platform::Currency valor; // the deposit, after OK
    QLineEdit *edValor;

protected:
    bool confere() override;

private:
    platform::Currency m_troco;
};

// The deposit's result: success counts 3, 2, 1, 0 and closes; a failure shows its details.
class TfrmTrocoFacilEntregaFinaliza : public QDialog
{
    Q_OBJECT
public:
    TfrmTrocoFacilEntregaFinaliza(QWidget *owner, const QString &detalhes, platform::Currency valor,
                                  const QString &cpf, bool sucesso);
    QLabel *lblTitulo;
    QLabel *lblTexto;
    QLabel *lblContador;
    QLabel *lblDetalhes;
    QPlainTextEdit *mmDetalhes;
    QPushButton *btnSair;
    QTimer *tmContador;
    int restante = 3;

    void tmContadorTimer();
};

// "Troco Simples - Login": the store's e-mail and password, the login and the feature's first use.
class TfrmTrocoFacilLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrocoFacilLogin(QWidget *owner = nullptr, platform::db::Connection *conexao = nullptr);
    QLineEdit *edEmail;
    QLineEdit *edSenha;
    QPushButton *btnLogin;

    void btnLoginClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    platform::db::Connection &m_conexao;
};

// "Troco Simples": the welcome page with the information and sign-up pages ([TROCO_SIMPLES] INFORMACAO and
// CADASTRO of tavil.ini; a link without an address disabled) and the login.
class TfrmTrocoFacilPrincipal : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrocoFacilPrincipal(QWidget *owner = nullptr, platform::db::Connection *conexao = nullptr);
    QLabel *lblSaibaMais;
    QLabel *lblCadastro;
    QLabel *lblLogin;
    QPushButton *btnSair;

private:
    platform::db::Connection *m_conexao;
};

// Installs "TfrmTrocoFacilPrincipal" and "TfrmTrocoFacilLogin" in the form registry.
void InstalaFormulariosTrocoSimples();

} // namespace tavil::pos::troco
