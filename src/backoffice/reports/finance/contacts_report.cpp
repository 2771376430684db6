/*
 * Produces the customer contacts report in three steps: a query copied into an in-memory table, a
 * layout holding the bands of every variant, and a configuration that attaches the table and shows
 * only the bands the chosen variant needs. The data set name ties the layout's field expressions
 * to the table. The layout must be built before the configuration runs on the same report, since
 * the configuration finds bands and the title by name. Two report variables, the customer name and
 * the switch for the customer row, get defaults in the layout and their real values in the
 * configuration.
 */
#include "backoffice/reports/finance/contacts_report.h"

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/id_ranges.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

const char *const kDs = "frxDBDSContato";

// Field expressions go through here so that they all carry the name under which
// ConfiguraRelContatos registers the table.
QString campo(const char *f, const QString &mascara = {})
{
    return CampoRelatorio(kDs, f, mascara);
}

// Label/value lines of a block, two per row when `coluna2` is set.
void linhas(rep::Band &b, const QString &prefixo, const std::vector<std::pair<const char *, QString>> &ls, double y0 = 4)
{
    double y = y0;
    int i = 0;
    for (const auto &[rotulo, valor] : ls) {
        TextoLinhaRelatorio(b, QStringLiteral("MM%1Rot%2").arg(prefixo).arg(i), 0, y, 90, QString::fromUtf8(rotulo), true);
        // The index advances only here, after the label has used it, so a row's two objects share
        // a number: MMEfeRot0 goes with MMEfeVal0.
        rep::TextObject &v =
            TextoLinhaRelatorio(b, QStringLiteral("MM%1Val%2").arg(prefixo).arg(i++), 90, y, LarguraRelatorio - 90, valor);
        // Both sides hold the raw bytes of the literals, so the accent doesn't disturb the match,
        // but the caller's label must be spelled exactly like this. Text and band both get the
        // stretch flag, as long contents need more than one line.
        if (QLatin1String(rotulo) == QLatin1String("Conteúdo:")) {
            v.stretch = true;
            b.stretch = true;
        }
        y += AlturaLinhaRelatorio;
    }
    // Callers create the band with height 0 and rely on this: seven rows from y0 = 4 give 7 line
    // heights plus 8.
    b.height = y + 4;
}

} // namespace

// Only the trimmed area code decides the form: " 11 " with an empty number still gives "(11)", and
// two blank values give an empty string.
QString FoneContato(const QString &ddd, const QString &numero)
{
    return ddd.trimmed().isEmpty() ? numero.trimmed()
                                   : QStringLiteral("(") + ddd.trimmed() + QStringLiteral(")") + numero.trimmed();
}

