#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/documents/payments/formas_pagamento.h"
#include "backoffice/documents/payments/pagamentos_compra.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

// The payment dialogs on screen. Each one shows and drives the widget-free steps it is given
// (payments/formas_pagamento.h, payments/pagamentos_compra.h); the same steps run without them.
namespace tavil::backoffice::payments {

class TEditorCelulas;

// "Parcelamento" of one payment of a sale (or, with a purchase's steps, of a purchase).
class TFParcelamentoNFE : public QDialog
{
    Q_OBJECT
public:
    TFParcelamentoNFE(TParcelamentoNFE &passos, QWidget *parent = nullptr);
    TParcelamentoNFE &passos;
    QComboBox *cbOperacao, *ComboBoxParcelamento;
    platform::ui::DBGrid *DBGridFatura;
    TEditorCelulas *editorFatura; // due date, amount, bearer and CV typed into the grid
    QPushButton *BitBtnOK, *BitBtnCancelar;
    // "Informar o grupo de cartões": the card data of a card payment (shown with the operation).
    QPushButton *btnDadosCartao;
    QAction *RecalcularParcelas1, *RecalcularPardelasdestepontoemdiante1;
    void Atualiza();
    // The card dialog for the payment: its brand, administrator and authorisation go to the payment, its
    // bearer with the administrator's name and the authorisation to every instalment.
    void btnDadosCartaoClick();
    // How the card dialog runs (default: exec).
    std::function<int(QDialog &)> executaDialogo;

protected:
    // F3 presses OK; Enter on a list moves to the next control and never presses OK from the grid.
    void keyPressEvent(QKeyEvent *event) override;

private:
    platform::dataset::DataSource *m_fonte;
};

class TFParcelamentoCompra : public QDialog
{
    Q_OBJECT
public:
    TFParcelamentoCompra(TParcelamentoCompra &passos, QWidget *parent = nullptr);
    TParcelamentoCompra &passos;
    QComboBox *cbOperacao, *ComboBoxParcelamento;
    platform::ui::DBGrid *DBGridFatura;
    TEditorCelulas *editorFatura; // due date, amount and holder typed into the grid
    QPushButton *BitBtnOK, *BitBtnCancelar;
    QAction *RecalcularParcelas1, *RecalcularPardelasdestepontoemdiante1;
    void Atualiza();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    platform::dataset::DataSource *m_fonte;
};

// The chart accounts (ID_CTAPLA, DESCRICAO, COD_CONTA) as "description - code", an empty item first, `atual`
// selected (the empty item when it is not there).
void PreenchePlanoContas(QComboBox *lista, const platform::dataset::ClientDataSet &contas, int atual);

// "Formas de pagamento" of a sale.
class TFFormaPagamento : public QDialog
{
    Q_OBJECT
public:
    TFFormaPagamento(TFormaPagamentoNFe &passos, QWidget *parent = nullptr);
    TFormaPagamentoNFe &passos;
    QComboBox *ComboBoxFormaPagamento;
    QLineEdit *DBRestante;
    QLabel *lbValorPago, *lbTroco, *lbCredito, *lbJuros;
    QComboBox *dblPlanoContas; // the chart account, shown only when the sale gives the list
    platform::ui::DBGrid *DBGridPagamentos, *DBGridFatura;
    QPushButton *BitBtnConfirmaPagamento, *btngravar, *BitBtnCancelar;
    void Atualiza();
    void Confirma();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The close box too is refused while the payments do not reach the total.
    void closeEvent(QCloseEvent *event) override;
    // The amount takes only digits, one comma and the full stop; Enter confirms it once.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::dataset::DataSource *m_pagamentos, *m_receber;
    QLabel *m_rotuloCredito = nullptr, *m_rotuloTroco = nullptr;
    bool m_mostrado = false;
};

// "Formas de pagamento" of a purchase.
class TFFormaPagamentoCompra : public QDialog
{
    Q_OBJECT
public:
    TFFormaPagamentoCompra(TFormaPagamentoCompra &passos, QWidget *parent = nullptr);
    TFormaPagamentoCompra &passos;
    QComboBox *ComboBoxFormaPagamento;
    QLineEdit *DBRestante;
    QLabel *lbValorPagamento, *lbValorFaltante;
    QComboBox *dblPlanoContas; // the chart account of the payables
    platform::ui::DBGrid *DBCtrlGridPagamentos, *DBGridFatura;
    QPushButton *BitBtnConfirmaPagamento, *btngravar, *BitBtnCancelar;
    void Atualiza();
    void Confirma();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The close box too is refused while the payments do not reach the total.
    void closeEvent(QCloseEvent *event) override;
    // Enter in the amount confirms it once.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::dataset::DataSource *m_pagamentos, *m_pagar;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice::payments
