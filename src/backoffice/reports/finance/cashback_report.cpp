/*
 * Lists the cash-back history of customers in groups, each headed by the customer's name and
 * balance. The loader takes the postings from the shared history, adds up each group's balance,
 * sorts the rows and turns the amounts into text in the group's unit. The layout then colours and
 * hides lines through handlers that read the current row while printing. The "detalhado" variable
 * links the last two steps: ConfiguraRelCashbackClientes sets it and the handler of the extra line
 * reads it, so it has to be set before the report is printed.
 */
#include "backoffice/reports/finance/cashback_report.h"

#include <algorithm>

#include <QHash>

#include "backoffice/reports/finance/credit_reports.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/format.h"
#include "platform/report/report_objects.h"
#include "shared/routines/finance/cashback_history.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

const char *const kDs = "frxDBDConsulta";

// Factor 1 means points, shown as whole numbers; any other factor is money with two decimals.
QString quantia(int fator, platform::Currency v)
{
    return platform::FormatFloat(fator == 1 ? QStringLiteral("0") : QStringLiteral("#,##0.00"), v);
}

} // namespace

std::shared_ptr<rep::TableReportData> CarregaCashbackClientes(platform::db::Connection &c,
                                                              const QList<int> &clientes, bool porCodigo,
                                                              const QDate &hoje)
{
    std::vector<shared::TLinhaHistoricoCashback> linhas = shared::HistoricoCashback(c, clientes, hoje);
    // The balances are complete before the first row is written, because each row carries the
    // total of its whole group and the group header prints it from there. Two money postings with
    // 10.00 and 5.00 left both say 15.00.
    QHash<QString, platform::Currency> saldos;
    for (const auto &l : linhas)
        saldos[l.idAgrupRel] += l.fator == 1 ? platform::Currency(l.saldoPontos) : l.saldoCash;
    // Rows of one group have to stand together, since the layout groups by ID_AGRUPREL. The
    // customer's code is compared even after equal names, so two customers who share a name do not
    // mix. Postings with the same time keep the order of the history.
    std::stable_sort(linhas.begin(), linhas.end(), [porCodigo](const auto &a, const auto &b) {
        if (!porCodigo && a.nome != b.nome)
            return a.nome < b.nome;
        if (a.idCliente != b.idCliente)
            return a.idCliente < b.idCliente;
        if (a.fator != b.fator)
            return a.fator < b.fator;
        // Reversed on purpose: the newest posting comes first.
        return a.data > b.data;
    });
    auto d = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_CLIENTE"), QStringLiteral("NOME"), QStringLiteral("FATOR"),
        QStringLiteral("ID_AGRUPREL"), QStringLiteral("DATA"), QStringLiteral("OBSERVACAO"),
        QStringLiteral("CREDITO"), QStringLiteral("DEBITO"), QStringLiteral("CREDITO_POSITIVO"),
        QStringLiteral("INFO_VALIDADE"), QStringLiteral("INFO_EXPIROU"), QStringLiteral("INFO_UTILIZADO"),
        QStringLiteral("INFO_ESTORNADO"), QStringLiteral("ROTULO_SALDO"), QStringLiteral("SALDO")});
    for (const auto &l : linhas) {
        // A row holds values for points and for money; only the pair of its own kind is used.
        const bool pontos = l.fator == 1;
        const platform::Currency credito = pontos ? platform::Currency(l.vlrCredPontos) : l.vlrCredCash;
        const platform::Currency debito = pontos ? platform::Currency(l.vlrDebPontos) : l.vlrDebCash;
        // CREDITO_POSITIVO is decided here from the number, because CREDITO itself is already a
        // formatted text. INFO_EXPIROU depends on the word "Expirou" in the validity text, capital
        // letter included, so a change to that wording in the history also changes the colour
        // printed.
        d->addRow({l.idCliente, l.nome, l.fator, l.idAgrupRel, l.data.date(), l.observacao,
                   quantia(l.fator, credito), quantia(l.fator, debito), credito > platform::Currency(),
                   l.infoValidade, l.infoValidade.contains(QStringLiteral("Expirou")), l.infoUtilizado,
                   l.infoEstornado,
                   pontos ? QStringLiteral("Saldo (Pontos):") : QStringLiteral("Saldo (R$):"),
                   quantia(l.fator, saldos.value(l.idAgrupRel))});
    }
    return d;
}

