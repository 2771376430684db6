/*
 * Two read-only lookups on the caller's connection, one for a service invoice by its number and
 * one for a bank's code by its ID. Each binds its key as an integer and reads only the first row.
 */
#include "backoffice/finance/bankfiles/deposit_invoices.h"

#include "platform/db/query.h"

namespace tavil::backoffice {

std::optional<TNotaServico> ProcuraNotaServico(platform::db::Connection &conexao, const QString &numero)
{
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    // " 123 " is looked up as 123; "12a", an empty text or a number too large for int ends here,
    // before any query.
    if (!ok)
        return std::nullopt;
    platform::db::Query q(conexao,
                          QStringLiteral("select tnf.ID_NFVENDA, tcl.NOME as CLIENTE, tcl.ID_CLIENTE, "
                                         "tnf.DT_EMISSAO from TB_NFSE tns left join TB_NFVENDA tnf on "
                                         "tnf.ID_NFVENDA = tns.ID_NFVENDA left join TB_CLIENTE tcl on "
                                         "tcl.ID_CLIENTE = tnf.ID_CLIENTE where tns.NFS_NUMERO = :NUMERO"));
    q.param(QStringLiteral("NUMERO")).setInteger(n);
    q.open();
    if (q.eof())
        return std::nullopt;
    TNotaServico nota;
    // The left joins keep an invoice whose sale or customer row is missing, so these columns can
    // be null.
    nota.idNF = q.field(QStringLiteral("ID_NFVENDA")).asInteger();
    nota.numero = n;
    nota.data = q.field(QStringLiteral("DT_EMISSAO")).asDate();
    nota.cliente = q.field(QStringLiteral("CLIENTE")).asString();
    nota.idCliente = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
    return nota;
}

QString CodigoBancoSistema(platform::db::Connection &conexao, int idBanco)
{
    platform::db::Query q(conexao, QStringLiteral("select COD_BANCO from TB_BANCO_SIS where ID_BANCO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idBanco);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace tavil::backoffice
