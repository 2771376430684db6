/*
 * Chooses the destination state of a sale in two layers: a plain rule over three state codes, and
 * a query that collects those codes from a recorded invoice and passes them to the rule.
 */
#include "shared/routines/taxes/uf_destino_partilha.h"

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared {

QString UFDestinoPartilha(const QString &ufEmitente, const QString &ufCliente, const QString &destino)
{
    const QString emitente = ufEmitente.trimmed().toUpper();
    const QString entrega = destino.trimmed().toUpper();
    // Delivery counts only when customer and issuer share a state: issuer SP, customer SP,
    // delivery RJ gives RJ, but a customer of MG gives MG wherever the goods go.
    if (ufCliente.trimmed().toUpper() == emitente && !entrega.isEmpty() && entrega != emitente &&
        entrega != QLatin1String("EX"))
        return entrega;
    return ufCliente;
}

QString UFDestinoPartilhaVenda(platform::db::Connection &conexao, int idNFVenda,
                               platform::db::Transaction *transacao)
{
    // Declared before the query because the query uses it through `transacao` and must be
    // destroyed first.
    std::optional<platform::db::Transaction> propria;
    if (!transacao) {
        propria.emplace(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        transacao = &*propria;
    }
    // The left joins keep the invoice row when it has no customer match or delivery address; those
    // states then come back null.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select (select first 1 UF from V_EMITENTE) as UF_EMITENTE, VCLI.UF as UF_CLIENTE, "
            "case when NFV.ENDERECO_ENTREGA = 'S' then CID.SIGLA_UF end as UF_ENTREGA "
            "from TB_NFVENDA NFV "
            "left join V_CLIENTES VCLI on VCLI.ID_CLIENTE = NFV.ID_CLIENTE "
            "left join TB_CLI_END_CMPL ENT on ENT.ID_CLI_END_CMPL = NFV.ID_END_CMPL and ENT.ID_TIPOEND = 2 "
            "left join TB_CIDADE_SIS CID on CID.ID_CIDADE = ENT.ID_CIDADE "
            "where NFV.ID_NFVENDA = :ID"),
        transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    if (q.eof())
        return {};
    // Null becomes empty text, which the rule reads as no delivery state.
    const auto texto = [&](const char *coluna) {
        const auto &f = q.field(QLatin1String(coluna));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    const QString uf = UFDestinoPartilha(texto("UF_EMITENTE"), texto("UF_CLIENTE"), texto("UF_ENTREGA"));
    q.close();
    // Only the transaction opened here is committed; the caller's stays open under its own
    // control.
    if (propria)
        propria->commit();
    return uf;
}

} // namespace tavil::shared
