/*
 * Lays out the inventory register from one set of rows in two ways, as printed sheets and as a
 * six-column grid for CSV, and writes either to a file; a further layout lists negative stock. The
 * two Grava functions each build a fresh report, prepare it and export it, and return the path, or
 * an empty string when a step fails. Both register layouts share the column table, the group texts
 * and publica, which attaches rows and variables. Bands, aggregates and bracketed texts refer to
 * one another by name, so a rename has to be made at every mention.
 */
#include "backoffice/reports/stock/inventory_report.h"

#include <QDir>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_objects.h"
#include "platform/report/report_output.h"
#include "shared/routines/reports/report_base.h"

// The bands of the inventory register: the printed sheets and the CSV grid, and the negative-stock list.
namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

const QString kDados = QStringLiteral("SQLInventario");
// Height of one text row. The CSV grid sets its rows at multiples of it: 0, 15, 30 and 45 in a
// title band of 60.
constexpr double kLinha = 15;

// One column of the register. The printed sheets use all the fields; the CSV grid takes only
// title, field and mask, and places the cell by its index.
struct Coluna
{
    // Holds accented UTF-8 text, so it is read with QString::fromUtf8, while the plain field name
    // goes through QLatin1String.
    const char *titulo;
    const char *campo;
    double esquerda, largura;
    bool direita;
    int mascara; // 0 none, 1 quantity, 2 price
};

// NCM, description, quantity, unit, unit cost, total cost: 718 units (190 mm).
const Coluna kColunas[] = {
    {"NCM", "COD_NCM", 0, 62, false, 0},
    {"DESCRIÇÃO DO ARTIGO", "PROD_SERV", 66, 254, false, 0},
    {"QUANTIDADE", "QTD_ATUAL", 324, 84, true, 1},
    {"UNIDADE", "UNI_MEDIDA", 416, 56, false, 0},
    {"CUSTO UNITÁRIO", "CUSTO_UNIT", 478, 124, true, 2},
    {"CUSTO TOTAL", "CUSTO_TOTAL", 612, 106, true, 2},
};

// Adds a text one row high that does not wrap, so a long description keeps to its row. The
// returned reference lets callers enlarge the font or set a mask afterwards.
rep::TextObject &texto(rep::Band &b, const QString &nome, double x, double y, double w, const QString &t,
                       bool negrito = false, rep::HAlign alinhamento = rep::HAlign::Left)
{
    rep::TextObject &o = b.addText(nome, x, y, w, kLinha, t);
    o.style.fontSize = 8;
    o.style.bold = negrito;
    o.wordWrap = false;
    o.hAlign = alinhamento;
    return o;
}

// Type 0 gives an empty mask, which leaves the text columns without a format.
QString mascara(const TCabecalhoInventario &c, int tipo)
{
    return tipo == 1 ? c.mascaraQuant : tipo == 2 ? c.mascaraPreco : QString();
}

// Supplies what the bracketed texts of both layouts name. A variable renamed here has to be
// renamed in both.
void publica(rep::Report &r, const TCabecalhoInventario &c,
             const std::shared_ptr<rep::TableReportData> &linhas)
{
    r.setDataSet(kDados, linhas);
    r.setVariable(QStringLiteral("NomeEmitente"), c.nomeEmitente.toUpper());
    r.setVariable(QStringLiteral("InscricaoEmitente"), c.inscricaoEstadual);
    r.setVariable(QStringLiteral("CnpjEmitente"), c.cnpj);
    r.setVariable(QStringLiteral("NumLivro"), c.numLivro);
    r.setVariable(QStringLiteral("DataAtual"), c.dataAtual.toString(QStringLiteral("dd/MM/yyyy")));
    r.setVariable(QStringLiteral("MascaraQuant"), c.mascaraQuant);
    r.setVariable(QStringLiteral("MascaraPreco"), c.mascaraPreco);
}

