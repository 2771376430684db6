#pragma once

#include <functional>

#include <QDialog>

#include "platform/core/currency.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// "Gerenciamento de créditos com fornecedor": the supplier's credit history (the last 50 postings) and
// balance; "Confirmar" posts a manual advance, paid at once from the bank account chosen or the cash;
// "Estornar" (the history's pop-up) reverses a manual advance after the supervisor's password.
class TFinserirCreditoFornecedor : public QDialog
{
    Q_OBJECT
public:
    explicit TFinserirCreditoFornecedor(QWidget *parent = nullptr);

    int id_fornecedor = 0;
    QString fornecedor;
    platform::db::Connection *conection = nullptr; // none: the main connection
    platform::Currency valorCredito;               // preset by the opener; 0: the amount typed

    // The supervisor's password for a reversal (the logged-in employee's request by default).
    std::function<bool()> SenhaSupervisor;

    QLabel *lblCodigo;
    QLabel *lblFornecedor;
    QLineEdit *EditValorCredito;
    QComboBox *DBLookupComboBoxConta;
    QLineEdit *Editobs;
    QLabel *lblSaldo;
    QTableWidget *DBGridHistorico;
    QMenu *PopupMenuHistorico;
    QPushButton *btnConfirmar;
    QPushButton *btnOK;

    int id_conta() const;
    void Carrega();
    void btnConfirmarClick();
    void Estornar1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void CarregaContas();
    bool TeclaValor(QKeyEvent *event);

    int m_idCredito = 0; // the credit just written, current row after a reload
};

} // namespace tavil::shared
