/*
 * Builds the collection indicators report for a period in one of two layouts, chosen by a check
 * box: contacts grouped by employee with counted totals, or contacts per document with footers
 * totalled by contact type. CarregaConsultas fetches the lines into m_linhas, and
 * ConfiguraRelatorio then adds the bands to the inherited report and turns those lines into its
 * data set, so the fetch has to come first. Bands, aggregates, fields and variables find each
 * other by name only, so a renamed string must be changed wherever it is used.
 */
#include "backoffice/finance/receivables/ui/rel_cobranca_indicadores.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/reports/report_functions.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace rep = platform::report;

TFormRelCobrancaIndicadores::TFormRelCobrancaIndicadores(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelCobrancaIndicadores"));
    setWindowTitle(QStringLiteral("Relatório de Cobrança - Indicadores"));
    chkPorTipo = new QCheckBox(QStringLiteral("Totalizar pelo tipo do contato"), GroupBoxPrincipal1);
    chkPorTipo->setObjectName(QStringLiteral("chkPorTipo"));
    // The box is a child of the group either way; the layout, when there is one, also gives it a
    // position.
    if (GroupBoxPrincipal1->layout())
        GroupBoxPrincipal1->layout()->addWidget(chkPorTipo);
}

// Keeps the lines for ConfiguraRelatorio, which reads the same check box again to choose the
// layout. The state used here should therefore still hold when the report is configured.
void TFormRelCobrancaIndicadores::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    m_linhas = cobranca::CarregaIndicadores(Conexao(), dtpInicial->date(), dtpFinal->date(),
                                            chkPorTipo->isChecked());
}

namespace {

// Column order of the data set. The row built in ConfiguraRelatorio is positional, so its twelve
// values must follow this order exactly.
const QStringList CamposIndicador{
    QStringLiteral("ID_CLIENTE"),      QStringLiteral("ID_CTAREC"), QStringLiteral("DOCUMENTO"),
    QStringLiteral("DT_VENCTO"),       QStringLiteral("NOME"),      QStringLiteral("DATA_HORA"),
    QStringLiteral("OBSERVACAO"),      QStringLiteral("CONTATO"),   QStringLiteral("FUNCIONARIO_NOME"),
    QStringLiteral("ID_TIPO_CONTATO"), QStringLiteral("DESCRICAO"), QStringLiteral("RODAPE_DOCUMENTO")};

// Removes the bands this report added before (a second "Visualizar").
void limpaBandas(rep::Report &r)
{
    auto &bandas = r.pages.front()->bands;
    bandas.erase(std::remove_if(bandas.begin(), bandas.end(),
                                [](const std::unique_ptr<rep::Band> &b) {
                                    // The bands added below all have names that start with IND,
                                    // which is how they are told apart from those of the base
                                    // layout. A new band without the prefix would survive and
                                    // appear twice on the next preview.
                                    return b->name.startsWith(QLatin1String("IND"));
                                }),
                 bandas.end());
    // This empties the whole list of aggregates, not just the ones added here, so those needed
    // must be added after this call.
    r.aggregates.clear();
}

// One column of the contact lines: its title, the data set field it prints and its left edge. It
// holds no width, since montaContatos derives that from the next column.
struct ColunaIndicador
{
    const char *titulo;
    const char *campo;
    double esquerda;
};

// The heading of the layout, the group per document with the column titles, and the contact lines (the
// first column, the contact's text, grows with it).
void montaContatos(rep::ReportPage &p, const QString &cabecalho, const QList<ColunaIndicador> &colunas)
{
    rep::Band &titulo = p.addBand(rep::BandKind::Header, QStringLiteral("INDHDTitulo"), 20);
    titulo.dataBand = QStringLiteral("INDMDContatos");
    titulo.addText(QStringLiteral("MMCabecalho"), 0, 0, 718, 18, cabecalho).style.bold = true;
    rep::Band &g = p.addBand(rep::BandKind::GroupHeader, QStringLiteral("INDGHDocumento"), 40);
    g.condition = QStringLiteral("[frxDBDCobranca.ID_CTAREC]");
    g.dataBand = QStringLiteral("INDMDContatos");
    // Only the name is set here. Each layout adds its own INDGFDocumento band after calling
    // montaContatos.
    g.footer = QStringLiteral("INDGFDocumento");
    g.addText(
         QStringLiteral("MMDocumento"), 0, 0, 718, 17,
         QStringLiteral("Documento: [frxDBDCobranca.DOCUMENTO]   Vencimento: [frxDBDCobranca.DT_VENCTO]   "
                        "Cliente: [frxDBDCobranca.ID_CLIENTE] - [frxDBDCobranca.NOME]"))
        .style.bold = true;
    rep::Band &dados = p.addBand(rep::BandKind::MasterData, QStringLiteral("INDMDContatos"), 18);
    dados.dataSet = QStringLiteral("frxDBDCobranca");
    dados.stretch = true;
    for (int i = 0; i < colunas.size(); ++i) {
        const ColunaIndicador &c = colunas.at(i);
        // A column reaches to the next one's left edge, or to the page width of 718 for the last,
        // less a gap of 2. With left edges 0, 440 and 560 the widths are 438, 118 and 156. Columns
        // must therefore be listed from left to right.
        const double largura = (i + 1 < colunas.size() ? colunas.at(i + 1).esquerda : 718) - c.esquerda - 2;
        const QString campo = QString::fromLatin1(c.campo);
        // The titles sit at 20 in the group header, below the document line, and so appear once
        // per document. They are read as UTF-8 because they contain accents, while field names are
        // plain Latin letters.
        g.addText(QStringLiteral("MMTit") + campo, c.esquerda, 20, largura, 17, QString::fromUtf8(c.titulo))
            .style.bold = true;
        rep::TextObject &t = dados.addText(QStringLiteral("MM") + campo, c.esquerda, 0, largura, 17,
                                           QStringLiteral("[frxDBDCobranca.%1]").arg(campo));
        t.stretch = i == 0;
    }
}

} // namespace

