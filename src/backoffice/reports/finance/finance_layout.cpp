/*
 * Builds report sections out of three bands whose names derive from one section name: heading,
 * data rows and totals. SecaoFinanceira creates them in printing order and places the columns from
 * left to right, and ExibeSecaoFinanceira later finds the same bands by name to show or hide them.
 * The "MD", "Cab" and "Tot" parts of the names must therefore stay the same in both.
 * CampoRelatorio writes the field expressions used as line templates.
 */
#include "backoffice/reports/finance/finance_layout.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

rep::Band &BandaUnica(rep::ReportPage &pagina, const QString &nome, double altura)
{
    rep::Band &b = pagina.addBand(rep::BandKind::MasterData, nome, altura);
    b.rowCount = 1;
    return b;
}

rep::Band *SecaoFinanceira(rep::ReportPage &pagina, const QString &nome, const QString &dataSet,
                           const QString &titulo, const std::vector<TColunaFinanceira> &colunas,
                           const std::vector<std::pair<int, QString>> &totais)
{
    rep::Band &cab = BandaUnica(pagina, QStringLiteral("MD%1Cab").arg(nome), 44);
    TextoLinhaRelatorio(cab, QStringLiteral("MMTit%1").arg(nome), 0, 6, LarguraRelatorio, titulo, true)
        .style.fontSize = 10;
    rep::Band &dados =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MD%1").arg(nome), AlturaLinhaRelatorio);
    dados.dataSet = dataSet;
    // Left edge of each column, kept so that a total can be placed under its column: widths 100
    // and 85 give edges 0 and 100, and a total for column 1 starts at 100.
    std::vector<double> xs;
    double x = 0;
    int i = 0;
    for (const TColunaFinanceira &c : colunas) {
        xs.push_back(x);
        rep::TextObject &t = TextoLinhaRelatorio(cab, QStringLiteral("MMCol%1%2").arg(nome).arg(i), x, 26,
                                                 c.largura, QString::fromUtf8(c.titulo), true);
        t.frame = rep::FrameBottom;
        // The index moves on only here, so a column's title and its value carry the same number in
        // their names.
        rep::TextObject &v = TextoLinhaRelatorio(dados, QStringLiteral("MM%1%2").arg(nome).arg(i++), x, 0,
                                                 c.largura, c.modelo);
        if (c.direita)
            t.hAlign = v.hAlign = rep::HAlign::Right;
        x += c.largura;
    }
    if (totais.empty())
        return nullptr;
    rep::Band &rod = BandaUnica(pagina, QStringLiteral("MD%1Tot").arg(nome), AlturaLinhaRelatorio + 6);
    TextoLinhaRelatorio(rod, QStringLiteral("MMTot%1").arg(nome), 0, 2, 300, QStringLiteral("Totais:"), true);
    for (const auto &[coluna, modelo] : totais) {
        // at() throws std::out_of_range for a column index outside `colunas`, so the indexes in
        // `totais` count from 0 in the order of the columns.
        rep::TextObject &v = TextoLinhaRelatorio(rod, QStringLiteral("MMTot%1V%2").arg(nome).arg(coluna),
                                                 xs.at(coluna), 2, colunas.at(coluna).largura, modelo, true);
        v.hAlign = rep::HAlign::Right;
        v.frame = rep::FrameTop;
    }
    return &rod;
}

void ExibeSecaoFinanceira(rep::Report &r, const QString &nome, bool exibir)
{
    // The empty suffix is the data band itself. A section made without totals has no "Tot" band,
    // hence the null test.
    for (const QString &sufixo : {QStringLiteral("Cab"), QString(), QStringLiteral("Tot")})
        if (rep::Band *b = r.findBand(QStringLiteral("MD%1%2").arg(nome, sufixo)))
            b->visible = exibir;
}

QString CampoRelatorio(const char *ds, const char *f, const QString &mascara)
{
    return mascara.isEmpty() ? QStringLiteral("[%1.%2]").arg(QLatin1String(ds), QLatin1String(f))
                             : QStringLiteral("[%1.%2 %3]").arg(QLatin1String(ds), QLatin1String(f), mascara);
}

} // namespace tavil::backoffice