// "Folha.: " and the page number plus one in three digits.
void folha(rep::Report &r, rep::TextObject &o)
{
    // The text is set while the report is being prepared, which is why the callers create it
    // empty. A page number of 1 prints "Folha.: 002"; 999 prints 1000, since padding does not cut
    // longer numbers. The callback keeps a reference to the report, which therefore has to outlive
    // it and must not be moved. The cast holds because the callback is installed on a text object.
    o.beforePrint = [&r](rep::ReportObject &obj) {
        static_cast<rep::TextObject &>(obj).text =
            QStringLiteral("Folha.: ") + QString::number(r.pageNumber() + 1).rightJustified(3, u'0');
    };
}

QString campoGrupo(TSeparacaoInventario s)
{
    // Any value other than TipoProduto yields CST, Nenhuma included, so the layouts ask only after
    // testing for a separation. A new kind of separation would be grouped by CST until it is
    // handled here and in the label texts.
    return s == TSeparacaoInventario::TipoProduto ? QStringLiteral("TIPO_ITEM_DESC") : QStringLiteral("CST");
}

// The heading and the partial-total label of a group.
QString cabecalhoGrupo(TSeparacaoInventario s)
{
    return s == TSeparacaoInventario::TipoProduto ? QStringLiteral("Tipo: [TIPO_ITEM_DESC]")
                                                  : QStringLiteral("CST: [CST]");
}

} // namespace

