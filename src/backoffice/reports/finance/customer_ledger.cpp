/*
 * Builds the customers' receivables ledger from the database and hands it on as a printed report
 * or as CSV lines. One SQL text, the union made by movimentos, is run twice by
 * CarregaRazaoCliente: summed up to the day before the period for the opening balances, then row
 * by row for the period itself, where a running balance is carried along. The resulting
 * TDadosRazaoCliente feeds both outputs, which compute no balance of their own. For the printed
 * report, MontaRelRazaoCliente lays out the group and ConfiguraRelRazaoCliente then binds the
 * loaded table under the dataset name the layout uses.
 */
#include "backoffice/reports/finance/customer_ledger.h"

#include "backoffice/reports/finance/finance_csv.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;

namespace {

// Ties the layout to the data: the group and setDataSet both use this name, and the group's
// heading text spells it out again, so all of them have to change together.
const char *const kDs = "frxDBDConsulta";
const QString kValor = QStringLiteral("#,##0.00");

// The customer's document: its CNPJ, or its CPF when it has none.
const char *const kDocumento = "case when pj.CNPJ is null then pf.CPF else pj.CNPJ end";

// A sale's number: its service invoice's when not 0, else its own.
QString numeroVenda(const QString &venda)
{
    // `venda` is an SQL expression, not a value, and is pasted in at both places of %1. With a
    // service invoice numbered 57 the result is 57; with 0 or no service invoice, nullif and
    // coalesce pass on to NF_NUMERO. When the expression itself is null, no row matches and the
    // number is null.
    return QStringLiteral(
               "coalesce(nullif((select first 1 s.NFS_NUMERO from TB_NFSE s where s.ID_NFVENDA = %1 "
               "order by s.ID_NFSE), 0), (select v.NF_NUMERO from TB_NFVENDA v where v.ID_NFVENDA = %1))")
        .arg(venda);
}

// The three kinds of movement between :DataIni and :DataFim (and of the customer :Documento when asked), each
// as TIPO_DOC, ID_NFVENDA, ID_CLIENTE, NOME, CPF_CNPJ, DOCUMENTO, HISTORICO, NF_NUMERO, DATA, CONTA, VALOR.
QString movimentos(bool filtroDocumento)
{
    // The expression needs the aliases pj and pf, so each arm of the union that selects or filters
    // by it also takes in the two left joins below. A customer found in neither table stays in the
    // ledger with a null document, but can never match :Documento.
    const QString doc = QLatin1String(kDocumento);
    const QString cliente = QStringLiteral("left join TB_CLI_PJ pj on pj.ID_CLIENTE = cli.ID_CLIENTE "
                                           "left join TB_CLI_PF pf on pf.ID_CLIENTE = cli.ID_CLIENTE ");
    // The :Documento parameter exists in the text only when the filter is asked for, so the caller
    // may bind it only in that case.
    const QString filtro =
        filtroDocumento ? QStringLiteral(" and ") + doc + QStringLiteral(" = :Documento") : QString();
    // Refers to the alias r, so it works only beside TB_CONTA_RECEBER. A receivable linked to
    // several sales takes the lowest ID_NFVENDA; one linked to none gives null, and so a null sale
    // number too.
    const QString vendaDaConta = QStringLiteral("(select first 1 n.ID_NFVENDA from TB_NFV_CTAREC n where "
                                                "n.ID_CTAREC = r.ID_CTAREC order by n.ID_NFVENDA)");
    // Shared tail of both write-off arms. It ends inside the where clause, so each arm can go on
    // with its own "and". The coalesce keeps receivables whose TIP_CTAREC is null, which a bare <>
    // 'E' would drop.
    const QString baixas =
        QStringLiteral("from TB_CTAREC_BAIXA b join TB_CONTA_RECEBER r on r.ID_CTAREC = b.ID_CTAREC "
                       "join TB_CLIENTE cli on cli.ID_CLIENTE = r.ID_CLIENTE ") +
        cliente +
        QStringLiteral("left join TB_PLANO_CONTAS pc on pc.ID_CTAPLA = b.ID_CTAPLA "
                       "where coalesce(r.TIP_CTAREC, '') <> 'E' and b.DT_BAIXA between :DataIni and "
                       ":DataFim ");
    const QString colunasBaixa =
        QStringLiteral("%1, r.ID_CLIENTE, cli.NOME, %2, r.DOCUMENTO, ").arg(vendaDaConta, doc);
    // The first arm names the columns for the whole union, and the outer queries sort and group by
    // those names; the other arms must keep the same order, since the rows are read by position.
    // "union all" keeps two identical receipts of one day, which a plain union would merge into
    // one. The conditions on TIP_RECBTO exclude each other, so no write-off is counted both as a
    // receipt and as uncollectable.
    return QStringLiteral(
               "select cast('0' as char(1)) as TIPO_DOC, nv.ID_NFVENDA, nv.ID_CLIENTE, cli.NOME, ") +
           doc +
           QStringLiteral(
               " as CPF_CNPJ, cast('' as varchar(25)) as DOCUMENTO, cast('Venda' as varchar(100)) as "
               "HISTORICO, ") +
           numeroVenda(QStringLiteral("nv.ID_NFVENDA")) +
           QStringLiteral(" as NF_NUMERO, nv.DT_EMISSAO as DATA, cast('' as varchar(100)) as CONTA, "
                          "(select t.TOTALNF from SP_TOTAL_NFV(nv.ID_NFVENDA) t) as VALOR "
                          "from TB_NFVENDA nv join TB_CLIENTE cli on cli.ID_CLIENTE = nv.ID_CLIENTE ") +
           cliente +
           QStringLiteral("where nv.ID_NATOPE between 0 and 2 and coalesce(nv.STATUS, '') not in ('C', 'X') "
                          "and nv.DT_EMISSAO between :DataIni and :DataFim") +
           filtro + QStringLiteral(" union all select cast('1' as char(1)), ") + colunasBaixa +
           QStringLiteral("cast('Recebimento' as varchar(100)), ") + numeroVenda(vendaDaConta) +
           QStringLiteral(", b.DT_BAIXA, pc.DESCRICAO, b.VLR_RECEB ") + baixas +
           QStringLiteral("and coalesce(b.TIP_RECBTO, '') not in ('E', 'C', 'B')") + filtro +
           QStringLiteral(" union all select cast('2' as char(1)), ") + colunasBaixa +
           QStringLiteral("cast('Baixa incobravel' as varchar(100)), ") + numeroVenda(vendaDaConta) +
           QStringLiteral(", b.DT_BAIXA, pc.DESCRICAO, coalesce(b.VLR_RECEB, r.VLR_CTAREC) ") + baixas +
           QStringLiteral("and b.TIP_RECBTO = 'B'") + filtro;
}

// Uses dashes because the text goes into a file name, where a slash would be read as a folder
// separator.
QString dataArquivo(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

// Follows the sale to its receivables, their cash movements and the account of each movement, and
// takes the one with the lowest ID_MOVTO. A sale without any cash movement gives an empty text.
QString RetornaConta(platform::db::Connection &c, int idNFVenda)
{
    platform::db::Query q(c, QStringLiteral("select first 1 tpla.DESCRICAO from TB_NFV_CTAREC tnct "
                                            "join TB_CTAREC_MOVTO tcm on tcm.ID_CTAREC = tnct.ID_CTAREC "
                                            "join TB_MOVDIARIO tmov on tmov.ID_MOVTO = tcm.ID_MOVTO "
                                            "join TB_PLANO_CONTAS tpla on tpla.ID_CTAPLA = tmov.ID_CTAPLA "
                                            "where tnct.ID_NFVENDA = :Venda order by tmov.ID_MOVTO"));
    q.param(QStringLiteral("Venda")).setInteger(idNFVenda);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// Opening balances are loaded for all customers even when one document is asked for; the filter
// narrows only the movements. A customer with an opening balance but no movement in the period
// gets no row, so neither output shows it.
TDadosRazaoCliente CarregaRazaoCliente(platform::db::Connection &c, const QDate &inicial, const QDate &final,
                                       const QString &cnpjCpf)
{
    TDadosRazaoCliente dados;
    {
        // Gives up to three sums per customer, one for each TIPO_DOC, which the loop nets into one
        // balance: sales of 500, receipts of 300 and write-offs of 50 leave 500 - 300 - 50 = 150.
        platform::db::Query q(c, QStringLiteral("select ID_CLIENTE, TIPO_DOC, sum(VALOR) from (") +
                                     movimentos(false) + QStringLiteral(") group by ID_CLIENTE, TIPO_DOC"));
        q.param(QStringLiteral("DataIni")).setDate(QDate(1990, 1, 1));
        // "between" includes both ends, so the opening balance must stop the day before the
        // period; otherwise the movements of the first day would count twice.
        q.param(QStringLiteral("DataFim")).setDate(inicial.addDays(-1));
        for (q.open(); !q.eof(); q.next()) {
            const Currency v = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
            // a sale is a debit; a receipt and an uncollectable write-off are credits
            dados.saldosAnteriores[q.field(0).asInteger()] +=
                q.field(1).asString() == QLatin1String("0") ? v : -v;
        }
    }
    const bool filtro = !cnpjCpf.trimmed().isEmpty();
    // The order carries the running balance: ID_CLIENTE after NOME keeps two customers of the same
    // name apart, and TIPO_DOC after DATA puts a sale before a receipt of the same day. A sale of
    // 100 paid at once thus runs 100, 0 and not -100, 0.
    platform::db::Query q(
        c, QStringLiteral("select * from (") + movimentos(filtro) +
               QStringLiteral(") order by NOME, ID_CLIENTE, DATA, TIPO_DOC, NF_NUMERO, DOCUMENTO"));
    q.param(QStringLiteral("DataIni")).setDate(inicial);
    q.param(QStringLiteral("DataFim")).setDate(final);
    if (filtro)
        q.param(QStringLiteral("Documento")).setString(cnpjCpf.trimmed());
    dados.movimentos = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("TIPO_DOC"), QStringLiteral("ID_NFVENDA"), QStringLiteral("ID_CLIENTE"),
                    QStringLiteral("NOME"), QStringLiteral("CPF_CNPJ"), QStringLiteral("DOCUMENTO"),
                    QStringLiteral("HISTORICO"), QStringLiteral("NF_NUMERO"), QStringLiteral("DATA"),
                    QStringLiteral("CONTA"), QStringLiteral("VLR_DEBITO"), QStringLiteral("VLR_CREDITO"),
                    QStringLiteral("SALDO"), QStringLiteral("SALDO_ANTERIOR")});
    int cliente = -1;
    Currency saldo;
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(0).asString();
        const int venda = q.field(1).isNull() ? 0 : q.field(1).asInteger();
        const int id = q.field(2).asInteger();
        // A new customer restarts the balance from its opening one. With 150 before the period, a
        // sale of 200 and a receipt of 120 give 350 and then 230.
        if (id != cliente) {
            cliente = id;
            saldo = dados.SaldoAnterior(id);
        }
        const Currency valor = q.field(10).isNull() ? Currency() : q.field(10).asCurrency();
        const bool debito = tipo == QLatin1String("0");
        saldo += debito ? valor : -valor;
        // The values must follow the order of the field names given above. The amount goes into
        // one of the two value columns and the other stays null, so it prints blank instead of
        // 0,00. The opening balance is repeated on every row because the group heading reads it
        // from the row.
        dados.movimentos->addRow(
            {tipo, venda, id, q.field(3).asString(), q.field(4).asString(), q.field(5).asString(),
             q.field(6).asString(), q.field(7).isNull() ? QVariant() : QVariant(q.field(7).asInteger()),
             q.field(8).asDate(), debito ? RetornaConta(c, venda) : q.field(9).asString(),
             debito ? QVariant::fromValue(valor) : QVariant(),
             debito ? QVariant() : QVariant::fromValue(valor), QVariant::fromValue(saldo),
             QVariant::fromValue(dados.SaldoAnterior(id))});
    }
    return dados;
}

