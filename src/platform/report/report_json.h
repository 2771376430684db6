#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::report {

class Report;

// Report definitions as JSON files (label models, golden tests). A definition holds pages, bands,
// objects, variables and totals; callbacks, datasets and images given by code are not part of it, so a
// definition file can run nothing. Colours are integers laid out as $00BBGGRR
// (blue in the high byte, red in the low one).
QByteArray reportToJson(const Report &report);
void saveReport(const Report &report, const QString &path);

// Replaces the report's pages, totals and variables with the definition. A malformed file is refused
// with a ReportError naming its line and column, a file nesting too deep or holding a figure beyond what its
// member takes (a number beyond the range of a double, a whole figure beyond that of `int`) with a
// ReportError naming why; the report is then left as it was. No other exception leaves it.
void reportFromJson(Report &report, const QByteArray &json);
void loadReport(Report &report, const QString &path);

} // namespace tavil::platform::report