void MontaRelInventario(rep::Report &r, TSeparacaoInventario separacao, const TCabecalhoInventario &c,
                        const std::shared_ptr<rep::TableReportData> &linhas)
{
    r.name = QStringLiteral("Inventário");
    rep::ReportPage &p = r.addPage(QStringLiteral("Page1"));
    const double largura = p.contentWidth();

    // The last row of the header starts at 47 and is 15 high, so it ends at 62, inside the 64 of
    // the band.
    rep::Band &cab = p.addBand(rep::BandKind::PageHeader, QStringLiteral("PHInventario"), 64);
    rep::TextObject &nome =
        texto(cab, QStringLiteral("MMNomeEmitente"), 0, 0, 400, QStringLiteral("[NomeEmitente]"), true);
    nome.style.fontSize = 10;
    rep::TextObject &titulo = texto(cab, QStringLiteral("MMTitulo"), 0, 16, largura,
                                    QStringLiteral("REGISTRO DE INVENTÁRIO"), true, rep::HAlign::Center);
    titulo.style.fontSize = 11;
    texto(cab, QStringLiteral("MMLivro"), 0, 32, 200, QStringLiteral("Livro.: [NumLivro]"));
    folha(r, texto(cab, QStringLiteral("MMFolha"), largura - 150, 32, 150, QString(), false,
                   rep::HAlign::Right));
    texto(cab, QStringLiteral("MMInscricao"), 0, 47, 220,
          QStringLiteral("INSC. ESTADUAL.: [InscricaoEmitente]"));
    texto(cab, QStringLiteral("MMCnpj"), 220, 47, 220, QStringLiteral("CNPJ(MF): [CnpjEmitente]"));
    texto(cab, QStringLiteral("MMDataAtual"), largura - 250, 47, 250,
          QStringLiteral("Estoque existente em [DataAtual]"), false, rep::HAlign::Right);

    // Holds two rows: the titles from 2 to 17 and the carried-forward amount from 18 to 33.
    rep::Band &colunas = p.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHInventario"), 34);
    for (const Coluna &col : kColunas) {
        rep::TextObject &t =
            texto(colunas, QStringLiteral("MMCol") + QLatin1String(col.campo), col.esquerda, 2, col.largura,
                  QString::fromUtf8(col.titulo), true, col.direita ? rep::HAlign::Right : rep::HAlign::Left);
        t.frame = rep::FrameBottom;
    }
    // The label ends at 612, where CUSTO TOTAL starts: 452 + 160. The labels of the partial and
    // final totals end there too, 62 + 550 and 352 + 260. These numbers are written out, so moving
    // the last column of kColunas means changing them as well.
    texto(colunas, QStringLiteral("MMTransporteRotulo"), 452, 18, 160, QStringLiteral("de transporte.:"),
          true, rep::HAlign::Right);
    texto(colunas, QStringLiteral("MMTransporte"), 612, 18, 106, QStringLiteral("[TotalTransporte]"), true,
          rep::HAlign::Right)
        .displayFormat = c.mascaraPreco;

    const bool separado = separacao != TSeparacaoInventario::Nenhuma;
    if (separado) {
        // The group header names its data band and its footer before either is added, so the names
        // here must match the ones given below.
        rep::Band &gh = p.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHInventario"), kLinha + 4);
        gh.dataBand = QStringLiteral("MDInventario");
        // Gives "[TIPO_ITEM_DESC]" or "[CST]". Rows that arrive sorted by that field form one
        // group per value.
        gh.condition = QStringLiteral("[") + campoGrupo(separacao) + QStringLiteral("]");
        gh.footer = QStringLiteral("GFInventario");
        texto(gh, QStringLiteral("MMGrupo"), 0, 2, 500, cabecalhoGrupo(separacao), true);
    }
    rep::Band &md = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDInventario"), kLinha);
    md.dataSet = kDados;
    // A data cell is named after its field, as in MMQTD_ATUAL; its title carries MMCol in front,
    // which keeps the two names apart.
    for (const Coluna &col : kColunas) {
        rep::TextObject &t = texto(md, QStringLiteral("MM") + QLatin1String(col.campo), col.esquerda, 0,
                                   col.largura, QStringLiteral("[%1]").arg(QLatin1String(col.campo)), false,
                                   col.direita ? rep::HAlign::Right : rep::HAlign::Left);
        t.displayFormat = mascara(c, col.mascara);
    }
    // Summed without a group reset, so the same aggregate serves the carried-forward cell and the
    // final total.
    r.addAggregate(QStringLiteral("TotalTransporte"), rep::AggregateFunction::Sum,
                   QStringLiteral("CUSTO_TOTAL"), QStringLiteral("MDInventario"));
    // Restarts with each group. Costs of 100 and 50 in one group and 30 in the next give partial
    // totals of 150 and 30, and a final total of 180.
    if (separado) {
        r.addAggregate(QStringLiteral("TotalParcial"), rep::AggregateFunction::Sum,
                       QStringLiteral("CUSTO_TOTAL"), QStringLiteral("MDInventario"),
                       rep::AggregateReset::Group, QStringLiteral("GHInventario"));
        rep::Band &gf = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFInventario"), kLinha + 4);
        gf.dataBand = QStringLiteral("MDInventario");
        const QString rotulo = separacao == TSeparacaoInventario::TipoProduto
                                   ? QStringLiteral("Total parcial Tipo: [TIPO_ITEM_DESC] ....")
                                   : QStringLiteral("Total parcial CST: [CST]");
        texto(gf, QStringLiteral("MMTotalParcialRotulo"), 62, 2, 550, rotulo, true, rep::HAlign::Right);
        texto(gf, QStringLiteral("MMTotalParcial"), 612, 2, 106, QStringLiteral("[TotalParcial]"), true,
              rep::HAlign::Right)
            .displayFormat = c.mascaraPreco;
    }
    // The label says "Total Geral" only when partial totals stand above it.
    rep::Band &sm = p.addBand(rep::BandKind::Summary, QStringLiteral("SBInventario"), kLinha + 6);
    texto(sm, QStringLiteral("MMTotalRotulo"), 352, 4, 260,
          separado ? QStringLiteral("Total Geral.............") : QStringLiteral("Total........:"), true,
          rep::HAlign::Right);
    texto(sm, QStringLiteral("MMTotal"), 612, 4, 106, QStringLiteral("[TotalTransporte]"), true,
          rep::HAlign::Right)
        .displayFormat = c.mascaraPreco;
    publica(r, c, linhas);
}

