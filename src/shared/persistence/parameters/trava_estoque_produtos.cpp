/*
 * Locks the stock rows of a set of products inside the caller's transaction and returns the
 * balances read under those locks. TravaEstoqueDaVenda() gathers the products of a sale and hands
 * them to TravaEstoqueProdutos(). The locks last until the transaction ends, so a balance is
 * reliable only for work done in that same transaction.
 */
#include "shared/persistence/parameters/trava_estoque_produtos.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/em_uso_outra_estacao.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Update conflicts of one row taken again (each one another station's committed movement).
constexpr int kTentativas = 100;

// "O estoque do produto 12 - CANETA AZUL"; the id alone when the name cannot be read.
QString nomeDoEstoque(Transaction &t, int produto)
{
    QString nome = QStringLiteral("O estoque do produto %1").arg(produto);
    // This runs while a lock failure is being reported, so an error in reading the name must not
    // replace that message.
    try {
        Query q(t.connection(),
                QStringLiteral("select E.DESCRICAO from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on "
                               "E.ID_ESTOQUE = I.ID_ESTOQUE where I.ID_IDENTIFICADOR = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(produto);
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            nome += QStringLiteral(" - ") + q.field(0).asString().trimmed();
    } catch (const DbError &) {
    }
    return nome;
}

} // namespace

QHash<int, Currency> TravaEstoqueProdutos(Transaction &t, QList<int> produtos)
{
    // One common order keeps two stations from each holding a row the other waits for. Duplicates
    // go too: 7, 3, 7 becomes 3, 7.
    std::sort(produtos.begin(), produtos.end());
    produtos.erase(std::unique(produtos.begin(), produtos.end()), produtos.end());
    QHash<int, Currency> saldos;
    for (int produto : produtos) {
        // A row another station changed and committed while this one waited is taken again as it now
        // stands (the engine answers the wait with an update conflict).
        for (int tentativa = 0;; ++tentativa) {
            Query q(t.connection(),
                    QStringLiteral(
                        "select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID with lock"),
                    &t);
            q.param(QStringLiteral("ID")).setInteger(produto);
            try {
                q.open();
            } catch (const DbError &e) {
                QString estacao;
                // Tested before the retry below, so that an exhausted wait ends with a message
                // naming the product instead of starting another wait.
                if (EsperaTravaEsgotada(t.connection(), e, &estacao)) {
                    const int espera = t.options().lockTimeout;
                    throw EEmUsoOutraEstacao(MensagemEmUsoOutraEstacao(
                        nomeDoEstoque(t, produto), espera > 0 ? espera : EsperaTravaSegundos(), estacao));
                }
                // Only an update conflict on a live connection is retried, for at most 101
                // attempts counting the first.
                if (!e.isDeadlock() || e.isLostConnection() || tentativa >= kTentativas)
                    throw;
                continue;
            }
            // A product without a stock row is left out of the result, whereas a null balance is
            // entered as a default Currency.
            if (!q.eof())
                saldos.insert(produto, q.field(0).isNull() ? Currency() : q.field(0).asCurrency());
            break;
        }
    }
    return saldos;
}

// A sale without product items locks nothing and gives an empty result.
QHash<int, Currency> TravaEstoqueDaVenda(Transaction &t, int idNFVenda)
{
    QList<int> produtos;
    {
        Query q(t.connection(),
                QStringLiteral("select distinct ID_IDENTIFICADOR from TB_NFV_ITEM where ID_NFVENDA = :ID and "
                               "ID_IDENTIFICADOR is not null"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        q.open();
        for (; !q.eof(); q.next())
            produtos << q.field(0).asInteger();
    }
    return TravaEstoqueProdutos(t, produtos);
}

} // namespace tavil::shared
