/*
 * Returns the stock of a cancelled document's items, one call to BaixaEstoquePorCFOP for each, in
 * the caller's transaction. MoveEstoqueDosItens answers from the document alone whether this
 * applies; EstornaEstoqueCancelamento does not ask it, so the caller has to.
 */
#include "shared/routines/finance/estorna_estoque_cancelamento.h"

#include <vector>

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/documento_cancelamento.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::shared::cancelamento {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

bool MoveEstoqueDosItens(const DocumentoCancelamento &d)
{
    static const QStringList semEstoque = {QStringLiteral("55"), QStringLiteral("65"), QStringLiteral("NS"),
                                           QStringLiteral("59")};
    if (d.venda)
        return !semEstoque.contains(d.modelo);
    return d.idNotaEspelho == 0 || d.modelo != QLatin1String("55");
}

bool EstornaEstoqueCancelamento(Transaction &t, const DocumentoCancelamento &d)
{
    Connection &c = t.connection();
    // Read once, so every item of the document is judged by the same rule.
    const bool permiteNegativo = PermiteEstoqueNegativo(c, &t);
    struct Item
    {
        int id = 0, identificador = 0;
        Currency quantidade;
        QString cfop, tipoBaixa;
    };
    std::vector<Item> itens;
    {
        // Purchase quantities are converted by the unit's factor: 2 of a unit with CONVERSOR 12
        // give 24. A unit not registered, or without a factor, counts as 1.
        Query q(c,
                d.venda
                    ? QStringLiteral("select TCI.ID_NFVITEM, TCI.ID_IDENTIFICADOR, TCI.QTD_ITEM, TCI.CFOP, "
                                     "TCI.EST_BX from TB_NFV_ITEM TCI where TCI.ID_NFVENDA = :ID order by "
                                     "TCI.ID_NFVITEM")
                    : QStringLiteral("select TCI.ID_NFCITEM, TCI.ID_IDENTIFICADOR, (TCI.QTD_ITEM * "
                                     "coalesce(UNI.CONVERSOR, 1)), TCI.CFOP, TCI.EST_BX from TB_NFC_ITEM "
                                     "TCI left join TB_UNI_MEDIDA UNI on UNI.UNIDADE = TCI.UNI_MEDIDA "
                                     "where TCI.ID_NFCOMPRA = :ID order by TCI.ID_NFCITEM"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            itens.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency(),
                             q.field(3).asString().trimmed(), q.field(4).asString().trimmed()});
    }
    const QString modulo = d.venda ? QStringLiteral("NFVENDA") : QStringLiteral("NFCOMPRA");
    for (const Item &item : itens) {
        // The sign carries the direction: a sale of 3 passes 3 and puts them back, a purchase of
        // 24 passes -24 and takes them out.
        const Currency quantidade = d.venda ? item.quantidade : -item.quantidade;
        // Items before the refused one have already moved in `t`, so false obliges the caller to
        // roll back.
        if (!BaixaEstoquePorCFOP(c, item.identificador, item.cfop, quantidade, modulo, item.id,
                                 item.tipoBaixa, false, d.modelo, &t, permiteNegativo))
            return false;
    }
    return true;
}

} // namespace tavil::shared::cancelamento
