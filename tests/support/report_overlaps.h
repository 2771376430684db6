#pragma once

// What a printed layout draws over itself: two texts of one page whose lines, where they are drawn,
// intersect ("Via Consumidor" over "Protocolo autorização"). A text's box is where its lines stand (its
// alignment, its measured width, its line height; clipped to its frame when it has more lines than fit),
// not its whole frame: a wide empty frame over a neighbour draws nothing over it.
#include <vector>

#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/report/prepared_report.h"
#include "platform/report/report_fonts.h"

namespace tavil::test {

struct LinhaImpressa
{
    QRectF caixa;
    QString objeto, texto;
    int id = 0; // the object drawn, one number per object of the page
};

// The boxes of the lines of a text object (turned texts: their whole frame).
inline std::vector<LinhaImpressa> LinhasImpressas(const platform::report::PreparedObject &o)
{
    using namespace platform::report;
    std::vector<LinhaImpressa> linhas;
    if (o.kind != ObjectKind::Text || o.lines.isEmpty() || o.lines.join(QString()).trimmed().isEmpty())
        return linhas;
    if (o.rotation != 0) {
        linhas.push_back({o.rect, o.name, o.lines.join(QLatin1Char(' '))});
        return linhas;
    }
    const StyleMeasure medida(o.style);
    const double lh = medida.lineHeight();
    const QRectF r = o.rect;
    const double altura = o.lines.size() * lh;
    double y = r.top() + TextGapY;
    if (o.vAlign == VAlign::Center)
        y = r.top() + (r.height() - altura) / 2;
    else if (o.vAlign == VAlign::Bottom)
        y = r.bottom() - TextGapY - altura;
    const double interna = r.width() - 2 * TextGapX;
    for (const QString &linha : o.lines) {
        const QString visivel = linha.trimmed();
        if (!visivel.isEmpty()) {
            const double w =
                o.hAlign == HAlign::Justify ? qMin(interna, medida.width(linha)) : medida.width(linha);
            double x = r.left() + TextGapX;
            if (o.hAlign == HAlign::Right)
                x += interna - w;
            else if (o.hAlign == HAlign::Center)
                x += (interna - w) / 2;
            // what is drawn outside the frame of a text with more lines than fit is cut away
            const QRectF caixa = QRectF(x, y, w, lh).intersected(r.adjusted(-TextGapX, 0, TextGapX, 0));
            if (!caixa.isEmpty())
                linhas.push_back({caixa, o.name, visivel});
        }
        y += lh;
    }
    return linhas;
}

// The faults of a prepared report, "<page n>: <object> "<text>" sobre <object> "<text>"". Boxes that
// only touch (within half a unit: a line's height holds its leading) are not a fault.
inline QStringList SobreposicoesImpressas(const platform::report::PreparedReport &relatorio)
{
    QStringList faltas;
    for (std::size_t p = 0; p < relatorio.pages.size(); ++p) {
        std::vector<LinhaImpressa> linhas;
        int id = 0;
        for (const auto &banda : relatorio.pages[p].bands)
            for (const auto &o : banda.objects) {
                ++id;
                for (LinhaImpressa &l : LinhasImpressas(o)) {
                    l.id = id;
                    linhas.push_back(std::move(l));
                }
            }
        for (std::size_t i = 0; i < linhas.size(); ++i)
            for (std::size_t j = i + 1; j < linhas.size(); ++j) {
                if (linhas[i].id == linhas[j].id)
                    continue;
                const QRectF a = linhas[i].caixa.adjusted(0.5, 0.5, -0.5, -0.5);
                const QRectF b = linhas[j].caixa.adjusted(0.5, 0.5, -0.5, -0.5);
                if (a.intersects(b))
                    faltas << QStringLiteral("%1 página %2: %3 \"%4\" sobre %5 \"%6\"")
                                  .arg(relatorio.pages[p].pageName)
                                  .arg(p + 1)
                                  .arg(linhas[i].objeto, linhas[i].texto, linhas[j].objeto, linhas[j].texto);
            }
    }
    return faltas;
}

} // namespace tavil::test
