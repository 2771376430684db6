/*
 * Three independent lookups, each run on the caller's connection with the sale's key bound as :ID.
 * They share no state and may be called in any order. A sale without matching rows is no error: it
 * gives false, an empty list or no value.
 */
#include "pos/sale_data/le_reabertura_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::pos {

using platform::db::Query;

bool CaixaDaVendaFechado(platform::db::Connection &conexao, int idNFVenda)
{
    Query q(conexao,
            QStringLiteral("select pdm.DT_HR_FECHAMENTO from TB_PDV_VENDA pdv inner join TB_PDV_MOV pdm "
                           "on pdm.ID_PDV_MOV = pdv.ID_PDV_MOV where pdv.ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    // The inner join returns no row for a sale without a movement, so eof() is tested before the
    // field is read.
    return !q.eof() && !q.field(0).isNull();
}

std::vector<TRecebimentoParcelaVendaPdv> RecebimentosParcelasVenda(platform::db::Connection &conexao,
                                                                   int idNFVenda)
{
    // An instalment without a row in TB_CTAREC_BAIXA drops out through the inner join.
    Query q(conexao, QStringLiteral(
                         "select nfr.ID_CTAREC, tpn.MEIO_PAGTO from TB_NFV_CTAREC nfr inner join "
                         "TB_CTAREC_BAIXA rbx on rbx.ID_CTAREC = nfr.ID_CTAREC inner join "
                         "TB_NFVENDA_FMAPAGTO_NFCE tpn on tpn.ID_NUMPAG = nfr.ID_NUMPAG inner join "
                         "TB_CONTA_RECEBER tcr on tcr.ID_CTAREC = nfr.ID_CTAREC where nfr.ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    std::vector<TRecebimentoParcelaVendaPdv> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed()});
    return r;
}

std::optional<TAcrescimosVendaPdv> LeAcrescimosVenda(platform::db::Connection &conexao, int idNFVenda)
{
    // Firebird refuses to prepare a statement that names a missing table, so the catalogue is
    // asked first and the totals are queried only when TB_NFVENDA_TOT exists.
    Query existe(conexao,
                 QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TB_NFVENDA_TOT'"));
    existe.open();
    if (existe.eof())
        return std::nullopt;
    Query q(conexao, QStringLiteral("select TOT_FRETE, TOT_SEGURO, TOT_DESPESA from TB_NFVENDA_TOT where "
                                    "ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TAcrescimosVendaPdv{q.field(0).asCurrency(), q.field(1).asCurrency(), q.field(2).asCurrency()};
}

} // namespace tavil::pos
