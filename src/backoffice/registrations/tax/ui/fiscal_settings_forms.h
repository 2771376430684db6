#pragma once

#include <QDialog>

#include "backoffice/registrations/tax/fiscal_settings.h"
#include "backoffice/registrations/tax/ui/tax_widgets.h"
#include "shared/routines/browse/ui/padrao_browse.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice {

// "Parametrização de Tributos": the tax rules of products created by a supplier-XML import; the editor
// panel shows under the list while a rule is included or changed.
class TFormParametrizacaoTributos : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormParametrizacaoTributos(QWidget *parent = nullptr);

    ListaDados cdsConfiguracao; // dbgConfiguracao
    QLabel *lblImendes;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnOK, *btnCancelarEdicao;
    QWidget *pnlEdicao;
    QComboBox *cbCFOP, *cbCST, *cbCSOSN, *cbCFOP_NFE, *cbCST_NFE, *cbCSOSN_NFE, *cbTAXA_ICMS_NFE,
        *cbCFOP_NFCE, *cbCST_NFCE, *cbCSOSN_NFCE, *cbTAXA_ICMS_NFCE, *cbCST_COFINS, *cbCST_PIS, *cbCST_IPI,
        *cbCENQ;
    QLineEdit *edtTAXA_ICMS, *edtNCM, *edtCOFINS, *edtPIS, *edtMVA;
    QCheckBox *chkIgnorarPriCST;

    void FormShow() override;
    void CarregaLista();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnOKClick();
    void btnCancelarEdicaoClick();
    void btnExcluirClick();

private:
    void mostraEditor(bool mostra);
    int m_id = 0;
};

// "Bloco X": the Z-reduction and stock files with their sending status; the send actions show only when the
// sender program is set.
class TfrmConsultaBlocoX : public shared::TFormPadraoBrowse
{
    Q_OBJECT
public:
    explicit TfrmConsultaBlocoX(QWidget *parent = nullptr);

    QAction *EnviarBlocoX;
    QPushButton *btnEnviarPendentes;

    void DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula) override;
    void FormActivate() override;
    void EnviarBlocoXClick();
};

// "Cadastro % MVA por Estado": one product's MVA for each state. The caller fills `mva` (the stored row, or
// the identifier and the issuer's state) and sDescricao; OK is returned after the row is stored.
class TForm_MVA_UF : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_MVA_UF(QWidget *parent = nullptr);

    QString sDescricao;
    MVAPorEstado mva;
    QTableWidget *DBGrid1;
    QPushButton *BitBtnOK, *BitBtnCancelar, *btnConsultar;

    void FormShow();
    void BitBtnOKClick();
    void btnConsultarClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// "Consulta % MVA interestadual cadastrados": every stored MVA row, to copy one as a suggestion.
class TFormConsultarMVA : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConsultarMVA(QWidget *parent = nullptr);

    QList<MVAPorEstado> linhas;
    QTableWidget *dbgCadastradas;
    QPushButton *BitBtnOK, *BitBtnCancelar;

    // The chosen row (nullptr when none).
    const MVAPorEstado *Selecionada() const;
};

// "Conversão de CFOP": one conversion (iInclusao 0 for a new one, else its ID).
class TfrmConvCFOP : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TfrmConvCFOP(QWidget *parent = nullptr);

    int iInclusao = 0;
    QString sCFOP, sCFOP_Dest;
    QComboBox *cbOrigem, *cbDestino;

    void FormShow() override;
    void btngravarClick() override;
};

// "Cadastro de Associação de CFOP": the CFOP conversions of purchases.
class TFrmBrowseCFOP : public shared::TFormPadraoBrowse
{
    Q_OBJECT
public:
    explicit TFrmBrowseCFOP(QWidget *parent = nullptr);

    void ImageButtonNovoClick() override;
    void ImageButtonAlterarClick() override;
    void Recarrega();
};

// "Configuração para devolução automática": the natures and series of the automatic returns.
class TFormDevolucaoAutomatica : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormDevolucaoAutomatica(QWidget *parent = nullptr);

    int iIDNatOperVenda = 0;
    int iIDNatOperCompra = 0;
    QLineEdit *edtNatOperVenda, *EditNatOperacao, *edtSerieVenda;
    QTableWidget *DBGNatOperVenda, *DBGridNatOperacao;
    QPushButton *btnModoVenda, *btnModoCompra;
    QMenu *PopupPesquisa;
    QAction *PesquisarCampoInteiro, *PesquisarComecandoCom, *PesquisarContendo;

    void FormShow() override;
    void btngravarClick() override;
    // Searches the natures of one panel (venda: the sale return) with the edit's text.
    void Pesquisa(bool venda);
    // Takes the grid's current row as the panel's nature.
    void Escolhe(bool venda);
    // Leaving a nature panel: a text that begins a listed nature takes it; a text that no listed nature holds
    // is refused ("É necessário selecionar a natureza de operação para a Nota Fiscal.") while no nature was
    // chosen, and cleared.
    void PanelNatOperacaoExit(bool venda);
    void edtSerieVendaExit();
    // In a nature grid Enter takes the row and Esc goes back to the edit; Down in a nature edit enters its
    // open grid one row down.
    void FormKeyDown(QKeyEvent *event) override;

private:
    int modo() const;
};

} // namespace tavil::backoffice
