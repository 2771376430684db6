#pragma once

#include "backoffice/registrations/tax/codigo_beneficio.h"
#include "backoffice/registrations/tax/indicador_tributacao.h"
#include "backoffice/registrations/tax/natureza_operacao.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice {

// "Cadastro Indicador de Tributação": one tax indicator edited through TIndicadorTributacao. The opener
// sets indicadorTributacao().idTributacao (0 for a new one).
class TFormCadIndicadorTributacao : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormCadIndicadorTributacao(QWidget *parent = nullptr);
    TIndicadorTributacao &indicadorTributacao() { return FindicadorTributacao; }

    QWidget *pnlPrincipal;
    QLineEdit *edtDescricao, *edtIdTributacao, *edtCodBenefCFe, *edtCodBenefNFe, *edtCOFINS, *edtPIS,
        *edtNatReceita, *edtIPI, *edtExcFiscal, *edtMVA, *edtAliqInterna;
    QCheckBox *cbAtivo;
    QComboBox *dblCSTCFe, *dblCSOSCFe, *dblTaxaUFNContrib, *dblCSTNFe, *dblCSOSNNFe, *dblTaxaUFContrib,
        *dblCSTCOFINS, *dblCSTPIS, *dblCSTIPI, *dblCENQ, *dblTaxaUFPartilha, *dblTaxaUFFCP, *dblCFOP_PDV,
        *dblCFOP_NF, *dblID_MOTIVO_DESO, *ComboBoxEscala;

    QPushButton *sbAddCodBeneficio, *sbAddCodBeneficioNFCe;
    QWidget *pnlCodBeneficio;
    QListWidget *dbgCodBeneficio;
    QWidget *lblNatReceita = nullptr;

    void FormShow() override;
    void btngravarClick() override;
    void CarregaTela();
    void HabilitaNatReceita();
    // Leaving a percentage: written back with ",0.00"; a text that does not read gives "Valor inválido." and
    // an empty edit (false).
    bool FormataValorEdit(QLineEdit *edit);
    // The benefit codes beside the edit they fill; a double click takes one.
    void MostraCodigosBeneficio(QLineEdit *destino);
    void EscolheCodigoBeneficio(const QString &codigo);

private:
    TIndicadorTributacao FindicadorTributacao;
    QLineEdit *m_destinoCodigo = nullptr;
};

// "Cadastro de Natureza de Operação": one nature of operation. The opener sets iID_NatOpe (0: new).
class TFormCadUmaNatureza : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormCadUmaNatureza(QWidget *parent = nullptr);

    int iID_NatOpe = 0;
    NaturezaOperacao natureza;

    QLineEdit *KvDBEditDescricao, *KvDBEditBaseComissao;
    QComboBox *DBLookupComboBoxCFOP, *DBLookupComboBoxTaxa_Uf, *DBLookupComboBoxPlanoContas, *DBLCSOSN;
    QPlainTextEdit *DBMemoObs;
    QPushButton *btnTaxaIncluir;
    QCheckBox *CheckBoxGeraFinanceiro, *chbxEST_BX, *cbAtivo, *cbRetPisCofCsll, *cbRetInss, *cbRetIrrf,
        *cbPisCofins, *cbCalculaIpi, *cbGravaTotTributos, *cbImportarInfTrib, *cbNaoInfDataHora,
        *cbUtilizarEndEntrega, *cbAcresItemCompDeso, *cbNaoAplicaTabPreco;

    void FormShow() override;
    void btngravarClick() override;
    // "Novo cadastro": a new rate, taken by the nature.
    void btnTaxaIncluirClick();
    // Stock box and CFOP rules for the chosen CFOP.
    void DBLookupComboBoxCFOPExit();
    // Leaving the description trims it; an empty one is asked for.
    void KvDBEditDescricaoExit();
    // F1 opens the registrations' help topic.
    void FormKeyDown(QKeyEvent *event) override;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QWidget *lbCSOSN = nullptr;
    bool bMovimentaEstoque_old = false;
    bool bUsar_Tab_Preco = false;
    bool m_simples = false;
    QString sNao_Aplica_Tab_Preco_old = QStringLiteral("N");
    RegrasCFOP m_regras;
};

// "Cadastro de Benefício Fiscal (cBenef)": the benefit codes with their CSTs and CFOPs.
class TFormCadCodigoBeneficio : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormCadCodigoBeneficio(QWidget *parent = nullptr);

    QWidget *pnlGrade; // the list and its buttons
    QTableWidget *dbgRegistros;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir;
    QWidget *pnlCadastro; // shown only while including or changing
    QLineEdit *edtCodBeneficio;
    QListWidget *chklstCST, *chklstCFOP;
    QPushButton *btnOK, *btnCancelar;

    void FormShow() override;
    void CarregaLista();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnOKClick();
    void btnCancelarClick();
    void btnExcluirClick();

private:
    void limpaCadastro();
    void fechaCadastro();

    QList<int> m_ids;
    int m_id = 0;
};

} // namespace tavil::backoffice
