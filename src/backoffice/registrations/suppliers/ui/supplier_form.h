#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDialog>

#include "backoffice/registrations/customers/customer_checks.h"
#include "backoffice/registrations/products/product_search.h"
#include "backoffice/registrations/suppliers/supplier_record.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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

namespace tavil::backoffice {

// "Cadastro de Fornecedores": a supplier, carrier (line of business 34, with its vehicles) or doctor (41),
// its further addresses and its product codes. The form only moves values between its controls and a
// TCadastroFornecedor: the checks are ValidaCadastroFornecedor and the save GravaFornecedor (one
// transaction). Callers set Tag (ID_FORNEC, 0 for a new one), wid_ramo and, from the browse window,
// CDSBROWSE_FORNEC; after a new supplier is saved the form closes with OK and iid_fornecedor holds its key.
class TFormCadFornecedores : public QDialog
{
    Q_OBJECT
    // For openers through the form registry.
    Q_PROPERTY(int wid_ramo MEMBER wid_ramo)
public:
    explicit TFormCadFornecedores(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormCadFornecedores() override;

    int Tag = 0;
    int wid_ramo = 0;
    int iid_fornecedor = 0;
    platform::dataset::ClientDataSet *CDSBROWSE_FORNEC = nullptr;
    TCadastroFornecedor CDSFORNECEDOR;
    // How the save asks and tells (dialogs by default; tests script it).
    TInteracaoCliente *interacao = nullptr;
    // Runs the dialogs the form opens (empty: exec()); tests fill and answer them.
    std::function<int(QDialog &)> executaDialogo;

    QTabWidget *PageControl;
    QWidget *TabSheetCadastro, *TabSheetEnderecos, *TabSheetVeiculos, *TabSheetParametrizacao;
    QLineEdit *KvDBEditCodigo, *KvDBEditCNPJ, *KvDBEditNome, *KvDBEditNomeFantasia, *KvDBEditIE,
        *KvDBEditInscMunicipal, *KvDBEditContato, *KvDBEditCEP, *KvDBEditLogradouro, *KvDBEditNumero,
        *KvDBEditComplemento, *KvDBEditBairro, *KvDBEditDDDComer, *KvDBEditFoneComer, *KvDBEditDDDFax,
        *KvDBEditFoneFax, *KvDBEditDDDCelular, *KvDBEditFoneCelular, *KvDBEdit0800, *KvDBEditEmail,
        *KvDBEditSite, *KvDBEditLimite, *KvDBEditPrimeiraCompra, *KvDBEditUltimaCompra,
        *KvDBEditIdEstrangeiro, *KvDBEditAdicional1, *KvDBEditAdicional2, *KvDBEditEmpCadastro;
    QComboBox *cbTipoEndereco, *ComboBoxUF, *dblCIDADE_SIS, *dblPAIS, *dblRamo;
    QCheckBox *cbAtivo;
    QPlainTextEdit *MemoObservacao;
    QToolButton *spdbtnCNPJ_CPF, *SpeedButtonCNPJ, *sbSelvon, *SpeedButtonCEP, *SpeedButtonContatos,
        *SpeedButtonEmail, *SpeedButtonWhatsApp, *SpeedButtonSite;
    // "Procurar pelo CEP no site dos correios" beside the main and the billing CEP.
    QToolButton *SpeedButtonBuscaCEP, *SpeedButtonBuscaCEPCobr;
    QLineEdit *KvDBEditCEPCobr, *KvDBEditLogradCobr, *KvDBEditNumeroCobr, *KvDBEditComplCobr,
        *KvDBEditBairroCobr;
    QComboBox *cbTipoEnderecoCobr, *ComboBoxUFCobr, *dblCIDADE_SIS_COBR;
    QTableWidget *dbgEndAdicionais, *DBGridVeiculos, *DBGridParametrizacao;
    QPushButton *btnIncluirEndereco, *btnAlterarEndereco, *btnExcluirEndereco, *BitBtnEnderecoCobr_Excluir,
        *btnIncluirVeiculo, *btnAlterarVeiculo, *btnExcluirVeiculo, *btnIncluirParam, *btnAlterarParam,
        *btnExcluirParam, *btnGravarMassa, *btnPesquisar;
    // The mass change: the field, and its value input (a lookup, the PIS/COFINS situations or a number).
    QComboBox *cbCampoMassa, *dblNovoValor, *cbNovoValor;
    QLineEdit *edtNovoValor, *edtPesquisar;
    QPushButton *BitBtnOK, *BitBtnCancelar, *BitBtnAnterior, *BitBtnProximo, *BitBtnCliente, *BitBtnHistorico,
        *BitBtnInserirCredito;
    // The caller's product search mode, handed on to the parametrisation dialog.
    bool PesquisarCampoInteiroProduto = false, PesquisarComecandoComProduto = false,
         PesquisarContendoProduto = false;

    void CarregaFornecedor();
    // OK, Anterior and Próximo.
    enum class Origem { OK, Anterior, Proximo };
    void BitBtnOKClick(Origem origem);
    void BitBtnClienteClick();
    void ComboBoxUFExit();
    // Leaving the fields of the "Cadastro" page and of the billing address (the checks say what is wrong and,
    // where the field must be corrected, give the focus back; nothing is checked while the form closes).
    void KvDBEditCNPJExit();
    void KvDBEditCEPExit();
    void KvDBEditIEExit();
    void KvDBEditEmailExit();
    void KvDBEditLimiteExit();
    void KvDBEditCEPCobrExit();
    void ComboBoxUFCobrExit();
    void spdbtnCNPJ_CPFClick();
    void sbSelvonClick();
    void SpeedButtonCEPClick();
    // Shows, cleared, the value input of the field chosen for the mass change and hides the others.
    void ConfiguraCampoNovoValor();
    void btnGravarMassaClick();
    // The parametrisation page: the dialog for a new or the current row, deletion at once, the search.
    void btnIncluirParamClick();
    void btnAlterarParamClick();
    void btnExcluirParamClick();
    void btnPesquisarClick();
    // The delivery grid's "Alterar" and the billing address's "Excluir" (deleted at once).
    void btnAlterarEnderecoClick();
    void BitBtnEnderecoCobr_ExcluirClick();
    void BitBtnHistoricoClick();
    void BitBtnInserirCreditoClick();
    void SpeedButtonContatosClick();
    void SpeedButtonEmailClick();
    void SpeedButtonWhatsAppClick();
    void SpeedButtonSiteClick();
    // View-only rights in the supplier module lock the saving buttons and every page.
    void AplicaPermissoesModulo();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool teclaDoFormulario(QKeyEvent *evento);
    TModoPesquisa modoPesquisaProduto() const;
    void ajustaBotoesEndereco();
    void montaCadastro();
    void montaEnderecos();
    void montaVeiculos();
    void montaParametrizacao();
    // The plain text edits and their columns.
    std::vector<std::pair<QLineEdit *, const char *>> ligacoesTexto() const;
    void paraTela();
    void daTela();
    void mostraVeiculos();
    // Enter on a vehicle's cell: the next column, or from the last one the next control.
    void avancaVeiculo(int linha, int coluna);
    void mostraEnderecos(int atual = -1);
    void mostraCodigos();
    // A title click sorts the parametrisation rows by that column (ascending, the title marked "»").
    void ordenaCodigos(int coluna);
    void filtraCidades(QComboBox *lista, const QString &uf, int manter);
    int executa(QDialog &dialogo);

    platform::db::Connection &m_conexao;
    std::unique_ptr<TInteracaoCliente> m_interacaoPadrao;
    bool m_mostrado = false;
    std::optional<size_t> m_ultimoAchado;
};

// Installs the supplier form in the form registry (TavilStore calls it at start).
void InstalaCadastroFornecedores();

} // namespace tavil::backoffice
