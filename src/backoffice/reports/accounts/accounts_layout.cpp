/*
 * Builds the bands of a report's first page from column and value lists. A table or group call
 * adds its title, data and footer bands, linked by band name, and returns the footer so that total
 * lines can be put on it. Both place their columns through one shared helper. Later calls find
 * bands and texts again by names made from the same `nome`, so a table must exist before it gets a
 * title.
 */
#include "backoffice/reports/accounts/accounts_layout.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

const QColor kCinza = rep::colorFromInt(13421772);

// The column titles at `y` of `cab` and one text per column in `dados`.
void colunas(rep::Band &cab, rep::Band &dados, const QString &dataSet, const QString &nome, double y,
             const std::vector<TColunaContabil> &cs)
{
    // The columns sit side by side: widths 100, 60 and 80 start at 0, 100 and 160. Nothing checks
    // the sum against the page width.
    double x = 0;
    int i = 0;
    for (const TColunaContabil &c : cs) {
        rep::TextObject &t = TextoLinhaRelatorio(cab, QStringLiteral("MMCol%1%2").arg(nome).arg(i), x, y,
                                                 c.largura, QString::fromUtf8(c.titulo), true);
        t.fill = kCinza;
        rep::TextObject &v =
            TextoLinhaRelatorio(dados, QStringLiteral("MM%1%2").arg(nome, QLatin1String(c.campo)), x, 0,
                                c.largura, QStringLiteral("[%1.%2]").arg(dataSet, QLatin1String(c.campo)));
        v.displayFormat = c.formato;
        // Title and value align together: "#,##0.00" or a name starting with "Mascara" goes right,
        // while a date mask or an empty one keeps the default alignment.
        if (c.formato.startsWith(QLatin1Char('#')) || c.formato.startsWith(QLatin1String("Mascara")))
            t.hAlign = v.hAlign = rep::HAlign::Right;
        x += c.largura;
        ++i;
    }
}

} // namespace

QString MascaraValorContabil()
{
    return QStringLiteral("#,##0.00");
}

// The report must already have a page. `nome` should be unique in the report, because the band and
// text names derive from it.
rep::Band &TabelaContabil(rep::Report &r, const QString &dataSet, const QString &nome,
                          const std::vector<TColunaContabil> &cs)
{
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HD") + nome, 22);
    rep::Band &dados =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MD") + nome, AlturaLinhaRelatorio);
    rep::Band &rod = pagina.addBand(rep::BandKind::Footer, QStringLiteral("FT") + nome, 4);
    dados.dataSet = dataSet;
    cab.dataBand = rod.dataBand = dados.name;
    cab.reprintOnNewPage = true;
    colunas(cab, dados, dataSet, nome, 4, cs);
    return rod;
}

void LinhaTotaisContabil(rep::Band &rodape, const QString &nome, const QString &rotulo, int linha,
                         const std::vector<TValorContabil> &valores)
{
    const double y = 4 + linha * AlturaLinhaRelatorio;
    TextoLinhaRelatorio(rodape, nome, 0, y, 300, rotulo, true);
    int i = 0;
    for (const TValorContabil &v : valores) {
        rep::TextObject &t = TextoLinhaRelatorio(rodape, QStringLiteral("%1V%2").arg(nome).arg(i++),
                                                 v.esquerda, y, v.largura, QLatin1String(v.modelo), true);
        if (v.valor) {
            t.hAlign = rep::HAlign::Right;
            t.displayFormat = v.formato.isEmpty() ? MascaraValorContabil() : v.formato;
        }
        // Only the first line gets the rule above its values, which separates the totals from the
        // rows.
        if (linha == 0)
            t.frame = rep::FrameTop;
    }
    // The height only grows, so lines can be added in any order without cutting off a lower one.
    rodape.height = std::max(rodape.height, y + AlturaLinhaRelatorio + 2);
}

rep::Band &GrupoContabil(rep::Report &r, const QString &dataSet, const QString &nome, const QString &campo,
                         const QStringList &cabecalho, const std::vector<TColunaContabil> &cs)
{
    rep::ReportPage &pagina = *r.pages.front();
    // The column titles start below the heading lines: with two of them, at 4 plus two row
    // heights. The band adds 20 to that for the titles themselves.
    const double titulos = 4 + cabecalho.size() * AlturaLinhaRelatorio;
    rep::Band &gh = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GH") + nome, titulos + 20);
    rep::Band &md =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MD") + nome, AlturaLinhaRelatorio);
    rep::Band &gf = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GF") + nome, 4);
    md.dataSet = dataSet;
    // A group ends when this value changes, so the dataset has to deliver rows of the same key
    // next to each other.
    gh.condition = QStringLiteral("[%1.%2]").arg(dataSet, campo);
    gh.dataBand = gf.dataBand = md.name;
    gh.footer = gf.name;
    gh.keepTogether = true;
    for (int i = 0; i < cabecalho.size(); ++i)
        TextoLinhaRelatorio(gh, QStringLiteral("MMGrupo%1%2").arg(nome).arg(i), 0,
                            4 + i * AlturaLinhaRelatorio, LarguraRelatorio, cabecalho.at(i), i == 0);
    colunas(gh, md, dataSet, nome, titulos, cs);
    return gf;
}

// Makes room by pushing the existing column titles down before the title is added, so the title
// itself is not moved. A second call for the same table would push everything down again. Without
// the band it does nothing.
void TituloTabelaContabil(rep::Report &r, const QString &nome, const QString &titulo)
{
    rep::Band *cab = r.findBand(QStringLiteral("HD") + nome);
    if (!cab)
        return;
    for (auto &o : cab->objects)
        o->top += AlturaLinhaRelatorio + 6;
    cab->height += AlturaLinhaRelatorio + 6;
    TextoLinhaRelatorio(*cab, QStringLiteral("MMTitulo") + nome, 0, 6, LarguraRelatorio, titulo, true);
}

void LinhaFiltroContabil(rep::Report &r)
{
    rep::Band *cabecalho = r.findBand(QStringLiteral("PHCabecalho"));
    if (!cabecalho)
        return;
    rep::TextObject &t = cabecalho->addText(QStringLiteral("MMFiltroRel"), 0, 115, LarguraRelatorio, 16,
                                            QStringLiteral("[Filtro]"));
    t.hAlign = rep::HAlign::Center;
    t.stretch = true;
    cabecalho->stretch = true;
    // Gives the variable an empty value so that `[Filtro]` resolves; the real text has to be set
    // after this call, which would otherwise erase it.
    r.setVariable(QStringLiteral("Filtro"), QString());
}

void DefineTituloContabil(rep::Report &r, const QString &titulo)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = titulo;
}

} // namespace tavil::backoffice
