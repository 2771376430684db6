/*
 * Builds three finance reports, on returns that became store credit, on customer credit and on
 * account renegotiations, each through a loader, a layout and a configuration. The loader copies
 * query rows into an in-memory table, the layout refers to its columns by name, and the
 * configuration sets titles and variables and attaches the table under the data set name shared by
 * all three. The layout has to come first, because the configuration adjusts texts and bands found
 * by name and skips those it doesn't find. Two further helpers strip a group's footer or hide its
 * detail rows.
 */
#include "backoffice/reports/finance/credit_reports.h"

#include <QHash>

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/id_ranges.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The group heading expressions below spell this name out inside their text, so a change here must
// be repeated there.
const char *const kDs = "frxDBDConsulta";
const QString kValor = QStringLiteral("#,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");

// A null amount becomes zero, so a left join without a match yields a zero amount instead of an
// empty value.
QVariant moeda(const platform::db::Query &q, int i)
{
    return QVariant::fromValue(q.field(i).isNull() ? platform::Currency() : q.field(i).asCurrency());
}

void titulo(rep::Report &r, const QString &t)
{
    if (rep::TextObject *o = r.findText(QStringLiteral("MMTituloRel")))
        o->text = t;
}

} // namespace

std::shared_ptr<rep::TableReportData> CarregaDevolucoesCredito(platform::db::Connection &c,
                                                               const QDate &inicial, const QDate &final)
{
    // The cast drops the time of day, so both end dates count in full: an entry made at 15:00 on
    // the final date is kept, while a comparison with that date's midnight would lose it. Only
    // entries tied to a return invoice qualify, and the left joins keep them even if the customer
    // or invoice row is gone.
    platform::db::Query q(
        c,
        QStringLiteral("select tnf.NF_NUMERO, tcc.OBS, tbc.NOME, tcc.DATA, tcc.VLR_DEBITO, tcc.VLR_CREDITO "
                       "from TB_CRED_CLI tcc left join TB_CLIENTE tbc on tbc.ID_CLIENTE = tcc.ID_CLIENTE "
                       "left join TB_NFVENDA tnf on tnf.ID_NFVENDA = tcc.ID_NFVENDA_DEVOL "
                       "where tcc.ID_NFVENDA_DEVOL is not null and tcc.ID_NFVENDA_DEVOL > 0 "
                       "and cast(tcc.DATA as date) >= :DataIni and cast(tcc.DATA as date) <= :DataFim "
                       "order by tcc.DATA, tcc.ID_CRED_CLI"));
    q.param(QStringLiteral("DataIni")).setDate(inicial);
    q.param(QStringLiteral("DataFim")).setDate(final);
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("NF_NUMERO"), QStringLiteral("OBS"), QStringLiteral("NOME"),
                    QStringLiteral("DATA"), QStringLiteral("VLR_DEBITO"), QStringLiteral("VLR_CREDITO")});
    // Fields are read by position, so the select list, the column names and this row must keep one
    // order.
    for (q.open(); !q.eof(); q.next())
        d->addRow({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                   q.field(3).asDateTime().date(), moeda(q, 4), moeda(q, 5)});
    return d;
}

void MontaRelDevolucoesCredito(rep::Report &r)
{
    // Column names must match those of CarregaDevolucoesCredito; the widths add up to 718, like
    // those of the other two layouts here.
    AdicionaTabelaRelatorio(r,
                            {QLatin1String(kDs),
                             QStringLiteral("Devolucoes"),
                             {},
                             {{QStringLiteral("Nº Nota"), QStringLiteral("NF_NUMERO"), 70},
                              {QStringLiteral("Descrição"), QStringLiteral("OBS"), 250},
                              {QStringLiteral("Cliente"), QStringLiteral("NOME"), 188},
                              {QStringLiteral("Data"), QStringLiteral("DATA"), 70, false, kData},
                              {QStringLiteral("Débito"), QStringLiteral("VLR_DEBITO"), 70, true, kValor},
                              {QStringLiteral("Crédito"), QStringLiteral("VLR_CREDITO"), 70, true, kValor}}});
}

void ConfiguraRelDevolucoesCredito(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados)
{
    titulo(r, QStringLiteral("Resumo de Devoluções com Crédito na Loja"));
    r.setDataSet(QLatin1String(kDs), dados);
}

