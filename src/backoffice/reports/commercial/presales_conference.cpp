// The 80 mm conference page of the pre-sales report (Page2): the item-by-item, per-day, open and plain lists
// in narrow columns under the establishment's identification, on a roll that grows with its content.
#include "backoffice/reports/commercial/presales_conference.h"

#include <vector>

#include "platform/report/report_objects.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The 80 mm paper less two margins of 4 mm. The column widths of each list add up to this number,
// for instance 152 + 60 + 60 for the items.
constexpr double kLargura = 272; // 72 mm of print
constexpr double kLinha = 12;

struct Coluna
{
    const char *titulo, *campo;
    double largura;
    bool direita;
    const char *formato;
};

// One list of the page. `nome` has to equal the name of the main layout it stands for, because
// ConfiguraConferenciaPreVendas compares the two to decide what to show.
struct ListaConferencia
{
    const char *nome, *dataSet, *grupo; // grupo: the day's heading over the list (nullptr: none)
    std::vector<Coluna> colunas;
    // Must name a field that is also among the columns: the total is created while that column is
    // laid out, so another field would give no total at all.
    const char *soma; // the field summed in the footer (nullptr: none)
};

// The table is built on the first call and then shared. Building and configuring both walk it, so
// the bands looked up later are exactly those created from it.
const std::vector<ListaConferencia> &listas()
{
    static const std::vector<ListaConferencia> l{
        {"Itens",
         "frxDBDSPreVendasItem",
         nullptr,
         {{"Item", "DESCRICAO", 152, false, ""},
          {"Total", "TOTAL", 60, true, "#,##0.00"},
          {"Quant.", "QTD", 60, true, "#,##0.000"}},
         "TOTAL"},
        {"PorDia",
         "frxDBDSPreVendasDia",
         "DT_PREVENDA",
         {{"Pré-Venda", "ID_PREVENDA", 52, true, ""},
          {"Hora", "HORA", 50, false, ""},
          {"Total", "TOTAL_PREVENDA", 60, true, "#,##0.00"},
          {"Atendente", "VENDEDOR", 110, false, ""}},
         "TOTAL_PREVENDA"},
        {"PorDiaItem",
         "frxDBDSPreVendasItemDia",
         "DT_PREVENDA",
         {{"Item", "DESCRICAO", 212, false, ""}, {"Quant.", "QTD", 60, true, "#,##0.000"}},
         "QTD"},
        {"Abertas",
         "frxDBDSPreVendasAbertas",
         nullptr,
         {{"Pré-Venda", "ID_PREVENDA", 46, true, ""},
          {"Data", "DATA", 56, false, ""},
          {"Hora", "HORA", 46, false, ""},
          {"Total", "TOTAL_PREVENDA", 54, true, "#,##0.00"},
          {"Atendente", "VENDEDOR", 70, false, ""}},
         "TOTAL_PREVENDA"},
        {"Lista",
         "frxDBDSPreVendas",
         nullptr,
         {{"Pré-Venda", "ID_PREVENDA", 46, true, ""},
          {"Data", "DATA", 56, false, ""},
          {"Hora", "HORA", 46, false, ""},
          {"Total", "TOTAL_PREVENDA", 54, true, "#,##0.00"},
          {"Atendente", "VENDEDOR", 70, false, ""}},
         "TOTAL_PREVENDA"},
    };
    return l;
}

// Adds a text one line high. Wrapping is off because a second line would not fit the fixed height
// of the rows.
rep::TextObject &texto(rep::Band &b, const QString &nome, double x, double y, double w, const QString &t,
                       bool negrito = false)
{
    rep::TextObject &o = b.addText(nome, x, y, w, kLinha, t);
    o.style.fontSize = 7;
    o.style.bold = negrito;
    o.wordWrap = false;
    return o;
}

// Gives an expression such as [dataset.NOME], which is resolved when the report is printed.
QString campoEmitente(const char *campo)
{
    return QStringLiteral("[%1.%2]").arg(QLatin1String(shared::NomeDataSetEmitente), QLatin1String(campo));
}

} // namespace

