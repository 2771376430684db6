/*
 * Shows a PDF file in a window of its own, with a toolbar to print it, save a copy, send it by
 * e-mail or open it in another program. A viewer is used in two steps: the constructor builds the
 * window around an empty document, then carrega reads the file, and only a viewer that loaded is
 * shown. The handler that InstalaJanelaVisualizadorPdf registers follows this order and leaves a
 * shown viewer to delete itself when closed. Display and printing use the loaded document, while
 * saving, e-mail and opening elsewhere work from the file on disk, so that file must stay in place
 * while the viewer is open.
 */
#include "shared/routines/pdf_viewer/ui/visualizador_pdf.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/print/printer_queues.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/desktop/mostra_pdf.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/reports/print_queue.h"

namespace tavil::shared {

namespace {

// Upper limit for the page images made in imprime. Memory grows with the square of the resolution:
// a page drawn at 1200 dpi would take 16 times the pixels of one at 300.
constexpr int kDpiMaximoImpressao = 300;

QString textoErro(QPdfDocument::Error erro)
{
    switch (erro) {
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("arquivo não encontrado");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("o arquivo não é um PDF válido");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("o documento é protegido");
    default:
        return QStringLiteral("o documento não pôde ser lido");
    }
}

// Auto-default is switched off because buttons in a QDialog have it on by default, and Enter
// pressed elsewhere in the window, such as in the copies box, would then click one of them.
QPushButton *botao(const QString &texto, const char *nome, QWidget *dono)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// An empty title falls back to the file's name; the same title later names the print job. The
// document has to exist before montaJanela, which hands it to the view, and the widgets before
// listaImpressoras, which fills the combo box.
TVisualizadorPdf::TVisualizadorPdf(const QString &arquivo, const QString &titulo, QWidget *parent)
    : QDialog(parent), m_arquivo(arquivo), m_titulo(titulo.isEmpty() ? QFileInfo(arquivo).fileName() : titulo)
{
    setObjectName(QStringLiteral("TVisualizadorPdf"));
    setWindowTitle(m_titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    documento = new QPdfDocument(this);
    montaJanela();
    listaImpressoras();
    pdfView->setFocus();
    EscolheDestino = [this](const QString &sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como"), sugestao,
                                            QStringLiteral("Documentos PDF (*.pdf)"));
    };
}

void TVisualizadorPdf::montaJanela()
{
    auto *barra = new QHBoxLayout;
    auto *rotuloImpressora = new QLabel(QStringLiteral("Impressora:"), this);
    cbImpressora = new QComboBox(this);
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    cbImpressora->setMinimumWidth(200);
    rotuloImpressora->setBuddy(cbImpressora);
    auto *rotuloCopias = new QLabel(QStringLiteral("Cópias:"), this);
    edtCopias = new QSpinBox(this);
    edtCopias->setObjectName(QStringLiteral("edtCopias"));
    edtCopias->setRange(1, 99);
    rotuloCopias->setBuddy(edtCopias);
    btnImprimir = botao(QStringLiteral("&Imprimir"), "btnImprimir", this);
    btnSalvarComo = botao(QStringLiteral("&Salvar como…"), "btnSalvarComo", this);
    btnEmail = botao(QStringLiteral("&E-mail…"), "btnEmail", this);
    btnAbrirCom = botao(QStringLiteral("&Abrir com…"), "btnAbrirCom", this);
    btnMenosZoom = botao(QStringLiteral("−"), "btnMenosZoom", this);
    btnMaisZoom = botao(QStringLiteral("+"), "btnMaisZoom", this);
    btnLargura = botao(QStringLiteral("&Largura"), "btnLargura", this);
    btnMenosZoom->setFixedWidth(32);
    btnMaisZoom->setFixedWidth(32);
    btnMenosZoom->setToolTip(QStringLiteral("Diminuir"));
    btnMaisZoom->setToolTip(QStringLiteral("Aumentar"));
    btnLargura->setToolTip(QStringLiteral("Ajustar à largura da janela"));
    btnFechar = botao(QStringLiteral("&Fechar"), "btnFechar", this);
    lblPaginas = new QLabel(this);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{rotuloImpressora, cbImpressora, rotuloCopias, edtCopias,
                                          btnImprimir, btnSalvarComo, btnEmail, btnAbrirCom})
        barra->addWidget(w);
    barra->addStretch();
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnMenosZoom, btnMaisZoom, btnLargura, lblPaginas, btnFechar})
        barra->addWidget(w);

    pdfView = new QPdfView(this);
    pdfView->setObjectName(QStringLiteral("pdfView"));
    pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    pdfView->setDocument(documento);
    // the pages take the keys first: PageDown, PageUp and the arrows move through the document
    pdfView->setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(pdfView, 1);
    resize(1100, 700);

    connect(btnImprimir, &QPushButton::clicked, this, &TVisualizadorPdf::btnImprimirClick);
    connect(btnSalvarComo, &QPushButton::clicked, this, &TVisualizadorPdf::btnSalvarComoClick);
    connect(btnEmail, &QPushButton::clicked, this, &TVisualizadorPdf::btnEmailClick);
    connect(btnAbrirCom, &QPushButton::clicked, this, &TVisualizadorPdf::btnAbrirComClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    // Each step multiplies the current factor by 1.25 or divides it by the same, within 0.25 and
    // 4.0: from 3.5 a step up gives 4.375, held at 4.0. The mode has to become Custom, since in
    // FitToWidth the view computes the scale from its own width.
    auto zoom = [this](double fator) {
        const double atual = pdfView->zoomFactor();
        pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
        pdfView->setZoomFactor(std::clamp(atual * fator, 0.25, 4.0));
    };
    connect(btnMenosZoom, &QPushButton::clicked, this, [zoom] { zoom(1 / 1.25); });
    connect(btnMaisZoom, &QPushButton::clicked, this, [zoom] { zoom(1.25); });
    connect(btnLargura, &QPushButton::clicked, this,
            [this] { pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this,
            &TVisualizadorPdf::btnImprimirClick);
    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this, [zoom] { zoom(1.25); });
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this,
            [zoom] { zoom(1 / 1.25); });
    connect(pdfView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &TVisualizadorPdf::mostraPagina);
}