std::shared_ptr<rep::TableReportData> CarregaContatos(platform::db::Connection &c, const TFiltroContatos &f)
{
    // The period applies to the schedule date for every type, both ends included: a contact
    // scheduled for 31 January and made on 2 February belongs to January, even among the made
    // ones. The left joins keep contacts that have no content or contact form.
    QString sql = QStringLiteral(
        "select VCC.ID_CONTATO, VCC.DT_AGENDA, VCC.HR_AGENDA, VCC.CONTATO, VCC.NOME, VCC.ASSUNTO, VCC.DT_CONTATO, "
        "VCC.HR_CONTATO, VCC.ID_CLIENTE, CLI.DDD_COMER, CLI.FONE_COMER, CLI.DDD_CELUL, CLI.FONE_CELUL, "
        "TCC.CONTEUDO, FC.DESCRICAO "
        "from V_CLI_CONT_AGENDADO VCC "
        "join TB_CLIENTE CLI on CLI.ID_CLIENTE = VCC.ID_CLIENTE "
        "left join TB_CLI_CONT_AGENDADO TCC on TCC.ID_AGENDA = VCC.ID_CONTATO "
        "left join TB_CLI_FMAS_CONTATO_SIS FC on FC.ID_FORMAS = TCC.ID_FORMAS "
        "where VCC.DT_AGENDA between :DATAI and :DATAF");
    // Stays without SQL unless a non-empty filter list fills it; the binding step below tests
    // exactly that.
    shared::TCondicaoIdentificadores ids;
    if (f.selecao == TSelecaoContatos::Selecionado)
        sql += QStringLiteral(" and VCC.ID_CLIENTE = :CLIENTE");
    else if (f.selecao == TSelecaoContatos::Filtro && !f.filtrados.isEmpty()) {
        ids = shared::CondicaoIdentificadores(QStringLiteral("VCC.ID_CLIENTE"), f.filtrados, QStringLiteral("CLI"));
        sql += QStringLiteral(" and ") + ids.SQL;
    }
    // Each fragment starts with a space and ends the statement with its own order, so further
    // conditions must be added above this point.
    switch (f.tipo) {
    case TTipoContato::Agendados:
        sql += QStringLiteral(" and VCC.DT_CONTATO is null order by VCC.DT_AGENDA, VCC.HR_AGENDA, VCC.ID_CONTATO");
        break;
    case TTipoContato::Efetuados:
        sql += QStringLiteral(" and VCC.DT_CONTATO is not null order by VCC.DT_CONTATO, VCC.HR_CONTATO, VCC.ID_CONTATO");
        break;
    case TTipoContato::Todos:
        sql += QStringLiteral(" order by VCC.DT_CONTATO nulls first, VCC.DT_AGENDA, VCC.ID_CONTATO");
        break;
    }
    // The text must be complete here. CLIENTE and the list's parameters exist only in some
    // variants, so they are bound under the same cases that wrote them.
    Query q(c, sql);
    q.param(QStringLiteral("DATAI")).setDate(f.inicio);
    q.param(QStringLiteral("DATAF")).setDate(f.fim);
    if (f.selecao == TSelecaoContatos::Selecionado)
        q.param(QStringLiteral("CLIENTE")).setInteger(f.cliente);
    if (!ids.SQL.isEmpty())
        shared::VinculaCondicaoIdentificadores(q, ids);
    // The order must match addRow below; ConfiguraRelContatos also reads the customer's name by
    // position, as column 4.
    auto d = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_CONTATO"), QStringLiteral("DT_AGENDA"), QStringLiteral("HR_AGENDA"), QStringLiteral("CONTATO"),
        QStringLiteral("NOME"), QStringLiteral("ASSUNTO"), QStringLiteral("DT_CONTATO"), QStringLiteral("HR_CONTATO"),
        QStringLiteral("ID_CLIENTE"), QStringLiteral("FONE_COMER"), QStringLiteral("FONE_CELUL"),
        QStringLiteral("CONTEUDO"), QStringLiteral("DESCRICAO")});
    // The query yields 15 fields and the table takes 13: fields 9 to 12 merge into two phone
    // columns, so CONTEUDO moves from field 13 to column 11 and DESCRICAO from 14 to 12.
    for (q.open(); !q.eof(); q.next())
        d->addRow({q.field(0).asInteger(), q.field(1).asVariant(), q.field(2).asVariant(), q.field(3).asString(),
                   q.field(4).asString(), q.field(5).asString(), q.field(6).asVariant(), q.field(7).asVariant(),
                   q.field(8).asInteger(), FoneContato(q.field(9).asString(), q.field(10).asString()),
                   FoneContato(q.field(11).asString(), q.field(12).asString()), q.field(13).asString(),
                   q.field(14).asString()});
    return d;
}

