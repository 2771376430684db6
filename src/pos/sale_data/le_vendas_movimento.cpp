/*
 * Sums what the sales of one register movement took, reaching them through TB_PDV_VENDA by
 * ID_PDV_MOV. CondicaoDocumentosMovimento picks the text that decides which documents count, and
 * FormasVendasMovimento builds it into its statement; DepositosTrocoCarteiraMovimento has a fixed
 * condition and TrocoCreditoMovimento takes one from its caller. Documents are tested with
 * "exists", or the credits picked by id, so that a sale with several document rows does not have
 * its amounts multiplied.
 */
#include "pos/sale_data/le_vendas_movimento.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Cancelled (101, 135, 151), voided or denied (102, 110, 301, 302, 303) NFC-e statuses.
const char *const kCondicaoPendentes =
    "(exists (select 1 from TB_NFE xf where xf.ID_NFVENDA = nv.ID_NFVENDA and xf.ID_REGISTRO > 0 and "
    "coalesce(xf.STATUS, '') not in ('101', '135', '151', '102', '110', '301', '302', '303')) or "
    "exists (select 1 from TB_SAT xs where xs.ID_NFVENDA = nv.ID_NFVENDA and xs.ID_REGISTRO > 0 and "
    "coalesce(xs.STATUS, '') not in ('07000', '00000')))";

// Authorised, in contingency, an active CF-e or a management document without NFC-e status.
const char *const kCondicaoAutorizados =
    "(exists (select 1 from TB_NFE xf where xf.ID_NFVENDA = nv.ID_NFVENDA and xf.ID_REGISTRO > 0 and "
    "(xf.STATUS = '100' or exists (select 1 from TB_NFCE_NFVENDA_CONTING xc where xc.ID_NFVENDA = "
    "xf.ID_NFVENDA))) or "
    "exists (select 1 from TB_SAT xs where xs.ID_NFVENDA = nv.ID_NFVENDA and xs.ID_REGISTRO > 0 and "
    "xs.STATUS = '06000') or "
    "(nv.NF_MODELO = 'GR' and not exists (select 1 from TB_NFE xg where xg.ID_NFVENDA = nv.ID_NFVENDA and "
    "coalesce(xg.STATUS, '') not in ('', '0'))))";

} // namespace

// The text names the sale by the alias nv, which the statement that takes it must define. Its
// outer parentheses keep its "or" branches from escaping the "and" before it, and that "and" is
// the caller's to write. A null document STATUS is read as '' and so counts as pending; a bare
// "not in" would drop it.
QString CondicaoDocumentosMovimento(bool consideraPendentes)
{
    return QString::fromLatin1(consideraPendentes ? kCondicaoPendentes : kCondicaoAutorizados);
}

std::vector<TFormaVendasMovimento> FormasVendasMovimento(Connection &conexao, Transaction *transacao,
                                                         int idPdvMov, bool consideraPendentes)
{
    const QString condicao = CondicaoDocumentosMovimento(consideraPendentes);
    // VLR_TROCO belongs to the sale but the rows summed are payments, so the case lets one row
    // carry it. With card rows 50 (form 3) and 51 (form 4) and a change of 5,00, row 50 adds 5,00
    // and row 51 adds 0; if the sale also has a row of form 1, both add 0. The left joins keep
    // payments whose form has no description row or that have no withdrawal.
    Query q(
        conexao,
        QStringLiteral(
            "select p.ID_FMANFCE, f.DESCRICAO, f.ID_NFCE, sum(p.VLR_PAGTO), sum(coalesce(s.VLR_SAQUE, 0)), "
            "sum(case when p.ID_FMANFCE in (3, 4) and coalesce(nv.VLR_TROCO, 0) > 0 and p.ID_NUMPAG = "
            "(select min(p2.ID_NUMPAG) from TB_NFVENDA_FMAPAGTO_NFCE p2 where p2.ID_NFVENDA = p.ID_NFVENDA "
            "and p2.ID_FMANFCE in (3, 4)) and not exists (select 1 from TB_NFVENDA_FMAPAGTO_NFCE p3 where "
            "p3.ID_NFVENDA = p.ID_NFVENDA and p3.ID_FMANFCE = 1) then nv.VLR_TROCO else 0 end) "
            "from TB_NFVENDA_FMAPAGTO_NFCE p "
            "join TB_PDV_VENDA pv on pv.ID_NFVENDA = p.ID_NFVENDA "
            "join TB_NFVENDA nv on nv.ID_NFVENDA = p.ID_NFVENDA "
            "left join TB_FORMA_PAGTO_NFCE f on f.ID_FMANFCE = p.ID_FMANFCE "
            "left join TB_NFVENDA_FMAPAGTO_NFCE_SAQUE s on s.ID_NUMPAG = p.ID_NUMPAG "
            "where pv.ID_PDV_MOV = :MOV and coalesce(nv.STATUS, '') not in ('C', 'X') and ") +
            condicao + QStringLiteral(" group by p.ID_FMANFCE, f.DESCRICAO, f.ID_NFCE order by p.ID_FMANFCE"),
        transacao);
    q.param(QStringLiteral("MOV")).setInteger(idPdvMov);
    std::vector<TFormaVendasMovimento> formas;
    // Fields are read by position into an aggregate, so the select list and the members of
    // TFormaVendasMovimento must keep the same order. A movement without counted payments gives an
    // empty list.
    for (q.open(); !q.eof(); q.next())
        formas.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed(),
                          q.field(2).asString().trimmed(), q.field(3).asCurrency(), q.field(4).asCurrency(),
                          q.field(5).asCurrency()});
    return formas;
}

