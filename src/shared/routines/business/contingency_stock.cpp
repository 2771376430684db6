/*
 * Totals, per product, the quantities on contingency invoices whose status is not among the listed
 * final codes, next to the product's current stock. A single function does it in a read-only
 * transaction of its own and returns the rows as plain values, so nothing stays open for the
 * caller.
 */
#include "shared/routines/business/contingency_stock.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared {

std::vector<TMovimentoContingencia> MovimentacaoContingencia(platform::db::Connection &conexao,
                                                             int idIdentificador, bool porDescricao)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    // A null or blank status becomes '0', which is not in the list, so the invoice is kept; a bare
    // null would make NOT IN unknown and drop it. EXISTS keeps several contingency rows of one
    // invoice from multiplying the sum: a line of 3 stays 3, where a join with two such rows would
    // give 6.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select I.ID_IDENTIFICADOR, E.DESCRICAO, coalesce(P.QTD_ATUAL, 0) as QTD_ATUAL, "
            "sum(I.QTD_ITEM) as QTD_ITEM from TB_NFV_ITEM I "
            "join TB_NFVENDA NF on NF.ID_NFVENDA = I.ID_NFVENDA "
            "join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
            "join TB_ESTOQUE E on E.ID_ESTOQUE = EI.ID_ESTOQUE "
            "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
            "left join V_NFVENDA_STATUS_DFE S on S.ID_NFVENDA = NF.ID_NFVENDA "
            "where NF.NF_MODELO = '65' and NF.STATUS = 'E' "
            "and exists (select 1 from TB_NFCE_NFVENDA_CONTING C where C.ID_NFVENDA = NF.ID_NFVENDA) "
            "and coalesce(nullif(trim(S.STATUS_DFE), ''), '0') not in ('100', '150', '101', '135', '151', "
            "'102', '110', '301', '302', '303') "
            "and (:P <= 0 or I.ID_IDENTIFICADOR = :P) "
            "group by I.ID_IDENTIFICADOR, E.DESCRICAO, P.QTD_ATUAL order by %1")
            .arg(porDescricao ? QStringLiteral("2, 1") : QStringLiteral("1")),
        &t);
    // One binding serves both uses of :P; 0 or less lifts the product filter.
    q.param(QStringLiteral("P")).setInteger(idIdentificador);
    std::vector<TMovimentoContingencia> linhas;
    for (q.open(); !q.eof(); q.next())
        linhas.push_back({q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                          q.field(QStringLiteral("DESCRICAO")).asString(),
                          q.field(QStringLiteral("QTD_ATUAL")).asCurrency(),
                          q.field(QStringLiteral("QTD_ITEM")).asCurrency()});
    // The rows are already copied, so the query can be closed before its transaction ends.
    q.close();
    t.commit();
    return linhas;
}

} // namespace tavil::shared
