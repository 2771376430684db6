/*
 * Finds, recognises and writes the sale header that stands for a voided document number. The three
 * queries run in the caller's transaction and nothing here commits, so the written row lasts only
 * if the caller commits.
 */
#include "pos/sale_data/venda_inutilizada.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;

int VendaComNumero(platform::db::Transaction &transacao, int numero, const QString &serie,
                   const QString &modelo)
{
    // Only the stored series is trimmed; serie is bound as given. When several sales share the
    // number, the ordering makes the lowest key the answer.
    Query s(transacao.connection(),
            QStringLiteral(
                "select first 1 ID_NFVENDA from TB_NFVENDA where NF_NUMERO = :N and trim(NF_SERIE) = :S "
                "and NF_MODELO = :M order by ID_NFVENDA"),
            &transacao);
    s.param(QStringLiteral("N")).setInteger(numero);
    s.param(QStringLiteral("S")).setString(serie);
    s.param(QStringLiteral("M")).setString(modelo);
    s.open();
    return s.eof() ? 0 : s.field(0).asInteger();
}

bool VendaInutilizadaSemItens(platform::db::Transaction &transacao, int idNFVenda)
{
    // A voided sale that still has items gives no row, and neither does an unknown key, so both
    // return false.
    Query q(
        transacao.connection(),
        QStringLiteral("select first 1 1 from TB_NFVENDA v where v.ID_NFVENDA = :V and v.STATUS = 'X' and "
                       "not exists (select 1 from TB_NFV_ITEM i where i.ID_NFVENDA = v.ID_NFVENDA)"),
        &transacao);
    q.param(QStringLiteral("V")).setInteger(idNFVenda);
    q.open();
    return !q.eof();
}

void GravaVendaInutilizada(platform::db::Transaction &transacao, int idNFVenda, int numero,
                           const QString &serie, const QString &modelo)
{
    // The issue date is the database server's current_date, not the till's clock. The key is not
    // generated here: the caller must bring an unused one.
    Query p(
        transacao.connection(),
        QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_NATOPE, "
                       "ID_CLIENTE, DT_EMISSAO, TIPO_FRETE, STATUS, ENT_SAI, ID_FMAPGTO, ID_PARCELA) values "
                       "(:V, :N, :S, :M, 0, 0, current_date, '9', 'X', '1', 1, 1)"),
        &transacao);
    p.param(QStringLiteral("V")).setInteger(idNFVenda);
    p.param(QStringLiteral("N")).setInteger(numero);
    p.param(QStringLiteral("S")).setString(serie);
    p.param(QStringLiteral("M")).setString(modelo);
    p.execute();
}

} // namespace tavil::pos
