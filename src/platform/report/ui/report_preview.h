#pragma once

#include <QDialog>
#include <QImage>

#include "platform/report/prepared_report.h"

class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace tavil::platform::report {

class Report;

// The file exports a preview offers.
enum ExportKind : int {
    ExportPdf = 0x1,
    ExportHtml = 0x2,
    ExportXlsx = 0x4,
    ExportOds = 0x8,
    ExportCsv = 0x10,
    ExportAll = 0x1F
};

// The preview window of a prepared report: its pages one at a time, zoom, navigation, printing through
// the print dialog and the exports the caller allows. Table exports prepare the report again as one
// endless page.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(Report &report, QWidget *parent = nullptr);

    void setAllowedExports(int kinds);
    int allowedExports() const { return m_allowed; }

    int pageCount() const { return m_pages.pageCount(); }
    int currentPage() const { return m_page; } // 1-based
    void showPage(int page);
    // Zoom as a factor (1.0 = 100 %).
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The current page as shown.
    QImage pageImage() const;

    // What the buttons do after asking (file name, separator): usable without dialogs.
    bool exportTo(ExportKind kind, const QString &path, const QString &csvSeparator = QStringLiteral(";"));
    bool printTo(QPrinter &printer);

    // Handlers of the buttons.
    void btnImprimirClick();
    void exportClick(ExportKind kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();
    void updateControls();
    void rebuildExportMenu();

    Report &m_report;
    PreparedReport m_pages;
    int m_page = 1;
    double m_zoom = 1.0;
    int m_allowed = ExportAll;
    QImage m_image;

    QToolButton *m_first, *m_prior, *m_next, *m_last, *m_print, *m_export;
    QSpinBox *m_pageEdit;
    QLabel *m_pageTotal;
    QComboBox *m_zoomBox;
    QScrollArea *m_scroll;
    QLabel *m_view;
    QMenu *m_exportMenu;
};

// Prepares the report and shows it in a modal preview, unless the preparation was cancelled; returns
// whether it was shown. The progress of the preparation is shown in a cancellable progress dialog.
bool showReportPreview(Report &report, int allowedExports = ExportAll, QWidget *parent = nullptr);

// Prints through Qt's print dialog (the CUPS queues); false when the dialog was cancelled.
bool printWithDialog(const PreparedReport &report, QWidget *parent = nullptr);

} // namespace tavil::platform::report
