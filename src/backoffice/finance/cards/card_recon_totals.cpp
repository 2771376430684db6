/*
 * Adds up the rows of a loaded day into the figures under the two views, and reads from the
 * database the receipts still to come, grouped by due date. CalculaTotais works in memory alone
 * and asks the rule functions about the cases a status does not tell. CarregaFuturos runs the
 * statement that SqlFuturos builds from a column list and a condition list, both switching between
 * the acquirer's figures and the system's. InfoFuturos words the same choice for the user, so both
 * need the same flag.
 */
#include "backoffice/finance/cards/card_recon_totals.h"

#include "backoffice/finance/cards/card_recon_panel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

bool emUm(int status, std::initializer_list<int> valores)
{
    for (int v : valores)
        if (status == v)
            return true;
    return false;
}

// Applied row by row before adding: two rows of 10.004 give 10.00 + 10.00 = 20.00, where rounding
// the sum 20.008 would give 20.01.
Currency centavos(Currency v) { return v.rounded(2); }

} // namespace

TotaisConciliacao CalculaTotais(const QList<LinhaConciliacaoCartao> &linhas, const EstadoConciliacaoDia &e)
{
    TotaisConciliacao t;
    for (const LinhaConciliacaoCartao &r : linhas) {
        // The tests in this loop are independent, so one row can enter the sales totals of both
        // sides and the receipts too.
        if (r.DT_EMISSAO == e.dia && emUm(r.STATUS_CONCILIACAO, {0, 1, 2, 4}))
            (r.BCANCELADA ? t.canceladoTavil : t.totalTavilVendas) += r.VLR_PAGTO;
        if (r.ADM_DT_EMISSAO == e.dia && emUm(r.STATUS_CONCILIACAO, {1, 3, 4})) {
            // A cancelled sale moves its whole instalment to the cancelled total. A smaller
            // cancellation only lowers the sales: 100.00 with 30.00 cancelled adds 70.00 to
            // totalAdmVendas and nothing to canceladoAdm.
            if (r.ADM_CANCELADA || CanceladaPorParciais(r, false))
                t.canceladoAdm += r.ADM_VLR_PARCELA;
            else
                t.totalAdmVendas += r.ADM_VLR_PARCELA - r.ADM_VLR_CANCELADO;
        }
        // An advanced receipt counts on the day it was paid, although its due date is another.
        const bool adiantadaHoje = r.ADM_DT_PGTO_SEM_ANTECIPA.isValid() && r.ADM_DT_PAGAMENTO == e.dia;
        if (!r.BCANCELADA && emUm(r.STATUS_CONCIL_BAIXA, {0, 1, 2, 4}) && (r.DT_VENCTO == e.dia || adiantadaHoje))
            t.totalTavilReceb += r.VLR_PAGTO;
        const bool baixaAdm = emUm(r.STATUS_CONCIL_BAIXA, {1, 3, 4});
        // The forecast is accepted here whatever the write-off status; the `||` keeps a row that
        // meets both conditions from counting twice.
        if ((baixaAdm && r.ADM_DT_PAGAMENTO == e.dia) || PrevisaoPagamentoDia(r, e)) {
            t.pagoAdm += centavos(ValorLiquidoRecebido(r));
            t.taxaAdm += centavos(ValorTaxa(r));
        }
        // Subtracting a negative net raises the discount: -25.00 gives 25.00.
        if (baixaAdm && DescontoCancelamentoNoDia(r, e))
            t.descontoAdm -= centavos(ValorLiquidoRecebido(r));
    }
    return t;
}