// Carries the same content as the printed register, but on one endless page. It reuses aggregate
// and text names of the printed layout, so each layout needs a report object of its own, as the
// Grava functions provide.
void MontaCsvInventario(rep::Report &r, TSeparacaoInventario separacao, const TCabecalhoInventario &c,
                        const std::shared_ptr<rep::TableReportData> &linhas)
{
    r.name = QStringLiteral("Inventário");
    rep::ReportPage &p = r.addPage(QStringLiteral("PageCSV"));
    p.endless = true;
    // six columns, one text per cell at the column's left edge
    const auto celula = [](rep::Band &b, const QString &nome, int coluna, double y,
                           const QString &t) -> rep::TextObject & {
        // Columns are 120 apart and 118 wide, which leaves a gap of 2: column 4 covers 480 to 598
        // and column 5 starts at 600. Every band uses this grid, so the totals in column 5 share
        // the left edge of CUSTO TOTAL.
        return texto(b, nome, coluna * 120.0, y, 118, t);
    };
    // Issuer data, column titles and carried-forward row are all in the report title here, not in
    // page and column headers. The book number shares a cell with the heading.
    rep::Band &cab = p.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTCsv"), 4 * kLinha);
    celula(cab, QStringLiteral("MMNomeEmitente"), 0, 0, QStringLiteral("[NomeEmitente]"));
    celula(cab, QStringLiteral("MMTitulo"), 1, 0,
           QStringLiteral("REGISTRO DE INVENTÁRIO Livro.: [NumLivro]"));
    folha(r, celula(cab, QStringLiteral("MMFolha"), 2, 0, QString()));
    celula(cab, QStringLiteral("MMInscricao"), 0, kLinha,
           QStringLiteral("INSC. ESTADUAL.: [InscricaoEmitente]"));
    celula(cab, QStringLiteral("MMCnpj"), 1, kLinha, QStringLiteral("CNPJ(MF): [CnpjEmitente]"));
    celula(cab, QStringLiteral("MMDataAtual"), 2, kLinha, QStringLiteral("Estoque existente em [DataAtual]"));
    // The 6 here and in the data row below is the length of kColunas; a column added to the table
    // needs both loops changed.
    for (int i = 0; i < 6; ++i)
        celula(cab, QStringLiteral("MMCol%1").arg(i), i, 2 * kLinha, QString::fromUtf8(kColunas[i].titulo));
    celula(cab, QStringLiteral("MMTransporteRotulo"), 4, 3 * kLinha, QStringLiteral("de transporte:"));
    celula(cab, QStringLiteral("MMTransporte"), 5, 3 * kLinha, QStringLiteral("[TotalTransporte]"))
        .displayFormat = c.mascaraPreco;

    const bool separado = separacao != TSeparacaoInventario::Nenhuma;
    if (separado) {
        // Exactly one row high, without the 4 extra units of the printed group header, like the
        // other one-row bands of this grid.
        rep::Band &gh = p.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHCsv"), kLinha);
        gh.dataBand = QStringLiteral("MDCsv");
        gh.condition = QStringLiteral("[") + campoGrupo(separacao) + QStringLiteral("]");
        gh.footer = QStringLiteral("GFCsv");
        celula(gh, QStringLiteral("MMGrupo"), 0, 0, cabecalhoGrupo(separacao));
    }
    rep::Band &md = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDCsv"), kLinha);
    md.dataSet = kDados;
    // The cells take the same masks as the printed ones but stay left-aligned, since the grid
    // works with left edges.
    for (int i = 0; i < 6; ++i)
        celula(md, QStringLiteral("MM") + QLatin1String(kColunas[i].campo), i, 0,
               QStringLiteral("[%1]").arg(QLatin1String(kColunas[i].campo)))
            .displayFormat = mascara(c, kColunas[i].mascara);
    // The same two sums as on the printed sheets, tied to the bands of this layout: one over all
    // rows, one restarted by GHCsv.
    r.addAggregate(QStringLiteral("TotalTransporte"), rep::AggregateFunction::Sum,
                   QStringLiteral("CUSTO_TOTAL"), QStringLiteral("MDCsv"));
    if (separado) {
        r.addAggregate(QStringLiteral("TotalParcial"), rep::AggregateFunction::Sum,
                       QStringLiteral("CUSTO_TOTAL"), QStringLiteral("MDCsv"), rep::AggregateReset::Group,
                       QStringLiteral("GHCsv"));
        rep::Band &gf = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFCsv"), kLinha);
        gf.dataBand = QStringLiteral("MDCsv");
        // The label goes in column 4 and the amount in column 5, as in the carried-forward row and
        // the final total.
        celula(gf, QStringLiteral("MMTotalParcialRotulo"), 4, 0,
               separacao == TSeparacaoInventario::TipoProduto
                   ? QStringLiteral("Total parcial Tipo: [TIPO_ITEM_DESC]")
                   : QStringLiteral("Total parcial CST: [CST]"));
        celula(gf, QStringLiteral("MMTotalParcial"), 5, 0, QStringLiteral("[TotalParcial]")).displayFormat =
            c.mascaraPreco;
    }
    rep::Band &sm = p.addBand(rep::BandKind::Summary, QStringLiteral("SBCsv"), kLinha);
    celula(sm, QStringLiteral("MMTotalRotulo"), 4, 0,
           separado ? QStringLiteral("Total Geral") : QStringLiteral("Total:"));
    celula(sm, QStringLiteral("MMTotal"), 5, 0, QStringLiteral("[TotalTransporte]")).displayFormat =
        c.mascaraPreco;
    publica(r, c, linhas);
}