// Adds Page2 to the report, hidden, with the bands of all five lists. Call it once per report and
// before ConfiguraConferenciaPreVendas, which finds the page and bands by name.
void MontaConferenciaPreVendas(rep::Report &r)
{
    rep::ReportPage &p = r.addPage(QStringLiteral("Page2"));
    p.paperWidth = 80;
    p.endless = true;
    p.leftMargin = p.rightMargin = 4;
    p.topMargin = p.bottomMargin = 2;
    p.visible = false;
    // The height of 0 is provisional; it is set once the lines have been placed.
    rep::Band &cab = p.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTConferencia"), 0);
    const std::vector<std::pair<const char *, QString>> linhas{
        {"MMConfIdent", QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE")},
        {"MMConfRazao", campoEmitente("NOME")},
        {"MMConfCNPJ", QStringLiteral("CNPJ: ") + campoEmitente("CNPJ")},
        {"MMConfIE", QStringLiteral("IE: ") + campoEmitente("INSC_ESTAD")},
        {"MMConfFone", QStringLiteral("FONE: (") + campoEmitente("DDD_COMER") + QStringLiteral(") ") +
                           campoEmitente("FONE_COMER")},
        {"MMConfTitulo", QStringLiteral("[TituloConferencia]")},
        {"MMConfPeriodo", QStringLiteral("Período: [DataInicial #ddd/mm/yyyy] a [DataFinal #ddd/mm/yyyy]")},
        {"MMConfSituacao", QStringLiteral("[Situacao]")},
        {"MMConfTipo", QStringLiteral("[Tipo]")}};
    double y = 0;
    for (const auto &[nome, t] : linhas) {
        // The first line, at y = 0, is the one printed in bold.
        rep::TextObject &o = texto(cab, QLatin1String(nome), 0, y, kLargura, t, y == 0);
        o.hAlign = rep::HAlign::Center;
        y += kLinha;
    }
    // Nine lines of 12 plus a gap of 4 give a height of 112. A line added to the table above makes
    // the band grow by itself.
    cab.height = y + 4;
    for (const ListaConferencia &l : listas()) {
        // The prefix keeps these names apart from the bands of the A4 page, which use the same
        // layout names: HDConfItens here, HDItens there.
        const QString nome = QStringLiteral("Conf") + QLatin1String(l.nome);
        const QString ds = QLatin1String(l.dataSet);
        // A grouped list needs two lines, the day's heading and the column titles under it; an
        // ungrouped one needs just the titles.
        rep::Band &hd = p.addBand(l.grupo ? rep::BandKind::GroupHeader : rep::BandKind::Header,
                                  QStringLiteral("HD") + nome, l.grupo ? 2 * kLinha : kLinha);
        rep::Band &md = p.addBand(rep::BandKind::MasterData, QStringLiteral("MD") + nome, kLinha);
        md.dataSet = ds;
        // Header and footer are tied to the data band by its name, and a group header must also
        // name its footer.
        hd.dataBand = md.name;
        if (l.grupo) {
            // A new group starts when this field changes from one row to the next, so the rows
            // have to arrive sorted by it.
            hd.condition = QStringLiteral("[%1.%2]").arg(ds, QLatin1String(l.grupo));
            texto(hd, QStringLiteral("MMGrupo") + nome, 0, 0, kLargura,
                  QStringLiteral("Data: [%1.DATA]").arg(ds), true);
        }
        rep::Band &ft = p.addBand(l.grupo ? rep::BandKind::GroupFooter : rep::BandKind::Footer,
                                  QStringLiteral("FT") + nome, kLinha + 2);
        ft.dataBand = md.name;
        if (l.grupo)
            hd.footer = ft.name;
        double x = 0;
        const double topo = l.grupo ? kLinha : 0;
        for (const Coluna &c : l.colunas) {
            const QString campo = QLatin1String(c.campo);
            rep::TextObject &t = texto(hd, QStringLiteral("MMCol%1%2").arg(nome, campo), x, topo, c.largura,
                                       QString::fromUtf8(c.titulo), true);
            t.frame = rep::FrameBottom;
            rep::TextObject &v = texto(md, QStringLiteral("MM%1%2").arg(nome, campo), x, 0, c.largura,
                                       QStringLiteral("[%1.%2]").arg(ds, campo));
            // An empty mask leaves the value as it is in the dataset, as for the texts DATA and
            // HORA.
            v.displayFormat = QLatin1String(c.formato);
            if (c.direita)
                t.hAlign = v.hAlign = rep::HAlign::Right;
            if (l.soma && campo == QLatin1String(l.soma)) {
                const QString total = QStringLiteral("Soma") + nome;
                // The sum restarts with each day in a grouped list and runs over the whole list
                // otherwise. The footer text shows it through its name in brackets.
                r.addAggregate(total, rep::AggregateFunction::Sum, QStringLiteral("%1.%2").arg(ds, campo),
                               md.name, l.grupo ? rep::AggregateReset::Group : rep::AggregateReset::Report,
                               l.grupo ? hd.name : QString());
                // The box starts 60 to the left of its column, as a sum may need more room than
                // the values it adds. In the items list it runs from 92 to 212, and right
                // alignment keeps it under the column that ends at 212.
                rep::TextObject &s = texto(ft, QStringLiteral("MMTot") + nome, x - 60, 2, c.largura + 60,
                                           QStringLiteral("[%1]").arg(total), true);
                s.displayFormat = v.displayFormat;
                s.hAlign = rep::HAlign::Right;
                s.frame = rep::FrameTop;
                texto(ft, QStringLiteral("MMRotTot") + nome, 0, 2, 60, QStringLiteral("Totais:"), true);
            }
            x += c.largura;
        }
    }
    rep::Band &rodape = p.addBand(rep::BandKind::Summary, QStringLiteral("SMConferencia"), 2 * kLinha);
    rep::TextObject &g = texto(rodape, QStringLiteral("MMConfRodape"), 0, kLinha / 2, kLargura,
                               QStringLiteral("Relatório gerado em [Date #ddd/mm/yyyy] [Time #dhh:mm]"));
    g.wordWrap = true;
    // Gives the heading's expression a value until the real title is set.
    r.setVariable(QStringLiteral("TituloConferencia"), QString());
}

// Hides the lists that do not match as well as showing the one that does, so a report can be
// configured repeatedly.
void ConfiguraConferenciaPreVendas(rep::Report &r, const QString &principal, bool conferencia,
                                   const QString &titulo)
{
    for (const ListaConferencia &l : listas()) {
        // A main layout without a list here, such as "Atendente", matches none, and the page is
        // left with its heading and closing text.
        const bool exibe = conferencia && principal == QLatin1String(l.nome);
        for (const char *b : {"HD", "MD", "FT"})
            r.findBand(QLatin1String(b) + QStringLiteral("Conf") + QLatin1String(l.nome))->visible = exibe;
    }
    r.setVariable(QStringLiteral("TituloConferencia"), titulo);
    // The two pages exclude each other, so one run prints either the A4 page or the roll.
    r.findPage(QStringLiteral("Page1"))->visible = !conferencia;
    r.findPage(QStringLiteral("Page2"))->visible = conferencia;
}

} // namespace tavil::backoffice
