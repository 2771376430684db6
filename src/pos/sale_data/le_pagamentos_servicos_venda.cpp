/*
 * Lists electronic payments for display, newest or oldest first depending on the query. The ShiPay
 * lists share one select and one row reader, `le`, and add only their own joins, filter and order.
 * The VFP-e list is a single grouped statement that reaches from the payment through the sale's
 * payment row to its items, their ICMS and its SAT record, folding all of that back into one row
 * per payment.
 */
#include "pos/sale_data/le_pagamentos_servicos_venda.h"

#include "platform/db/query.h"
#include "pos/sale_data/status_documento_venda.h"

namespace tavil::pos {

namespace {

// The left join keeps payments not tied to a sale, which then have a null NF_NUMERO. The trailing
// space lets each caller append its own clauses.
const QString kSelecao = QStringLiteral("select P.ID_NUMPAG, P.ORDER_ID, P.STATUS, P.ID_NFVENDA, P.DATA, "
                                        "P.VALOR, N.NF_NUMERO from TB_PAG_SHIPAY P "
                                        "left join TB_NFVENDA N on N.ID_NFVENDA = P.ID_NFVENDA ");

std::vector<TPagamentoShiPay> le(platform::db::Query &q)
{
    // Parameters must be bound before the call, because the query is opened here.
    q.open();
    std::vector<TPagamentoShiPay> v;
    for (; !q.eof(); q.next()) {
        TPagamentoShiPay p;
        p.idNumPag = q.field(QStringLiteral("ID_NUMPAG")).asInteger();
        p.orderId = q.field(QStringLiteral("ORDER_ID")).asString();
        // Status and invoice number are trimmed so that padding in the stored text does not reach
        // comparisons made by callers; `orderId` is kept as read.
        p.status = q.field(QStringLiteral("STATUS")).asString().trimmed();
        p.idNfVenda = q.field(QStringLiteral("ID_NFVENDA")).asInteger();
        p.nfNumero = q.field(QStringLiteral("NF_NUMERO")).asString().trimmed();
        p.data = q.field(QStringLiteral("DATA")).asDateTime();
        p.valor = q.field(QStringLiteral("VALOR")).asCurrency();
        v.push_back(p);
    }
    return v;
}

} // namespace

std::vector<TPagamentoShiPay> PagamentosShiPayDoCaixa(platform::db::Connection &conexao, int idCaixa)
{
    // These inner joins undo the leniency of the shared select: a payment without a sale, or whose
    // sale has no register movement, is not listed. Newest payments come first here, while
    // PagamentosShiPay gives the oldest first.
    platform::db::Query q(conexao,
                          kSelecao + QStringLiteral("join TB_PDV_VENDA V on V.ID_NFVENDA = P.ID_NFVENDA "
                                                    "join TB_PDV_MOV M on M.ID_PDV_MOV = V.ID_PDV_MOV "
                                                    "where M.ID_PDV = :CAIXA order by P.DATA desc"));
    q.param(QStringLiteral("CAIXA")).setInteger(idCaixa);
    return le(q);
}

std::vector<TPagamentoShiPay> PagamentosShiPay(platform::db::Connection &conexao, const QString &status)
{
    // An empty status means no filter. It needs a statement of its own, since binding the empty
    // text to the condition would look for payments whose status is empty.
    if (status.isEmpty()) {
        platform::db::Query q(conexao, kSelecao + QStringLiteral("order by P.DATA"));
        return le(q);
    }
    platform::db::Query q(conexao, kSelecao + QStringLiteral("where P.STATUS = :STATUS order by P.DATA"));
    q.param(QStringLiteral("STATUS")).setString(status);
    return le(q);
}

std::vector<TPagamentoVFPe> PagamentosVFPeAutorizados(platform::db::Connection &conexao)
{
    // The item joins repeat the payment's columns once per item, hence max for them and sum for
    // the ICMS alone: with three items and a payment of 50.00, max gives 50.00 where sum would
    // give 150.00. The condition on s.STATUS also discards payments that reach no SAT record,
    // despite the left joins. "order by 2" is the second selected column, ID_NFVENDA.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select v.ID, max(fp.ID_NFVENDA) as ID_NFVENDA, max(fp.VLR_PAGTO) as VLR_PAGTO, "
            "max(s.NUMERO_CFE) as "
            "NUMERO_CFE, max(v.DATA) as DATA, max(v.ID_FILA) as ID_FILA, max(v.ID_RESPOSTA_FISCAL) as "
            "ID_RESPOSTA_FISCAL, max(v.DESC_AUTORIZACAO) as DESC_AUTORIZACAO, max(case when v.ID_FILA is "
            "null "
            "then 'Envio sem internet' else 'Envio com internet' end) as TIPO_ENVIO_INTERNET, max(case when "
            "v.ID_CADASTRO_POS is null then 'TEF' else cp.NUMERO_SERIE end) as NUMERO_SERIE, "
            "sum(coalesce(icms.VLR_BC_ICMS, 0)) as TOT_ICMS from TB_VFPE v left join "
            "TB_NFVENDA_FMAPAGTO_NFCE fp "
            "on fp.ID_NUMPAG = v.ID_NUMPAG left join TB_NFV_ITEM it on it.ID_NFVENDA = fp.ID_NFVENDA left "
            "join "
            "TB_NFV_ITEM_ICMS icms on icms.ID_NFVITEM = it.ID_NFVITEM left join TB_SAT s on s.ID_NFVENDA = "
            "fp.ID_NFVENDA left join TB_CADASTRO_POS cp on cp.ID = v.ID_CADASTRO_POS where s.STATUS = "
            ":STATUS "
            "group by v.ID order by 2 desc, v.ID desc"));
    // Only the first status in the list is bound, so the query matches that single value.
    q.param(QStringLiteral("STATUS")).setString(StatusSATAutorizado().value(0));
    std::vector<TPagamentoVFPe> r;
    for (q.open(); !q.eof(); q.next()) {
        TPagamentoVFPe p;
        p.ID = int(q.field(QStringLiteral("ID")).asInteger());
        p.ID_NFVENDA = int(q.field(QStringLiteral("ID_NFVENDA")).asInteger());
        p.NUMERO_CFE = int(q.field(QStringLiteral("NUMERO_CFE")).asInteger());
        p.DATA = q.field(QStringLiteral("DATA")).asDateTime();
        p.VLR_PAGTO = q.field(QStringLiteral("VLR_PAGTO")).asCurrency();
        p.TOT_ICMS = q.field(QStringLiteral("TOT_ICMS")).asCurrency();
        p.TIPO_ENVIO_INTERNET = q.field(QStringLiteral("TIPO_ENVIO_INTERNET")).asString().trimmed();
        p.DESC_AUTORIZACAO = q.field(QStringLiteral("DESC_AUTORIZACAO")).asString();
        // Holds the literal "TEF" when the payment names no POS, so it is not necessarily a serial
        // number.
        p.NUMERO_SERIE = q.field(QStringLiteral("NUMERO_SERIE")).asString();
        p.ID_RESPOSTA_FISCAL = q.field(QStringLiteral("ID_RESPOSTA_FISCAL")).asString();
        p.ID_FILA = int(q.field(QStringLiteral("ID_FILA")).asInteger());
        r.push_back(p);
    }
    return r;
}

} // namespace tavil::pos