namespace {

// Creates the folder with any missing parents; an existing folder is no error for mkpath. QDir
// then joins folder and name with a separator where one is needed.
QString arquivoEm(const QString &pasta, const QString &nome)
{
    QDir().mkpath(pasta);
    return QDir(pasta).filePath(nome);
}

} // namespace

QString GravaInventarioPdf(const TOpcoesInventario &o, const TCabecalhoInventario &c,
                           const std::shared_ptr<rep::TableReportData> &linhas, const QString &pasta,
                           const rep::ProgressCallback &progresso)
{
    // The report has to live until the export is done, both for the prepared pages and for the
    // page-number callback that refers to it.
    rep::Report r;
    MontaRelInventario(r, o.separacao, c, linhas);
    rep::PrepareOptions opcoes;
    // The same callback is passed to the preparation and to the export, so it reports on both
    // stages in turn.
    opcoes.progress = progresso;
    if (!r.prepare(opcoes))
        return {};
    // The folder and the name are made only after the preparation has succeeded, so a run that
    // stops earlier leaves no new folder. The flag tells the PDF name from the CSV one.
    const QString arquivo = arquivoEm(pasta, NomeArquivoInventario(o, true));
    if (!rep::exportPdf(r.prepared(), arquivo, progresso))
        return {};
    return arquivo;
}

QString GravaInventarioCsv(const TOpcoesInventario &o, const TCabecalhoInventario &c,
                           const std::shared_ptr<rep::TableReportData> &linhas, const QString &pasta,
                           const QString &separador, const rep::ProgressCallback &progresso)
{
    rep::Report r;
    MontaCsvInventario(r, o.separacao, c, linhas);
    rep::PrepareOptions opcoes;
    // Set here as well as on the page itself, which MontaCsvInventario marks as endless.
    opcoes.endless = true;
    opcoes.progress = progresso;
    if (!r.prepare(opcoes))
        return {};
    const QString arquivo = arquivoEm(pasta, NomeArquivoInventario(o, false));
    // The caller chooses the separator, which goes to the exporter as given.
    if (!rep::exportCsv(r.prepared(), arquivo, separador, progresso))
        return {};
    return arquivo;
}

// Builds the layout only: the rows have to be attached under frxDBDSEstoqueNegativo by the caller,
// and the choice of products with negative stock lies with whoever loads them.
void MontaRelEstoqueNegativo(rep::Report &r)
{
    // The standard frame comes first, as the title text replaced at the end has to exist by then.
    // The column widths add up to 718, the width of the inventory columns.
    shared::CriaRelatorioPadrao(r);
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDSEstoqueNegativo"),
                                QStringLiteral("EstoqueNegativo"),
                                QString(),
                                {{QStringLiteral("Identif."), QStringLiteral("ID_IDENTIFICADOR"), 70, true},
                                 {QStringLiteral("Referência"), QStringLiteral("REFERENCIA"), 120},
                                 {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 358},
                                 {QStringLiteral("Un. Med."), QStringLiteral("UNI_MEDIDA"), 70},
                                 {QStringLiteral("Qtd. Atual"), QStringLiteral("QTD_ATUAL"), 100, true,
                                  QStringLiteral("#,##0.000")}}});
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Itens com Estoque Negativo");
}

} // namespace tavil::backoffice
