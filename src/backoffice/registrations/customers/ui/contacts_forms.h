#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "backoffice/registrations/customers/scheduled_contacts.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// The customer's scheduled contacts: the list frame (customer form's "Contatos" tab and the customer-contacts
// window), the contact dialog "Cadastro de Contatos" that sends an SMS on saving, and the window
// "Contatos do cliente".
namespace tavil::backoffice {

class TFormCadContatos : public QDialog
{
    Q_OBJECT
public:
    TFormCadContatos(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iid_cliente = 0;
    int iid_contato = 0;
    int iid_formacontato = 0;
    QString scliente_contato;
    // The SMS sender (the gateway of the installation by default); tests point it at a stand-in.
    std::function<TEnvioSMSContato(int idCliente)> envioSMS;

    QLineEdit *DBEditContato, *DBEditAssunto, *DBEditData, *DBEditHora;
    QComboBox *DBLookupComboBoxForma;
    QPlainTextEdit *DBMemoConteudo;
    QCheckBox *cbEfetuado;
    QLabel *LabelCaracteres;
    QPushButton *BitBtnOK, *BitBtnCancelar;

    void FormShow();
    void BitBtnOKClick();
    void cbEfetuadoClick();
    void FormaExit();
    bool ModoSMS() const { return m_modoSMS; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void entraModoSMS();
    void saiModoSMS();
    void atualizaContador();
    void ajustaOk();
    platform::db::Connection &m_conexao;
    TContatoAgendado m_contato;
    bool m_modoSMS = false;
    bool m_mostrado = false;
    bool m_enterNoConteudo = false; // the last key in the content was Enter
};

class TFrCliente_contatos : public QWidget
{
    Q_OBJECT
public:
    TFrCliente_contatos(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int icliente = 0;
    QString scliente_contato;
    // How the dialog runs (exec by default); tests script it.
    std::function<int(TFormCadContatos &)> executaDialogo;

    QRadioButton *rbAgendados, *rbEfetuados, *rbTodos;
    QComboBox *cbPeriodo;
    QDateEdit *dtpDe, *dtpAte;
    QTableWidget *DBGridContatos;
    QPushButton *BitBtnAtualizar, *BitBtnContatoIncluir, *BitBtnContatoAlterar, *BitBtnContatoExcluir,
        *BitBtnExportar;

    void BitBtnAtualizarClick();
    void BitBtnContatoIncluirClick();
    void BitBtnContatoAlterarClick();
    void BitBtnContatoExcluirClick();
    void cbPeriodoChange();
    const std::vector<TContatoAgendado> &Contatos() const { return m_lista; }

protected:
    // Enter on a list with rows acts as "Alterar".
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltroContatos filtro() const;
    int abre(TFormCadContatos &dialogo);
    platform::db::Connection &m_conexao;
    std::vector<TContatoAgendado> m_lista;
};

// "Contatos do cliente": the frame for one customer.
class TFormCliente_Contatos : public QDialog
{
    Q_OBJECT
public:
    TFormCliente_Contatos(platform::db::Connection &conexao, QWidget *parent = nullptr);
    int icodigo = 0;
    QString scliente_nome;
    TFrCliente_contatos *FrCliente_contatos1;
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
};

// Installs the customer-contacts window, the contact dialog and the browse's "Contatos do cliente" and
// "Enviar SMS para: Cliente" handlers.
void InstalaContatosClientes();

} // namespace tavil::backoffice