Currency DepositosTrocoCarteiraMovimento(Connection &conexao, Transaction *transacao, int idPdvMov)
{
    // The "exists" tests keep each deposit to one row: joining TB_NFE instead would add a deposit
    // twice for a sale with two document rows.
    Query q(
        conexao,
        QStringLiteral(
            "select sum(t.VALOR) from TB_NFVENDA_TROCO_SIMPLES t "
            "join TB_PDV_VENDA pv on pv.ID_NFVENDA = t.ID_NFVENDA "
            "where pv.ID_PDV_MOV = :MOV and t.TIPO_OPERACAO = 'D' and ("
            "exists (select 1 from TB_NFE xf where xf.ID_NFVENDA = t.ID_NFVENDA and xf.ID_REGISTRO > 0 and "
            "coalesce(xf.STATUS, '') not in ('102', '110', '101', '135', '151', '301', '302')) or "
            "exists (select 1 from TB_SAT xs where xs.ID_NFVENDA = t.ID_NFVENDA and xs.ID_REGISTRO > 0 and "
            "coalesce(xs.STATUS, '') not in ('07000', '00000')))"),
        transacao);
    q.param(QStringLiteral("MOV")).setInteger(idPdvMov);
    q.open();
    return q.field(0).asCurrency();
}

Currency TrocoCreditoMovimento(Connection &conexao, Transaction *transacao, int idPdvMov,
                               const QString &condicao)
{
    // The inner select may give a credit several times through its left joins, but "in" takes it
    // once: a credit of 20,00 whose sale has two TB_NFE rows still adds 20,00. Those joins also
    // supply the aliases tf, tcont and ts to `condicao`, so they must stay even though the fixed
    // condition does not use them. tcont hangs on tf, so it is null for a sale without a TB_NFE
    // row.
    Query q(conexao,
            QStringLiteral("select sum(c.VLR_CREDITO) from TB_CRED_CLI c where c.ID_CRED_CLI in ("
                           "select cc.ID_CRED_CLI from TB_CRED_CLI cc "
                           "join TB_NFVENDA nv on nv.ID_NFVENDA = cc.ID_NFVENDA_TROCO "
                           "join TB_PDV_VENDA pv on pv.ID_NFVENDA = nv.ID_NFVENDA "
                           "left join TB_NFE tf on tf.ID_NFVENDA = nv.ID_NFVENDA "
                           "left join TB_NFCE_NFVENDA_CONTING tcont on tcont.ID_NFVENDA = tf.ID_NFVENDA "
                           "left join TB_SAT ts on ts.ID_NFVENDA = nv.ID_NFVENDA "
                           "where pv.ID_PDV_MOV = :MOV and coalesce(nv.STATUS, '') not in ('C', 'X') ") +
                condicao + QStringLiteral(")"),
            transacao);
    q.param(QStringLiteral("MOV")).setInteger(idPdvMov);
    q.open();
    // With no credit the sum is a null in a single row, answered as zero.
    return q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
}

} // namespace tavil::pos
