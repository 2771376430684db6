/*
 * Builds small reports from fixed data and a fixed clock, and gives tests the helpers to check
 * what comes out. A builder makes a Fixture, registers its data sets with Fixture::add where it
 * has any, lays out bands on a page and adds the aggregates that the band texts print. Bands, data
 * sets and aggregates find one another by name strings, so a rename must be repeated wherever the
 * string occurs. The Fixture returns the report together with the data sets it reads from. The
 * last three functions stand apart from the builders: they compare bytes with stored files, run
 * outside programs and unpack the streams of a PDF.
 */
#include "report_fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <zlib.h>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"

namespace tavil::platform::report::testing {

using dataset::ClientDataSet;

// Does nothing when an application object already exists, so tests can call it repeatedly.
void ensureGui()
{
    if (QCoreApplication::instance())
        return;
    // QGuiApplication takes argc by reference and keeps using argv, so both must outlive this
    // call; hence the statics. Nothing deletes the application, which stays until the process
    // ends.
    static int argc = 1;
    static char name[] = "report_test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// Passed to setClock by the report builders, so printed dates and times are the same on every run
// and can be compared with stored output.
TDateTime fixedNow()
{
    return TDateTime::fromDateTime(QDate(2026, 12, 17), QTime(10, 30, 0));
}

// Values go in by position: row.at(i) lands in the i-th entry of fields. A shorter row leaves its
// last fields unset, and a row must not hold more values than there are fields.
std::unique_ptr<ClientDataSet> makeDataSet(const QString &name, const std::vector<FieldSpec> &fields,
                                           const std::vector<QVariantList> &rows)
{
    auto ds = std::make_unique<ClientDataSet>();
    // Fixture::add registers the data set under this name, so it is also the name that bands and
    // expressions must use.
    ds->objectName = name;
    for (const FieldSpec &f : fields)
        ds->addField(f.name, f.type, f.size);
    // The fields have to be defined before this call, and rows can be appended only after it.
    ds->createDataSet();
    for (const QVariantList &row : rows) {
        ds->append();
        for (int i = 0; i < row.size(); ++i)
            ds->field(i).setValue(row.at(i));
        ds->post();
    }
    // Appending leaves the cursor on the last row, so it is moved back for readers that start at
    // the current row.
    ds->first();
    return ds;
}

// Takes ownership of the data set and returns a reference that stays valid as long as the Fixture
// keeps it. Growing the vector moves only the pointers, not the data sets.
ClientDataSet &Fixture::add(std::unique_ptr<ClientDataSet> ds)
{
    // Taken before the move below, after which ds is empty. The report data is built on this
    // reference, so the data set must live as long as the report uses it.
    ClientDataSet &ref = *ds;
    report->setDataSet(ds->objectName, std::make_shared<ClientDataSetReportData>(ref));
    dataSets.push_back(std::move(ds));
    return ref;
}

// Small paper makes a few rows fill a page. Margins of 5 leave 110 by 70; at 96 units per inch,
// 110 mm is about 415.7 units, which is why full-width objects in the callers are 415 wide.
ReportPage &smallPage(Report &report)
{
    ReportPage &page = report.addPage(QStringLiteral("Page1"));
    page.paperWidth = 120;
    page.paperHeight = 80;
    page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = 5;
    return page;
}

namespace {

// Amounts are written with a decimal comma, as in "25,90", and wrapped as a Currency so that no
// double comes between the text and the field.
QVariant money(const char *text)
{
    Currency c;
    Currency::tryParse(QString::fromUtf8(text), &c);
    return QVariant::fromValue(c);
}

// The page number ends at 300 + 115 = 415, flush with the right edge of the layouts made on
// smallPage.
void pageHeader(ReportPage &page, const QString &title)
{
    Band &ph = page.addBand(BandKind::PageHeader, QStringLiteral("PHCabecalho"), 20);
    TextObject &t = ph.addText(QStringLiteral("MMTitulo"), 0, 0, 250, 18, title);
    t.style.bold = true;
    TextObject &n = ph.addText(QStringLiteral("MMPagina"), 300, 0, 115, 18, QStringLiteral("Página [Page#]"));
    n.hAlign = HAlign::Right;
}

} // namespace

// Orders with their items, joined on ID_PEDIDO. Order 1 sums to 18,50 + 4,99 = 23,49, order 3 to
// 25,90 + 8,75 + 7,49 = 42,14, and the grand total is 65,63. The totals add VALOR as it stands,
// without multiplying by QTD.
Fixture masterDetailReport()
{
    Fixture f;
    f.report->setClock(fixedNow);
    f.add(makeDataSet(QStringLiteral("PEDIDOS"),
                      {{"ID_PEDIDO", ftInteger}, {"CLIENTE", ftString, 40}, {"DATA", ftDate}},
                      {{1, "Ana Souza", QDate(2026, 3, 1)},
                       {2, "Bruno Lima", QDate(2026, 3, 2)},
                       {3, "Carla Dias", QDate(2026, 3, 5)}}));
    // The items are deliberately not grouped by order, so matching has to go by key and not by
    // position. Order 2 has no items, which covers a master row without details.
    f.add(makeDataSet(
        QStringLiteral("ITENS"),
        {{"ID_PEDIDO", ftInteger}, {"DESCRICAO", ftString, 40}, {"QTD", ftFloat}, {"VALOR", ftBCD}},
        {{3, "Arroz 5 kg", 2.0, money("25,90")},
         {1, "Café 500 g", 1.0, money("18,50")},
         {3, "Feijão 1 kg", 3.0, money("8,75")},
         {1, "Açúcar 1 kg", 2.5, money("4,99")},
         {3, "Óleo 900 ml", 1.0, money("7,49")}}));
    Report &r = *f.report;
    ReportPage &page = smallPage(r);
    pageHeader(page, QStringLiteral("Pedidos"));
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDPedidos"), 18);
    md.dataSet = QStringLiteral("PEDIDOS");
    md.fill = colorFromInt(13421772);
    // One field is written bare and the next with its data set name, so both spellings are used.
    // ID_PEDIDO exists in both data sets, so the bare form depends on the band it is printed in.
    md.addText(QStringLiteral("MMId"), 0, 0, 40, 18, QStringLiteral("[ID_PEDIDO]"));
    md.addText(QStringLiteral("MMCliente"), 40, 0, 200, 18, QStringLiteral("[PEDIDOS.CLIENTE]"));
    md.addText(QStringLiteral("MMData"), 300, 0, 115, 18, QStringLiteral("[DATA #ddd/mm/yyyy]"));
    Band &dd = page.addBand(BandKind::DetailData, QStringLiteral("DDItens"), 16);
    dd.dataSet = QStringLiteral("ITENS");
    // The master is given as a band name, while dataSet takes a data set name. The two field lists
    // below name the key on either side of the join.
    dd.master = QStringLiteral("MDPedidos");
    dd.masterFields = QStringLiteral("ID_PEDIDO");
    dd.detailFields = QStringLiteral("ID_PEDIDO");
    dd.addText(QStringLiteral("MMDescricao"), 40, 0, 180, 16, QStringLiteral("[ITENS.DESCRICAO]"));
    dd.addText(QStringLiteral("MMQtd"), 220, 0, 60, 16, QStringLiteral("[QTD #0.###]")).hAlign =
        HAlign::Right;
    dd.addText(QStringLiteral("MMValor"), 300, 0, 115, 16, QStringLiteral("[VALOR #,##0.00]")).hAlign =
        HAlign::Right;
    Band &df = page.addBand(BandKind::Footer, QStringLiteral("FTItens"), 16);
    df.dataBand = QStringLiteral("DDItens");
    df.addText(QStringLiteral("MMTotalPedido"), 40, 0, 375, 16,
               QStringLiteral("Total do pedido: [TotalPedido #,##0.00]"))
        .hAlign = HAlign::Right;
    Band &sm = page.addBand(BandKind::Summary, QStringLiteral("SMResumo"), 18);
    sm.addText(QStringLiteral("MMResumo"), 0, 0, 415, 18,
               QStringLiteral("[QtdPedidos] pedidos, total geral [TotalGeral #,##0.00]"));
    // Group reset on the detail band restarts the sum for the next order; without it the footer
    // would print a running total. TotalGeral sums the same field with no reset argument and so
    // covers all orders.
    r.addAggregate(QStringLiteral("TotalPedido"), AggregateFunction::Sum, QStringLiteral("ITENS.VALOR"),
                   QStringLiteral("DDItens"), AggregateReset::Group, QStringLiteral("DDItens"));
    r.addAggregate(QStringLiteral("TotalGeral"), AggregateFunction::Sum, QStringLiteral("ITENS.VALOR"),
                   QStringLiteral("DDItens"));
    // Counting needs no expression, so an empty string is passed and the rows of MDPedidos are
    // counted: 3 here.
    r.addAggregate(QStringLiteral("QtdPedidos"), AggregateFunction::Count, QString(),
                   QStringLiteral("MDPedidos"));
    return f;
}

// Two group levels, state and city, over 16 sales. The sums are 1.851,80 for MG (rows 1 to 5) and
// 14.937,56 for SP (rows 6 to 16), together 16.789,36.
Fixture nestedGroupsReport()
{
    Fixture f;
    f.report->setClock(fixedNow);
    std::vector<QVariantList> rows;
    // Rows of one state, and of one city within it, must stay next to each other, because a group
    // ends where its condition changes. The count column gives the number of rows generated for
    // the city.
    const struct
    {
        const char *uf, *cidade;
        int count;
    } groups[] = {{"MG", "Belo Horizonte", 3},
                  {"MG", "Uberlândia", 2},
                  {"SP", "Campinas", 2},
                  {"SP", "Santos", 3},
                  {"SP", "São Paulo", 6}};
    // Runs on across the groups, so customer names and amounts differ in all rows.
    int n = 0;
    for (const auto &g : groups) {
        for (int i = 0; i < g.count; ++i) {
            ++n;
            // Raw amounts count ten-thousandths: row 1 is 1 * 1234500 + 100 = 1234600, or 123,46,
            // and row 16 is 1.975,21. The number is padded to two digits, giving "Cliente 01".
            rows.push_back({g.uf, g.cidade, QStringLiteral("Cliente %1").arg(n, 2, 10, QChar(u'0')),
                            QVariant::fromValue(Currency::fromRaw(n * 1234500 + 100))});
        }
    }
    f.add(makeDataSet(
        QStringLiteral("VENDAS"),
        {{"UF", ftFixedChar, 2}, {"CIDADE", ftString, 30}, {"CLIENTE", ftString, 40}, {"VALOR", ftBCD}},
        rows));
    Report &r = *f.report;
    ReportPage &page = smallPage(r);
    pageHeader(page, QStringLiteral("Vendas por estado e cidade"));
    // The outer level is added before the inner one, and the footers further down come in the
    // opposite order, city before state. The data band and footer named here do not exist yet, so
    // these names can only be resolved after the layout is complete.
    Band &gu = page.addBand(BandKind::GroupHeader, QStringLiteral("GHEstado"), 18);
    gu.dataBand = QStringLiteral("MDVendas");
    gu.condition = QStringLiteral("VENDAS.UF");
    gu.footer = QStringLiteral("GFEstado");
    gu.reprintOnNewPage = true;
    gu.fill = colorFromInt(13421772);
    gu.addText(QStringLiteral("MMEstado"), 0, 0, 415, 18, QStringLiteral("Estado: [UF]")).style.bold = true;
    Band &gc = page.addBand(BandKind::GroupHeader, QStringLiteral("GHCidade"), 16);
    gc.dataBand = QStringLiteral("MDVendas");
    // Written in brackets, while the state header uses a bare qualified field; both forms of a
    // condition are thereby used.
    gc.condition = QStringLiteral("[CIDADE]");
    gc.footer = QStringLiteral("GFCidade");
    gc.keepTogether = true;
    gc.addText(QStringLiteral("MMCidade"), 10, 0, 405, 16, QStringLiteral("Cidade: [CIDADE]"));
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDVendas"), 16);
    md.dataSet = QStringLiteral("VENDAS");
    md.addText(QStringLiteral("MMLinha"), 20, 0, 30, 16, QStringLiteral("[Line#]"));
    md.addText(QStringLiteral("MMCliente"), 50, 0, 200, 16, QStringLiteral("[CLIENTE]"));
    md.addText(QStringLiteral("MMValor"), 300, 0, 115, 16, QStringLiteral("[VALOR #,##0.00]")).hAlign =
        HAlign::Right;
    Band &fc = page.addBand(BandKind::GroupFooter, QStringLiteral("GFCidade"), 16);
    fc.addText(QStringLiteral("MMSomaCidade"), 10, 0, 405, 16,
               QStringLiteral("Total [CIDADE]: [SomaCidade #,##0.00]"))
        .hAlign = HAlign::Right;
    Band &fu = page.addBand(BandKind::GroupFooter, QStringLiteral("GFEstado"), 18);
    fu.addText(QStringLiteral("MMSomaEstado"), 0, 0, 415, 18,
               QStringLiteral("Total [UF]: [SomaEstado #,##0.00] em [QtdEstado] vendas"))
        .hAlign = HAlign::Right;
    Band &sm = page.addBand(BandKind::Summary, QStringLiteral("SMResumo"), 36);
    sm.addText(QStringLiteral("MMGeral"), 0, 0, 415, 18,
               QStringLiteral("Total geral: [SomaGeral #,##0.00]; média [Media #,##0.00]"));
    sm.addText(QStringLiteral("MMFaixa"), 0, 18, 415, 18,
               QStringLiteral("Menor [Menor #,##0.00]; maior [Maior #,##0.00]"));
    const QString band = QStringLiteral("MDVendas"), valor = QStringLiteral("VENDAS.VALOR");
    // Group resets name the header band of the level, not its footer. Swapping GHCidade and
    // GHEstado would print city totals as state totals or the reverse.
    r.addAggregate(QStringLiteral("SomaCidade"), AggregateFunction::Sum, valor, band, AggregateReset::Group,
                   QStringLiteral("GHCidade"));
    r.addAggregate(QStringLiteral("SomaEstado"), AggregateFunction::Sum, valor, band, AggregateReset::Group,
                   QStringLiteral("GHEstado"));
    r.addAggregate(QStringLiteral("QtdEstado"), AggregateFunction::Count, QString(), band,
                   AggregateReset::Group, QStringLiteral("GHEstado"));
    r.addAggregate(QStringLiteral("SomaGeral"), AggregateFunction::Sum, valor, band);
    // The average is 16.789,36 / 16 = 1.049,335, exactly halfway between two cents, so the printed
    // value also shows how the format rounds.
    r.addAggregate(QStringLiteral("Media"), AggregateFunction::Avg, valor, band);
    r.addAggregate(QStringLiteral("Menor"), AggregateFunction::Min, valor, band);
    r.addAggregate(QStringLiteral("Maior"), AggregateFunction::Max, valor, band);
    return f;
}

// Carries a running total over page breaks. Acumulado is one aggregate printed in the column
// header, the rows, the page footer and the summary, so what a band shows depends on how many rows
// were added before it is printed.
Fixture pageTotalsReport()
{
    Fixture f;
    f.report->setClock(fixedNow);
    std::vector<QVariantList> rows;
    // Row i is worth i * 10,50, so the running total after row 3 is 63,00 and after row 24 it is
    // 3.150,00.
    for (int i = 1; i <= 24; ++i)
        rows.push_back(
            {QStringLiteral("Lançamento %1").arg(i), QVariant::fromValue(Currency::fromRaw(i * 105000))});
    f.add(makeDataSet(QStringLiteral("LANCAMENTOS"), {{"DESCRICAO", ftString, 40}, {"VALOR", ftBCD}}, rows));
    Report &r = *f.report;
    ReportPage &page = smallPage(r);
    pageHeader(page, QStringLiteral("Lançamentos"));
    Band &ch = page.addBand(BandKind::ColumnHeader, QStringLiteral("CHTransporte"), 16);
    ch.addText(QStringLiteral("MMTransporte"), 0, 0, 415, 16,
               QStringLiteral("de transporte: [Acumulado #,##0.00]"))
        .hAlign = HAlign::Right;
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDLancamentos"), 16);
    md.dataSet = QStringLiteral("LANCAMENTOS");
    md.addText(QStringLiteral("MMDescricao"), 0, 0, 200, 16, QStringLiteral("[DESCRICAO]"));
    md.addText(QStringLiteral("MMValor"), 200, 0, 100, 16, QStringLiteral("[VALOR #,##0.00]")).hAlign =
        HAlign::Right;
    md.addText(QStringLiteral("MMAcumulado"), 300, 0, 115, 16, QStringLiteral("[Acumulado #,##0.00]"))
        .hAlign = HAlign::Right;
    Band &pf = page.addBand(BandKind::PageFooter, QStringLiteral("PFRodape"), 32);
    pf.addText(QStringLiteral("MMTotalPagina"), 0, 0, 415, 16,
               QStringLiteral("Total da página: [TotalPagina #,##0.00]"))
        .hAlign = HAlign::Right;
    pf.addText(QStringLiteral("MMATransportar"), 0, 16, 415, 16,
               QStringLiteral("a transportar: [Acumulado #,##0.00]"))
        .hAlign = HAlign::Right;
    Band &sm = page.addBand(BandKind::Summary, QStringLiteral("SMTotal"), 16);
    sm.addText(QStringLiteral("MMTotalGeral"), 0, 0, 415, 16,
               QStringLiteral("Total geral: [Acumulado #,##0.00]"))
        .hAlign = HAlign::Right;
    r.addAggregate(QStringLiteral("Acumulado"), AggregateFunction::Sum, QStringLiteral("VALOR"),
                   QStringLiteral("MDLancamentos"));
    // Differs from Acumulado only in its page reset: it starts again on a new page, while
    // Acumulado keeps growing to the end.
    r.addAggregate(QStringLiteral("TotalPagina"), AggregateFunction::Sum, QStringLiteral("VALOR"),
                   QStringLiteral("MDLancamentos"), AggregateReset::Page);
    return f;
}

// Prints the page count in the header and footer. That count is known only once the last page has
// been laid out, so text on earlier pages cannot be final when it is first reached.
Fixture totalPagesReport()
{
    Fixture f;
    f.report->setClock(fixedNow);
    Report &r = *f.report;
    ReportPage &page = smallPage(r);
    Band &ph = page.addBand(BandKind::PageHeader, QStringLiteral("PHCabecalho"), 20);
    ph.addText(QStringLiteral("MMCabNumPagina"), 215, 0, 200, 18,
               QStringLiteral("Página [Page#]/[TotalPages#]"))
        .hAlign = HAlign::Right;
    ph.addText(QStringLiteral("MMData"), 0, 0, 200, 18, QStringLiteral("[Date #ddd/mm/yyyy] [Time #dhh:mm]"));
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDLinhas"), 20);
    // No data set is attached; the band repeats a fixed number of times. With 20 for the header
    // and 18 for the footer, about 226 of 264 units remain, room for 11 rows of 20, so 25 rows
    // need three pages.
    md.rowCount = 25;
    md.addText(QStringLiteral("MMLinha"), 0, 0, 415, 20, QStringLiteral("Linha [Line#]"));
    Band &pf = page.addBand(BandKind::PageFooter, QStringLiteral("PFRodape"), 18);
    pf.addText(QStringLiteral("MMRodInfo"), 0, 0, 415, 18, QStringLiteral("[Page#] de [TotalPages#]"))
        .hAlign = HAlign::Center;
    return f;
}

// Changes visibility while the report runs, once through a page callback and once through a band
// callback. Cost texts follow a report variable; the promotion line follows the price of the
// current product.
Fixture hiddenByCallbackReport()
{
    Fixture f;
    f.report->setClock(fixedNow);
    f.add(
        makeDataSet(QStringLiteral("PRODUTOS"),
                    {{"CODIGO", ftInteger}, {"DESCRICAO", ftString, 40}, {"PRECO", ftBCD}, {"CUSTO", ftBCD}},
                    {{10, "Caneta azul", money("2,50"), money("1,10")},
                     {11, "Caderno 96 folhas", money("18,90"), money("9,80")},
                     {12, "Mochila escolar", money("129,00"), money("71,35")}}));
    Report &r = *f.report;
    // Must exist before the page callback reads it. A test can set it to true after this builder
    // returns to get the cost column.
    r.setVariable(QStringLiteral("bMostraCusto"), false);
    ReportPage &page = smallPage(r);
    Band &ch = page.addBand(BandKind::ColumnHeader, QStringLiteral("CHTitulos"), 16);
    ch.addText(QStringLiteral("MMCodigoTitulo"), 0, 0, 50, 16, QStringLiteral("Código"));
    ch.addText(QStringLiteral("MMDescricaoTitulo"), 50, 0, 200, 16, QStringLiteral("Descrição"));
    ch.addText(QStringLiteral("MMPrecoTitulo"), 250, 0, 80, 16, QStringLiteral("Preço")).hAlign =
        HAlign::Right;
    ch.addText(QStringLiteral("MMCustoTitulo"), 330, 0, 85, 16, QStringLiteral("Custo")).hAlign =
        HAlign::Right;
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDProdutos"), 16);
    md.dataSet = QStringLiteral("PRODUTOS");
    // Ties the promotion band to the product row, so it is handled after each product and can
    // still read that product's fields.
    md.child = QStringLiteral("CBPromocao");
    md.addText(QStringLiteral("MMCodigo"), 0, 0, 50, 16, QStringLiteral("[CODIGO]"));
    md.addText(QStringLiteral("MMDescricao"), 50, 0, 200, 16, QStringLiteral("[DESCRICAO]"));
    md.addText(QStringLiteral("MMPreco"), 250, 0, 80, 16, QStringLiteral("[PRECO #,##0.00]")).hAlign =
        HAlign::Right;
    md.addText(QStringLiteral("MMCusto"), 330, 0, 85, 16, QStringLiteral("[CUSTO #,##0.00]")).hAlign =
        HAlign::Right;
    Band &cb = page.addBand(BandKind::Child, QStringLiteral("CBPromocao"), 16);
    cb.addText(QStringLiteral("MMPromocao"), 50, 0, 365, 16, QStringLiteral("Em promoção: [DESCRICAO]"));
    // The callbacks outlive this function, so they capture the Report's own address and not the
    // local f. Returning the Fixture does not move the Report itself.
    Report *report = f.report.get();
    // The cost column shows only when asked; the promotion line only for prices under 10,00.
    page.beforePrint = [report](ReportPage &) {
        const bool show = report->variable(QStringLiteral("bMostraCusto")).toBool();
        // The names are spelled in another case than in addText, so both lookups rely on a search
        // that ignores case. The results are used directly: renaming either object means changing
        // its name here too.
        report->findObject(QStringLiteral("mmcustotitulo"))->visible = show;
        report->findObject(QStringLiteral("MMCUSTO"))->visible = show;
    };
    cb.beforePrint = [report](Band &band) {
        // Assigned for every product, not just set to true, because the band object is reused and
        // would keep the previous answer. Currency(10) is ten whole units, unlike fromRaw. Of the
        // three prices only 2,50 passes; a price of exactly 10,00 would not.
        band.visible = report->value(QStringLiteral("PRECO")).value<Currency>() < Currency(10);
    };
    return f;
}

// Data for exporters: markup, an ampersand, a semicolon, quotes and accented letters are all
// characters that some output format has to escape or encode. The balances include a negative and
// a zero, and add up to 1.154,46.
Fixture exportReport()
{
    Fixture f;
    f.report->setClock(fixedNow);
    f.report->name = QStringLiteral("Clientes");
    f.add(makeDataSet(
        QStringLiteral("CLIENTES"),
        {{"NOME", ftString, 40}, {"CIDADE", ftString, 30}, {"COMPRAS", ftInteger}, {"SALDO", ftBCD}},
        {{"<b>Zé</b>", "Belo Horizonte", 3, money("1234,56")},
         {"Ana; Maria", "São Paulo", 12, money("-80,10")},
         {"João \"Jota\"", "Curitiba", 0, money("0")}}));
    Report &r = *f.report;
    ReportPage &page = r.addPage(QStringLiteral("Page1"));
    Band &ph = page.addBand(BandKind::PageHeader, QStringLiteral("PHCabecalho"), 40);
    ph.addText(QStringLiteral("MMTitulo"), 0, 0, 718.11, 20, QStringLiteral("Clientes & saldos")).style.bold =
        true;
    // Column edges 0, 300, 500 and 580 recur in the rows below, and the summary reuses 300 and
    // 580. Move them together, or titles, values and total no longer line up.
    ph.addText(QStringLiteral("MMNomeTitulo"), 0, 20, 300, 20, QStringLiteral("Nome"));
    ph.addText(QStringLiteral("MMCidadeTitulo"), 300, 20, 200, 20, QStringLiteral("Cidade"));
    ph.addText(QStringLiteral("MMComprasTitulo"), 500, 20, 80, 20, QStringLiteral("Compras"));
    ph.addText(QStringLiteral("MMSaldoTitulo"), 580, 20, 138.11, 20, QStringLiteral("Saldo"));
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDClientes"), 18);
    md.dataSet = QStringLiteral("CLIENTES");
    md.addText(QStringLiteral("MMNome"), 0, 0, 300, 18, QStringLiteral("[NOME]"));
    md.addText(QStringLiteral("MMCidade"), 300, 0, 200, 18, QStringLiteral("[CIDADE]"));
    md.addText(QStringLiteral("MMCompras"), 500, 0, 80, 18, QStringLiteral("[COMPRAS]")).hAlign =
        HAlign::Right;
    md.addText(QStringLiteral("MMSaldo"), 580, 0, 138.11, 18, QStringLiteral("[SALDO #,##0.00]")).hAlign =
        HAlign::Right;
    // Zero height makes the line horizontal; at 17 it still lies inside the band, which is 18
    // high.
    md.addLine(QStringLiteral("LNSeparador"), 0, 17, 718.11, 0);
    Band &sm = page.addBand(BandKind::Summary, QStringLiteral("SMTotal"), 18);
    sm.addText(QStringLiteral("MMTotalTitulo"), 300, 0, 200, 18, QStringLiteral("Total")).style.bold = true;
    sm.addText(QStringLiteral("MMTotal"), 580, 0, 138.11, 18, QStringLiteral("[TotalSaldo #,##0.00]"))
        .hAlign = HAlign::Right;
    r.addAggregate(QStringLiteral("TotalSaldo"), AggregateFunction::Sum, QStringLiteral("SALDO"),
                   QStringLiteral("MDClientes"));
    return f;
}

// A long list with two groups of very different size, 2 rows against 100, with a group total at
// the end of each.
Fixture threePageReport()
{
    Fixture f;
    f.report->setClock(fixedNow);
    f.report->name = QStringLiteral("Vendas por grupo");
    std::vector<QVariantList> rows;
    // Group "Bebidas": 1.000,00 + 234,56; group "Limpeza": 100 rows that add up to 4.321,00.
    rows.push_back({"Bebidas", "Suco de uva", money("1000,00")});
    rows.push_back({"Bebidas", "Água mineral", money("234,56")});
    // Ninety-nine rows are worth 40,00 and the last takes what is left: 43210000 - 99 * 400000 =
    // 3610000, or 361,00. Changing the row count means changing 99 and both 100s, or the group sum
    // is lost.
    for (int i = 1; i <= 100; ++i)
        rows.push_back({"Limpeza", QStringLiteral("Produto de limpeza %1").arg(i),
                        QVariant::fromValue(Currency::fromRaw(i == 100 ? 43210000 - 99 * 400000 : 400000))});
    f.add(makeDataSet(QStringLiteral("VENDAS"),
                      {{"GRUPO", ftString, 20}, {"PRODUTO", ftString, 40}, {"VALOR", ftBCD}}, rows));
    Report &r = *f.report;
    ReportPage &page = r.addPage(QStringLiteral("Page1"));
    page.bottomMargin = 15;
    Band &ph = page.addBand(BandKind::PageHeader, QStringLiteral("PHCabecalho"), 40);
    ph.addText(QStringLiteral("MMTituloRel"), 0, 0, 718.11, 22.98, QStringLiteral("Vendas por grupo"))
        .hAlign = HAlign::Center;
    ph.addText(QStringLiteral("MMCabNumPagina"), 518.11, 22, 200, 18,
               QStringLiteral("Página [Page#]/[TotalPages#]"))
        .hAlign = HAlign::Right;
    Band &gh = page.addBand(BandKind::GroupHeader, QStringLiteral("GHGrupo"), 22);
    gh.dataBand = QStringLiteral("MDVendas");
    // A bare field name without data set or brackets, a third way to write a group condition
    // beside the two in nestedGroupsReport.
    gh.condition = QStringLiteral("GRUPO");
    gh.footer = QStringLiteral("GFGrupo");
    gh.fill = colorFromInt(13421772);
    gh.addText(QStringLiteral("MMGrupo"), 0, 2, 718.11, 18, QStringLiteral("Grupo: [GRUPO]")).style.bold =
        true;
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDVendas"), 18.9);
    md.dataSet = QStringLiteral("VENDAS");
    md.addText(QStringLiteral("MMProduto"), 0, 0, 500, 18.9, QStringLiteral("[PRODUTO]"));
    md.addText(QStringLiteral("MMValor"), 518.11, 0, 200, 18.9, QStringLiteral("[VALOR #,##0.00]")).hAlign =
        HAlign::Right;
    Band &gf = page.addBand(BandKind::GroupFooter, QStringLiteral("GFGrupo"), 22);
    gf.addText(QStringLiteral("MMTotalGrupo"), 318.11, 0, 400, 18.9,
               QStringLiteral("Total do grupo: [TotalGrupo #,##0.00]"))
        .hAlign = HAlign::Right;
    Band &pf = page.addBand(BandKind::PageFooter, QStringLiteral("PFRodape"), 18.9);
    pf.addText(
          QStringLiteral("MMRodInfo"), 0, 0, 718.11, 18.9,
          QStringLiteral("Relatório gerado em [Date #ddd/mm/yyyy] [Time #dhh:mm], através do sistema TAVIL"))
        .hAlign = HAlign::Center;
    // Restarts with GHGrupo, so the second footer shows 4.321,00 and not 5.555,56, the sum of both
    // groups.
    r.addAggregate(QStringLiteral("TotalGrupo"), AggregateFunction::Sum, QStringLiteral("VALOR"),
                   QStringLiteral("MDVendas"), AggregateReset::Group, QStringLiteral("GHGrupo"));
    return f;
}

// A narrow roll whose length follows the number of items. The total is items * 3,25, so 3 items
// give 9,75. Zero or a negative count leaves the data set empty, which covers a report without
// rows.
Fixture rollReport(int items)
{
    Fixture f;
    f.report->setClock(fixedNow);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= items; ++i)
        rows.push_back({i, QStringLiteral("Item de teste número %1").arg(i), money("3,25")});
    f.add(makeDataSet(QStringLiteral("ITENS"),
                      {{"ITEM", ftInteger}, {"DESCRICAO", ftString, 60}, {"VALOR", ftBCD}}, rows));
    Report &r = *f.report;
    ReportPage &page = r.addPage(QStringLiteral("Page2"));
    page.paperWidth = 80;
    page.paperHeight = 100;
    page.leftMargin = page.rightMargin = 2;
    page.topMargin = page.bottomMargin = 3;
    page.endless = true;
    // Read only after the paper width and margins are set, since the object widths below are
    // derived from it.
    const double w = page.contentWidth();
    Band &title = page.addBand(BandKind::ReportTitle, QStringLiteral("RTCabecalho"), 36);
    TextObject &t = title.addText(QStringLiteral("MMEmitente"), 0, 0, w, 18,
                                  QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE"));
    t.style.fontSize = 8;
    t.hAlign = HAlign::Center;
    title.addText(QStringLiteral("MMTitulo"), 0, 18, w, 18, QStringLiteral("Conferência")).hAlign =
        HAlign::Center;
    Band &md = page.addBand(BandKind::MasterData, QStringLiteral("MDItens"), 14);
    md.dataSet = QStringLiteral("ITENS");
    // Needed on the band as well as on the description text: the text grows when it wraps, and the
    // band has to grow with it to keep the next row clear.
    md.stretch = true;
    // The description gets all but the last 60 units, and the amount starts exactly where it ends,
    // so the two columns fill the width at any paper size.
    TextObject &d =
        md.addText(QStringLiteral("MMDescricao"), 0, 0, w - 60, 14, QStringLiteral("[ITEM] [DESCRICAO]"));
    d.style.fontSize = 8;
    d.stretch = true;
    TextObject &v =
        md.addText(QStringLiteral("MMValor"), w - 60, 0, 60, 14, QStringLiteral("[VALOR #,##0.00]"));
    v.style.fontSize = 8;
    v.hAlign = HAlign::Right;
    Band &sm = page.addBand(BandKind::Summary, QStringLiteral("SMTotal"), 18);
    sm.addText(QStringLiteral("MMTotal"), 0, 0, w, 18, QStringLiteral("Total: [Total #,##0.00]")).hAlign =
        HAlign::Right;
    Band &pf = page.addBand(BandKind::PageFooter, QStringLiteral("PFRodape"), 18);
    pf.addText(QStringLiteral("MMRodInfo"), 0, 0, w, 18, QStringLiteral("[Date #ddd/mm/yyyy] [Time #dhh:mm]"))
        .hAlign = HAlign::Center;
    r.addAggregate(QStringLiteral("Total"), AggregateFunction::Sum, QStringLiteral("VALOR"),
                   QStringLiteral("MDItens"));
    return f;
}

// Compares actual with the stored file for this case. It must return void because ASSERT_TRUE and
// FAIL leave by a plain return; they end this helper only, and the calling test goes on.
void expectGolden(const QString &caseName, const QString &file, const QByteArray &actual)
{
    const QString dir = QStringLiteral(TAVIL_SOURCE_DIR "/tests/platform/report/golden/") + caseName;
    const QString path = dir + u'/' + file;
    QFile expected(path);
    // An unset variable reads as 0, so only the value 1 turns on updating.
    const bool update = qEnvironmentVariableIntValue("TAVIL_UPDATE_GOLDEN") == 1;
    // A missing file is written and the test fails, so new expectations cannot pass unseen; the
    // next run compares against it. In update mode existing files are overwritten and nothing is
    // compared.
    if (update || !expected.exists()) {
        QDir().mkpath(dir);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual);
        if (!update)
            FAIL() << "golden file written, review it: " << path.toStdString();
        return;
    }
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << path.toStdString();
    // Going through QString gives readable text in the failure message, and it means the content
    // must be UTF-8 text. The files are opened without the Text flag, so line endings count too.
    EXPECT_EQ(QString::fromUtf8(expected.readAll()).toStdString(), QString::fromUtf8(actual).toStdString())
        << "golden: " << path.toStdString();
}

// Returns only standard output. An empty result can mean failure or a silent program, so callers
// that need to tell them apart must pass exitCode; it may be null.
QByteArray runTool(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess p;
    p.start(program, arguments);
    // False both when the program could not be started and when it runs longer than 60 seconds;
    // either way -1 is reported.
    if (!p.waitForFinished(60000)) {
        if (exitCode)
            *exitCode = -1;
        return QByteArray();
    }
    // After a crash the process has no meaningful exit code, so -1 is reported, but output written
    // before the crash is still returned.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// Collects the streams that zlib can unpack, without parsing the PDF's objects. Entry i of written
// and entry i of inflated belong to the same stream.
PdfStreams pdfStreams(const QString &pdf)
{
    QFile file(pdf);
    // EXPECT is used because ASSERT cannot return from a function with a result. If opening fails,
    // no bytes are read and both lists stay empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    PdfStreams streams;
    for (qsizetype at = bytes.indexOf("stream\n"); at >= 0; at = bytes.indexOf("stream\n", at)) {
        // Skips the 7 characters of the keyword and its newline, so at is the first byte of the
        // data.
        at += 7;
        const qsizetype end = bytes.indexOf("endstream", at);
        if (end < 0)
            break;
        const QByteArray written = bytes.mid(at, end - at);
        // A 64 MiB buffer, left uninitialized because only the part that zlib fills is read. A
        // stream that unpacks to more than this makes uncompress fail and is left out.
        QByteArray inflated(qsizetype(64) << 20, Qt::Uninitialized);
        // Holds the buffer's capacity going in and the unpacked length coming out, which is why it
        // is set afresh for each stream.
        uLongf size = uLongf(inflated.size());
        if (uncompress(reinterpret_cast<Bytef *>(inflated.data()), &size,
                       reinterpret_cast<const Bytef *>(written.constData()), uLong(written.size())) == Z_OK) {
            // Both lists grow together and only on success, which keeps their indexes matched.
            // Streams that are not zlib data, such as plainly stored ones, appear in neither.
            streams.written << written;
            streams.inflated << inflated.left(qsizetype(size));
        }
        // The end keyword itself contains "stream", so searching on from an earlier position could
        // take its tail for the start of another stream.
        at = end + 9; // past "endstream"
    }
    return streams;
}

} // namespace tavil::platform::report::testing