// Layout with the employee as the outer group and the document inside it. The employee header is
// added before montaContatos adds the document header, and that order has to be kept.
void TFormRelCobrancaIndicadores::montaPorFuncionario()
{
    rep::Report &r = *frxReportPrincipal;
    rep::ReportPage &p = *r.pages.front();
    rep::Band &func = p.addBand(rep::BandKind::GroupHeader, QStringLiteral("INDGHFuncionario"), 20);
    func.condition = QStringLiteral("[frxDBDCobranca.FUNCIONARIO_NOME]");
    func.dataBand = QStringLiteral("INDMDContatos");
    func.footer = QStringLiteral("INDGFFuncionario");
    func.addText(QStringLiteral("MMFuncionario"), 0, 0, 718, 18,
                 QStringLiteral("Funcionário: [frxDBDCobranca.FUNCIONARIO_NOME]"))
        .style.bold = true;
    montaContatos(p, QStringLiteral("Contatos Clientes"),
                  {{"Observação do contato", "OBSERVACAO", 0},
                   {"Contato", "CONTATO", 440},
                   {"Data/Hora", "DATA_HORA", 560}});
    // Has no text; its height of 4 only leaves some space after each document.
    rep::Band &rodDoc = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("INDGFDocumento"), 4);
    rodDoc.dataBand = QStringLiteral("INDMDContatos");
    // Both aggregates count the contact lines, but this one starts again with each employee group.
    // Employees with 3 and 2 contacts print 3 and 2, and the general total prints 5.
    r.addAggregate(QStringLiteral("TotalFuncionario"), rep::AggregateFunction::Count, QString(),
                   QStringLiteral("INDMDContatos"), rep::AggregateReset::Group,
                   QStringLiteral("INDGHFuncionario"));
    r.addAggregate(QStringLiteral("TotalGeral"), rep::AggregateFunction::Count, QString(),
                   QStringLiteral("INDMDContatos"));
    rep::Band &rodFunc = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("INDGFFuncionario"), 22);
    rodFunc.dataBand = QStringLiteral("INDMDContatos");
    rodFunc
        .addText(QStringLiteral("MMTotalFuncionario"), 0, 2, 718, 18,
                 QStringLiteral("Total de Contatos [frxDBDCobranca.FUNCIONARIO_NOME]: [TotalFuncionario]"))
        .style.bold = true;
    rep::Band &resumo = p.addBand(rep::BandKind::Summary, QStringLiteral("INDSUTotal"), 22);
    resumo
        .addText(QStringLiteral("MMTotalGeral"), 0, 2, 718, 18,
                 QStringLiteral("Total Geral de Contatos: [TotalGeral]"))
        .style.bold = true;
}

