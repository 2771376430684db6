#include "shared/routines/parameters/trava_estoque_produtos.h"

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
    std::sort(produtos.begin(), produtos.end());
    produtos.erase(std::unique(produtos.begin(), produtos.end()), produtos.end());
    QHash<int, Currency> saldos;
    // A wait that ran out on a row another station still holds refuses the check, naming the product.
    const auto emUso = [&t](const DbError &e, int produto) {
        QString estacao;
        if (!EsperaTravaEsgotada(t.connection(), e, &estacao))
            return;
        const int espera = t.options().lockTimeout;
        throw EEmUsoOutraEstacao(MensagemEmUsoOutraEstacao(
            nomeDoEstoque(t, produto), espera > 0 ? espera : EsperaTravaSegundos(), estacao));
    };
    for (int produto : produtos) {
        // The product's turn, taken in `t`; the first check of a product makes its row. A turn another
        // station took and ended while this one waited is taken again (the engine answers the wait with an
        // update conflict, or a key violation for a row both made).
        for (int tentativa = 0;; ++tentativa) {
            Query vez(
                t.connection(),
                QStringLiteral("update or insert into TB_EST_PRODUTO_VEZ (ID_IDENTIFICADOR) values (:ID) "
                               "matching (ID_IDENTIFICADOR)"),
                &t);
            vez.param(QStringLiteral("ID")).setInteger(produto);
            try {
                vez.execute();
                break;
            } catch (const DbError &e) {
                emUso(e, produto);
                if (!(e.isDeadlock() || e.isUniqueViolation()) || e.isLostConnection() ||
                    tentativa >= kTentativas)
                    throw;
            }
        }
        // The stock as every movement committed before left it: a movement still pending (a station that
        // writes the row without taking the turn) is waited for, in a transaction of its own that ends at
        // once, so the row itself stays free for the product's own save however long `t` lasts.
        for (int tentativa = 0;; ++tentativa) {
            Transaction leitura(t.connection(), t.options());
            Query q(
                t.connection(),
                QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID with lock"),
                &leitura);
            q.param(QStringLiteral("ID")).setInteger(produto);
            try {
                q.open();
            } catch (const DbError &e) {
                emUso(e, produto);
                if (!e.isDeadlock() || e.isLostConnection() || tentativa >= kTentativas)
                    throw;
                continue;
            }
            if (!q.eof())
                saldos.insert(produto, q.field(0).isNull() ? Currency() : q.field(0).asCurrency());
            q.close();
            leitura.rollback();
            break;
        }
    }
    return saldos;
}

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
