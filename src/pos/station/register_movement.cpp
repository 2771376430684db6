/*
 * Reads one register movement by its key into a plain struct.
 */
#include "pos/station/register_movement.h"

#include "platform/db/query.h"

namespace tavil::pos {

TAberturaMovimento LeAberturaMovimento(platform::db::Connection &conexao, int idPdvMov)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("select ID_PDV, DT_HR_ABERTURA, VLR_ABERTURA from TB_PDV_MOV where ID_PDV_MOV = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPdvMov);
    q.open();
    TAberturaMovimento r;
    if (q.eof())
        return r;
    // Set only once a row was found, so an opening amount of 0 can be told from a movement that
    // does not exist.
    r.lido = true;
    r.idPdv = q.field(0).asInteger();
    r.abertura = q.field(1).asDateTime();
    r.valorAbertura = q.field(2).asCurrency();
    return r;
}

} // namespace tavil::pos
