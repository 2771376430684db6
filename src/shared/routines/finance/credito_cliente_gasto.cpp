/*
 * Takes store credit from a customer by adding a debit row to the ledger, once the balance read
 * under the customer's lock covers it. A refusal leaves its text in the shared last-error slot
 * instead of showing it. Nothing commits here, so the lock and the row last until the caller ends
 * its transaction.
 */
#include "shared/routines/finance/credito_cliente_gasto.h"

#include "platform/core/format.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/postings.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Transaction;

QString MensagemCreditoClienteMenor(Currency saldo)
{
    return QStringLiteral("O crédito do cliente na loja é menor que o indicado para o pagamento.\rCrédito na "
                          "loja: ") +
           platform::FormatFloat(QStringLiteral("0.00"), saldo);
}

int LancaCreditoClienteGasto(Transaction &t, int idCliente, int idContaReceber, Currency valor,
                             const QString &obs, int idNFVendaDevolucao)
{
    const Currency saldo = TCredCliGravacao::SaldoClienteTravado(idCliente, t);
    // A spend equal to the balance passes: 50.00 of 50.00 leaves zero, 50.01 is refused.
    if (saldo < valor) {
        DefineUltimoErroFinanceiro(MensagemCreditoClienteMenor(saldo));
        return kRecusaCreditoCliente;
    }
    TCredCliGravacao debito;
    debito.id_cliente = idCliente;
    debito.vlr_debito = valor;
    debito.obs = obs;
    debito.id_ctarec = idContaReceber;
    debito.id_nfvenda = idNFVendaDevolucao;
    debito.transacao = &t;
    debito.conection = &t.connection();
    return debito.GravaDadosCredCli();
}

} // namespace tavil::shared