// Refills the list from the installed queues, dropping the previous choice. The system's default
// queue is selected; without one, the first item stays current, as QComboBox selects the first
// item added to an empty box.
void TVisualizadorPdf::listaImpressoras()
{
    cbImpressora->clear();
    for (const platform::print::PrinterQueue &fila : platform::print::listPrinterQueues()) {
        cbImpressora->addItem(fila.name, fila.name);
        if (fila.padrao)
            cbImpressora->setCurrentIndex(cbImpressora->count() - 1);
    }
    if (cbImpressora->count() == 0)
        cbImpressora->setPlaceholderText(QStringLiteral("Nenhuma impressora instalada"));
}

// Loads the file and answers whether there is something to show. A file that reads well but has no
// pages counts as a failure. The reason goes to `erro`, which may be null and is left untouched on
// success.
bool TVisualizadorPdf::carrega(QString *erro)
{
    const QPdfDocument::Error e = documento->load(m_arquivo);
    if (e == QPdfDocument::Error::None && documento->pageCount() > 0) {
        // The label is filled here because the navigator signals only a change of page, and the
        // view may already be on page 0.
        mostraPagina(0);
        return true;
    }
    if (erro)
        *erro = e == QPdfDocument::Error::None ? QStringLiteral("o documento não tem páginas") : textoErro(e);
    return false;
}

int TVisualizadorPdf::pageCount() const
{
    return documento->pageCount();
}

// `pagina` counts from zero: 0 in a document of 12 pages reads "Página 1 de 12".
void TVisualizadorPdf::mostraPagina(int pagina)
{
    const int total = pageCount();
    lblPaginas->setText(total == 1 ? QStringLiteral("1 página")
                                   : QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(total));
}