// Each row carries its customer's final balance, which is known only after the last row has been
// read, hence two passes: the first collects rows and sums, the second appends the balance.
std::shared_ptr<rep::TableReportData> CarregaCreditoClientes(platform::db::Connection &c,
                                                             const QList<int> &clientes)
{
    const shared::TCondicaoIdentificadores filtro =
        shared::CondicaoIdentificadores(QStringLiteral("TB_CRED_CLI.ID_CLIENTE"), clientes);
    // An empty condition writes no where clause and lists every customer with credit entries.
    // Ordering by ID_CLIENTE after the name keeps two customers of the same name apart, as the
    // layout groups on the id; within a customer the newest entry comes first.
    platform::db::Query q(
        c, QStringLiteral(
               "select TB_CRED_CLI.ID_CLIENTE, TB_CLIENTE.NOME, TB_CRED_CLI.OBS, TB_CRED_CLI.DATA, "
               "coalesce(TB_CRED_CLI.VLR_CREDITO, 0), coalesce(TB_CRED_CLI.VLR_DEBITO, 0) "
               "from TB_CRED_CLI inner join TB_CLIENTE on TB_CLIENTE.ID_CLIENTE = TB_CRED_CLI.ID_CLIENTE ") +
               (filtro.SQL.isEmpty() ? QString() : QStringLiteral("where ") + filtro.SQL) +
               QStringLiteral(" order by TB_CLIENTE.NOME, TB_CRED_CLI.ID_CLIENTE, TB_CRED_CLI.DATA desc"));
    shared::VinculaCondicaoIdentificadores(q, filtro);
    std::vector<QVariantList> linhas;
    QHash<int, platform::Currency> saldos;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(0).asInteger();
        const platform::Currency credito = q.field(4).asCurrency(), debito = q.field(5).asCurrency();
        // Credits of 100 and 30 and a debit of 50 leave 80, which then appears on all three rows
        // of that customer. The first access to an id inserts a default amount to add to.
        saldos[id] += credito - debito;
        linhas.push_back({id, q.field(1).asString(), q.field(2).asString(), q.field(3).asDateTime().date(),
                          QVariant::fromValue(credito), QVariant::fromValue(debito)});
    }
    auto d = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_CLIENTE"), QStringLiteral("NOME"), QStringLiteral("OBS"), QStringLiteral("DATA"),
        QStringLiteral("VLR_CREDITO"), QStringLiteral("VLR_DEBITO"), QStringLiteral("SALDO")});
    // Taken by non-const reference because the balance is appended as the seventh value, matching
    // the last column, SALDO.
    for (QVariantList &l : linhas) {
        l.append(QVariant::fromValue(saldos.value(l.at(0).toInt())));
        d->addRow(l);
    }
    return d;
}

void MontaRelCreditoClientes(rep::Report &r)
{
    // The heading can print the balance from whichever row of the group is current, since SALDO is
    // the same on all of them.
    AdicionaGrupoRelatorio(
        r, {QLatin1String(kDs),
            QStringLiteral("Credito"),
            QStringLiteral("ID_CLIENTE"),
            QStringLiteral("[frxDBDConsulta.NOME]     Saldo: R$ [frxDBDConsulta.SALDO #n#,##0.00]"),
            {{QStringLiteral("Observação"), QStringLiteral("OBS"), 430},
             {QStringLiteral("Data"), QStringLiteral("DATA"), 90, false, kData},
             {QStringLiteral("Crédito"), QStringLiteral("VLR_CREDITO"), 99, true, kValor},
             {QStringLiteral("Débito"), QStringLiteral("VLR_DEBITO"), 99, true, kValor}},
            {}});
    // Must follow the call that creates the group, as it looks up the footer by name; the balance
    // in the heading stands in for totals.
    SemTotaisGrupo(r, QStringLiteral("Credito"));
    AdicionaLinhaFiltro(r);
    r.setVariable(QStringLiteral("detalhado"), false);
}

// The emptied footer stays as a band 6 high, which leaves a gap between groups. An unknown group
// name changes nothing.
void SemTotaisGrupo(rep::Report &r, const QString &nome)
{
    if (rep::Band *gf = r.findBand(QStringLiteral("GF") + nome)) {
        gf->objects.clear();
        gf->height = 6;
    }
}

