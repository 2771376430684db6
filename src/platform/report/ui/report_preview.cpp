/*
 * Shows a prepared report one page at a time and turns buttons and keys into navigation, zoom,
 * printing and export. A change of page or zoom ends in render(), which first updates the controls
 * and then paints the current page into the image the label shows. Printing and PDF export use the
 * pages copied when the dialog was built, while the table formats prepare the report again. Long
 * jobs report to a modal progress dialog, which answers false once cancelled. The button handlers
 * turn a ReportError into a message; exportTo() and printTo() let it pass to their caller.
 */
#include "platform/report/ui/report_preview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/message_hook.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "platform/report/report_render.h"

namespace tavil::platform::report {

namespace {

// One entry of the export menu. The suffix completes a file name typed without one and also names
// the menu action: "pdf" gives actExportarPDF.
struct ExportChoice
{
    ExportKind kind;
    const char *text;
    const char *filter;
    const char *suffix;
};

// The order here is the order of the menu. Captions and filters hold accents and are read as
// UTF-8, the suffixes as Latin-1.
const ExportChoice exportChoices[] = {
    {ExportPdf, "Arquivo PDF", "Arquivos PDF (*.pdf)", "pdf"},
    {ExportHtml, "Página HTML", "Páginas HTML (*.htm *.html)", "htm"},
    {ExportXlsx, "Planilha do Excel", "Planilhas do Excel (*.xlsx)", "xlsx"},
    {ExportOds, "Planilha do Calc", "Planilhas do Calc (*.ods)", "ods"},
    {ExportCsv, "Arquivo CSV", "Arquivos CSV (*.csv)", "csv"},
};

// The constructor selects index 2, which has to stay 1.0 to agree with the initial m_zoom.
const double zoomSteps[] = {0.5, 0.75, 1.0, 1.5, 2.0};

QToolButton *toolButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A progress dialog that a long job reports to; cancelling it cancels the job.
class Progress
{
public:
    Progress(const QString &text, QWidget *parent)
        : m_dialog(text, QStringLiteral("Cancelar"), 0, 100, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Aguarde"));
        m_dialog.setWindowModality(Qt::WindowModal);
        // In milliseconds: a job expected to end sooner shows no dialog.
        m_dialog.setMinimumDuration(500);
    }
    // The callback holds a pointer to this object, so the Progress must outlive the job that calls
    // it.
    ProgressCallback callback()
    {
        return [this](int done, int total) {
            // The maximum is kept at 1 or more because a range of 0 to 0 would turn the bar into a
            // busy indicator. As the dialog is modal, setValue() also processes events, which is
            // how a click on the cancel button is noticed while the job occupies this thread.
            m_dialog.setMaximum(std::max(total, 1));
            m_dialog.setValue(std::min(done, std::max(total, 1)));
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

// `m_pages` is a copy, so preparing the report again for a table export leaves the pages on show
// alone. The report itself is held by reference and must outlive the dialog.
ReportPreview::ReportPreview(Report &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_pages(report.prepared())
{
    setObjectName(QStringLiteral("frmVisualizacao"));
    setWindowTitle(m_pages.title.isEmpty() ? QStringLiteral("Visualização") : m_pages.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(900, 700);

    auto *bar = new QHBoxLayout;
    m_print = toolButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), this);
    m_export = toolButton(QStringLiteral("btnExportar"), QStringLiteral("Exportar"), this);
    m_exportMenu = new QMenu(m_export);
    m_export->setMenu(m_exportMenu);
    m_export->setPopupMode(QToolButton::InstantPopup);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    for (double z : zoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(qRound(z * 100)), z);
    // Negative values mark the two entries that are no fixed factor; the handler below works out
    // theirs from the page and the window.
    m_zoomBox->addItem(QStringLiteral("Largura da página"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Página inteira"), -2.0);
    // Selected before the signal is connected, so that no page is rendered while the window is
    // half built.
    m_zoomBox->setCurrentIndex(2);
    m_first = toolButton(QStringLiteral("btnPrimeira"), QStringLiteral("|<"), this);
    m_prior = toolButton(QStringLiteral("btnAnterior"), QStringLiteral("<"), this);
    m_pageEdit = new QSpinBox(this);
    m_pageEdit->setObjectName(QStringLiteral("edtPagina"));
    // An empty report still gets the range 1 to 1.
    m_pageEdit->setRange(1, std::max(1, m_pages.pageCount()));
    m_pageTotal = new QLabel(this);
    m_pageTotal->setObjectName(QStringLiteral("lblTotalPaginas"));
    m_next = toolButton(QStringLiteral("btnProxima"), QStringLiteral(">"), this);
    m_last = toolButton(QStringLiteral("btnUltima"), QStringLiteral(">|"), this);
    auto *close = toolButton(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), this);
    bar->addWidget(m_print);
    bar->addWidget(m_export);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    bar->addSpacing(12);
    bar->addWidget(m_first);
    bar->addWidget(m_prior);
    bar->addWidget(m_pageEdit);
    bar->addWidget(m_pageTotal);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addStretch();
    bar->addWidget(close);

    // Created without a parent because setWidget() below hands it over to the scroll area, which
    // then owns it.
    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("imgPagina"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sbPaginas"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(m_prior, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    connect(m_pageEdit, &QSpinBox::valueChanged, this, [this](int page) { showPage(page); });
    connect(m_print, &QToolButton::clicked, this, [this] { btnImprimirClick(); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // The fit is worked out once, for the page current at that moment, and then kept as a plain
    // factor. With a viewport of 840 by 552, the area is 816 by 528 after the margin: a page of
    // 816 by 1056 gets 1.0 by width and min(1.0, 0.5) = 0.5 as a whole page.
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        const double z = m_zoomBox->itemData(index).toDouble();
        if (z > 0) {
            setZoom(z);
            return;
        }
        if (m_pages.pages.empty())
            return;
        const PreparedPage &p = m_pages.pages[std::size_t(m_page - 1)];
        const QSize area = m_scroll->viewport()->size() - QSize(24, 24);
        const double byWidth = area.width() / p.width;
        setZoom(z == -1.0 ? byWidth : std::min(byWidth, area.height() / p.height));
    });
    rebuildExportMenu();
    render();
}

void ReportPreview::setAllowedExports(int kinds)
{
    // Bits that stand for no export are dropped.
    m_allowed = kinds & ExportAll;
    rebuildExportMenu();
}

void ReportPreview::rebuildExportMenu()
{
    // Clearing deletes the menu's own actions along with their connections, so the menu can be
    // rebuilt at any time.
    m_exportMenu->clear();
    for (const ExportChoice &c : exportChoices) {
        if (!(m_allowed & c.kind))
            continue;
        QAction *a = m_exportMenu->addAction(QString::fromUtf8(c.text));
        a->setObjectName(QStringLiteral("actExportar%1").arg(QString::fromLatin1(c.suffix).toUpper()));
        const ExportKind kind = c.kind;
        connect(a, &QAction::triggered, this, [this, kind] { exportClick(kind); });
    }
    m_export->setEnabled(!m_exportMenu->actions().isEmpty());
}

void ReportPreview::showPage(int page)
{
    // std::clamp needs an upper bound not below the lower one, hence at least 1 even without
    // pages.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    // The page already on show isn't painted again. The image is null before the first rendering
    // and in an empty report.
    if (page == m_page && !m_image.isNull())
        return;
    m_page = page;
    render();
}

void ReportPreview::setZoom(double zoom)
{
    // The limits also bound the image's size: a page 800 wide takes 6400 pixels at 8.0 on a screen
    // of ratio 1.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    render();
}

QImage ReportPreview::pageImage() const
{
    return m_image;
}

void ReportPreview::render()
{
    // Done before the early return, so that an empty report also gets its buttons disabled.
    updateControls();
    if (m_pages.pages.empty()) {
        m_image = QImage();
        m_view->clear();
        return;
    }
    const PreparedPage &page = m_pages.pages[std::size_t(m_page - 1)];
    const double ratio = devicePixelRatioF();
    // Page sizes count 96 units to the inch. At zoom 1.5 on a screen of ratio 2 the resolution is
    // 288 dpi, and a page 800 wide becomes 2400 pixels.
    const double dpi = 96.0 * m_zoom * ratio;
    QImage image(qCeil(page.width * m_zoom * ratio), qCeil(page.height * m_zoom * ratio),
                 QImage::Format_ARGB32);
    // An inch is 0.0254 m, so 96 dpi gives 3780 dots per metre.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is copied and converted.
        QPainter painter(&image);
        renderPage(painter, page, dpi);
    }
    m_image = image;
    QPixmap pixmap = QPixmap::fromImage(image);
    // Makes the 2400 pixels of a ratio 2 screen take up 1200 units in the label, one image pixel
    // to each screen pixel.
    pixmap.setDevicePixelRatio(ratio);
    m_view->setPixmap(pixmap);
}

void ReportPreview::updateControls()
{
    const int count = pageCount();
    {
        // Without the blocker, setValue() would emit valueChanged and call showPage() from inside
        // render().
        const QSignalBlocker block(m_pageEdit);
        m_pageEdit->setValue(m_page);
    }
    m_pageTotal->setText(QStringLiteral("de %1").arg(count));
    m_first->setEnabled(m_page > 1);
    m_prior->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
    m_last->setEnabled(m_page < count);
    m_print->setEnabled(count > 0);
}

bool ReportPreview::exportTo(ExportKind kind, const QString &path, const QString &csvSeparator)
{
    Progress progress(QStringLiteral("Exportando o relatório..."), this);
    if (kind == ExportPdf)
        return exportPdf(m_pages, path, progress.callback());
    PrepareOptions options;
    options.endless = true;
    // The same dialog follows the preparation and then the writing; a preparation that is
    // cancelled ends below, before the file is touched.
    options.progress = progress.callback();
    if (!m_report.prepare(options))
        return false;
    const PreparedReport &table = m_report.prepared();
    switch (kind) {
    case ExportHtml:
        return exportHtml(table, path, progress.callback());
    case ExportXlsx:
        return exportXlsx(table, path, progress.callback());
    case ExportOds:
        return exportOds(table, path, progress.callback());
    case ExportCsv:
        return exportCsv(table, path, csvSeparator, progress.callback());
    // A combination of flags, such as ExportAll, is no single format.
    default:
        return false;
    }
}

bool ReportPreview::printTo(QPrinter &printer)
{
    Progress progress(QStringLiteral("Imprimindo o relatório..."), this);
    return printReport(m_pages, printer, progress.callback());
}

void ReportPreview::btnImprimirClick()
{
    // Caught here because an exception must not travel from a slot into Qt's event loop.
    try {
        printWithDialog(m_pages, this);
    } catch (const ReportError &e) {
        messageHook().showMessage(e.message(), MessageKind::Error, QString());
    }
}

void ReportPreview::exportClick(ExportKind kind)
{
    const ExportChoice *choice = nullptr;
    for (const ExportChoice &c : exportChoices) {
        if (c.kind == kind)
            choice = &c;
    }
    // Checked again because this handler is public and can be called without the menu.
    if (!choice || !(m_allowed & kind))
        return;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), QString(),
                                                QString::fromUtf8(choice->filter));
    if (path.isEmpty())
        return;
    // "vendas" becomes "vendas.pdf", while a suffix that was typed is kept, even one of another
    // format.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + QString::fromLatin1(choice->suffix);
    QString separator = QStringLiteral(";");
    if (kind == ExportCsv) {
        bool ok = false;
        separator = QInputDialog::getText(this, QStringLiteral("Exportar"), QStringLiteral("Separador CSV"),
                                          QLineEdit::Normal, separator, &ok);
        if (!ok)
            return;
        // An empty separator is refused before anything is exported, and the user has to start
        // again from the menu.
        if (separator.isEmpty()) {
            messageHook().showMessage(QStringLiteral("Favor informe um separador"), MessageKind::Information,
                                      QString());
            return;
        }
    }
    try {
        exportTo(kind, path, separator);
    } catch (const ReportError &e) {
        messageHook().showMessage(e.message(), MessageKind::Error, QString());
    }
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Keys arrive here when the focused child hasn't used them. Home and End without Ctrl are left
    // to the base class.
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(pageCount());
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool showReportPreview(Report &report, int allowedExports, QWidget *parent)
{
    {
        // The block destroys the progress dialog before the preview opens.
        Progress progress(QStringLiteral("Preparando o relatório..."), parent);
        PrepareOptions options;
        options.progress = progress.callback();
        if (!report.prepare(options))
            return false;
    }
    // Built only after prepare() succeeded, since the constructor copies the prepared pages.
    ReportPreview preview(report, parent);
    preview.setAllowedExports(allowedExports);
    preview.exec();
    return true;
}

bool printWithDialog(const PreparedReport &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.title);
    printer.setFromTo(1, report.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, report.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Created only once the print dialog is accepted: its timer runs from construction and could
    // bring it up over that dialog.
    Progress progress(QStringLiteral("Imprimindo o relatório..."), parent);
    return printReport(report, printer, progress.callback());
}

} // namespace tavil::platform::report
