/*
 * Reads what the till needs to know about sales still open or unanswered.
 * EmissoesContingenciaSemResposta and VendaDoPagamento read in the caller's transaction, while
 * DinheiroChequeVendasCaixaAberto and NFCePendentesDoDia are given the connection alone. Null
 * statuses are turned into '' before being compared, so a document without an answer counts as
 * pending instead of dropping out.
 */
#include "pos/sale_data/le_vendas_pendentes.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;

std::vector<QDateTime> EmissoesContingenciaSemResposta(platform::db::Transaction &transacao)
{
    // The left join keeps a contingency sale that has no TB_NFE row, which counts as unanswered
    // too. The times come in no set order, and one repeats when its sale joins several rows.
    Query q(transacao.connection(),
            QStringLiteral("select nf.DT_EMISSAO, nf.HR_SAIDA from TB_NFCE_NFVENDA_CONTING nc "
                           "join TB_NFVENDA nf on nf.ID_NFVENDA = nc.ID_NFVENDA "
                           "left join TB_NFE n on n.ID_NFVENDA = nc.ID_NFVENDA "
                           "where nf.STATUS = 'E' and coalesce(trim(n.STATUS), '') = ''"),
            &transacao);
    std::vector<QDateTime> emissoes;
    for (q.open(); !q.eof(); q.next())
        emissoes.emplace_back(q.field(QStringLiteral("DT_EMISSAO")).asDate(),
                              q.field(QStringLiteral("HR_SAIDA")).isNull()
                                  ? QTime(0, 0)
                                  : q.field(QStringLiteral("HR_SAIDA")).asTime());
    return emissoes;
}

int VendaDoPagamento(platform::db::Transaction &transacao, qint64 idNumPag)
{
    // The inner join makes a payment whose sale row is gone give no row, the same 0 as an unknown
    // payment.
    Query q(transacao.connection(),
            QStringLiteral(
                "select first 1 nf.ID_NFVENDA from TB_NFVENDA_FMAPAGTO_NFCE fm inner join TB_NFVENDA nf "
                "on nf.ID_NFVENDA = fm.ID_NFVENDA where fm.ID_NUMPAG = :PAG"),
            &transacao);
    q.param(QStringLiteral("PAG")).setInteger(idNumPag);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

TDinheiroChequeCaixa DinheiroChequeVendasCaixaAberto(platform::db::Connection &conexao, int idPdv)
{
    // A movement is open while DT_HR_FECHAMENTO is null. Payments of other forms are left out
    // here, which the loop below relies on.
    Query q(conexao,
            QStringLiteral(
                "select P.ID_FMANFCE, sum(P.VLR_PAGTO) from TB_NFVENDA_FMAPAGTO_NFCE P "
                "join TB_PDV_VENDA V on V.ID_NFVENDA = P.ID_NFVENDA "
                "join TB_PDV_MOV M on M.ID_PDV_MOV = V.ID_PDV_MOV "
                "join TB_NFVENDA NV on NV.ID_NFVENDA = P.ID_NFVENDA "
                "where M.ID_PDV = :PDV and M.DT_HR_FECHAMENTO is null and P.ID_FMANFCE in (1, 2) "
                "and coalesce(NV.STATUS, '') not in ('C', 'X') "
                "and (exists(select 1 from TB_NFE N where N.ID_NFVENDA = P.ID_NFVENDA and N.ID_REGISTRO > 0 "
                "and coalesce(trim(N.STATUS), '') not in ('102', '110', '101', '135', '151', '301', '302')) "
                "or exists(select 1 from TB_SAT S where S.ID_NFVENDA = P.ID_NFVENDA and S.ID_REGISTRO > 0 "
                "and coalesce(S.STATUS, '') not in ('07000', '00000'))) "
                "group by P.ID_FMANFCE"));
    q.param(QStringLiteral("PDV")).setInteger(idPdv);
    TDinheiroChequeCaixa v;
    // Only forms 1 and 2 can arrive, so whatever is not 1 is a cheque. A form with no payments
    // gives no row and its amount keeps its initial value.
    for (q.open(); !q.eof(); q.next())
        (q.field(0).asInteger() == 1 ? v.dinheiro : v.cheque) = q.field(1).asCurrency();
    return v;
}

TNFCePendentes NFCePendentesDoDia(platform::db::Connection &conexao, const QString &ambiente)
{
    // "distinct" keeps a sale with two contingency rows from being counted twice. Three pending
    // documents, one of them of a contingency sale, give normal 2 and contingencia 1. The day is
    // the database's current_date, not the till's clock.
    Query q(conexao, QStringLiteral(
                         "select sum(case when c.ID_NFVENDA is null then 1 else 0 end), sum(case when "
                         "c.ID_NFVENDA is null then 0 else 1 end) from V_NFCE v left join (select distinct "
                         "ID_NFVENDA from TB_NFCE_NFVENDA_CONTING) c on c.ID_NFVENDA = v.ID_NFVENDA where "
                         "v.AMBIENTE = :A and v.DT_EMISSAO = current_date and coalesce(v.STATUS, '') not in "
                         "('100', '102', '110', '101', '135', '151', '301', '302')"));
    q.param(QStringLiteral("A")).setString(ambiente);
    q.open();
    TNFCePendentes p;
    // Without pending documents the sums come back as one row of nulls, so each is tested and read
    // as 0.
    if (!q.eof()) {
        p.normal = q.field(0).isNull() ? 0 : q.field(0).asInteger();
        p.contingencia = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    }
    return p;
}

} // namespace tavil::pos
