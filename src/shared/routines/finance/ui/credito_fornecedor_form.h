#pragma once

#include <functional>

#include "platform/core/currency.h"
#include "shared/routines/finance/ui/credito_janela.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// "Gerenciamento de créditos com fornecedor": the supplier's credit history (the last 50 postings) and
// balance; "Confirmar" posts a manual advance, paid at once from the bank account chosen or the cash;
// "Estornar" (the history's pop-up) reverses a manual advance after the supervisor's password.
class TFinserirCreditoFornecedor : public TJanelaCredito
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

    QLabel *lblFornecedor;

    // The bank account chosen; 0: the cash.
    int id_conta() const;
    void Carrega();
    void btnConfirmarClick();
    void Estornar1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void CarregaContas();

    int m_idCredito = 0; // the credit just written, current row after a reload
};

} // namespace tavil::shared