// Adds the bands of all variants to the first page, which must already exist; ConfiguraRelContatos
// later picks the visible ones.
void MontaRelContatos(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    const QString data = QStringLiteral("#ddd/mm/yyyy"), hora = QStringLiteral("#dhh:mm");
    const QString fones = campo("FONE_COMER") + QStringLiteral("  ") + campo("FONE_CELUL");
    // one customer: its name above the list
    rep::Band &sel = BandaUnica(p, QStringLiteral("MDClienteSelecionado"), 24);
    TextoLinhaRelatorio(sel, QStringLiteral("MMClienteSelecionado"), 0, 4, LarguraRelatorio,
                        QStringLiteral("Cliente: [NomeCliente]"), true)
        .style.fontSize = 10;
    r.setVariable(QStringLiteral("NomeCliente"), QString());
    // made contacts: one block each (the customer unless one is chosen)
    rep::Band &efetuados = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDEfetuados"), 0);
    efetuados.dataSet = QLatin1String(kDs);
    linhas(efetuados, QStringLiteral("Efe"),
           {{"Cliente:", campo("NOME")},
            {"Dt. Agenda:", campo("DT_AGENDA", data) + QLatin1Char(' ') + campo("HR_AGENDA", hora)},
            {"Contato:", campo("CONTATO")},
            {"Assunto:", campo("ASSUNTO")},
            {"Dt. Contato:", campo("DT_CONTATO", data) + QLatin1Char(' ') + campo("HR_CONTATO", hora)},
            {"Forma:", campo("DESCRICAO")},
            {"Conteúdo:", campo("CONTEUDO")}});
    // Objects 0 and 1 are the label and value of the "Cliente:" row, the first one passed to
    // linhas. Putting another row ahead of it would make the switch hide that one instead.
    efetuados.objects.front()->visibleWhen = QStringLiteral("bMostraCliente");
    efetuados.objects.at(1)->visibleWhen = QStringLiteral("bMostraCliente");
    // one customer, scheduled or all: a table
    rep::Band &cab = BandaUnica(p, QStringLiteral("MDTabelaCab"), 22);
    // Three text lines per contact: the columns, then the subject and the phones at one and two
    // line heights, plus a gap of 2.
    rep::Band &tabela = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDTabela"), 3 * AlturaLinhaRelatorio + 2);
    tabela.dataSet = QLatin1String(kDs);
    // The widths add up to 718, so widening one column means narrowing another to keep the table's
    // right edge.
    const std::vector<TColunaFinanceira> cs{{"Data", campo("DT_AGENDA", data), 90},
                                            {"Contato", campo("CONTATO"), 250},
                                            {"Hora", campo("HR_AGENDA", hora), 70},
                                            {"Dt. Contato", campo("DT_CONTATO", data), 100},
                                            {"Forma", campo("DESCRICAO"), 208}};
    double x = 0;
    int i = 0;
    for (const TColunaFinanceira &c : cs) {
        // Caption and value use the same x and index, which keeps them aligned: the columns start
        // at 0, 90, 340, 410 and 510.
        TextoLinhaRelatorio(cab, QStringLiteral("MMTabCol%1").arg(i), x, 4, c.largura, QString::fromUtf8(c.titulo), true)
            .frame = rep::FrameBottom;
        TextoLinhaRelatorio(tabela, QStringLiteral("MMTab%1").arg(i++), x, 0, c.largura, c.modelo);
        x += c.largura;
    }
    TextoLinhaRelatorio(tabela, QStringLiteral("MMTabAssunto"), 20, AlturaLinhaRelatorio, LarguraRelatorio - 20,
                        QStringLiteral("Assunto: ") + campo("ASSUNTO"));
    TextoLinhaRelatorio(tabela, QStringLiteral("MMTabFone"), 20, 2 * AlturaLinhaRelatorio, LarguraRelatorio - 20,
                        QStringLiteral("Fone: ") + fones);
    // every or the filtered customers, scheduled or all: one block each
    rep::Band &todos = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDClientes"), 0);
    todos.dataSet = QLatin1String(kDs);
    linhas(todos, QStringLiteral("Cli"),
           {{"Dt/Hr. Agenda:", campo("DT_AGENDA", data) + QLatin1Char(' ') + campo("HR_AGENDA", hora)},
            {"Cliente:", campo("NOME")},
            {"Contato:", campo("CONTATO")},
            {"Assunto:", campo("ASSUNTO")},
            {"Fone:", fones},
            {"Forma:", campo("DESCRICAO")}});
    r.setVariable(QStringLiteral("bMostraCliente"), true);
}

void ConfiguraRelContatos(rep::Report &r, const std::shared_ptr<rep::TableReportData> &d, TSelecaoContatos selecao,
                          TTipoContato tipo)
{
    const bool um = selecao == TSelecaoContatos::Selecionado;
    // The suffix is used only when every customer is selected: that gives "Relatório de Contatos
    // de Clientes - Efetuados", while one customer or a filtered list gives "Relatório de Contatos
    // Efetuados".
    const char *sufixo = tipo == TTipoContato::Agendados   ? " - Agendados"
                         : tipo == TTipoContato::Efetuados ? " - Efetuados"
                                                           : "";
    QString titulo;
    if (selecao == TSelecaoContatos::Todos)
        titulo = QStringLiteral("Relatório de Contatos de Clientes") + QLatin1String(sufixo);
    else
        titulo = tipo == TTipoContato::Agendados   ? QStringLiteral("Relatório de Contatos Agendados")
                 : tipo == TTipoContato::Efetuados ? QStringLiteral("Relatório de Contatos Efetuados")
                                                   : QStringLiteral("Relatório de Contatos");
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = titulo;
    r.setDataSet(QLatin1String(kDs), d);
    // With a single customer each row carries the same name, so the first will do; without rows
    // the heading has no name.
    r.setVariable(QStringLiteral("NomeCliente"), um && d->rowCount() > 0 ? d->value(0, 4).toString() : QString());
    r.setVariable(QStringLiteral("bMostraCliente"), !um);
    const bool efetuados = tipo == TTipoContato::Efetuados;
    r.findBand(QStringLiteral("MDClienteSelecionado"))->visible = um && selecao != TSelecaoContatos::Todos;
    // Of the blocks for made contacts, the table with its caption band and the customer blocks,
    // exactly one is visible. They share one data set, so showing two would print the contacts
    // twice.
    r.findBand(QStringLiteral("MDEfetuados"))->visible = efetuados;
    r.findBand(QStringLiteral("MDTabelaCab"))->visible = !efetuados && um;
    r.findBand(QStringLiteral("MDTabela"))->visible = !efetuados && um;
    r.findBand(QStringLiteral("MDClientes"))->visible = !efetuados && !um;
}

} // namespace tavil::backoffice