namespace {

// Both lists give the same six aliases in the same order, as the union in SqlFuturos needs. The
// cancelled part of the fee is proportional: instalment 100.00, net 97.00 and cancelled 40.00 give
// a fee of 3.00, of which 40 * 3 / 100 = 1.20 is vlr_canc_taxa.
QString colunasFuturos(bool adm)
{
    return adm ? QStringLiteral("tcca.dt_vencto as dt_vencto, tcca.vlr_parcela as vlr_parcela, tcca.vlr_liquido as "
                                "vlr_liquido, (tcca.vlr_parcela - tcca.vlr_liquido) as vlr_taxa, "
                                "coalesce(tcca.vlr_cancelado, 0) as vlr_cancelado, case when tcca.vlr_cancelado > 0 and "
                                "tcca.vlr_parcela > 0 then cast(tcca.vlr_cancelado * (tcca.vlr_parcela - "
                                "tcca.vlr_liquido) / tcca.vlr_parcela as numeric(18,6)) else 0 end as vlr_canc_taxa ")
               : QStringLiteral("tcr.dt_vencto as dt_vencto, tcr.vlr_ctarec as vlr_parcela, tcr.vlr_ctarec as "
                                "vlr_liquido, 0 as vlr_taxa, 0 as vlr_cancelado, 0 as vlr_canc_taxa ");
}

QString condicoesFuturos(bool adm, bool vendas)
{
    QString c = QStringLiteral(" where tca.descricao = :ADM and tcca.dt_pagamento is null ");
    // A receivable without an acquirer row drops out here, because its null due date meets no
    // comparison.
    if (adm)
        return c + QStringLiteral("and tcca.dt_vencto >= :HOJE and (tcca.dt_cancelado is null or tcca.vlr_cancelado < "
                                  "tcca.vlr_parcela)");
    // A receivable without a settlement stays in, since a null comparison falls to 'N'. The alias
    // tnv exists only in the sales half, so `vendas` must be false for the other.
    return c + QStringLiteral("and tcr.dt_vencto >= :HOJE and (case when (tcb.tip_recbto = 'C') or "
                              "(tcr.tip_ctarec='E')")
           + (vendas ? QStringLiteral(" or (tnv.STATUS='C')") : QString()) + QStringLiteral(" then 'S' else 'N' end) = 'N'");
}

QString SqlFuturos(bool adm)
{
    // Only the settlement with the highest id is joined, so a receivable settled several times is
    // not summed several times.
    const QString juntas = QStringLiteral(
        "left join tb_ctarec_baixa tcb on tcb.id_ctarec = tcr.id_ctarec and tcb.id_baixa = (select max(b.id_baixa) "
        "from tb_ctarec_baixa b where b.id_ctarec = tcr.id_ctarec) "
        "left join tb_ctarec_concil_adm tcca on tcca.id_ctarec = tcr.id_ctarec ");
    const QString vendas =
        QStringLiteral("select ") + colunasFuturos(adm)
        + QStringLiteral("from tb_nfvenda_fmapagto_nfce tfp join tb_nfvenda tnv on tnv.id_nfvenda = tfp.id_nfvenda "
                         "join tb_nfv_ctarec tnc on tnc.id_nfvenda = tfp.id_nfvenda and tnc.id_numpag = "
                         "cast(tfp.id_numpag as varchar(10)) join tb_nfce_bandeira tnb on tnb.id_numpag = tfp.id_numpag "
                         "join tb_cartao_administradora tca on tca.id_administradora = tnb.id_administradora "
                         "join tb_conta_receber tcr on tcr.id_ctarec = tnc.id_ctarec ")
        + juntas + condicoesFuturos(adm, true);
    const QString vinculos =
        QStringLiteral("select ") + colunasFuturos(adm)
        + QStringLiteral("from tb_ctarec_bandeira tcba join tb_cartao_administradora tca on tca.id_administradora = "
                         "tcba.id_administradora join tb_conta_receber tcr on tcr.id_ctarec = tcba.id_ctarec ")
        + juntas + condicoesFuturos(adm, false);
    // Continuing the example of colunasFuturos, the columns are 100.00, -40.00, -1.80 and 60.00 -
    // 1.80 = 58.20. Fees are rounded after the sum, by the same cast in both columns, so the
    // figures add up.
    return QStringLiteral("select t.dt_vencto, sum(t.vlr_parcela), sum(t.vlr_cancelado) * -1, "
                          "cast(sum(t.vlr_taxa - t.vlr_canc_taxa) as numeric(18,2)) * -1, "
                          "sum(t.vlr_parcela - t.vlr_cancelado) - cast(sum(t.vlr_taxa - t.vlr_canc_taxa) as "
                          "numeric(18,2)) from (")
           + vendas + QStringLiteral(" union all ") + vinculos
           + QStringLiteral(") t group by t.dt_vencto order by t.dt_vencto");
}

} // namespace

QList<LinhaFuturos> CarregaFuturos(platform::db::Connection &conexao, const QString &administradora, bool valoresAdm,
                                   const QDate &hoje)
{
    platform::db::Transaction leitura(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, SqlFuturos(valoresAdm), &leitura);
    q.param(QStringLiteral("ADM")).setString(administradora);
    q.param(QStringLiteral("HOJE")).setDate(hoje);
    QList<LinhaFuturos> linhas;
    // Fields are read by position: the outer select and the members of LinhaFuturos must keep the
    // same order.
    for (q.open(); !q.eof(); q.next())
        linhas.append({q.field(0).asDate(), q.field(1).asCurrency(), q.field(2).asCurrency(), q.field(3).asCurrency(),
                       q.field(4).asCurrency()});
    return linhas;
}

QString InfoFuturos(bool valoresAdm, const QString &tituloCancelado, const QString &tituloTaxa)
{
    if (valoresAdm)
        return QStringLiteral("Os dados exibidos levam em consideração vencimentos e valores informados pela "
                              "administradora.\r\nSão apenas uma previsão com base nos dados já conciliados com o "
                              "Tavil.\r\nOs valores podem sofrer alterações em caso de novos cancelamentos ou antecipação "
                              "de valores.");
    return QStringLiteral("Os dados exibidos levam em consideração vencimentos e valores lançados no Tavil.\r\n")
           + tituloCancelado + QStringLiteral(" não é lançado no Tavil e será exibido zerado.\r\nComo considera apenas "
                                              "dados do Tavil, a ")
           + tituloTaxa + QStringLiteral(" será exibida zerada.");
}

} // namespace tavil::backoffice
