/*
 * Turns the laid-out texts of a report into a grid of rows and cells, and formats numbers as plain
 * text. A first pass over the pages gathers the left edges of the texts and merges near ones into
 * columns. A second pass cuts each band's texts into lines and puts each text into the column
 * found for its edge, so it needs the finished column list.
 */
#include "platform/report/export_table.h"

#include <algorithm>
#include <cmath>

#include "platform/core/currency.h"
#include "platform/report/prepared_report.h"

namespace tavil::platform::report {

namespace {

constexpr double Tolerance = 2.0; // report units: edges closer than this are the same column or line

int columnOf(const std::vector<double> &lefts, double x)
{
    // With columns at 10 and 50, an edge at 11.5 searches from 9.5 and gets column 0. The list
    // must be ascending.
    const auto it = std::lower_bound(lefts.begin(), lefts.end(), x - Tolerance);
    return int(it - lefts.begin());
}

} // namespace

QString plainNumber(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        QString s = value.value<Currency>().toPlainString();
        // The text needs a decimal point: "3.00" loses its zeros, then the bare point, and gives
        // "3".
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        return s == u"-0" ? QStringLiteral("0") : s;
    }
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return QString::number(value.toLongLong());
    }
}

ExportTable buildExportTable(const PreparedReport &report)
{
    ExportTable table;
    std::vector<double> lefts;
    for (const PreparedPage &page : report.pages) {
        for (const PreparedBand &band : page.bands) {
            for (const PreparedObject &o : band.objects) {
                if (o.kind == ObjectKind::Text)
                    lefts.push_back(o.rect.left());
            }
        }
    }
    std::sort(lefts.begin(), lefts.end());
    for (double x : lefts) {
        // Compared with the last column kept, not the previous edge: 10, 11.5 and 13 give columns
        // 10 and 13.
        if (table.columnLefts.empty() || x - table.columnLefts.back() >= Tolerance)
            table.columnLefts.push_back(x);
    }
    table.columnCount = int(table.columnLefts.size());

    for (const PreparedPage &page : report.pages) {
        for (const PreparedBand &band : page.bands) {
            std::vector<const PreparedObject *> texts;
            for (const PreparedObject &o : band.objects) {
                if (o.kind == ObjectKind::Text)
                    texts.push_back(&o);
            }
            std::stable_sort(texts.begin(), texts.end(),
                             [](const PreparedObject *a, const PreparedObject *b) {
                                 if (std::abs(a->rect.top() - b->rect.top()) >= Tolerance)
                                     return a->rect.top() < b->rect.top();
                                 return a->rect.left() < b->rect.left();
                             });
            std::size_t i = 0;
            while (i < texts.size()) {
                const double top = texts[i]->rect.top();
                ExportRow row;
                row.fill = band.fill;
                for (; i < texts.size() && std::abs(texts[i]->rect.top() - top) < Tolerance; ++i) {
                    const PreparedObject &o = *texts[i];
                    const int column = columnOf(table.columnLefts, o.rect.left());
                    // A row grows only as far as its last used column, so it may hold fewer cells
                    // than columnCount.
                    if (int(row.cells.size()) <= column)
                        row.cells.resize(std::size_t(column) + 1);
                    ExportCell &cell = row.cells[std::size_t(column)];
                    const QString text = o.text;
                    if (cell.text.isEmpty()) {
                        cell.text = text;
                        cell.value = o.value;
                        cell.bold = o.style.bold;
                        cell.align = o.hAlign;
                    } else if (!text.isEmpty()) {
                        cell.text += u' ' + text;
                        // Two texts joined in one cell are no longer one number; the style stays
                        // that of the first.
                        cell.value = QVariant();
                    }
                }
                table.rows.push_back(std::move(row));
            }
        }
    }
    return table;
}

} // namespace tavil::platform::report
