/*
 * Loads receivables and write-offs into in-memory tables and lays out the two reports that print
 * them. For the grouped report, CarregaReceberAgrupado decides per row what counts as received and
 * as still to receive; the printed totals and the CSV lines then only add those columns up. The
 * rows must stay sorted by customer, since the CSV grouping compares neighbouring rows only. A
 * report is first built by its Monta function and then given title and data by its Configura
 * function, both using the dataset name kDs. The write-offs report follows the same path with the
 * kind (Pagar or Receber) as its group.
 */
#include "backoffice/reports/finance/receivables_by_customer.h"

#include <QMap>

#include "backoffice/reports/finance/finance_csv.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/id_ranges.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;

namespace {

// The templates below also spell this name out as literal text, so a change here has to be made
// there too, or the fields no longer find their dataset.
const char *const kDs = "frxDBDConsulta";
const QString kValor = QStringLiteral("#,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");

Currency moeda(const QVariant &v)
{
    return v.value<Currency>();
}

QString dataCurta(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString NumeroNotaReceber(const QString &nroNfse, const QString &historico, const QString &tipCtarec)
{
    // A service-invoice number wins over whatever the history says, even for a receivable of kind
    // "D".
    if (!nroNfse.trimmed().isEmpty())
        return nroNfse.trimmed();
    if (!historico.startsWith(QStringLiteral("Ref. NF")) || tipCtarec.trimmed() == QLatin1String("D"))
        return {};
    // Skips the seven characters of "Ref. NF" and the blank after them: "Ref. NF 000000305/001/55"
    // leaves "000000305/001/55", and the cut at the first "/" leaves "000000305".
    QString resto = historico.mid(8);
    const qsizetype barra = resto.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        resto = resto.left(barra);
    bool ok = false;
    // The conversion drops the leading zeros (000000305 becomes 305) and rejects text that is not
    // a number, for which the result is empty rather than a wrong number.
    const qlonglong n = resto.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

std::shared_ptr<rep::TableReportData> CarregaReceberAgrupado(platform::db::Connection &c,
                                                             const QList<int> &ids, const TPeriodoAgrupado &p)
{
    // The order of these names is the order of the values in addRow below; the reports and the CSV
    // look the columns up by name.
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_CTAREC"), QStringLiteral("DOCUMENTO"), QStringLiteral("NF"),
                    QStringLiteral("HISTORICO"), QStringLiteral("DT_EMISSAO"), QStringLiteral("DT_VENCTO"),
                    QStringLiteral("VLR_CTAREC"), QStringLiteral("DT_BAIXA"), QStringLiteral("VLR_RECEBIDO"),
                    QStringLiteral("RECEBIDO"), QStringLiteral("RECEBER"), QStringLiteral("ID_CLIENTE"),
                    QStringLiteral("NOME"), QStringLiteral("CPF_CNPJ"), QStringLiteral("DESCRICAO")});
    const shared::TCondicaoIdentificadores filtro =
        shared::CondicaoIdentificadores(QStringLiteral("ID_CTAREC"), ids);
    // Without a condition the "where" would have nothing after it, so the caller gets a table with
    // its columns and no rows.
    if (filtro.SQL.isEmpty())
        return d;
    QString sql =
        QStringLiteral("select ID_CTAREC, DOCUMENTO, NRO_NFSE, HISTORICO, TIP_CTAREC, DT_EMISSAO, "
                       "DT_VENCTO, VLR_CTAREC, DT_BAIXA, VLR_RECEBIDO, ID_CLIENTE, NOME, CNPJ, CPF, "
                       "DESCRICAO from V_CONTAS_RECEBER where ") +
        filtro.SQL;
    // With a period the issue date must lie in it in both branches; the first takes rows settled
    // in the period or not settled, the second those settled after its end. A row settled before
    // the period's start is left out.
    if (p.ativo)
        sql += QStringLiteral(" and ((((DT_BAIXA between :DataIni and :DataFim) or (DT_BAIXA is null)) "
                              "and (DT_EMISSAO between :DataIni and :DataFim)) "
                              "or ((DT_EMISSAO between :DataIni and :DataFim) and (DT_BAIXA > :DataFim)))");
    // ID_CLIENTE comes after NOME so that two customers with the same name do not mix their rows,
    // which would split them into several groups.
    sql += QStringLiteral(" order by NOME, ID_CLIENTE, DT_EMISSAO, DT_BAIXA, ID_CTAREC");
    platform::db::Query q(c, sql);
    shared::VinculaCondicaoIdentificadores(q, filtro);
    // The dates are bound under the same test that put them into the SQL; the two must change
    // together.
    if (p.ativo) {
        q.param(QStringLiteral("DataIni")).setDate(p.inicial);
        q.param(QStringLiteral("DataFim")).setDate(p.final);
    }
    for (q.open(); !q.eof(); q.next()) {
        // The fields are read by their position in the select list, so a column added in the
        // middle of it shifts every index after it. Null amounts count as 0.
        const Currency valor = q.field(7).isNull() ? Currency() : q.field(7).asCurrency();
        const QDate baixa = q.field(8).isNull() ? QDate() : q.field(8).asDate();
        const Currency recebido = q.field(9).isNull() ? Currency() : q.field(9).asCurrency();
        // received after the period: not received as the period sees it
        const bool depois = p.ativo && baixa.isValid() && baixa > p.final;
        // Example with a period ending on the 31st and a receivable of 100 paid in full: settled
        // on the 20th it shows 100 received and adds 0 to receive; settled on the 5th of the next
        // month it shows 0 received and adds 100 to receive.
        const Currency exibido = depois ? Currency() : recebido;
        const Currency receber = (depois || recebido == Currency()) ? valor : Currency();
        // Needs a settlement date as well, so an amount received without one is shown in
        // VLR_RECEBIDO but does not enter the received total.
        const Currency somaRecebido = baixa.isValid() && !depois ? recebido : Currency();
        const QString cnpj = q.field(12).asString().trimmed();
        // The settlement date goes in as an empty variant when there is none, so that the column
        // stays blank. The customer's document is the CNPJ, and the CPF only when the CNPJ is
        // blank.
        d->addRow({q.field(0).asInteger(), q.field(1).asString(),
                   NumeroNotaReceber(q.field(2).asString(), q.field(3).asString(), q.field(4).asString()),
                   q.field(3).asString(), q.field(5).asVariant(), q.field(6).asVariant(),
                   QVariant::fromValue(valor), baixa.isValid() ? QVariant(baixa) : QVariant(),
                   QVariant::fromValue(exibido), QVariant::fromValue(somaRecebido),
                   QVariant::fromValue(receber), q.field(10).asInteger(), q.field(11).asString(),
                   cnpj.isEmpty() ? q.field(13).asString().trimmed() : cnpj, q.field(14).asString()});
    }
    return d;
}

QStringList LinhasCsvReceberAgrupado(const rep::TableReportData &d, const QString &mascara)
{
    const auto campo = [&d](const char *n) { return int(d.fieldNames().indexOf(QLatin1String(n))); };
    const int cCliente = campo("ID_CLIENTE"), cNome = campo("NOME"), cDoc = campo("CPF_CNPJ"),
              cValor = campo("VLR_CTAREC"), cRecebido = campo("VLR_RECEBIDO"), cReceber = campo("RECEBER");
    QStringList linhas{LinhaCsv({QStringLiteral("Código"), QStringLiteral("Razão Social"),
                                 QStringLiteral("CNPJ/CPF"), QStringLiteral("Valor Original"),
                                 QStringLiteral("Valor Recebido"), QStringLiteral("Valor a Receber")})};
    const auto valor = [&mascara](Currency v) { return platform::FormatFloat(mascara, v); };
    Currency tValor, tRecebido, tReceber;
    // The outer loop has no step of its own: the inner one moves `i` past the customer's rows. It
    // always takes at least the row it starts on, so the loop ends.
    for (int i = 0; i < d.rowCount();) {
        const int cliente = d.value(i, cCliente).toInt();
        // Name and document come from the first row of the customer; later rows only add to the
        // sums.
        const QString nome = d.value(i, cNome).toString(), doc = d.value(i, cDoc).toString();
        Currency v, r, a;
        for (; i < d.rowCount() && d.value(i, cCliente).toInt() == cliente; ++i) {
            v += moeda(d.value(i, cValor));
            r += moeda(d.value(i, cRecebido));
            a += moeda(d.value(i, cReceber));
        }
        tValor += v;
        tRecebido += r;
        tReceber += a;
        linhas << LinhaCsv({QString::number(cliente), nome, doc, valor(v), valor(r), valor(a)});
    }
    // Three empty fields keep the sums under their columns, so the line starts with "|||". It is
    // written even when there are no customers, with zero sums.
    linhas << LinhaCsv({QString(), QString(), QString(), valor(tValor), valor(tRecebido), valor(tReceber)});
    return linhas;
}

QString NomeCsvReceberAgrupado(const QString &nomeFantasia, const TPeriodoAgrupado &p)
{
    QString sufixo;
    // The dates are written with "-" because NomeArquivoSeguro would turn each "/" into a blank.
    if (p.ativo)
        sufixo = QStringLiteral(" (%1 a %2)")
                     .arg(p.inicial.toString(QStringLiteral("dd-MM-yyyy")),
                          p.final.toString(QStringLiteral("dd-MM-yyyy")));
    return QStringLiteral("Relatório Contas Receber Agrupado Clientes - ") + nomeFantasia + sufixo +
           QStringLiteral(".CSV");
}

QString FiltroReceberAgrupado(const QString &filtrosBrowse, const TPeriodoAgrupado &p)
{
    if (!p.ativo)
        return filtrosBrowse;
    return filtrosBrowse + QStringLiteral(" E ") +
           QStringLiteral("Data de emissão/recebimento de %1 até %2")
               .arg(dataCurta(p.inicial), dataCurta(p.final));
}

void MontaRelReceberAgrupado(rep::Report &r)
{
    // The columns add up to 1020 in width, against 718 in the write-offs report, which keeps the
    // page as it is.
    r.pages.front()->landscape = true;
    AdicionaLinhaFiltro(r);
    AdicionaGrupoRelatorio(
        r, {QLatin1String(kDs),
            QStringLiteral("Cliente"),
            QStringLiteral("ID_CLIENTE"),
            QStringLiteral(
                "Cod. [frxDBDConsulta.ID_CLIENTE]   [frxDBDConsulta.NOME]   [frxDBDConsulta.CPF_CNPJ]"),
            {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 100},
             {QStringLiteral("Nº Nota Fiscal"), QStringLiteral("NF"), 85},
             {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 230},
             {QStringLiteral("Emissão"), QStringLiteral("DT_EMISSAO"), 70, false, kData},
             {QStringLiteral("Vencimento"), QStringLiteral("DT_VENCTO"), 75, false, kData},
             {QStringLiteral("Valor Original"), QStringLiteral("VLR_CTAREC"), 100, true, kValor},
             {QStringLiteral("Recebimento"), QStringLiteral("DT_BAIXA"), 85, false, kData},
             {QStringLiteral("Valor Recebido"), QStringLiteral("VLR_RECEBIDO"), 95, true, kValor},
             {QStringLiteral("Portador"), QStringLiteral("DESCRICAO"), 180}},
            {QStringLiteral("VLR_CTAREC")}});
    // the customer's received and still-to-receive totals under the received column (it ends at 840)
    const QString md = QStringLiteral("MDCliente"), gh = QStringLiteral("GHCliente");
    for (const char *t : {"RECEBIDO", "RECEBER"})
        r.addAggregate(QStringLiteral("TotCliente%1").arg(QLatin1String(t)), rep::AggregateFunction::Sum,
                       QStringLiteral("frxDBDConsulta.%1").arg(QLatin1String(t)), md,
                       rep::AggregateReset::Group, gh);
    // The footer is used without a null test, so the group has to be added before this point and
    // keep its name.
    rep::Band &gf = *r.findBand(QStringLiteral("GFCliente"));
    AdicionaLinhaRodape(gf, QStringLiteral("MMTotClienteRec"), QStringLiteral("Total Recebido"), 1,
                        {{QStringLiteral("[TotClienteRECEBIDO]"), 660, 180}});
    AdicionaLinhaRodape(gf, QStringLiteral("MMTotClienteReceber"), QStringLiteral("Total Receber"), 2,
                        {{QStringLiteral("[TotClienteRECEBER]"), 660, 180}});
    // Without a group to reset on, these sums run over the whole report. The received sums use
    // RECEBIDO and not VLR_RECEBIDO, for the group as well as for the report.
    for (const char *t : {"VLR_CTAREC", "RECEBIDO", "RECEBER"})
        r.addAggregate(QStringLiteral("Geral%1").arg(QLatin1String(t)), rep::AggregateFunction::Sum,
                       QStringLiteral("frxDBDConsulta.%1").arg(QLatin1String(t)), md);
    rep::Band &sb = r.pages.front()->addBand(rep::BandKind::Summary, QStringLiteral("SBTotais"), 4);
    // Starts at 480 with a width of 180 and so ends at 660, the right edge of the original value
    // column (100 + 85 + 230 + 70 + 75 + 100); the other two end at 840.
    AdicionaLinhaRodape(sb, QStringLiteral("MMGeralOriginal"), QStringLiteral("Total Original"), 0,
                        {{QStringLiteral("[GeralVLR_CTAREC]"), 480, 180}});
    AdicionaLinhaRodape(sb, QStringLiteral("MMGeralRecebido"), QStringLiteral("Total Recebido"), 1,
                        {{QStringLiteral("[GeralRECEBIDO]"), 660, 180}});
    AdicionaLinhaRodape(sb, QStringLiteral("MMGeralReceber"), QStringLiteral("Total Receber"), 2,
                        {{QStringLiteral("[GeralRECEBER]"), 660, 180}});
}