// Starts a new heading and title line whenever ID_CLIENTE changes, so it relies on the rows of a
// customer being adjacent, as CarregaRazaoCliente leaves them. No movements give an empty list,
// without titles.
QStringList LinhasCsvRazaoCliente(const TDadosRazaoCliente &dados, const QString &mascara)
{
    const rep::TableReportData &d = *dados.movimentos;
    const auto campo = [&d](const char *n) { return int(d.fieldNames().indexOf(QLatin1String(n))); };
    // A null amount becomes an empty cell, while a real zero is still written with the mask.
    const auto valor = [&mascara](const QVariant &v) {
        return v.isNull() ? QString() : platform::FormatFloat(mascara, v.value<Currency>());
    };
    const QStringList titulos{QStringLiteral("Data Lançamento"), QStringLiteral("Número Nota"),
                              QStringLiteral("Nº Documento"),    QStringLiteral("Histórico"),
                              QStringLiteral("Plano Contas"),    QStringLiteral("Valor débito"),
                              QStringLiteral("Valor crédito"),   QStringLiteral("Saldo")};
    QStringList linhas;
    int cliente = -1;
    for (int i = 0; i < d.rowCount(); ++i) {
        const int id = d.value(i, campo("ID_CLIENTE")).toInt();
        if (id != cliente) {
            cliente = id;
            linhas << LinhaCsv({QStringLiteral("Código Cliente:"), QString::number(id),
                                QStringLiteral("CNPJ/Cliente:"), d.value(i, campo("CPF_CNPJ")).toString(),
                                d.value(i, campo("NOME")).toString(), QStringLiteral("S. Anterior:"),
                                platform::FormatFloat(mascara, dados.SaldoAnterior(id))})
                   << LinhaCsv(titulos);
        }
        linhas << LinhaCsv({d.value(i, campo("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                            d.value(i, campo("NF_NUMERO")).toString(),
                            d.value(i, campo("DOCUMENTO")).toString(),
                            d.value(i, campo("HISTORICO")).toString(), d.value(i, campo("CONTA")).toString(),
                            valor(d.value(i, campo("VLR_DEBITO"))), valor(d.value(i, campo("VLR_CREDITO"))),
                            valor(d.value(i, campo("SALDO")))});
    }
    return linhas;
}

// The slash of a CNPJ cannot stand in a file name, so "12/0001-90" is written as "12 0001-90". The
// replacement works on a trimmed copy; a blank document leaves the bracketed part out altogether.
QString NomeCsvRazaoCliente(const QString &cnpjCpf, const QString &nomeFantasia, const QDate &inicial,
                            const QDate &final)
{
    const QString cliente = cnpjCpf.trimmed().isEmpty()
                                ? QString()
                                : QStringLiteral(" (") +
                                      QString(cnpjCpf.trimmed()).replace(QLatin1Char('/'), QLatin1Char(' ')) +
                                      QStringLiteral(") ");
    return QStringLiteral("Relatório Razão Clientes ") + cliente + nomeFantasia + QStringLiteral(" (") +
           dataArquivo(inicial) + QStringLiteral(" a ") + dataArquivo(final) + QStringLiteral(").CSV");
}

// Landscape is needed for the columns, whose widths add up to 1010. Only debit and credit are
// summed in the footer: SALDO is already a running balance, and adding its rows would mean
// nothing.
void MontaRelRazaoCliente(rep::Report &r)
{
    r.pages.front()->landscape = true;
    AdicionaGrupoRelatorio(
        r, {QLatin1String(kDs),
            QStringLiteral("Razao"),
            QStringLiteral("ID_CLIENTE"),
            QStringLiteral(
                "Código Cliente: [frxDBDConsulta.ID_CLIENTE]   Razão Social: [frxDBDConsulta.NOME]   CNPJ: "
                "[frxDBDConsulta.CPF_CNPJ]   Saldo anterior: [frxDBDConsulta.SALDO_ANTERIOR #n#,##0.00]"),
            {{QStringLiteral("Data Lançamento"), QStringLiteral("DATA"), 105, false,
              QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Número Nota"), QStringLiteral("NF_NUMERO"), 85},
             {QStringLiteral("Nº Documento"), QStringLiteral("DOCUMENTO"), 110},
             {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 180},
             {QStringLiteral("Plano Contas"), QStringLiteral("CONTA"), 220},
             {QStringLiteral("Valor débito"), QStringLiteral("VLR_DEBITO"), 100, true, kValor},
             {QStringLiteral("Valor crédito"), QStringLiteral("VLR_CREDITO"), 100, true, kValor},
             {QStringLiteral("Saldo"), QStringLiteral("SALDO"), 110, true, kValor}},
            {QStringLiteral("VLR_DEBITO"), QStringLiteral("VLR_CREDITO")}});
}

// The table already holds the balances and the order the group needs, so binding it is enough; a
// layout without the title object just keeps its title unset.
void ConfiguraRelRazaoCliente(rep::Report &r, const TDadosRazaoCliente &dados)
{
    if (rep::TextObject *o = r.findText(QStringLiteral("MMTituloRel")))
        o->text = QStringLiteral("Relatório Razão Clientes - Contas a Receber");
    r.setDataSet(QLatin1String(kDs), dados.movimentos);
}

} // namespace tavil::backoffice
