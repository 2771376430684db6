#pragma once

#include <QString>

#include "platform/report/report_definition.h"

class QPrinter;

namespace tavil::platform::report {

class PreparedReport;

// Each writer reports progress page by page (or row by row) and may be cancelled through it: it then
// returns false. A writer that fails or is cancelled leaves no file behind (an existing file of that
// name is kept); errors throw ReportError.

// PDF with QPdfWriter, texts kept as text (fonts embedded), each page its own size.
bool exportPdf(const PreparedReport &report, const QString &path, const ProgressCallback &progress = {});

// The first page as a JPEG picture at `dpi` (the file a payment terminal prints); false when it could not
// be written.
bool exportJpeg(const PreparedReport &report, const QString &path, double dpi = 203, int quality = 95);
// Prints on a configured printer (the print dialog's, or any QPrinter such as a PDF printer), within
// the printer's page range.
bool printReport(const PreparedReport &report, QPrinter &printer, const ProgressCallback &progress = {});

// Prints on the system's default printer without a dialog; throws ReportError when there is none.
bool printToDefaultPrinter(const PreparedReport &report, const ProgressCallback &progress = {});

// Table exports from the laid-out rows (prepare with PrepareOptions::endless for one endless page):
// each line of texts of a printed band is a row, its texts the cells of the columns their left edges
// fall on; a text made of one numeric expression stays a number.
bool exportHtml(const PreparedReport &report, const QString &path, const ProgressCallback &progress = {});
// CSV in Windows-1252, the given separator, fields quoted when they hold it, quotes or line breaks.
bool exportCsv(const PreparedReport &report, const QString &path,
               const QString &separator = QStringLiteral(";"), const ProgressCallback &progress = {});
bool exportOds(const PreparedReport &report, const QString &path, const ProgressCallback &progress = {});
bool exportXlsx(const PreparedReport &report, const QString &path, const ProgressCallback &progress = {});

} // namespace tavil::platform::report