// Sets both states explicitly, so the same layout can be switched back and forth. Without details
// only the group heading remains, one line per group.
void ExibeDetalhesGrupo(rep::Report &r, const QString &nome, bool exibir)
{
    if (rep::Band *md = r.findBand(QStringLiteral("MD") + nome))
        md->visible = exibir;
    if (rep::Band *gh = r.findBand(QStringLiteral("GH") + nome)) {
        // The column captions sit in the group header and are told apart from the heading text by
        // their name prefix; they would otherwise stand above rows that aren't printed.
        for (const auto &o : gh->objects)
            if (o->name.startsWith(QStringLiteral("MMCol"), Qt::CaseInsensitive))
                o->visible = exibir;
        // The caption line accounts for half of the header, so hiding it takes the height from 36
        // to 18.
        gh->height = exibir ? 36 : 18;
    }
}

// The table is the same with or without details; the flag only changes what is shown, so the
// balances don't depend on it.
void ConfiguraRelCreditoClientes(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados,
                                 bool detalhado, const QString &filtro)
{
    titulo(r, QStringLiteral("Relatório de Crédito de Clientes - Controle de Crédito"));
    r.setVariable(QStringLiteral("detalhado"), detalhado);
    r.setVariable(QStringLiteral("Filtro"), filtro);
    ExibeDetalhesGrupo(r, QStringLiteral("Credito"), detalhado);
    r.setDataSet(QLatin1String(kDs), dados);
}

// Payables and receivables use different tables but select nine fields in the same order, so one
// reading loop and one layout serve both. Payable amounts therefore travel in the columns
// VLR_CTAREC and VLR_RECEB.
std::shared_ptr<rep::TableReportData> CarregaRenegociacoes(platform::db::Connection &c, const QDate &inicial,
                                                           const QDate &final, bool pagar, int idCliente)
{
    // The inner join limits the result to renegotiations with accounts on the chosen side. The
    // join to the payments repeats an account for each one: 100 paid as 60 and 40 gives two rows,
    // both with 100 as the original amount. Summing the payments gives 100, but summing the
    // originals would give 200.
    QString sql =
        pagar ? QStringLiteral(
                    "select tbr.ID_RENEGOCIACAO, tbr.DATA_HORA, tbc.NOME, tbf.NOME, tcr.DOCUMENTO, "
                    "tcr.HISTORICO, "
                    "trc.STATUS, tcr.VLR_CTAPAG, tcb.VLR_PAGO from TB_RENEGOCIACAO tbr "
                    "inner join TB_RENEGOCIACAO_CTAPAG trc on trc.ID_RENEGOCIA_CTAPAG = tbr.ID_RENEGOCIACAO "
                    "left join TB_CONTA_PAGAR tcr on tcr.ID_CTAPAG = trc.ID_CTAPAG "
                    "left join TB_FORNECEDOR tbc on tbc.ID_FORNEC = tcr.ID_FORNEC "
                    "left join TB_FUNCIONARIO tbf on tbf.ID_FUNCIONARIO = tbr.ID_USUARIO "
                    "left join TB_CTAPAG_BAIXA tcb on tcb.ID_CTAPAG = tcr.ID_CTAPAG ")
              : QStringLiteral(
                    "select tbr.ID_RENEGOCIACAO, tbr.DATA_HORA, tbc.NOME, tbf.NOME, tcr.DOCUMENTO, "
                    "tcr.HISTORICO, "
                    "trc.STATUS, tcr.VLR_CTAREC, tcb.VLR_RECEB from TB_RENEGOCIACAO tbr "
                    "inner join TB_RENEGOCIACAO_CTAREC trc on trc.ID_RENEGOCIA_CTAREC = tbr.ID_RENEGOCIACAO "
                    "left join TB_CONTA_RECEBER tcr on tcr.ID_CTAREC = trc.ID_CTAREC "
                    "left join TB_CLIENTE tbc on tbc.ID_CLIENTE = tcr.ID_CLIENTE "
                    "left join TB_FUNCIONARIO tbf on tbf.ID_FUNCIONARIO = tbr.ID_USUARIO "
                    "left join TB_CTAREC_BAIXA tcb on tcb.ID_CTAREC = tcr.ID_CTAREC ");
    sql += QStringLiteral(
        "where cast(tbr.DATA_HORA as date) >= :DataIni and cast(tbr.DATA_HORA as date) <= :DataFim ");
    // The customer filter exists only for receivables; with payables idCliente is ignored, and
    // zero or less means all customers.
    if (!pagar && idCliente > 0)
        sql += QStringLiteral("and tcr.ID_CLIENTE = :Cliente ");
    // The renegotiation id comes first so that the rows of a group stay together.
    sql += QStringLiteral("order by tbr.ID_RENEGOCIACAO, tbr.DATA_HORA, trc.STATUS, tcb.ID_BAIXA");
    platform::db::Query q(c, sql);
    q.param(QStringLiteral("DataIni")).setDate(inicial);
    q.param(QStringLiteral("DataFim")).setDate(final);
    // Same test as above, because the placeholder is in the text only then.
    if (!pagar && idCliente > 0)
        q.param(QStringLiteral("Cliente")).setInteger(idCliente);
    // The query returns two fields called NOME; reading by position and naming the second
    // NOME_FUNCIONARIO keeps the person and the employee apart.
    auto d = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_RENEGOCIACAO"), QStringLiteral("DATA_HORA"), QStringLiteral("NOME"),
        QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("DOCUMENTO"), QStringLiteral("HISTORICO"),
        QStringLiteral("STATUS"), QStringLiteral("VLR_CTAREC"), QStringLiteral("VLR_RECEB")});
    // Only "N", with surrounding blanks ignored, becomes "Atual"; every other status, an empty one
    // included, becomes "Baixa". An account without payments gets a zero in the last column.
    for (q.open(); !q.eof(); q.next())
        d->addRow({q.field(0).asInteger(), q.field(1).asDateTime(), q.field(2).asString(),
                   q.field(3).asString(), q.field(4).asString(), q.field(5).asString(),
                   q.field(6).asString().trimmed() == QLatin1String("N") ? QStringLiteral("Atual")
                                                                         : QStringLiteral("Baixa"),
                   moeda(q, 7), moeda(q, 8)});
    return d;
}

