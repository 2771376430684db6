/*
 * Loads the receipts and payments written off in a period, then lays out and fills the report that
 * lists them per chart account with a closing balance. CarregaRecebPagConta runs four statements
 * over the same joins and period, two for the detail lists and two for the sums per account, and
 * the grand totals are added up from those sums. MontaRelRecebPagConta builds the bands and gives
 * the total variables a starting value; ConfiguraRelRecebPagConta then attaches the loaded rows
 * and the real totals to that layout. The two meet only through dataset, variable and object
 * names, so a name changed in one must change in the other.
 */
#include "backoffice/reports/finance/account_movements.h"

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// These names tie the field expressions built in MontaRelRecebPagConta to the datasets attached in
// ConfiguraRelRecebPagConta; a field resolves only while both use the same name.
const char *const kDsRel = "frxDBDSRel";
const char *const kDsPag = "frxDBDSPag";
const char *const kDsGroupRec = "frxDBDSGroupRec";
const char *const kDsGroupPag = "frxDBDSGroupPag";

// The write-offs of the receivables (payables): the view's rows joined with each write-off; the fixed-bill
// models the payables view also lists are no payables.
QString baixas(bool receber)
{
    // Both variants use the aliases rec, con and pla, so one select list and one order clause fit
    // either side. The inner join yields a row per write-off: a bill settled in three parts
    // appears three times. The left join keeps write-offs that have no chart account, with a null
    // DESCRICAO. The fragment starts and ends with a space because callers append directly to it.
    return receber
               ? QStringLiteral(
                     " from V_CONTAS_RECEBER rec join TB_CTAREC_BAIXA con on rec.ID_CTAREC = "
                     "con.ID_CTAREC left join TB_PLANO_CONTAS pla on pla.ID_CTAPLA = con.ID_CTAPLA "
                     "where con.DT_BAIXA between :dt_ini and :dt_fim ")
               : QStringLiteral(
                     " from V_CONTAS_PAGAR rec join TB_CTAPAG_BAIXA con on rec.ID_CTAPAG = "
                     "con.ID_CTAPAG left join TB_PLANO_CONTAS pla on pla.ID_CTAPLA = con.ID_CTAPLA "
                     "where rec.ID_CONTA_PAGAR_FIXA is null and con.DT_BAIXA between :dt_ini and :dt_fim ");
}

// Runs one statement for the period, both end dates included, and copies its rows into a report
// table. Fields are read by position, so `campos` must name the columns in the order of the select
// list. When `total` is given, amounts are added to what it already holds, so it has to start at
// zero.
std::shared_ptr<rep::TableReportData> carrega(platform::db::Connection &c, const QString &sql, const QDate &i,
                                              const QDate &f, const QStringList &campos,
                                              Currency *total = nullptr)
{
    Query q(c, sql);
    q.param(QStringLiteral("dt_ini")).setDate(i);
    q.param(QStringLiteral("dt_fim")).setDate(f);
    auto d = std::make_shared<rep::TableReportData>(campos);
    // The amount is the last but one column in the detail lists and the last one in the sums: five
    // columns give index 3 (VLR_RECEB or VLR_PAGO), two columns give index 1. A list with any
    // other shape needs this rule changed.
    const int valor = int(campos.size()) - (campos.size() == 2 ? 1 : 2);
    for (q.open(); !q.eof(); q.next()) {
        QVariantList linha;
        for (int k = 0; k < campos.size(); ++k) {
            if (k == valor) {
                // A null amount becomes zero, so it neither disturbs the running total nor leaves
                // a cell without a Currency value.
                const Currency v = q.field(k).isNull() ? Currency() : q.field(k).asCurrency();
                if (total)
                    *total = *total + v;
                linha << QVariant::fromValue(v);
            } else {
                linha << q.field(k).asVariant();
            }
        }
        d->addRow(linha);
    }
    return d;
}

} // namespace

TDadosRecebPagConta CarregaRecebPagConta(platform::db::Connection &c, const QDate &inicial,
                                         const QDate &final, bool porConta)
{
    // ID_BAIXA comes last to fix the order of write-offs made on the same day; without it their
    // order could change between runs.
    const QString ordem = porConta ? QStringLiteral(" order by pla.DESCRICAO, con.DT_BAIXA, con.ID_BAIXA")
                                   : QStringLiteral(" order by con.DT_BAIXA, con.ID_BAIXA");
    const QStringList rel{QStringLiteral("DOCUMENTO"), QStringLiteral("NOME"), QStringLiteral("DT_BAIXA"),
                          QStringLiteral("VLR_RECEB"), QStringLiteral("DESCRICAO")};
    const QStringList pag{QStringLiteral("DOCUMENTO"), QStringLiteral("NOME"), QStringLiteral("DT_BAIXA"),
                          QStringLiteral("VLR_PAGO"), QStringLiteral("DESCRICAO")};
    TDadosRecebPagConta d;
    d.recebidas =
        carrega(c,
                QStringLiteral("select rec.DOCUMENTO, rec.NOME, con.DT_BAIXA, con.VLR_RECEB, pla.DESCRICAO") +
                    baixas(true) + ordem,
                inicial, final, rel);
    d.pagas =
        carrega(c,
                QStringLiteral("select rec.DOCUMENTO, rec.NOME, con.DT_BAIXA, con.VLR_PAGO, pla.DESCRICAO") +
                    baixas(false) + ordem,
                inicial, final, pag);
    // The total is gathered here and not from the detail list. Each write-off belongs to exactly
    // one account group, those without an account sharing the null one, so the groups add up to
    // the same amount: 100 + 250 + 50 gives a totalRecebido of 400.
    d.porContaRec =
        carrega(c,
                QStringLiteral("select pla.DESCRICAO, sum(con.VLR_RECEB) as VLR_RECEB") + baixas(true) +
                    QStringLiteral(" group by pla.DESCRICAO"),
                inicial, final, {QStringLiteral("DESCRICAO"), QStringLiteral("VLR_RECEB")}, &d.totalRecebido);
    d.porContaPag =
        carrega(c,
                QStringLiteral("select pla.DESCRICAO, sum(con.VLR_PAGO) as VLR_PAGO") + baixas(false) +
                    QStringLiteral(" group by pla.DESCRICAO"),
                inicial, final, {QStringLiteral("DESCRICAO"), QStringLiteral("VLR_PAGO")}, &d.totalPago);
    return d;
}

