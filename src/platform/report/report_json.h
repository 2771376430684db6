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
// with a ReportError naming its line and column; the report is then left as it was.
void reportFromJson(Report &report, const QByteArray &json);
void loadReport(Report &report, const QString &path);

} // namespace tavil::platform::report