void MontaRelRenegociacoes(rep::Report &r)
{
    // The last list names the column to total. VLR_CTAREC is left out of it because it repeats
    // with each payment of an account.
    AdicionaGrupoRelatorio(
        r, {QLatin1String(kDs),
            QStringLiteral("Renegociacao"),
            QStringLiteral("ID_RENEGOCIACAO"),
            QStringLiteral("[Pessoa] [frxDBDConsulta.NOME]     Usuário: [frxDBDConsulta.NOME_FUNCIONARIO]"),
            {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 110},
             {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 250},
             {QStringLiteral("Data"), QStringLiteral("DATA_HORA"), 110, false,
              QStringLiteral("dd/mm/yyyy hh:nn")},
             {QStringLiteral("Status"), QStringLiteral("STATUS"), 50},
             {QStringLiteral("Original"), QStringLiteral("VLR_CTAREC"), 99, true, kValor},
             {QStringLiteral("Recebido"), QStringLiteral("VLR_RECEB"), 99, true, kValor}},
            {QStringLiteral("VLR_RECEB")}});
    // The layout starts out worded for receivables; ConfiguraRelRenegociacoes sets both variables
    // again for the side actually loaded.
    r.setVariable(QStringLiteral("Pessoa"), QStringLiteral("Cliente:"));
    r.setVariable(QStringLiteral("moduloPagar"), false);
}

void ConfiguraRelRenegociacoes(rep::Report &r, const std::shared_ptr<rep::TableReportData> &dados, bool pagar)
{
    titulo(r, pagar ? QStringLiteral("Resumo de Renegociação de Contas - Pagamento")
                    : QStringLiteral("Resumo de Renegociação de Contas - Recebimento"));
    r.setVariable(QStringLiteral("moduloPagar"), pagar);
    r.setVariable(QStringLiteral("Pessoa"), pagar ? QStringLiteral("Fornec.") : QStringLiteral("Cliente:"));
    // The number in the name is the column's index from zero, here the sixth column, "Recebido".
    // Inserting a column before it would make this rename the wrong caption.
    if (rep::TextObject *t = r.findText(QStringLiteral("MMColRenegociacao5")))
        t->text = pagar ? QStringLiteral("Pago") : QStringLiteral("Recebido");
    // The caption and the total's label are rewritten in both cases, so one layout can be
    // configured again for the other side.
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTotRenegociacao")))
        t->text = pagar ? QStringLiteral("Valor Pago") : QStringLiteral("Valor recebido");
    r.setDataSet(QLatin1String(kDs), dados);
}

} // namespace tavil::backoffice
