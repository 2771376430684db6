#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale_data/pagamento_aberto.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}
namespace tavil::pos {
class TGravacaoVenda;
struct TDados_NF;
} // namespace tavil::pos

// The closing's postings around the recording: the advances copied into payments, the plan of a card row,
// the sale's cash-back and the store-credit postings.
namespace tavil::pos::fechamento {

class TPagamentosFechamento;

// Fills the payment row from the instalment plan named by id (above 0) or description:
// the instalments (one less with a down payment, but for a debit card), the days and the plan; the plan's
// interest percent goes to `percJurosCartao`. No such plan leaves the row as it is.
void CarregaPlanoParcelamento(TPagamentoAberto &pagamento, platform::db::Connection &conexao, int idPlano,
                              const QString &descricao, platform::Currency &percJurosCartao);

// The advances paid on the imported pre-sales become payment rows (nothing when `valorAdiantado` is not
// above 0); an advance paid by PIX also gets its PIX instalment due today, linked by its control number. A
// card advance takes its plan's instalments and days; its plan's interest is not the sale's (the advance
// was paid as it stands), so the sale's card percent is left as the card step set it. An advance already
// among the payments is not added again.
void IncluiAdiantamentos(TPagamentosFechamento &pagamentos, platform::Currency valorAdiantado);

// The sale's cash-back in the recording's transaction, for a customer in a cash-back programme: the items'
// base (less the waived ICMS when `subtraiDesonerado`), the document's base and the payments that earn it.
void GeraCashbackVenda(TGravacaoVenda &g, const TDados_NF &venda, bool subtraiDesonerado,
                       platform::Currency icmsDesonerado);

// The store-credit postings of the recorded sale in the recording's transaction: the debit of a payment in
// store credit (LancaCreditoClienteGasto; above the customer's balance, read under the lock of the
// customer's row, it raises ECredito with that balance and the recording fails) and, when the change is
// taken as store credit, its credit. Answers the credit's text for its receipt (empty when there is none).
QString GravaCreditoLoja(TGravacaoVenda &g, int idVenda, bool trocoComoCredito,
                         platform::Currency valorTroco);

// The contingency re-run records the same sale a second time: its cash-back and store-credit postings,
// committed with the first recording, are not posted again but move to the second sale, in the second
// recording's transaction.
void TransfereLancamentosVenda(TGravacaoVenda &g, int idPrimeira, int idSegunda);

} // namespace tavil::pos::fechamento
