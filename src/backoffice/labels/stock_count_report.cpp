/*
 * Builds the two printouts of the stock count on top of the shared base report.
 * PreparaRelatorioConferencia creates the base, fills the store's data set, has
 * MontaRelatorioConferencia add the title, bands and rows, and applies the shared settings last.
 * The link between rows and layout is by name: the data set's name and its column names are
 * repeated in the data band and in the bracketed expressions of its texts, so they have to change
 * together.
 */
#include "backoffice/labels/stock_count_report.h"

#include <memory>

#include <QLocale>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice::labels {

namespace rep = platform::report;

namespace {

constexpr int kCorCabecalho = 14211288;

// The rows carry finished text, so this is the format that prints: 1234.5 gives "1.234,5000".
QString quatroCasas(double v)
{
    // four decimals with a decimal comma and thousands dots, as the screen shows them
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4);
}

// One printed column: the heading, the data set column it shows, the width, and whether heading
// and value are aligned right.
struct Coluna
{
    const char *titulo;
    // Has to match a column name of the table built in MontaRelatorioConferencia; it also ends the
    // names of the two text objects.
    const char *campo;
    double largura;
    bool direita;
};

} // namespace

// Expects a report that already has at least one page, because the bands are added to the first
// one. The flag listaPresente chooses title, customer band and column set; the data table is the
// same for both printouts.
void MontaRelatorioConferencia(rep::Report &r, const std::vector<TItemConferencia> &itens, bool listaPresente,
                               const QString &cliente)
{
    const QString dados = QLatin1String(kDadosConferencia);
    // The names here and the values passed to addRow below are matched by position, so a new
    // column needs the same place in both.
    auto tabela = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("COD_BARRA"), QStringLiteral("PROD_SERV"),
        QStringLiteral("QTD_COLETADA"), QStringLiteral("QTD_ESTOQUE"), QStringLiteral("DIFERENCA"),
        QStringLiteral("PRC_VENDA"), QStringLiteral("TOTAL")});
    for (const TItemConferencia &i : itens)
        tabela->addRow({i.identificador, i.codBarra, i.produto, quatroCasas(i.qtdColetada),
                        quatroCasas(i.qtdEstoque), quatroCasas(i.diferenca()), quatroCasas(i.prcVenda),
                        quatroCasas(i.qtdColetada * i.prcVenda)});
    r.setDataSet(dados, tabela);
    // A base report without this text object is accepted: the title is then left out and the rest
    // is built.
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text =
            listaPresente ? QStringLiteral("Lista de Presente") : QStringLiteral("Diferença de Estoque");
    rep::ReportPage &pagina = *r.pages.front();
    if (listaPresente) {
        // The customer's name goes in as a variable and the text refers to it as [NOME], so the
        // name itself is not part of the expression.
        r.setVariable(QStringLiteral("NOME"), cliente);
        rep::Band &nome = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTCliente"), 20);
        rep::TextObject &t = nome.addText(QStringLiteral("MMNomeCliente"), 0, 2, pagina.contentWidth(), 16,
                                          QStringLiteral("Cliente: [NOME]"));
        t.style.bold = true;
    }
    rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HDColunas"), 18);
    cab.fill = rep::colorFromInt(kCorCabecalho);
    // Ties the headings to the data band created just below, by that band's name.
    cab.dataBand = QStringLiteral("MasterData1");
    cab.reprintOnNewPage = true;
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MasterData1"), 16);
    md.dataSet = dados;
    // Both sets add up to the same width, 55 + 105 + 268 + 95 + 95 + 100 = 718, so a wider column
    // has to take its space from another one to keep the total.
    const std::vector<Coluna> colunas =
        listaPresente
            ? std::vector<Coluna>{{"Ident.", "ID_IDENTIFICADOR", 55, false},
                                  {"Cód. Barras", "COD_BARRA", 105, false},
                                  {"Produto", "PROD_SERV", 268, false},
                                  {"Preço", "PRC_VENDA", 95, true},
                                  {"Quantidade", "QTD_COLETADA", 95, true},
                                  {"Qtd x Preço", "TOTAL", 100, true}}
            : std::vector<Coluna>{
                  {"Ident.", "ID_IDENTIFICADOR", 55, false}, {"Cód. Barras", "COD_BARRA", 105, false},
                  {"Produto", "PROD_SERV", 268, false},      {"Qtd Coletada", "QTD_COLETADA", 95, true},
                  {"Qtd Atual", "QTD_ESTOQUE", 95, true},    {"Diferença", "DIFERENCA", 100, true}};
    // Running left edge shared by heading and value: the columns start at 0, 55, 160, 428, 523 and
    // 618.
    double x = 0;
    for (const Coluna &c : colunas) {
        const QString campo = QLatin1String(c.campo);
        rep::TextObject &h =
            cab.addText(QStringLiteral("MMCab") + campo, x, 1, c.largura, 16, QString::fromUtf8(c.titulo));
        h.style.bold = true;
        h.wordWrap = false;
        // For the bar code column the text becomes "[frxDBDSConferencia.COD_BARRA]", which the
        // report resolves for each row of the band.
        rep::TextObject &v = md.addText(QStringLiteral("MM") + campo, x, 0, c.largura, 16,
                                        QStringLiteral("[%1.%2]").arg(dados, campo));
        v.wordWrap = false;
        if (c.direita)
            h.hAlign = v.hAlign = rep::HAlign::Right;
        x += c.largura;
    }
}

void PreparaRelatorioConferencia(platform::db::Connection &conexao, rep::Report &r,
                                 const std::vector<TItemConferencia> &itens, bool listaPresente,
                                 const QString &cliente)
{
    // Has to come first: MontaRelatorioConferencia needs the page and looks for the title object
    // in this base.
    shared::CriaRelatorioPadrao(r);
    platform::db::Query q(conexao, shared::SqlEmitente());
    q.open();
    QStringList campos;
    for (int i = 0; i < q.fieldCount(); ++i)
        campos << q.fieldInfo(i).name;
    // The store's rows are copied into a table held by a shared pointer, since the query itself
    // ends with this function. The columns are taken as the query returns them, so no list of
    // names is kept here.
    auto emitente = std::make_shared<rep::TableReportData>(campos);
    for (; !q.eof(); q.next()) {
        QVariantList linha;
        for (int i = 0; i < q.fieldCount(); ++i)
            linha << q.field(i).asVariant();
        emitente->addRow(linha);
    }
    r.setDataSet(QString::fromLatin1(shared::NomeDataSetEmitente), emitente);
    MontaRelatorioConferencia(r, itens, listaPresente, cliente);
    shared::ConfiguraRelatorioPadrao(r, shared::OpcoesRelatorioPrograma());
}

} // namespace tavil::backoffice::labels