void ConfiguraRelReceberAgrupado(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados,
                                 const QString &filtro)
{
    // A layout without this title object is accepted and keeps its own title; filter and data are
    // set in either case.
    if (rep::TextObject *o = r.findText(QStringLiteral("MMTituloRel")))
        o->text = QStringLiteral("Relatório de Contas a Receber - Agrupado por Cliente");
    r.setVariable(QStringLiteral("Filtro"), filtro);
    r.setDataSet(QLatin1String(kDs), dados);
}

std::shared_ptr<rep::TableReportData> CarregaContasBaixadas(platform::db::Connection &c, const QDate &inicial,
                                                            const QDate &final)
{
    // Both halves give the same eight columns in the same order, and the first half names them.
    // "union" removes equal rows, and the literal kind in the last column keeps a receipt and a
    // payment apart even if all else is equal. A receivable's account that is not in
    // TB_PLANO_CONTAS keeps its number but takes the default description. The sort by columns 8, 1
    // and 3 (kind, date, write-off) brings the rows of one kind together, as the report's grouping
    // on TIPO needs.
    platform::db::Query q(
        c, QStringLiteral(
               "select b.DT_BAIXA, b.ID_CTAREC as ID_CONTA, b.ID_BAIXA, r.DOCUMENTO, b.VLR_RECEB, "
               "coalesce(b.ID_CTAPLA, 139) as ID_CTAPLA, "
               "coalesce(pc.DESCRICAO, 'Outras Despesas Operacionais') as DESCRICAO, 'Receber' as TIPO "
               "from TB_CTAREC_BAIXA b left join TB_CONTA_RECEBER r on r.ID_CTAREC = b.ID_CTAREC "
               "left join TB_PLANO_CONTAS pc on pc.ID_CTAPLA = b.ID_CTAPLA "
               "where b.TIP_RECBTO = 'B' and b.DT_BAIXA between :DataIni and :DataFim "
               "union "
               "select b.DT_BAIXA, b.ID_CTAPAG, b.ID_BAIXA, p.DOCUMENTO, b.VLR_PAGO, "
               "case when b.ID_CTAPLA = 5 then 150 else b.ID_CTAPLA end, "
               "case when b.ID_CTAPLA = 5 then 'Outras Receitas' else pc.DESCRICAO end, 'Pagar' "
               "from TB_CTAPAG_BAIXA b left join TB_CONTA_PAGAR p on p.ID_CTAPAG = b.ID_CTAPAG "
               "left join TB_PLANO_CONTAS pc on pc.ID_CTAPLA = b.ID_CTAPLA "
               "where b.TIP_PAGTO = 'B' and b.DT_BAIXA between :DataIni and :DataFim "
               "order by 8, 1, 3"));
    q.param(QStringLiteral("DataIni")).setDate(inicial);
    q.param(QStringLiteral("DataFim")).setDate(final);
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DT_BAIXA"), QStringLiteral("ID_CONTA"), QStringLiteral("ID_BAIXA"),
                    QStringLiteral("DOCUMENTO"), QStringLiteral("VLR_RECEB"), QStringLiteral("ID_CTAPLA"),
                    QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")});
    // A payable without an account keeps a null ID_CTAPLA, since only receivables get a default
    // one. The kind is trimmed because the database may pad "Pagar" to the length of "Receber".
    for (q.open(); !q.eof(); q.next())
        d->addRow({q.field(0).asVariant(), q.field(1).asInteger(), q.field(2).asInteger(),
                   q.field(3).asString(),
                   QVariant::fromValue(q.field(4).isNull() ? Currency() : q.field(4).asCurrency()),
                   q.field(5).isNull() ? QVariant() : QVariant(q.field(5).asInteger()), q.field(6).asString(),
                   q.field(7).asString().trimmed()});
    return d;
}

void MontaRelContasBaixadas(rep::Report &r)
{
    // Grouping by TIPO prints payables first and then receivables, following the sort of the
    // query, with the sum of VLR_RECEB for either kind.
    AdicionaGrupoRelatorio(
        r, {QLatin1String(kDs),
            QStringLiteral("Baixadas"),
            QStringLiteral("TIPO"),
            QStringLiteral("[frxDBDConsulta.TIPO]"),
            {{QStringLiteral("Data"), QStringLiteral("DT_BAIXA"), 90, false, kData},
             {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 180},
             {QStringLiteral("Valor da Conta"), QStringLiteral("VLR_RECEB"), 110, true, kValor},
             {QStringLiteral("Conta de baixa"), QStringLiteral("DESCRICAO"), 338}},
            {QStringLiteral("VLR_RECEB")}});
}

void ConfiguraRelContasBaixadas(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados)
{
    if (rep::TextObject *o = r.findText(QStringLiteral("MMTituloRel")))
        o->text = QStringLiteral("Relatório de Contas Baixadas");
    r.setDataSet(QLatin1String(kDs), dados);
}

} // namespace tavil::backoffice
