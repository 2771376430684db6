#pragma once

#include <functional>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The store credit a customer pays in advance (the store-credit window of both programs): the advance
// backed by a settled receivable and the money received, and the reversal of an advance typed by hand.
namespace tavil::shared {

// The advance typed in the store-credit window.
struct AdiantamentoCliente
{
    int idCliente = 0;
    QString cliente;             // the customer's name (histories)
    int idConta = -1;            // the account that receives it: 0 the cash, above 0 a bank account, -1 none
    platform::Currency valor;    // the amount typed (the credit row)
    platform::Currency valorPre; // an amount preset by the opener (receivable and money); 0: the typed one
    QString obs;
};

// The refusal of an advance before anything is asked, in this order: "Informe um valor de crédito." (an
// amount of 0 or less), "Informe a conta para o lançamento do crédito." (no account chosen), "Informe uma
// observação para o lançamento do crédito." (a blank observation); empty when it may go on.
QString ValidaAdiantamentoCliente(const AdiantamentoCliente &adiantamento);

// Writes the advance in one transaction of its own, committed only after the last posting: the
// receivable "C" + the credit's key in six digits + "-01" on CTA_ADIANT_CLIENTE, settled at once in full
// ("T"), the money received (a "D" daily movement on CTA_CAIXA for the cash, or a "C"/"R" bank movement on
// the account against CTA_ADIANT_CLIENTE) and the credit row pointed at the receivable. Answers the
// credit's key; 0 after the message of the step that refused (a database error: "Não foi possível gravar o
// crédito do cliente." and its text), with nothing written.
int GravaAdiantamentoCliente(platform::db::Connection &conexao, const AdiantamentoCliente &adiantamento);

// One row of the customer's credit history, as the reversal and the receipt read it.
struct CreditoClienteLinha
{
    int id = 0;
    int idCliente = 0;
    platform::Currency credito;
    platform::Currency debito;
    QString obs;
    int idContaReceber = 0; // 0: none
    int idNotaDevolucao = 0;
};
// The row `idCredCli` (id 0 when it does not exist).
CreditoClienteLinha LeCreditoCliente(platform::db::Connection &conexao, int idCredCli);

// Reverses a credit typed by hand (row `idCredCli`): refuses a debit, a credit from a returned sale or one
// without receivable ("É permitido estornar apenas Créditos cadastrados manualmente!"), a receivable already
// cancelled ("Crédito já estornado!") and a credit above the balance ("O valor a ser estornado é maior do
// que o saldo disponível!"); then asks "Tem certeza que deseja estornar o crédito \"<obs>\"?" and the
// supervisor's password (`senha`). The receipts of the receivable's reference are reversed and the debit
// "Estorno de crédito \"<obs>\"" written in one transaction, the receivable locked and the checks made again
// inside it, so that two stations cannot reverse one credit twice. True when it was reversed.
bool EstornaCreditoCliente(platform::db::Connection &conexao, int idCredCli,
                           const std::function<bool()> &senha);

// The advance whose own receivable (document "C<key 6>-01", written by GravaAdiantamentoCliente) is
// `idContaReceber`: its credit row's key, 0 when the receivable is no advance's.
int AdiantamentoDaConta(platform::db::Transaction &t, int idContaReceber);

// The advance's one undo, in the caller's transaction (the receivable locked by the caller): the checks of
// EstornaCreditoCliente made inside it (the balance read under the lock of the customer's row), the
// receipt of its receivable undone and the receivable closed, and the credit taken back by the spend's
// writer (LancaCreditoClienteGasto). Answers the refusal to show once the transaction is rolled back, empty
// when undone. The store-credit window's reversal and the receipt-reversal window's on the advance's own
// receivable call it.
QString DesfazAdiantamentoCliente(platform::db::Transaction &t, int idCredCli);

} // namespace tavil::shared