// Expects a report that already has its first page, and adds the sections in printing order: both
// detail lists, both account sums, then the balance.
void MontaRelRecebPagConta(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    const QString &m = kMascaraValorFinanceiro;
    // The column indexes start at 0, so the total under index 3 belongs to the amount column,
    // after document, person and date. The sums further down have two columns and use index 1 for
    // the same reason.
    const auto lista = [&](const char *nome, const char *ds, const char *titulo, const char *pessoa,
                           const char *data, const char *valorTitulo, const char *valor, const char *conta,
                           const char *total) {
        SecaoFinanceira(pagina, QLatin1String(nome), QLatin1String(ds), QString::fromUtf8(titulo),
                        {{"Documento", CampoRelatorio(ds, "DOCUMENTO"), 100},
                         {pessoa, CampoRelatorio(ds, "NOME"), 240},
                         {data, CampoRelatorio(ds, "DT_BAIXA", QStringLiteral("#ddd/mm/yyyy")), 100},
                         {valorTitulo, CampoRelatorio(ds, valor, m), 100, true},
                         {conta, CampoRelatorio(ds, "DESCRICAO"), 178}},
                        {{3, QStringLiteral("[%1 %2]").arg(QLatin1String(total), m)}});
    };
    lista("Rel", kDsRel, "Contas recebidas", "Cliente", "Data Recebimento", "Valor Receb", "VLR_RECEB",
          "Conta Recebimento", "TotalRecebido");
    lista("Pag", kDsPag, "Contas pagas", "Fornecedor", "Data Pagamento", "Valor Pago", "VLR_PAGO",
          "Conta Pagamento", "TotalPago");
    const auto resumo = [&](const char *nome, const char *ds, const char *titulo, const char *valor,
                            const char *rotulo, const char *total) {
        rep::Band *rod =
            SecaoFinanceira(pagina, QLatin1String(nome), QLatin1String(ds), QString::fromUtf8(titulo),
                            {{"Conta", CampoRelatorio(ds, "DESCRICAO"), 400},
                             {"Valores", CampoRelatorio(ds, valor, m), 150, true}},
                            {{1, QStringLiteral("[%1 %2]").arg(QLatin1String(total), m)}});
        // Replaces the footer's label with the wording of this section. The object is looked up by
        // a name built from the section name, MMTotGroupRec for GroupRec, and is used without a
        // null check, so SecaoFinanceira must have created it under that name.
        static_cast<rep::TextObject *>(rod->findObject(QStringLiteral("MMTot%1").arg(QLatin1String(nome))))
            ->text = QString::fromUtf8(rotulo);
    };
    resumo("GroupRec", kDsGroupRec, "Resultado entradas", "VLR_RECEB", "Total de entradas:", "TotalRecebido");
    resumo("GroupPag", kDsGroupPag, "Resultado saídas", "VLR_PAGO", "Total de saídas:", "TotalPago");
    rep::Band &geral = BandaUnica(pagina, QStringLiteral("MDResultadoGeral"), 44);
    TextoLinhaRelatorio(geral, QStringLiteral("MMTitResultadoGeral"), 0, 6, LarguraRelatorio,
                        QStringLiteral("Resultado geral"), true)
        .style.fontSize = 10;
    TextoLinhaRelatorio(geral, QStringLiteral("MMSaldo"), 0, 26, 300, QStringLiteral("Saldo:"), true);
    TextoLinhaRelatorio(geral, QStringLiteral("MMSaldoV"), 400, 26, 150, QStringLiteral("[Valor %1]").arg(m),
                        true)
        .hAlign = rep::HAlign::Right;
    // The footers and the balance line refer to these variables by name, so they are defined along
    // with the layout, at zero until the real totals arrive.
    for (const char *v : {"TotalRecebido", "TotalPago", "Valor"})
        r.setVariable(QLatin1String(v), 0.0);
}

// Needs a report already prepared by MontaRelRecebPagConta. Only the title is optional: a layout
// without MMTituloRel keeps its heading and still receives the data.
void ConfiguraRelRecebPagConta(rep::Report &r, const TDadosRecebPagConta &d)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QStringLiteral("Relatório de contas recebidas e pagas por conta");
    r.setDataSet(QLatin1String(kDsRel), d.recebidas);
    r.setDataSet(QLatin1String(kDsPag), d.pagas);
    r.setDataSet(QLatin1String(kDsGroupRec), d.porContaRec);
    r.setDataSet(QLatin1String(kDsGroupPag), d.porContaPag);
    r.setVariable(QStringLiteral("TotalRecebido"), d.totalRecebido.toDouble());
    r.setVariable(QStringLiteral("TotalPago"), d.totalPago.toDouble());
    r.setVariable(QStringLiteral("Valor"), d.Valor().toDouble());
}

} // namespace tavil::backoffice
