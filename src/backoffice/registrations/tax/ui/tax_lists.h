#pragma once

#include <QDialog>

#include "backoffice/registrations/tax/ui/tax_widgets.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace tavil::platform::ui {
class DBLookupComboBox;
struct GridCell;
} // namespace tavil::platform::ui

namespace tavil::backoffice {

// "Cadastro de Taxas": the rates with their per-state bases and CSTs; Novo, Alterar, Excluir and Imprimir.
// Placed right below the main window.
class TFormCadTaxas : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadTaxas(QWidget *parent = nullptr);
    ~TFormCadTaxas() override;

    ListaDados cdsLista; // the rates (DBGridListaTaxas)
    ListaDados qryBC, qryBCST, qryCst;
    QTabWidget *pcDetalhes;
    QWidget *tsCst;
    QPushButton *btnExcluir, *btnAlterar, *btnNovo, *btnImprimir;

    virtual void FormShow();
    void FormActivate();
    // Reads the three per-state tables and sets their formats.
    void carregaBaseDeCalculo();
    // Shows the per-state rows of the current rate code.
    void FiltraBaseDeCalculo();
    // A CST typed into the CST tab is written straight to the rate's per-state row; true when refused.
    bool dbgCstCellEdited(int coluna, const QString &texto);
    virtual void btnNovoClick();
    virtual void btnAlterarClick();
    virtual void btnExcluirClick();
    virtual void btnImprimirClick();
    virtual void DesenhaCelula(platform::ui::GridCell &celula);

protected:
    // The rate code of the current row.
    virtual QString CodigoTaxaAtual() const;
    virtual QString TituloImpressao() const { return QStringLiteral("Listagem das Taxas"); }
    virtual void AbreLista();
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

    QString sEstado; // the issuer's state
    QVBoxLayout *m_layout;

private:
    bool m_mostrado = false;
};

// "Cadastro de Naturezas de Operação": the rate list turned to natures of operation.
class TFormCadNaturezas : public TFormCadTaxas
{
    Q_OBJECT
public:
    explicit TFormCadNaturezas(QWidget *parent = nullptr);

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnExcluirClick() override;
    void DesenhaCelula(platform::ui::GridCell &celula) override;

protected:
    QString CodigoTaxaAtual() const override;
    QString TituloImpressao() const override { return QStringLiteral("Listagem das Naturezas de Operação"); }
    void AbreLista() override;
};

// "Cadastro Indicadores de Tributação": the tax indicators; Novo, Alterar and Excluir.
class TFormCadIndicadoresTributacao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadIndicadoresTributacao(QWidget *parent = nullptr);

    ListaDados cdsIndTrib;
    QPushButton *BitBtnNovo, *BitBtnAlterar, *BitBtnExcluir;

    void FormShow();
    void BitBtnNovoClick();
    void BitBtnAlterarClick();
    void BitBtnExcluirClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// "Indicador de Tributação": picks one active indicator; on OK CDSALTERACAO stands on its row of
// v_indicadores_tributacao.
class TformInformaIndTrib : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TformInformaIndTrib(QWidget *parent = nullptr);

    platform::ui::DBLookupComboBox *dblIndTrib;
    QPushButton *btnDetalhes;

    void FormCreate() override;
    void btngravarClick() override;
    void btnDetalhesClick();
};

} // namespace tavil::backoffice
