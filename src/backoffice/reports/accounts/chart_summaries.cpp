/*
 * Prepares two accounting reports, the daily movement and the chart of accounts summed per
 * account. For each, a Carrega function runs the SQL and returns the rows, a Monta function builds
 * bands, sums and variables, and a Configura function ties the rows to the data set name those
 * bands refer to. Configura has to follow Monta, since it overwrites variables Monta starts and
 * looks up texts Monta creates. The rows are read by column position as well as by name, so the
 * order of the selected columns matters.
 */
#include "backoffice/reports/accounts/chart_summaries.h"

#include <iterator>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/finance/chart_accounts.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

const char *const kDsMovDiario = "frxDBDSMovDiario";
const char *const kDsPlano = "frxDBDSPlanodeContas";

// The histories of automatic entries the summary of entries typed by hand leaves out.
const char *const kHistoricosAutomaticos[] = {"Movimento do dia", "Fechamento do CAIXA", "Venda NF",
                                              "Estorno rec",      "Estorno pag",         "Cancelamento"};

} // namespace

// The left join keeps a movement whose account isn't in the chart, with CTA_REFERE and DESCRICAO
// null. The amount is spread over two columns so that each side can be summed by itself: a 'D' of
// 50 gives VLR_CREDITO 0 and VLR_DEBITO 50. ID_MOVTO closes the sort, so movements equal in date,
// time and history keep a fixed order.
std::shared_ptr<rep::TableReportData> CarregaMovDiario(platform::db::Connection &c, const QDate &inicial,
                                                       const QDate &final)
{
    // the account's code and description come from the chart (the movement view carries neither)
    Query q(
        c, QStringLiteral("select M.ID_MOVTO, M.DT_MOVTO, M.HR_MOVTO, M.HISTORICO, M.TIP_MOVTO, M.VLR_MOVTO, "
                          "M.ID_CTAPLA, P.COD_CONTA as CTA_REFERE, P.DESCRICAO, "
                          "case when M.TIP_MOVTO = 'C' then M.VLR_MOVTO else 0 end as VLR_CREDITO, "
                          "case when M.TIP_MOVTO = 'D' then M.VLR_MOVTO else 0 end as VLR_DEBITO "
                          "from TB_MOVDIARIO M left join TB_PLANO_CONTAS P on P.ID_CTAPLA = M.ID_CTAPLA "
                          "where M.DT_MOVTO between :PMDTINICIAL and :PMDTFINAL "
                          "order by M.DT_MOVTO, M.HR_MOVTO, M.HISTORICO, M.ID_MOVTO"));
    q.param(QStringLiteral("PMDTINICIAL")).setDate(inicial);
    q.param(QStringLiteral("PMDTFINAL")).setDate(final);
    return LeDadosConsulta(q);
}

// The column widths place the totals: 66 + 50 + 220 = 336 is where the credit column starts, and
// 336 + 80 = 416 the debit column. Changing a width or the column order means moving both totals
// too.
void MontaRelMovDiario(rep::Report &r)
{
    const QString m = MascaraValorContabil();
    const QString ds = QLatin1String(kDsMovDiario);
    rep::Band &rod = TabelaContabil(r, ds, QStringLiteral("MovDiario"),
                                    {{"Data", "DT_MOVTO", 66, QStringLiteral("dd/mm/yyyy")},
                                     {"Hora", "HR_MOVTO", 50},
                                     {"Histórico", "HISTORICO", 220},
                                     {"Valor Crédito", "VLR_CREDITO", 80, m},
                                     {"Valor Débito", "VLR_DEBITO", 80, m},
                                     {" Conta", "CTA_REFERE", 82},
                                     {"Conta", "DESCRICAO", 140}});
    for (const char *campo : {"VLR_CREDITO", "VLR_DEBITO"})
        r.addAggregate(QStringLiteral("Tot%1").arg(QLatin1String(campo)), rep::AggregateFunction::Sum,
                       ds + QLatin1Char('.') + QLatin1String(campo), QStringLiteral("MDMovDiario"));
    LinhaTotaisContabil(rod, QStringLiteral("MMTotMovDiario"), QStringLiteral("Totais:"), 0,
                        {{"[TotVLR_CREDITO]", 336, 80}, {"[TotVLR_DEBITO]", 416, 80}});
}

void ConfiguraRelMovDiario(rep::Report &r, const std::shared_ptr<rep::TableReportData> &movimentos)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Movimento Diário"));
    r.setDataSet(QLatin1String(kDsMovDiario), movimentos);
}

