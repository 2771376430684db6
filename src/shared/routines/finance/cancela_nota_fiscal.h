#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Cancelling a recorded sale (TB_NFVENDA) or purchase (TB_NFCOMPRA) document in the database and undoing
// what it caused. The tax authority is not involved: callers do what it requires first.
namespace tavil::shared {

// The steps of a cancellation, in the order they end inside its transaction.
enum class EtapaCancelamento {
    Situacao,   // the document's status set to "C" (the row is locked from here on)
    Estoque,    // the stock of the items moved back
    Contas,     // receivables or payables reversed, the change kept as credit and the wallet charge undone
    Caixa,      // the cash amount of a point-of-sale sale reversed in the daily movement
    Documentos, // serials, batches, coupons, boletos, returns and links of the document undone
    Cashback,   // the cash-back of the sale undone
    Locais,     // the stock per location moved back
    Auditoria,  // the audit row written (the commit follows)
};

// Hears of every step as it ends (tests act there mid-cancellation). Process-wide; the setter answers the
// previous observer. The observer runs on the cancelling thread.
using ObservadorCancelamento = std::function<void(EtapaCancelamento etapa)>;
ObservadorCancelamento InstalaObservadorCancelamento(ObservadorCancelamento observador);

// The stock per location of a cancelled document: gives each location back what the document's items moved
// there (`venda`; a purchase takes it out again) and deletes the items' location rows, in `transacao`.
// False when a movement or a deletion failed. The programs install the product record's routine at
// start-up; without one the step is passed over.
using DesfazLocaisDocumento =
    std::function<bool(platform::db::Transaction &transacao, int idDocumento, bool venda)>;
DesfazLocaisDocumento InstalaLocaisCancelamento(DesfazLocaisDocumento funcao);

// Cancels the document `idDocumento` of `tabela` ("NFVENDA" or "NFCOMPRA"; any other text answers false
// at once) on the main connection (or `conexao`) in ONE transaction, committed with the audit row
// "Cancelamento <tabela> <number text>" (type 12, employee `idFuncionario`; -1 the logged-in one) or rolled
// back: a cancellation completes or leaves nothing changed. Undone with it: the stock of the items (by
// their CFOP), of their batches, serials and locations; with `cancelaContas` the receivables' receipts or
// the payables' payments, the cash part of a point-of-sale sale, the change kept as store credit and the
// charge to the customer's change wallet; coupon and document links, boletos not yet transmitted, returned
// items, the store credit of a return and the cash-back of the sale.
//
// Refusals before the transaction write nothing: a document already cancelled or missing ("Nota fiscal não
// encontrada.", shown only with `mensagens`), a sale outside the server's current month (models other than
// 55, 65, 59, NS, 77, GR and 1), a purchase with a serial already sold, a declined confirmation (models
// other than 55, 65, NS, 59, 77 and GR). A refused stock movement shows the products message once; any
// other failure "Não foi possível gravar os dados." (or the failing posting's message). The status is set
// on the locked row only while it is not "C", so of two stations cancelling one document at once exactly
// one succeeds. The wait cursor is shown while it runs. True when the cancellation was committed;
// "Nota Fiscal cancelada com sucesso." with `mensagens`. With `transacao` every write runs there and
// nothing is committed or rolled back here: true when every step succeeded, and the caller commits the
// cancellation with its own writes (or rolls everything back on false).
bool CancelaNotaFiscal(int idDocumento, const QString &tabela, int idFuncionario, bool mensagens,
                       bool cancelaContas, platform::db::Connection *conexao = nullptr,
                       platform::db::Transaction *transacao = nullptr);

// The sale-table document that mirrors a purchase (the store's own entry document for it): same number,
// series, model and emission date, a customer with the supplier's CPF/CNPJ and no TB_NFE row of TIPO "1".
// 0 when none.
int LocalizaNotaVendaDaCompra(int idNFCompra, platform::db::Connection *conexao = nullptr);

} // namespace tavil::shared
