/*
 * Reads one credit figure per call for a customer through the shared query helpers. The money
 * figures go through valorDoCliente, which binds the id to :ID and takes column 0 of the first
 * row, so a select must list its figure first. ClienteEmAberto looks only at whether a row came
 * back, not at its contents.
 */
#include "shared/routines/finance/credit_figures.h"

#include "shared/routines/db/query_routines.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Query;

namespace {

// The first column of the first row of `sql` for the customer, as money; 0 without a row.
Currency valorDoCliente(const QString &sql, int idCliente)
{
    auto q = NovaQuery();
    // The order of the two tests matters: eof is asked only once the open has succeeded. A failed
    // open and an empty result end in the same 0, so the value alone does not tell them apart.
    if (!AbreConsulta(
            *q, sql, false,
            [idCliente](Query &query) { query.param(QStringLiteral("ID")).setInteger(idCliente); }) ||
        q->eof())
        return Currency();
    return q->field(0).asCurrency();
}

} // namespace

Currency LimiteCreditoAtual(int idCliente)
{
    return valorDoCliente(QStringLiteral("select LIMITE_ATUAL from SP_VER_LIMITE(:ID)"), idCliente);
}

Currency LimiteDisponivelCliente(int idCliente)
{
    return LimiteCreditoAtual(idCliente);
}

Currency LimiteCadastradoCliente(int idCliente)
{
    return valorDoCliente(QStringLiteral("select LIMITE from V_CLIENTES_RESUMO where ID_CLIENTE = :ID"),
                          idCliente);
}

Currency MediaAtrasoPagamentos(int idCliente)
{
    return valorDoCliente(QStringLiteral("select MEDIA_ATRASO from SP_MEDIA_ATRASO(:ID)"), idCliente);
}

Currency MediaAtrasoCliente(int idCliente)
{
    return valorDoCliente(QStringLiteral("select MEDIA_ATRASO from SP_MEDIA_ATRASO_RECEB_GERAL(:ID)"),
                          idCliente);
}

bool ClienteEmAberto(int idCliente)
{
    auto q = NovaQuery();
    return AbreConsulta(
               *q, QStringLiteral("select ID_CLIENTE from V_CLIENTE_EM_ABERTO where ID_CLIENTE = :ID"), false,
               [idCliente](Query &query) { query.param(QStringLiteral("ID")).setInteger(idCliente); }) &&
           !q->eof();
}

} // namespace tavil::shared
