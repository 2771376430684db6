/*
 * Decides whether a sale may be cancelled when it left the customer change as store credit, or
 * cash-back and points, that may have been spent since. Each check compares what the sale gave
 * with the customer's present balance and answers a message for the user when the balance is
 * short; an empty text means no objection. RecusaCancelamentoPorCreditoUsado runs both checks in
 * one call.
 */
#include "shared/routines/finance/creditos_da_venda.h"

#include <utility>
#include <vector>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_recebimentos.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

namespace {

QString reais(Currency valor)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), valor);
}

// The store credit the sale spent on its receivables and not yet given back, which its cancellation gives
// back before the change is taken.
Currency creditoGastoNaVenda(Transaction &t, int idNFVenda, int idCliente)
{
    // The distinct keeps a receivable linked twice to the sale from being counted twice.
    Query q(t.connection(),
            QStringLiteral("select distinct L.ID_CTAREC from TB_NFV_CTAREC L join TB_CONTA_RECEBER R on "
                           "R.ID_CTAREC = L.ID_CTAREC where L.ID_NFVENDA = :ID and R.ID_CLIENTE = :CLIENTE"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.param(QStringLiteral("CLIENTE")).setInteger(idCliente);
    std::vector<int> contas;
    for (q.open(); !q.eof(); q.next())
        contas.push_back(int(q.field(0).asInteger()));
    q.close();
    Currency gasto;
    for (const int conta : contas)
        gasto += CreditoGastoNaConta(t, conta);
    return gasto;
}

// Change of 20,00 against a balance of 15,00 is refused; with contaDevolvido and 10,00 of store
// credit spent on the sale's own receivables the balance counts as 25,00 and passes. An equal
// balance passes too. With travado the balance is read under the customer's lock, otherwise from
// the view.
QString trocoUsado(Transaction &t, int idNFVenda, bool travado, bool contaDevolvido, const QString &quebra)
{
    Query q(t.connection(),
            QStringLiteral("select ID_CLIENTE, sum(coalesce(VLR_CREDITO, 0) - coalesce(VLR_DEBITO, 0)) from "
                           "TB_CRED_CLI where ID_NFVENDA_TROCO = :ID group by ID_CLIENTE"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    std::vector<std::pair<int, Currency>> trocos;
    // Change already taken back nets to zero and is left out, so it cannot cause a refusal.
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull() && q.field(1).asCurrency() > Currency())
            trocos.emplace_back(int(q.field(0).asInteger()), q.field(1).asCurrency());
    q.close();
    for (const auto &[cliente, troco] : trocos) {
        Currency saldo = travado ? TCredCliGravacao::SaldoClienteTravado(cliente, t)
                                 : SaldoVisaoCredito(kLivroCreditoCliente, cliente, t.connection(), &t);
        if (contaDevolvido)
            saldo += creditoGastoNaVenda(t, idNFVenda, cliente);
        if (saldo < troco)
            return QStringLiteral("O troco da venda deixado como crédito do cliente (") + reais(troco) +
                   QStringLiteral(") já foi usado: o saldo disponível é ") + reais(saldo) + QLatin1Char('.') +
                   quebra + QStringLiteral("Estorne antes o que foi pago com esse crédito.");
    }
    return QString();
}

} // namespace

QString TrocoCreditoDaVendaUsado(Transaction &t, int idNFVenda, bool travado, const QString &quebra)
{
    // Compares with the balance as it stands, without adding what a cancellation would give back.
    return trocoUsado(t, idNFVenda, travado, false, quebra);
}

QString CashbackDaVendaUsado(Transaction &t, int idNFVenda)
{
    struct Ganho
    {
        int cliente;
        Currency dinheiro;
        qint64 pontos;
    };
    std::vector<Ganho> ganhos;
    {
        auto q = TCashbackCliGravacao::getCashbacksDocVenda({idNFVenda}, &t);
        for (; !q->eof(); q->next()) {
            const Currency dinheiro = q->field(QStringLiteral("VLR_CRED_CASH")).asCurrency() -
                                      q->field(QStringLiteral("VLR_DEB_CASH")).asCurrency();
            const qint64 pontos = q->field(QStringLiteral("VLR_CRED_PONTOS")).asInt64() -
                                  q->field(QStringLiteral("VLR_DEB_PONTOS")).asInt64();
            if (dinheiro > Currency() || pontos > 0)
                ganhos.push_back({int(q->field(QStringLiteral("ID_CLIENTE")).asInteger()), dinheiro, pontos});
        }
    }
    for (const Ganho &g : ganhos) {
        TCashbackCliGravacao leitura(&t.connection());
        leitura.Transacao = &t;
        leitura.id_cliente = g.cliente;
        const TSaldo_Cash saldo = leitura.GetSaldoCliente();
        // The test for an amount above zero matters: a sale that gave points but no money must not
        // be refused because the cash balance is negative.
        if (g.dinheiro > Currency() && saldo.Saldo_Cash < g.dinheiro)
            return QStringLiteral("O cashback que a venda deu ao cliente (") + reais(g.dinheiro) +
                   QStringLiteral(") já foi usado: o saldo disponível é ") + reais(saldo.Saldo_Cash) +
                   QStringLiteral(".\rCancele antes a venda em que esse cashback foi gasto.");
        if (g.pontos > 0 && saldo.Saldo_Pontos < g.pontos)
            return QStringLiteral("Os pontos que a venda deu ao cliente (%1) já foram usados: o saldo "
                                  "disponível é %2.\rCancele antes a venda em que esses pontos foram gastos.")
                .arg(g.pontos)
                .arg(saldo.Saldo_Pontos);
    }
    return QString();
}

QString RecusaCancelamentoPorCreditoUsado(platform::db::Connection &conexao, int idNFVenda)
{
    // The question gets its own transaction, ended by a rollback. The balances are read without
    // the customer's lock, so they can still change before the cancellation. Store credit spent on
    // the sale counts as available, since the cancellation returns it. Cash-back is checked when
    // the change raised no objection, so one reason is shown at a time.
    Transaction t(conexao);
    QString recusa = trocoUsado(t, idNFVenda, false, true, QStringLiteral("\r"));
    if (recusa.isEmpty())
        recusa = CashbackDaVendaUsado(t, idNFVenda);
    t.rollback();
    return recusa;
}

} // namespace tavil::shared
