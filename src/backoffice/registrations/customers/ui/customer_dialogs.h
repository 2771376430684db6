#pragma once

#include "backoffice/registrations/customers/customer_checks.h"

#include <memory>

#include <QDialog>

#include "shared/routines/registrations/further_address.h"
#include "shared/routines/ui/padrao_form_geral.h"

#include "shared/routines/finance/credit_relay.h"
#include "backoffice/registrations/customers/delivery_addresses.h"
#include "backoffice/registrations/customers/other_contacts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The small windows of the customer registration: a reference, an additional address, the other contacts,
// the delivery-address picker and the credit limit per company.
namespace tavil::backoffice {

// The registrations' questions and notices as message boxes (the forms' default interaction).
std::unique_ptr<TInteracaoCliente> NovaInteracaoCadastroJanela();

// "Referências do cliente": a name, an area code and a phone; OK accepts any texts.
class TFCadclientesReferencia : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFCadclientesReferencia(QWidget *parent = nullptr);
    QLineEdit *maskEditNome, *MaskEditDDD, *MaskEditFone;
    void FormShow() override;
    void btngravarClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Cadastro Endereço Entrega": one further address; OK checks it and sets id_cidade.
class TfrmCadEndCompl : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TfrmCadEndCompl(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QLineEdit *edCEP, *edLogr, *edNumero, *edComp, *edBairro;
    QComboBox *cbTipo, *cbUF, *cbMun;
    QPushButton *btnBuscaCep;
    QString id_cidade;

    // Fills the municipality list with the cities of the chosen state (keeping a chosen one).
    void cbMunEnter();
    void edCEPExit();
    void cbUFExit();
    void btngravarClick() override;
    // Fills the dialog from a stored address (its state's municipalities listed, its own one chosen) and
    // reads it back as a delivery address keeping the key given.
    void MostraEndereco(const shared::TEnderecoComplementar &e);
    shared::TEnderecoComplementar Endereco(int idEndCmpl = 0) const;

private:
    platform::db::Connection &m_conexao;
    std::vector<std::pair<int, QString>> m_cidades;
};

// "Outros contatos do Cliente/Fornecedor": the active contacts and their edit panel.
class TfmOutrosContatos : public QDialog
{
    Q_OBJECT
public:
    static TfmOutrosContatos *CreateOutrosContatosCliente(QWidget *owner, platform::db::Connection &conexao,
                                                          int idCliente);
    static TfmOutrosContatos *
    CreateOutrosContatosFornecedor(QWidget *owner, platform::db::Connection &conexao, int idFornecedor);

    QTableWidget *grdContatos;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnOK, *btnCancelar;
    QLineEdit *edtNome, *edtTelefone, *edtEmail;
    QWidget *pnlEdicao;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOKClick();
    void btnCancelarClick();
    bool editando() const { return m_editando; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TfmOutrosContatos(QWidget *owner, platform::db::Connection &conexao, int idCliente, int idFornecedor);
    void recarrega();
    void ajustaEstado();
    TOutrosContatos m_contatos;
    std::vector<TOutroContato> m_lista;
    bool m_editando = false;
    int m_idEditado = 0;
};

// "Selecione o endereço de entrega": after construction ModalResult() tells whether it needs showing.
class TfmSelecaoEnderecoEntrega : public QDialog
{
    Q_OBJECT
public:
    TfmSelecaoEnderecoEntrega(QWidget *AOwner, bool ASilentMode, platform::db::Connection &AConnection,
                              int AIdCliente);
    QTableWidget *grdEnderecos;
    QPushButton *btnOK, *btnCancelar;
    // 1 OK (one address), 2 Cancel (none), 0 to be shown.
    int ModalResult() const { return m_selecao.modalResult(); }
    int Id_Endereco() const { return m_selecao.Id_Endereco(); }
    TEnderecoEntrega EnderecoEntrega() const { return m_selecao.EnderecoEntrega(); }
    // The picker shown when needed; true when an address was chosen.
    bool Executa();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TSelecaoEnderecoEntrega m_selecao;
};

// "Limite de Crédito": the customer's limit and use here and in the other companies, and "Padronizar".
class TFormLimiteCredito : public QDialog
{
    Q_OBJECT
    // For openers through the form registry (the point of sale's instalments): the members below.
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int iID_Cliente MEMBER iID_Cliente)
    Q_PROPERTY(QString sCNPJ_CPF MEMBER sCNPJ_CPF)
    Q_PROPERTY(tavil::platform::Currency cValorNota MEMBER cValorNota)
public:
    explicit TFormLimiteCredito(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QString sCNPJ_CPF;
    int iID_Cliente = 0;
    platform::Currency cValorNota;
    int Tag = 0;
    platform::Currency cTotalUso;
    platform::Currency cLimiteAlterar;
    bool bAlterarBaseLocal = false;
    shared::TConfiguracaoRelay relay;

    QLabel *lblCliente, *lblTotalUso, *lblValorCompra, *lblCaptionValorCompra, *lblDisponivel,
        *lblCaptionDisponivel, *lblNota;
    QTableWidget *grdEmpresas;
    QLineEdit *edtNovoLimite;
    QPushButton *btnPadronizar;

    void FormShow();
    void btnPadronizarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
