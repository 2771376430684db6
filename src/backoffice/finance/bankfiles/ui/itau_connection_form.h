#pragma once

#include <QDialog>
#include <QLabel>

#include "backoffice/finance/bankfiles/itau_connection.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// A text link: underlined while the mouse is over it, `clicked` on a left click.
class TLinkConexao : public QLabel
{
    Q_OBJECT
public:
    TLinkConexao(const QString &texto, const char *nome, QWidget *dono);
Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// "Integrações - Conexão Itaú": the credentials of the Itaú PIX connection typed or received from the
// service's registration, stored with "OK" (plan, configuration and payment form together).
class TfrmConfigConexaoItau : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConfigConexaoItau(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QStackedWidget *pnlPaineis;
    QWidget *pnlCredenciais, *pnlCadastro, *pnlExplicacao;
    QLineEdit *edtUsuario, *edtSenha;
    QPlainTextEdit *memClientId;
    TLinkConexao *lblQueroCadastrar, *lblVejaComoUsar, *lblAcessarPortal, *lblExcluirCadastro;
    QLineEdit *edtCpfCnpj, *edtFantasia, *edtCep, *edtLogradouro, *edtNumero, *edtComplemento, *edtBairro,
        *edtEmail, *edtTelefone, *edtEmailAcesso;
    QComboBox *cbUF, *cbMunicipio;
    QToolButton *btnInformacao;
    QPushButton *btnOkExplicacao;
    QPushButton *btnOK, *btnEnviar, *btnVoltar;
    // The information window of the save and the delete, closed with this window by the timer.
    QDialog *frmInformacao = nullptr;
    QLabel *lblInformacao = nullptr;
    QTimer *tmrFechar;

    void btnOKClick();
    void btnEnviarClick();
    void btnVoltarClick();
    void QueroCadastrarClick();
    void ExcluirCadastroClick();
    void MostraExplicacao(bool mostra);
    // What the timer does: the information window and this one close, with OK.
    void tmrFecharTimer();
    void SaiCep();
    void SaiUf();
    void EntraMunicipio();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void carrega();
    void mostraCadastro(const TConfigConexaoItau &c);
    TConfigConexaoItau campos() const;
    void informa(const QString &texto);
    void focaCampo(const QString &nome);

    platform::db::Connection *m_conexao;
    bool m_carregado = false;
    QString m_ufAoEntrar;
};

void InstalaFormularioConexaoItau();

} // namespace tavil::backoffice
