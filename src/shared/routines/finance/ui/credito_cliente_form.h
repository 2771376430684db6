#pragma once

#include <functional>

#include "platform/core/currency.h"
#include "shared/routines/finance/ui/credito_janela.h"

namespace tavil::platform::report {
class Report;
}

namespace tavil::shared {

// "Gerenciamento de créditos do cliente": the customer's store credit (the last 50 postings and the
// balance); "Confirmar" posts a credit paid in advance into the cash or a bank account, backed by a
// settled receivable, and prints its receipt; the history's pop-up reprints a receipt ("Reimprimir") or
// reverses a credit typed by hand ("Estornar", after the supervisor's password). Opened by the registry
// name "TFinserirCreditoCliente" with the properties "id_cliente" and "cliente".
class TFinserirCreditoCliente : public TJanelaCredito
{
    Q_OBJECT
    Q_PROPERTY(int id_cliente MEMBER id_cliente)
    Q_PROPERTY(QString cliente MEMBER cliente)
public:
    explicit TFinserirCreditoCliente(QWidget *parent = nullptr);

    int id_cliente = 0;
    QString cliente;
    platform::db::Connection *conection = nullptr; // none: the main connection
    platform::Currency valorCredito;               // preset by the opener; 0: the amount typed

    // The supervisor's password for a reversal (the logged-in employee's request by default).
    std::function<bool()> SenhaSupervisor;
    // Shows the prepared receipt (the preview by default; tests export it).
    std::function<void(platform::report::Report &)> VisualizaRecibo;

    QLabel *lblCliente;
    QAction *Reimprimir1;
    QAction *Estornar1;

    // The account chosen: 0 the cash, above 0 a bank account, -1 none.
    int id_conta() const;
    void Carrega();
    void btnConfirmarClick();
    void Estornar1Click();
    void Reimprimir1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void LimpaConta() override;
    void SaiValor() override;

private:
    platform::db::Connection &conexao() const;
    void CarregaContas();
    void imprime(bool reimpressao, platform::Currency credito, platform::Currency debito, const QString &obs);

    int m_idCredito = 0; // the credit just written, current row after a reload
};

// Installs the window in the form registry under "TFinserirCreditoCliente".
void RegistraJanelaCreditoCliente();

} // namespace tavil::shared
