/*
 * Asks the database whether a committed payment carries a transaction's NSU, and wraps that
 * question in a callable for the TEF process. The answer has three states, so "not recorded" is
 * never mixed up with "could not find out".
 */
#include "shared/payments/tef/tef_resolvedor_venda.h"

#include <exception>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared::tef {

std::optional<bool> VendaTEFGravada(platform::db::Connection &conexao, const TTransacaoArquivoTEF &transacao)
{
    const QString nsu = transacao.NSU.trimmed();
    if (nsu.isEmpty())
        return std::nullopt;
    try {
        // A transaction of its own: only what is committed now counts.
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        // RDB$DATABASE holds a single row, so the query gives one row or none and eof alone is the
        // answer.
        platform::db::Query q(
            conexao,
            QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from TB_NFCE_BANDEIRA B where "
                           "B.NUM_AUT = :NSU and B.FORMA_ENVIO = 1) or exists (select 1 from "
                           "TB_NFVENDA_FMAPAGTO_NFCE P where P.NUM_AUT = :NSU_NFV and P.FORMA_ENVIO = 1)"),
            &t);
        q.param(QStringLiteral("NSU")).setString(nsu);
        q.param(QStringLiteral("NSU_NFV")).setString(nsu);
        q.open();
        return !q.eof();
    } catch (const std::exception &) {
        // Answering false here would claim that the sale does not exist, when only the reading
        // failed.
        return std::nullopt;
    }
}

TResolvedorVendaTEF ResolvedorVendaGravada(platform::db::Connection &conexao)
{
    return [&conexao](const TTransacaoArquivoTEF &transacao) { return VendaTEFGravada(conexao, transacao); };
}

} // namespace tavil::shared::tef