// Only the first character counts, so "3.1.02" gives "Receita". The blank put in for an empty code
// keeps at(0) from being called on an empty string and ends in the default.
QString TipoContaPlano(const QString &codigoPai)
{
    switch (codigoPai.isEmpty() ? u' ' : codigoPai.at(0).unicode()) {
    case u'1':
        return QStringLiteral("Ativo");
    case u'2':
        return QStringLiteral("Passivo");
    case u'3':
        return QStringLiteral("Receita");
    case u'4':
        return QStringLiteral("Despesa");
    default:
        return {};
    }
}

// Both branches return TIPO, COD_CONTA, DESCRICAO, VALOR and TIPO_CONTA in this order;
// ConfiguraRelPlanoContasResumido reads the type from column 0 and the amount from column 3.
std::shared_ptr<rep::TableReportData> CarregaPlanoContasResumido(platform::db::Connection &c,
                                                                 const QDate &inicial, const QDate &final,
                                                                 bool manuais)
{
    // TIPO is trimmed because later steps compare it with the exact text "SAIDAS"; a padded value
    // would be added to the revenues.
    if (!manuais) {
        // no kind of account here: the column stays empty
        Query q(c, QStringLiteral(
                       "select trim(TIPO) as TIPO, COD_CONTA, DESCRICAO, VALOR, cast('' as varchar(10)) "
                       "as TIPO_CONTA from SP_PLANO_CONTAS_SIMPLI(:dt_ini, :dt_fim) order by TIPO, "
                       "COD_CONTA"));
        q.param(QStringLiteral("dt_ini")).setDate(inicial);
        q.param(QStringLiteral("dt_fim")).setDate(final);
        return LeDadosConsulta(q);
    }
    // Builds one condition per history with the parameters :h0 to :h5, which the loop after the
    // query binds by the same numbering. Each piece ends in a blank so that the next part of the
    // SQL can follow directly.
    QString historicos;
    for (int i = 0; i < int(std::size(kHistoricosAutomaticos)); ++i)
        historicos += QStringLiteral("and trim(tm.HISTORICO) not starting with :h%1 ").arg(i);
    // An entry tied to a payable or receivable passes only on the account :vinculada. The "Receb
    // doc." and "Pgto doc." tests also drop those without a settlement row, so such an entry stays
    // only with that row and on that account. The bank subquery needs its "is not null": a single
    // null in a "not in" list would leave no rows at all. Column 4 is the sum, hence its absence
    // from "group by 1, 2, 3, 5".
    Query q(
        c,
        QStringLiteral(
            "select trim(case when tm.TIP_MOVTO = 'D' then 'SAIDAS' else 'ENTRADAS' end) as TIPO, "
            "tpc.COD_CONTA, "
            "tpc.DESCRICAO, sum(tm.VLR_MOVTO) as VALOR, substring(tpc.COD_PAI from 1 for 1) as PAI "
            "from TB_MOVDIARIO tm join TB_PLANO_CONTAS tpc on tpc.ID_CTAPLA = tm.ID_CTAPLA "
            "where tm.DT_MOVTO between :dt_ini and :dt_fim and tm.ID_CTAPLA not in (:caixa, :descontos) "
            "and tm.ID_CTAPLA not in (select ID_CTAPLA from TB_BANCO_CTA where ID_CTAPLA is not null) ") +
            historicos +
            QStringLiteral(
                "and (tm.ID_CTAPLA = :vinculada or (not exists (select 1 from TB_CTAPAG_BAIXA_MOVTO x where "
                "x.ID_MOVTO = tm.ID_MOVTO) and not exists (select 1 from TB_CTAPAG_MOVTO x where x.ID_MOVTO "
                "= tm.ID_MOVTO) and not exists (select 1 from TB_CTAREC_BAIXA_MOVTO x where x.ID_MOVTO = "
                "tm.ID_MOVTO) and not exists (select 1 from TB_CTAREC_MOVTO x where x.ID_MOVTO = "
                "tm.ID_MOVTO))) "
                "and not (trim(tm.HISTORICO) starting with 'Receb doc.' and not exists (select 1 from "
                "TB_CTAREC_BAIXA_MOVTO x where x.ID_MOVTO = tm.ID_MOVTO)) "
                "and not (trim(tm.HISTORICO) starting with 'Pgto doc.' and not exists (select 1 from "
                "TB_CTAPAG_BAIXA_MOVTO x where x.ID_MOVTO = tm.ID_MOVTO)) "
                "group by 1, 2, 3, 5 order by 1, 2"));
    q.param(QStringLiteral("dt_ini")).setDate(inicial);
    q.param(QStringLiteral("dt_fim")).setDate(final);
    q.param(QStringLiteral("caixa")).setInteger(shared::kContaCaixaGeral);
    q.param(QStringLiteral("descontos")).setInteger(shared::kContaDescontosConcedidos);
    q.param(QStringLiteral("vinculada")).setInteger(shared::kContaLancamentoVinculado);
    for (int i = 0; i < int(std::size(kHistoricosAutomaticos)); ++i)
        q.param(QStringLiteral("h%1").arg(i)).setString(QLatin1String(kHistoricosAutomaticos[i]));
    const auto d = LeDadosConsulta(q);
    // The rows are copied to turn PAI, the first character of the parent's code, into the kind of
    // account; the other four columns pass unchanged.
    auto r = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("TIPO"), QStringLiteral("COD_CONTA"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("VALOR"), QStringLiteral("TIPO_CONTA")});
    for (int i = 0; i < d->rowCount(); ++i)
        r->addRow({d->value(i, 0), d->value(i, 1), d->value(i, 2), d->value(i, 3),
                   TipoContaPlano(d->value(i, 4).toString())});
    return r;
}

