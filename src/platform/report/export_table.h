#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QVariant>

#include "platform/report/report_objects.h"

namespace tavil::platform::report {

class PreparedReport;

struct ExportCell
{
    QString text;   // as printed
    QVariant value; // the number, when the text shows one
    bool bold = false;
    HAlign align = HAlign::Left;
    bool isNumber() const { return value.isValid(); }
};

struct ExportRow
{
    std::vector<ExportCell> cells; // one per column, empty ones included up to the last used
    QColor fill;                   // the band's shading
};

// The laid-out texts as a grid: each line of texts of a printed band (texts sharing their top) is a
// row; the columns are the distinct left edges of every text, so texts placed under each other share
// a column.
struct ExportTable
{
    int columnCount = 0;
    std::vector<double> columnLefts; // report units
    std::vector<ExportRow> rows;
};

ExportTable buildExportTable(const PreparedReport &report);

// A number as the file formats store it: "." for decimals, no grouping, no trailing zeros.
QString plainNumber(const QVariant &value);

} // namespace tavil::platform::report
