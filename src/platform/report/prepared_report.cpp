/*
 * Writes a laid-out report as indented text, taking pages, bands and objects in the order the
 * layout stored them. The two helpers turn measures and object kinds into text, so the lines share
 * one form and two dumps can be compared as strings. The report itself is only read.
 */
#include "platform/report/prepared_report.h"

namespace tavil::platform::report {

namespace {

QString num(double v)
{
    // Two fixed decimals: 12.5 gives "12.50", and differences that vanish in rounding, such as
    // 3.001 against 3.002, do not show.
    return QString::number(v, 'f', 2);
}

QString kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("text");
    case ObjectKind::Picture:
        return QStringLiteral("picture");
    case ObjectKind::Custom:
        return QStringLiteral("custom");
    case ObjectKind::Line:
        return QStringLiteral("line");
    case ObjectKind::Shape:
        return QStringLiteral("shape");
    }
    return QString();
}

} // namespace

QString PreparedReport::dump() const
{
    QString out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PreparedPage &page = pages[p];
        // The name and sizes go in with one call, so a "%3" inside a page name stays as it is.
        out += QStringLiteral("page %1 %2 %3x%4\n")
                   .arg(p + 1)
                   .arg(page.pageName, num(page.width), num(page.height));
        for (const PreparedBand &band : page.bands) {
            out += QStringLiteral("  band %1 %2 y=%3 h=%4\n")
                       .arg(bandKindName(band.kind), band.name, num(band.top), num(band.height));
            for (const PreparedObject &o : band.objects) {
                out += QStringLiteral("    %1 %2 x=%3 y=%4 w=%5 h=%6")
                           .arg(kindName(o.kind), o.name, num(o.rect.left()), num(o.rect.top()),
                                num(o.rect.width()), num(o.rect.height()));
                // Lines "Total" and "10" come out as "Total|10", which makes a changed line break
                // visible.
                if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Custom)
                    out += QStringLiteral(" \"%1\"").arg(o.lines.isEmpty() ? o.text : o.lines.join(u'|'));
                out += u'\n';
            }
        }
    }
    return out;
}

} // namespace tavil::platform::report
