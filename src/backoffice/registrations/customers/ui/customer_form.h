#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "backoffice/registrations/customers/customer_checks.h"
#include "backoffice/registrations/customers/customer_record.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::shared {
class TFrFoto;
}

namespace tavil::backoffice {

class TFrCliente_contatos;
class TframeObjetosEmContrato;
class TframeReceitas;

// "Cadastro de Clientes": one customer's identification, addresses, phones and e-mails, person or company
// data, commercial terms, references, further addresses and credit. The form only moves values between its
// controls and a TCadastroCliente: the checks are ValidaCadastroCliente and the save GravaCliente (one
// transaction). Callers set Tag (the customer's ID_CLIENTE, 0 for a new one) and, from the browse window,
// CDSBROWSE_CLIENTE for "Anterior"/"Próximo"; the modal result is 1 after a new customer was saved and 2
// otherwise.
class TFormCadClientes : public QDialog
{
    Q_OBJECT
    // For openers through the form registry: Tag as above; the customer's id and name once saved.
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int ID_CLIENTE READ idClienteCadastro)
    Q_PROPERTY(QString NOME READ nomeCadastro)
public:
    explicit TFormCadClientes(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormCadClientes() override;

    int Tag = 0;
    int icliente = 0;
    int idClienteCadastro() const;
    QString nomeCadastro() const;
    // The caller's customer list, positioned on the customer (null: Anterior/Próximo are disabled).
    platform::dataset::ClientDataSet *CDSBROWSE_CLIENTE = nullptr;
    // The customer being edited (CDSCLIENTE).
    TCadastroCliente CDSCLIENTE;
    bool bGravou = false;
    bool bLimiteMultiempresa = false;
    platform::Currency rDisponivel_old;
    // How the save asks and tells (dialogs by default; tests script it).
    TInteracaoCliente *interacao = nullptr;

    // --- pages and controls (their object names are the names tests and settings look them up by)
    QTabWidget *PageControlClientes;
    QWidget *TabSheetPrincipal, *TabSheetAdicionais, *tsReferencias, *TabSheetEndAdicionais,
        *TabSheetContatos, *TabSheetObjetos, *TabSheetReceitas;
    // The customer's scheduled contacts, objects under contract and (optical stores) prescriptions.
    TFrCliente_contatos *FrCliente_contatos1;
    TframeObjetosEmContrato *frameObjetosEmContrato1;
    TframeReceitas *frameReceitas;
    QLineEdit *KvDBEditCodigo, *EditCNPJ, *KvDBEditRG, *KvDBEditIE, *KvDBEditNOMEPF, *KvDBEditNome_Fanta,
        *KvDBEditCEP, *KvDBEditLogradouro, *KvDBEditNumero, *KvDBEditComplemento, *KvDBEditBairro,
        *KvDBEditContato, *KvDBEditEmail, *KvDBEditEmailAdic, *KvDBEditEmailNFE, *KvDBEditMensagem,
        *KvDBEditLimiteCredito, *KvDBEditEmpCadastro, *KvDBEditAdicional1, *KvDBEditAdicional2,
        *KvDBEditID_ESTRANG;
    QLabel *LabelNome, *LabelRG, *LabelIE, *LabelMunicipio, *LabelLimiteDisponivel, *LabelMediaDeAtraso,
        *LabelAdicional1, *LabelAdicional2, *LabelIdEstrangeiro, *LabelCashback, *LabelEmpCadastro;
    shared::TFrFoto *FrFoto1;
    QRadioButton *rbContribuinte, *rbIsento, *rbNaoContribuinte;
    QComboBox *cbTipoEndereco, *ComboBoxUF, *dblCIDADE_SIS, *dblPAIS, *dblConvenio, *dblVendedor, *dblTipo,
        *dblRamo, *dblTabelaPreco, *dblCashback;
    QCheckBox *cbAtivo, *cbPerfilRisco, *cbCasaPropria, *cbCasaFinanciada;
    QSpinBox *SpinEditDiaVencimento, *SpinEditDependentes;
    QPlainTextEdit *MemoObservacao;
    QWidget *PanelPF, *PanelPJ;
    QTableWidget *DBGridReferencias, *dbgEndAdicionais;
    QPushButton *btnReferenciaIncluir, *btnReferenciaAlterar, *btnReferenciaExcluir, *btnIncluirAdicionais,
        *btnAlterarAdicionais, *btnExcluirAdicionais, *BitBtnEnderecoCobr_Excluir;
    QLineEdit *KvDBEditCEPCobr, *KvDBEditLogradCobr, *KvDBEditNumeroCobr, *KvDBEditComplCobr,
        *KvDBEditBairroCobr;
    QComboBox *cbTipoEnderecoCobr, *ComboBoxUFCobr, *dblCIDADE_SIS_COBR;
    QToolButton *spdbtnCNPJ_CPF = nullptr, *SpeedButtonCNPJ = nullptr, *sbVerikon = nullptr;
    QToolButton *SpeedButtonEmail, *SpeedButtonEmailAdic, *SpeedButtonEmailNFE, *SpeedButtonWhatsApp,
        *SpeedButton2, *sbLimiteExterno, *SpeedButtonCEP, *SpeedButton1;
    QPushButton *BitBtnOK, *BitBtnCancelar, *BitBtnFornecedor, *BitBtnHistorico, *BitBtnProximo,
        *BitBtnAnterior, *BitBtnMapa, *sbSPC, *BitBtnInserirCredito, *btnHistCashback;

    // --- operations
    void CarregaCliente();
    void AjustaTelaTipoPessoa();
    void AplicaPermissoesModulo();
    void EditCNPJExit();
    // Leaving the IE: trimmed, then checked against the state (its messages only; the save checks it again).
    void KvDBEditIEExit();
    void KvDBEditCEPExit();
    // "Copiar dados através do site dos Correios": the address of the typed CEP from the postal-code dialog.
    void SpeedButton1Click();
    void ComboBoxUFExit();
    void ComboBoxUFChange();
    void KvDBEditCEPCobrExit();
    // The risk-profile box changed by the user: a non-supervisor must give the supervisor's password, else
    // the box goes back.
    void cbPerfilRiscoClick(bool marcado);
    void LabelLimiteDisponivelClick();
    // OK (Origem Normal), Anterior and Próximo save; the last two move along CDSBROWSE_CLIENTE. The
    // cash-back history saves without a message and reloads the customer saved.
    enum class Origem { Normal, Anterior, Proximo, Cashback };
    void BitBtnOKClick(Origem origem = Origem::Normal);
    void btnReferenciaIncluirClick();
    void btnReferenciaAlterarClick();
    void btnReferenciaExcluirClick();
    void btnIncluirAdicionaisClick();
    void btnAlterarAdicionaisClick();
    void btnExcluirAdicionaisClick();
    void BitBtnEnderecoCobr_ExcluirClick();
    void SpeedButton2Click();
    void sbLimiteExternoClick();
    void BitBtnMapaClick();
    void SpeedButtonWhatsAppClick();
    void EnviaEmailCliente(const QString &endereco);
    // "Copiar dados no site da Receita Federal": the registry look-up dialog, its answer copied on "Aplicar".
    void spdbtnCNPJ_CPFClick();
    // The public pages: the question "Realizar consulta federal?" (Yes: the federal revenue's CNPJ or CPF
    // page; No: the state authority's taxpayer page of the state chosen), the digits on the clipboard.
    void SpeedButtonCNPJClick();
    // "Consulta Dados": the maker's paid data query of a valid CNPJ or CPF.
    void sbVerikonClick();
    // "Fornecedor": the customer on screen copied into the suppliers, through the copy the supplier
    // registration installs (the button stays disabled without it).
    void BitBtnFornecedorClick();
    // "Histórico": the customer record report in history mode, through the form registry.
    void BitBtnHistoricoClick();
    // "SPC": the credit-bureau query form on the customer's CPF/CNPJ, through the form registry; while
    // SPC_UTILIZA_CONSULTA_API is not "S" it says where the query is set up.
    void sbSPCClick();
    void BitBtnInserirCreditoClick();
    void btnHistCashbackClick();
    static std::function<void(platform::db::Connection &, const TCadastroCliente &, TInteracaoCliente &)>
        CopiaParaFornecedor;
    // The "Receitas" tab is shown for optical stores only (line of business 26).
    bool ReceitasVisiveis() const;

    // Dialogs the handlers open, replaceable by tests: the reference and address dialogs run modally.
    std::function<int(QDialog &)> executaDialogo;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;

private:
    struct Ligacao;
    struct LigacaoCombo;
    void montaPaginaCadastro();
    void montaPaginaAdicionais();
    void montaPaginaReferencias();
    void montaPaginaEnderecos();
    void montaBotoes();
    void mostraReceitas();
    void abreListas();
    void carregaMunicipios(QComboBox *combo, const QString &uf);
    void paraTela();
    void mostraIndicadorIE(const QString &indicador);
    void daTela();
    // The grids always have a current row while they hold any: `atual` (the row just added or changed),
    // else the one that was current.
    void mostraReferencias(int atual = -1);
    void mostraEntregas(int atual = -1);
    void marcaCobrancaAlterada();
    void selecionaUF(QComboBox *combo, const QString &uf);
    QLineEdit *edit(QWidget *pai, const char *nome, const QString &coluna, int tipo, int limite = 0);
    QComboBox *lookup(QWidget *pai, const char *nome, const QString &coluna);
    int executa(QDialog &dialogo);
    void saiDataCadastro();
    void saiPrimeiraCompra();
    void saiRenda();
    void saiEmail(QLineEdit *email);
    void saiCpfConjuge();
    void mudouPagina(int pagina);

    platform::db::Connection &m_conexao;
    std::vector<Ligacao> m_edits;
    std::vector<LigacaoCombo> m_combos;
    std::unique_ptr<TInteracaoCliente> m_interacaoPadrao;
    bool m_mostrado = false;
    bool m_carregando = false;
    bool m_devolvendoFoco = false;
    QLineEdit *m_dataCadastro = nullptr;
    QLineEdit *m_primeiraCompra = nullptr;
    QLineEdit *m_renda = nullptr;
    QLineEdit *m_cpfConjuge = nullptr;
    // The billing address as stored when the customer was loaded (what "Fornecedor" copies).
    TEnderecoCliente m_cobrancaCarregada;
    std::vector<QLineEdit *> m_ddds;
    // The commercial terms' lists that the Delete key empties.
    std::vector<QComboBox *> m_listasApagaveis;
};

// Installs the customer form and the credit-limit form (TFormLimiteCredito) in the form registry, on the
// connection ConexaoFormularios gives their owner, and the customer browse's "Novo" and "Alterar".
void InstalaCadastroClientes();

} // namespace tavil::backoffice