void MontaRelPlanoContasResumido(rep::Report &r)
{
    const QString ds = QLatin1String(kDsPlano);
    const QString m = MascaraValorContabil();
    rep::Band &gf =
        GrupoContabil(r, ds, QStringLiteral("Plano"), QStringLiteral("TIPO"), {QStringLiteral("[Grupo]")},
                      {{"Código", "COD_CONTA", 130},
                       {"Conta", "DESCRICAO", 368},
                       {"Valor", "VALOR", 120, m},
                       {"Tipo Conta", "TIPO_CONTA", 100}});
    // the heading of the group: "SAÍDAS" or "ENTRADAS"
    if (rep::Band *gh = r.findBand(QStringLiteral("GHPlano")))
        gh->beforePrint = [&r](rep::Band &) {
            // Reads TIPO from the row current when the heading is about to print; anything but
            // "SAIDAS" shows as "ENTRADAS". The lambda holds a reference to r, so the report must
            // stay alive and in place until printing is over.
            r.setVariable(QStringLiteral("Grupo"),
                          r.value(QStringLiteral("%1.TIPO").arg(QLatin1String(kDsPlano))).toString() ==
                                  QLatin1String("SAIDAS")
                              ? QString::fromUtf8("SAÍDAS")
                              : QStringLiteral("ENTRADAS"));
        };
    r.setVariable(QStringLiteral("Grupo"), QString());
    // Restarts at each GHPlano, so each side's footer shows only its own sum. The total stands at
    // 498, after the columns of 130 and 368.
    r.addAggregate(QStringLiteral("TotPlanoValor"), rep::AggregateFunction::Sum,
                   ds + QStringLiteral(".VALOR"), QStringLiteral("MDPlano"), rep::AggregateReset::Group,
                   QStringLiteral("GHPlano"));
    LinhaTotaisContabil(gf, QStringLiteral("MMTotPlano"), QStringLiteral("Valor total R$: "), 0,
                        {{"[TotPlanoValor]", 498, 120}});
    AdicionaTotaisResumo(r, QStringLiteral("SBPlano"),
                         {{QStringLiteral("Total de Receitas R$: "), QStringLiteral("TotalReceitas")},
                          {QStringLiteral("Total de Despesas R$:"), QStringLiteral("TotalDespesas")},
                          {QStringLiteral("Saldo R$: "), QStringLiteral("Saldo")}});
    r.setVariable(QStringLiteral("bManuais"), false);
}

// Expects a non-null table. Running MontaRelPlanoContasResumido after this would set bManuais back
// to false.
void ConfiguraRelPlanoContasResumido(rep::Report &r, const std::shared_ptr<rep::TableReportData> &contas,
                                     bool manuais)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Plano de Contas -  Resumido"));
    r.setDataSet(QLatin1String(kDsPlano), contas);
    r.setVariable(QStringLiteral("bManuais"), manuais);
    // Amounts are added as Currency and turned back to double only for the report. Rows of 100 and
    // 50 in "ENTRADAS" and 30 in "SAIDAS" give 150, 30 and a balance of 120.
    Currency receitas, despesas;
    for (int i = 0; i < contas->rowCount(); ++i) {
        const Currency v = Currency::fromDouble(contas->value(i, 3).toDouble());
        if (contas->value(i, 0).toString() == QLatin1String("SAIDAS"))
            despesas = despesas + v;
        else
            receitas = receitas + v;
    }
    r.setVariable(QStringLiteral("TotalReceitas"), receitas.toDouble());
    r.setVariable(QStringLiteral("TotalDespesas"), despesas.toDouble());
    r.setVariable(QStringLiteral("Saldo"), (receitas - despesas).toDouble());
    // "Tipo Conta" only for the entries typed by hand
    for (const char *t : {"MMColPlano3", "MMPlanoTIPO_CONTA"})
        if (rep::TextObject *o = r.findText(QLatin1String(t)))
            o->visible = manuais;
}

} // namespace tavil::backoffice
