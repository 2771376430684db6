#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "backoffice/documents/sale/billing/faturamento_nfvenda.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

// The billing section of the sale invoice window ("Faturamento"): payment form and plan selectors, the
// instalment grid, or the grid of several payments, and the buttons "Formas de pagamento" and "Crédito do
// Cliente". Self-contained: it works over the invoice's datasets and a connection and knows nothing of the
// window that places it.
namespace tavil::backoffice::payments {

class TEditorCelulas;

class TFaturamentoNFVendaWidget : public QWidget
{
    Q_OBJECT
public:
    TFaturamentoNFVendaWidget(sale::TDadosNFVenda &dados, platform::db::Connection &conexao,
                              QWidget *parent = nullptr);
    ~TFaturamentoNFVendaWidget() override;

    // The widget-free section behind it (settings, customer, hooks of the credit limit).
    TFaturamentoNFVenda &faturamento() { return *m_faturamento; }

    // Reads the payment forms, plans and bearers and shows the invoice's choice. Call after the invoice's
    // datasets are filled (new or recorded invoice); reads the settings from the database first.
    void Abre();
    // The customer changed (or the customer panel was left): reads it, its store credit and best due day.
    void AtualizaCliente(int idCliente);
    // The invoice total changed: regenerates the instalments of the chosen plan.
    void AtualizaTotal();
    // Shows the state of the section again (after the datasets changed outside).
    void Atualiza();
    // The section is entered with the invoice's nature `natOperacao` (its text): a cash sale's payment form
    // and plan are proposed when none is chosen, and shown.
    void Entra(const QString &natOperacao);
    // The check the save and the panels run (VerificaLimiteCredito).
    bool VerificaLimiteCredito() { return m_faturamento->VerificaLimiteCredito(); }
    // Lays the section out for several payments (the payments grid under "Formas de pagamento", the
    // instalments read-only, the form and plan selectors hidden) or for one payment form.
    void AlternaLayout(bool pagamentos);
    // UTILIZACAO of the payment form chosen ("M": several payments); empty without a choice.
    QString UtilizacaoFormaAtual();
    // The layout of the section changed (several payments or one form), as the state shown asks.
    std::function<void(bool pagamentos)> aoAlternarLayout;
    // Where the keyboard goes on from the instalments (Tab, Enter past the last one, the recalculation of
    // them all): the window's complementary-information editor.
    std::function<void()> focaInformacoesComplementares;
    // "&Recalcular Parcelas": every instalment recalculated, then on to the complementary information.
    void RecalculaTodasParcelas();

    QComboBox *dblFormaPagtoSis, *dblParcelamento, *dblPlanoContas;
    QStackedWidget *paineis;
    platform::ui::DBGrid *DBGridFatura, *DBGridPagamentos;
    TEditorCelulas *editorFatura; // due date, amount, bearer and CV typed into the instalment grid
    QPushButton *BitBtnFormasPagamento, *btnCreditoCliente;
    QLabel *lblJuros;
    QLabel *LabelFatura, *LabelParcelamento, *LabelPlanoConta;
    // The instalment grid's pop-up menu and its two recalculations (enabled while there are instalments).
    QMenu *PopupMenuDesdobramento;
    QAction *RecalcularParcelas1, *RecalcularPardelasdestepontoemdiante1;

protected:
    // Over the amount column the instalment grid tells that Enter recalculates; elsewhere it shows no hint.
    // Tab in the grid goes on to the complementary information.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void formaEscolhida(int indice);
    void planoEscolhido(int indice);
    void contaEscolhida(int indice);
    void menuGrade(const QPoint &ponto);

    std::unique_ptr<TFaturamentoNFVenda> m_faturamento;
    platform::dataset::DataSource *m_receber, *m_pagamentos;
    bool m_atualizando = false;
    int m_layoutPagamentos = -1; // the layout last applied (-1 none yet)
};

} // namespace tavil::backoffice::payments
