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

// A credit ledger's balance (column SALDO of its view, per person) and the row of the person it belongs
// to; both names come from the code.
struct LivroCredito
{
    const char *visao;        // the balance view
    const char *chaveVisao;   // the person's key in the view
    const char *tabelaPessoa; // the person's table
    const char *chavePessoa;  // the person's key there
    const char *falhaLeitura; // the text of ECredito when the balance cannot be read
};
inline constexpr LivroCredito kLivroCreditoCliente{"V_CRED_CLI", "ID_CLIENTE", "TB_CLIENTE", "ID_CLIENTE",
                                                   "Não foi possível consultar o crédito do cliente."};
inline constexpr LivroCredito kLivroCreditoFornecedor{"V_CRED_FORNEC", "ID_FORNECEDOR", "TB_FORNECEDOR",
                                                      "ID_FORNEC",
                                                      "Não foi possível consultar o crédito com fornecedor."};

// The balance of person `id` as the ledger's view gives it (in `transacao` when set), below 0 too: what the
// credit windows show; 0 without postings or for a null. A failed read raises ECredito with the ledger's
// text.
platform::Currency SaldoVisaoCredito(const LivroCredito &livro, int id, platform::db::Connection &conexao,
                                     platform::db::Transaction *transacao);
// The balance that can be spent: SaldoVisaoCredito, 0 when not above 0.
platform::Currency SaldoLivroCredito(const LivroCredito &livro, int id, platform::db::Connection &conexao,
                                     platform::db::Transaction *transacao);
// The balance where the credit is spent or taken back: the person's row locked first in the caller's
// transaction (select ... with lock), then the balance read in it, so that two stations spending the same
// credit take turns and the second one reads what the first one left.
platform::Currency SaldoLivroCreditoTravado(const LivroCredito &livro, int id,
                                            platform::db::Transaction &transacao);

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
    // The balance read under the lock of the customer's row (SaldoLivroCreditoTravado).
    static platform::Currency SaldoClienteTravado(int idCliente, platform::db::Transaction &transacao);
};

} // namespace tavil::shared
