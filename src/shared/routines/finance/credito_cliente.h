#pragma once

#include <functional>
#include <stdexcept>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The customers' store credit ("crédito do cliente"): the ledger TB_CRED_CLI and its balance V_CRED_CLI.
namespace tavil::shared {

// The change a till sale kept as the customer's store credit came into the drawer and is owed to the
// customer on the receivables account: a direct-posting till posts that pair with the sale ("Crédito do
// cliente, troco do CFe " + the sale's number), a register's closing posts it for its movement ("Fechamento
// do CAIXA nº NNN" + kHistoricoTrocoCreditoFechamento). The sale's cancellation takes it back when it was
// posted.
inline constexpr const char *kHistoricoTrocoCreditoVenda = "Crédito do cliente, troco do CFe ";
inline constexpr const char *kHistoricoTrocoCreditoFechamento = " - Troco como crédito do cliente";

// The refusals and read failures of the credit ledgers (customers' and suppliers'), with the text shown
// to the user.
class ECredito : public std::runtime_error
{
public:
    explicit ECredito(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The question before a manual credit of either ledger is reversed, "Tem certeza que deseja estornar o
// crédito \"<obs>\"?" (Yes/No), then the supervisor's password (`senha`); true when both were given.
bool ConfirmaEstornoCredito(const QString &obs, const std::function<bool()> &senha);

// Writes one store-credit posting and reads a customer's balance. The caller sets the fields, calls the
// operation and drops the object.
//
// A posting is written in the caller's transaction (`transacao`), which the writer never commits or
// rolls back, or, with `NovaTransacao`, in a read-committed transaction of its own that is committed at
// once whatever the caller holds open. A write with neither is refused (ECredito), so a posting is never
// left outside a unit of work.
class TCredCliGravacao
{
public:
    int id_cred_cli = 0; // 0: a new posting (a key from GEN_TB_CRED_CLI_ID, kept here)
    int id_cliente = 0;
    platform::Currency vlr_credito;
    platform::Currency vlr_debito;
    QString obs;
    int id_ctarec = 0;                              // 0 is stored as null
    int id_nfvenda = 0;                             // ID_NFVENDA_DEVOL, stored as given (0 included)
    int id_nfvenda_troco = 0;                       // 0 is stored as null
    platform::db::Connection *conection = nullptr;  // none: the transaction's, else the main connection
    platform::db::Transaction *transacao = nullptr; // the caller's unit of work
    bool NovaTransacao = false;

    // Writes the posting (update or insert by ID_CRED_CLI, dated now) and answers its key. Database
    // errors reach the caller; with NovaTransacao a failed statement leaves nothing written.
    int GravaDadosCredCli();

    // The balance of `id_cliente` on `conection` (in `transacao` when set): 0 when not above 0 or when the
    // customer has no posting. A failed read raises ECredito "Não foi possível consultar o crédito do
    // cliente.".
    platform::Currency GetSaldoClienteCurr() const;
    // The same balance as "###,##0.00" (1.234,50; "0,00").
    QString GetSaldoCliente() const;
};

} // namespace tavil::shared