bool TVisualizadorPdf::imprime(const QString &fila, int copias)
{
    if (fila.isEmpty()) {
        MostraMensagem(
            QStringLiteral("Nenhuma impressora está instalada nesta estação: instale uma no sistema "
                           "de impressão (CUPS) e escolha-a em \"Impressora\"."),
            MessageKind::Information);
        return false;
    }
    // The queue may have gone since the list was filled, so it is checked again and the list is
    // refreshed when it is missing.
    if (!ImpressoraExiste(fila)) {
        MostraMensagem(QStringLiteral("A impressora \"") + fila +
                           QStringLiteral("\" não foi encontrada nesta estação."),
                       MessageKind::Information);
        listaImpressoras();
        return false;
    }
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPrinterName(fila);
    impressora.setCopyCount(std::max(1, copias));
    impressora.setDocName(m_titulo);
    // Full page puts the painter's origin at the corner of the paper instead of the printable
    // area, matching the fullRectPixels used below.
    impressora.setFullPage(true);
    // The first page sets the paper for the whole job. The size is given upright and the
    // orientation apart: a first page of 842 x 595 points becomes 595 x 842 in Landscape.
    const QSizeF primeira = documento->pagePointSize(0);
    const bool deitada = primeira.width() > primeira.height();
    impressora.setPageSize(QPageSize(deitada ? primeira.transposed() : primeira, QPageSize::Point));
    impressora.setPageOrientation(deitada ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter pintor;
    if (!pintor.begin(&impressora)) {
        MostraMensagem(QStringLiteral("Não foi possível imprimir na impressora \"") + fila +
                           QStringLiteral("\"."),
                       MessageKind::Error);
        return false;
    }
    const int dpi = std::min(impressora.resolution(), kDpiMaximoImpressao);
    for (int i = 0; i < pageCount(); ++i) {
        // begin already opened the first sheet, so a new one is asked for only from the second
        // page on.
        if (i > 0)
            impressora.newPage();
        const QRectF area = impressora.pageLayout().fullRectPixels(impressora.resolution());
        const QSizeF pontos = documento->pagePointSize(i);
        // Points are 1/72 inch: a page of 595 x 842 points at 300 dpi becomes an image of 2479 x
        // 3508 pixels.
        const QImage imagem = documento->render(i, (pontos * dpi / 72.0).toSize());
        // The target is in printer pixels, whatever the image's resolution. It is scaled to fit
        // the sheet with its proportions kept, up as well as down: a 420 x 595 page in a job on
        // 595 x 842 paper is enlarged to nearly fill it.
        QSizeF alvo = pontos * impressora.resolution() / 72.0;
        alvo.scale(area.size(), Qt::KeepAspectRatio);
        pintor.drawImage(QRectF(area.topLeft(), alvo), imagem);
    }
    return pintor.end();
}

bool TVisualizadorPdf::salvaComo(const QString &destino)
{
    QString alvo = destino;
    if (QFileInfo(alvo).suffix().isEmpty())
        alvo += QStringLiteral(".pdf");
    // Saving over the open file itself is already done. Going on would remove the source before
    // copying it.
    if (QFileInfo(alvo).absoluteFilePath() == QFileInfo(m_arquivo).absoluteFilePath())
        return true;
    // QFile::copy refuses an existing destination, so the old file has to go first.
    if (QFileInfo::exists(alvo))
        QFile::remove(alvo);
    if (QFile::copy(m_arquivo, alvo))
        return true;
    MostraMensagem(QStringLiteral("Não foi possível gravar o documento em ") + alvo + QLatin1Char('.'),
                   MessageKind::Error);
    return false;
}

// With no printer in the list the current data is an invalid QVariant, which turns into the empty
// name that imprime answers with its message.
void TVisualizadorPdf::btnImprimirClick()
{
    imprime(cbImpressora->currentData().toString(), edtCopias->value());
}

void TVisualizadorPdf::btnSalvarComoClick()
{
    // An empty answer means the choice was cancelled, and nothing is written.
    const QString destino = EscolheDestino(QDir::home().filePath(QFileInfo(m_arquivo).fileName()));
    if (!destino.isEmpty())
        salvaComo(destino);
}

void TVisualizadorPdf::btnEmailClick()
{
    // Exceptions must not pass from a slot into Qt's event loop, so the error ends here as a
    // message.
    try {
        TEmail(ConexaoOuPrincipal(nullptr),
               TEmailData{QString(), QString(), m_titulo, QString(), {m_arquivo}}, -1);
    } catch (const std::exception &e) {
        MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Information);
    }
}

void TVisualizadorPdf::btnAbrirComClick()
{
    if (!lancadorDesktop().abreComAplicativo(m_arquivo))
        MostraMensagem(
            QStringLiteral("Nenhum outro programa pôde abrir o documento nesta estação (instale um "
                           "leitor de PDF e o pacote xdg-utils)."),
            MessageKind::Information);
}

void InstalaJanelaVisualizadorPdf()
{
    InstalaVisualizadorPdf([](const QString &arquivo, const QString &titulo) {
        // a window of its own, outliving the window that asked for it; over a modal window it is modal too,
        // or it could not be used
        auto *janela = new TVisualizadorPdf(arquivo, titulo);
        if (QApplication::activeModalWidget())
            janela->setWindowModality(Qt::ApplicationModal);
        QString erro;
        if (!janela->carrega(&erro)) {
            // Never shown, this window would get no close to delete it, so it is deleted by hand;
            // `erro` holds its own copy of the reason.
            delete janela;
            MostraMensagem(QStringLiteral("Não foi possível mostrar o documento (") + erro +
                               QStringLiteral("):\r") + arquivo,
                           MessageKind::Error);
            return false;
        }
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        return true;
    });
}

// Blocks until no viewer is visible, while events keep running. It waits for one viewer at a time
// and then searches again, so viewers opened during the wait are also waited for.
void AguardaVisualizadoresPdf()
{
    for (;;) {
        QPointer<TVisualizadorPdf> aberto;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TVisualizadorPdf *>(w); v && v->isVisible())
                aberto = v;
        if (!aberto)
            return;
        QEventLoop espera;
        QObject::connect(aberto, &QObject::destroyed, &espera, &QEventLoop::quit);
        // Closing a dialog emits finished, and deleting it emits destroyed; either ends the wait,
        // so a viewer deleted without being closed does not hold it forever.
        QObject::connect(aberto, &QDialog::finished, &espera, &QEventLoop::quit);
        espera.exec();
    }
}

} // namespace tavil::shared