// Layout without an employee group: employee and contact type become columns instead. It adds no
// aggregates, because its totals arrive as finished text, per document in the RODAPE_DOCUMENTO
// field and for the whole report in the sRodapeRelatorio variable.
void TFormRelCobrancaIndicadores::montaPorTipo()
{
    rep::Report &r = *frxReportPrincipal;
    rep::ReportPage &p = *r.pages.front();
    montaContatos(p, QStringLiteral("Contatos Clientes - Totalização por tipo de contato"),
                  {{"Observação do contato", "OBSERVACAO", 0},
                   {"Contato", "CONTATO", 270},
                   {"Data/Hora", "DATA_HORA", 360},
                   {"Funcionário", "FUNCIONARIO_NOME", 470},
                   {"Tipo Contato", "DESCRICAO", 580}});
    rep::Band &rodDoc = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("INDGFDocumento"), 22);
    rodDoc.dataBand = QStringLiteral("INDMDContatos");
    // Both the band and its text are set to stretch, since the footer text can need more than the
    // 18 units it is given. The summary below does the same.
    rodDoc.stretch = true;
    rodDoc
        .addText(QStringLiteral("MMRodapeDocumento"), 0, 2, 718, 18,
                 QStringLiteral("[frxDBDCobranca.RODAPE_DOCUMENTO]"))
        .stretch = true;
    rep::Band &resumo = p.addBand(rep::BandKind::Summary, QStringLiteral("INDSUTotal"), 22);
    resumo.stretch = true;
    rep::TextObject &t = resumo.addText(QStringLiteral("MMRodapeRelatorio"), 0, 2, 718, 18,
                                        QStringLiteral("[sRodapeRelatorio]"));
    t.stretch = true;
    t.style.bold = true;
}

// The order matters: the base configures the report first, old bands go before new ones are added,
// and the data set is filled last. Skipping the cleaning would stack a second set of bands on each
// run.
void TFormRelCobrancaIndicadores::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    rep::Report &r = *frxReportPrincipal;
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("Indicadores Gerenciamento de Cobrança");
    const bool porTipo = chkPorTipo->isChecked();
    r.setVariable(QStringLiteral("bPorTipo"), porTipo);
    limpaBandas(r);
    if (porTipo)
        montaPorTipo();
    else
        montaPorFuncionario();
    auto dados = std::make_shared<rep::TableReportData>(CamposIndicador);
    // Walks the lines in blocks of neighbours with the same account and, in the employee layout,
    // the same employee. Accounts 10, 10, 12 give the blocks 0-1 and 2. Lines of one block must be
    // adjacent, otherwise the document gets several partial footers. fim always moves at least one
    // step, because a line matches itself, and an empty list simply leaves the data set without
    // rows.
    for (int i = 0; i < m_linhas.size();) {
        int fim = i;
        while (fim < m_linhas.size() && m_linhas.at(fim).idCtarec == m_linhas.at(i).idCtarec &&
               (porTipo || m_linhas.at(fim).funcionario == m_linhas.at(i).funcionario))
            ++fim;
        // Computed once from the lines of the block and repeated in each of its rows, so the group
        // footer finds the text whichever row is current.
        const QString rodape = cobranca::RodapeDocumentoIndicadores(m_linhas.mid(i, fim - i));
        for (int j = i; j < fim; ++j) {
            const cobranca::TLinhaIndicador &l = m_linhas.at(j);
            dados->addRow(
                {l.idCliente, l.idCtarec, l.documento, l.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                 l.nome, l.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm")), l.observacao,
                 shared::ContatoStrToText(l.forma), l.funcionario, l.idTipoContato, l.descricao, rodape});
        }
        i = fim;
    }
    // The name must match the one in the band's dataSet and in the bracketed expressions.
    r.setDataSet(QStringLiteral("frxDBDCobranca"), dados);
    r.setVariable(QStringLiteral("sRodapeRelatorio"), cobranca::RodapeRelatorioIndicadores(m_linhas));
}

// Registers a factory under the class name, so the form can be created by that name without its
// caller knowing the type. It has to run before the name is first requested. The owner becomes the
// parent widget, and the connection is left at its default.
void InstalaRelCobrancaIndicadores()
{
    shared::RegistraFormulario(QStringLiteral("TFormRelCobrancaIndicadores"), [](QWidget *dono) -> QWidget * {
        return new TFormRelCobrancaIndicadores(dono);
    });
}

} // namespace tavil::backoffice