void MontaRelCashbackClientes(rep::Report &r)
{
    AdicionaGrupoRelatorio(
        r, {QLatin1String(kDs),
            QStringLiteral("Cashback"),
            QStringLiteral("ID_AGRUPREL"),
            QStringLiteral("[frxDBDConsulta.NOME]     [frxDBDConsulta.ROTULO_SALDO] [frxDBDConsulta.SALDO]"),
            {{QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"), 430},
             {QStringLiteral("Data"), QStringLiteral("DATA"), 90, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 99, true},
             {QStringLiteral("Débito"), QStringLiteral("DEBITO"), 99, true}},
            {}});
    rep::Band *md = r.findBand(QStringLiteral("MDCashback"));
    // a credit in green, any other row in red
    md->beforePrint = [&r](rep::Band &b) {
        const bool credito = r.value(QStringLiteral("frxDBDConsulta.CREDITO_POSITIVO")).toBool();
        // A band can hold other kinds of objects; only the texts take the colour.
        for (const auto &o : b.objects)
            if (auto *t = dynamic_cast<rep::TextObject *>(o.get()))
                t->style.color = credito ? QColor(Qt::darkGreen) : QColor(Qt::red);
    };
    // under a credit: its validity (red once expired), the part used and the part reversed
    rep::Band &info = r.pages.front()->addBand(rep::BandKind::Child, QStringLiteral("CHCashbackInfo"),
                                               AlturaLinhaRelatorio);
    // Linked by name, the child band follows each posting's row.
    md->child = info.name;
    rep::TextObject &validade = TextoLinhaRelatorio(info, QStringLiteral("MMCashbackValidade"), 20, 0, 260,
                                                    QStringLiteral("[frxDBDConsulta.INFO_VALIDADE]"));
    TextoLinhaRelatorio(info, QStringLiteral("MMCashbackUtilizado"), 290, 0, 200,
                        QStringLiteral("[frxDBDConsulta.INFO_UTILIZADO]"));
    TextoLinhaRelatorio(info, QStringLiteral("MMCashbackEstornado"), 500, 0, 218,
                        QStringLiteral("[frxDBDConsulta.INFO_ESTORNADO]"));
    // The handler needs a pointer that outlives this function. The band owns its objects through
    // pointers, so the text stays where it is when more are added.
    rep::TextObject *pValidade = &validade;
    info.beforePrint = [&r, pValidade](rep::Band &b) {
        // The line needs both conditions: details asked for and a row that is a credit. It is
        // decided again for each row.
        b.visible = r.variable(QStringLiteral("detalhado")).toBool() &&
                    r.value(QStringLiteral("frxDBDConsulta.CREDITO_POSITIVO")).toBool();
        pValidade->style.color = r.value(QStringLiteral("frxDBDConsulta.INFO_EXPIROU")).toBool()
                                     ? QColor(Qt::red)
                                     : QColor(Qt::darkGreen);
    };
    // The amounts are texts, in points or in money depending on the group, so there is nothing to
    // sum.
    SemTotaisGrupo(r, QStringLiteral("Cashback"));
    AdicionaLinhaFiltro(r);
    // Gives the handler a value to read before the report is configured.
    r.setVariable(QStringLiteral("detalhado"), false);
}

void ConfiguraRelCashbackClientes(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados,
                                  bool detalhado, const QString &filtro)
{
    if (rep::TextObject *o = r.findText(QStringLiteral("MMTituloRel")))
        o->text = QStringLiteral("Relatório de Cashback de Clientes");
    r.setVariable(QStringLiteral("detalhado"), detalhado);
    r.setVariable(QStringLiteral("Filtro"), filtro);
    ExibeDetalhesGrupo(r, QStringLiteral("Cashback"), detalhado);
    // Without details the band also loses its height, so that it takes no room between the groups.
    if (rep::Band *info = r.findBand(QStringLiteral("CHCashbackInfo")))
        info->height = detalhado ? AlturaLinhaRelatorio : 0;
    r.setDataSet(QLatin1String(kDs), dados);
}

} // namespace tavil::backoffice
