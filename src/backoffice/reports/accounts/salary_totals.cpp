/*
 * Joins the active employees to their discounts of a period and works out what is left of salary
 * plus extra for each of them. The loader goes over the rows twice, first to run the balance down
 * and then to write the final balance on every row. The layout function groups that dataset by
 * employee, and the configuring function binds the rows, the title and the period text. Configure
 * after laying out: the layout step resets MesAno to an empty text and would wipe the period.
 */
#include "backoffice/reports/accounts/salary_totals.h"

#include <map>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

const char *const kDsFunc = "frxDBDSFunc";

// A null amount reads as zero, so a missing salary, extra or discount value does not stop the
// arithmetic.
Currency moeda(const platform::db::Field &f)
{
    return f.isNull() ? Currency() : f.asCurrency();
}

} // namespace

// The date and kind tests stand in the join's "on" part, not in "where": an employee with no
// discount in the period then still comes back once, with null VFD columns, instead of dropping
// out.
std::shared_ptr<rep::TableReportData>
CarregaTotDescontoFunc(platform::db::Connection &c, const QDate &inicial, const QDate &final, int funcionario)
{
    // the discounts are read from their table (the view lacks their date, text and kind); an entry stored
    // without a kind is a discount
    Query q(
        c, QStringLiteral("select TBF.ID_FUNCIONARIO, TBF.CPF, TBF.NOME, TBF.SALARIO, TBF.EXTRA, VFD.DATA, "
                          "VFD.HISTORICO, VFD.VALOR, VFD.ID_FUNDESC from TB_FUNCIONARIO TBF "
                          "left join TB_FUNC_DESCONTO VFD on VFD.ID_FUNCIONARIO = TBF.ID_FUNCIONARIO "
                          "and VFD.DATA between :dt_ini and :dt_fim and coalesce(VFD.TIPO_LACTO, 'D') <> 'E' "
                          "where TBF.STATUS = 'A' and ") +
               (funcionario != 0 ? QStringLiteral("TBF.ID_FUNCIONARIO = :id ")
                                 : QStringLiteral("TBF.ID_FUNCIONARIO > 0 ")) +
               QStringLiteral("order by TBF.NOME, TBF.ID_FUNCIONARIO, VFD.DATA, VFD.ID_FUNDESC"));
    q.param(QStringLiteral("dt_ini")).setDate(inicial);
    q.param(QStringLiteral("dt_fim")).setDate(final);
    // The text holds :id only when one employee was asked for, so it is bound under the same
    // condition.
    if (funcionario != 0)
        q.param(QStringLiteral("id")).setInteger(funcionario);
    struct Linha
    {
        int id;
        QVariantList valores;
        Currency valor;
    };
    std::vector<Linha> linhas;
    // Balance by employee id, lowered row by row while reading.
    std::map<int, Currency> restante;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(0).asInteger();
        // A null ID_FUNDESC is taken to mean that the join found no discount; a discount whose
        // value alone is null keeps its date and text and counts as 0.
        const bool semDesconto = q.field(8).isNull();
        const Currency valor = semDesconto ? Currency() : moeda(q.field(7));
        const Currency salario = moeda(q.field(3)), extra = moeda(q.field(4));
        // Salary and extra repeat on each joined row, so they are counted on the employee's first
        // row only. With 2000 + 300 and discounts of 100 and 50 the balance goes 2300, 2200, 2150.
        if (!restante.count(id))
            restante[id] = salario + extra;
        restante[id] = restante[id] - valor;
        linhas.push_back({id,
                          {id, q.field(1).asString(), q.field(2).asString(), QVariant::fromValue(salario),
                           QVariant::fromValue(extra), semDesconto ? QVariant() : q.field(5).asVariant(),
                           semDesconto ? kNenhumDesconto : q.field(6).asString(), QVariant::fromValue(valor)},
                          valor});
    }
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("CPF"), QStringLiteral("NOME"),
                    QStringLiteral("SALARIO"), QStringLiteral("EXTRA"), QStringLiteral("DATA"),
                    QStringLiteral("HISTORICO"), QStringLiteral("VALOR"), QStringLiteral("RESTANTE")});
    // The balance is final only after the last row is read, hence the second pass. RESTANTE is the
    // last field name, so its value is appended last.
    for (Linha &l : linhas) {
        l.valores << QVariant::fromValue(restante[l.id]);
        d->addRow(l.valores);
    }
    return d;
}

void MontaRelTotDescontoFunc(rep::Report &r)
{
    r.setVariable(QStringLiteral("MesAno"), QString());
    const QString m = MascaraValorContabil();
    const QString ds = QLatin1String(kDsFunc);
    // Grouping by id needs an employee's rows side by side; the query sorts by name and then id,
    // which keeps two employees of the same name apart.
    rep::Band &gf = GrupoContabil(
        r, ds, QStringLiteral("Func"), QStringLiteral("ID_FUNCIONARIO"),
        {QStringLiteral("Nome: [%1.NOME]     CPF: [%1.CPF]").arg(ds),
         QStringLiteral("Salário: [%1.SALARIO #n#,##0.00]     Extra: [%1.EXTRA #n#,##0.00]").arg(ds)},
        {{"Data", "DATA", 100, {}}, {"Valor", "VALOR", 110, m}, {"Histórico", "HISTORICO", 508}});
    if (rep::TextObject *t = r.findText(QStringLiteral("MMFuncDATA")))
        t->displayFormat = QStringLiteral("dd/mm/yyyy");
    // RESTANTE is printed as a plain field, not summed: it already holds the employee's final
    // balance on each row.
    LinhaTotaisContabil(gf, QStringLiteral("MMTotFunc"), QStringLiteral("Totais:"), 0,
                        {{"[frxDBDSFunc.RESTANTE]", 100, 110}});
}

void ConfiguraRelTotDescontoFunc(rep::Report &r, const std::shared_ptr<rep::TableReportData> &func,
                                 const QDate &inicial, const QDate &final)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Salário/Descontos"));
    r.setDataSet(QLatin1String(kDsFunc), func);
    // the subtitle under the title is the period as "De ... até ..."
    if (rep::TextObject *t = r.findText(QStringLiteral("MMSubtituloRel")))
        t->text = QStringLiteral("[MesAno]");
    // In Qt's format the month is "MM", unlike the lower-case "mm" of the report's displayFormat
    // above.
    r.setVariable(QStringLiteral("MesAno"), QStringLiteral("De %1 até %2")
                                                .arg(inicial.toString(QStringLiteral("dd/MM/yyyy")),
                                                     final.toString(QStringLiteral("dd/MM/yyyy"))));
}

} // namespace tavil::backoffice
