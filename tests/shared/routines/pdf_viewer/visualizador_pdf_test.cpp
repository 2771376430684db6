// The programs' own PDF viewer, offscreen: what MostraPdf and AbreArquivo show, its printing on the queues of
// a private CUPS scheduler, "Salvar como…", "E-mail…" (the "Novo e-mail" form with the document attached)
// and "Abrir com…" (the desktop's opener).
#include "shared/routines/pdf_viewer/ui/visualizador_pdf.h"

#include <cups/cups.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_output.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/desktop/mostra_pdf.h"
#include "shared/routines/messaging/email.h"
#include "standins/cups_server.h"
#include "support/pdf_viewers.h"
#include "support/recording_desktop_launcher.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// Fixture that swaps two process-wide settings for each test: the desktop launcher, replaced by
// one that records what it is asked to open, and the PDF viewer, set to the programs' own window.
// TearDown undoes both, so a test may replace either of them half way through without cleaning up
// after itself.
class Visualizador : public ::testing::Test
{
public:
    // Holds the files the tests write. It goes with the fixture object, after TearDown has closed
    // the viewers that show them.
    QTemporaryDir pasta;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    std::shared_ptr<test::RecordingDesktopLauncher> lancador =
        std::make_shared<test::RecordingDesktopLauncher>();
    // The launcher that was in place before SetUp, kept so that TearDown can put it back.
    std::shared_ptr<LancadorDesktop> lancadorAnterior;
    VisualizadorPdf visualizadorAnterior;

    void SetUp() override
    {
        test::formsApp();
        ASSERT_TRUE(pasta.isValid());
        lancadorAnterior = instalaLancadorDesktop(lancador);
        InstalaJanelaVisualizadorPdf();
    }
    void TearDown() override
    {
        // A viewer left open would carry over into the next test, where mostra counts the open
        // windows and gives nullptr unless there is exactly one.
        test::FechaVisualizadoresPdf();
        // An empty viewer takes the window out again; MostraPdf then falls back to the desktop's
        // opener.
        InstalaVisualizadorPdf({});
        instalaLancadorDesktop(lancadorAnterior);
    }

    // A PDF of `paginas` A4 pages, each with its number written on it.
    QString pdf(const QString &nome, int paginas)
    {
        const QString arquivo = pasta.filePath(nome);
        QPdfWriter escritor(arquivo);
        // Set before the painter starts, so that the first page already has this size.
        escritor.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&escritor);
        for (int i = 0; i < paginas; ++i) {
            // QPdfWriter starts with its first page open, so a new one is begun only from the
            // second round on: for 3 pages newPage runs twice. Calling it for i = 0 too would
            // leave a blank page in front and a count one too high.
            if (i > 0)
                escritor.newPage();
            // The point is in the writer's own units; at QPdfWriter's default of 1200 dpi, 500 is
            // a little over 1 cm.
            p.drawText(QPointF(500, 500), QStringLiteral("Página %1").arg(i + 1));
        }
        // Ending the painter finishes the document, so the path handed back names a complete PDF
        // that can be opened at once.
        p.end();
        return arquivo;
    }

    // Shows the file and gives back its viewer, or nullptr when no window or more than one is
    // open, which is why the callers assert on the result before using it. The check on MostraPdf
    // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value; on failure it prints the messages shown so far.
    TVisualizadorPdf *mostra(const QString &arquivo, const QString &titulo = QString())
    {
        EXPECT_TRUE(MostraPdf(arquivo, titulo)) << hook->texts().join(u'|').toStdString();
        const auto abertos = test::VisualizadoresPdf();
        return abertos.size() == 1 ? abertos.first() : nullptr;
    }
};

} // namespace

TEST_F(Visualizador, APdfIsShownInTheProgramsWindowWithEveryPageAndNeverHandedToTheDesktop)
{
    TVisualizadorPdf *v = mostra(pdf(QStringLiteral("danfe.pdf"), 3), QStringLiteral("DANFE 000123"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pageCount(), 3);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("DANFE 000123"));
    EXPECT_EQ(v->lblPaginas->text(), QStringLiteral("Página 1 de 3"));
    EXPECT_TRUE(test::PaginaDesenhada(v)); // the page's text seen on the view
    EXPECT_LE(v->width(), 1366);
    EXPECT_LE(v->height(), 768);
    // Closed here so that the next viewer is the only one open when the windows are counted below.
    test::FechaVisualizadoresPdf();

    // Opening a file by its association: a PDF goes to the viewer (its name as the title), anything else to
    // the desktop's opener.
    const QString recibo = pdf(QStringLiteral("recibo.PDF"), 1);
    // The extension is in capitals on purpose: the choice between viewer and desktop must not
    // depend on its case.
    EXPECT_TRUE(AbreArquivo(recibo));
    const auto abertos = test::VisualizadoresPdf();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.first()->pageCount(), 1);
    EXPECT_EQ(abertos.first()->windowTitle(), QStringLiteral("recibo.PDF"));
    EXPECT_EQ(abertos.first()->lblPaginas->text(), QStringLiteral("1 página"));
    QFile planilha(pasta.filePath(QStringLiteral("lista.csv")));
    // Opened and closed just to make the file exist; its content plays no part.
    ASSERT_TRUE(planilha.open(QIODevice::WriteOnly));
    planilha.close();
    EXPECT_TRUE(AbreArquivo(planilha.fileName()));
    // The whole list is compared, so this also shows that neither of the two PDFs reached the
    // launcher.
    EXPECT_EQ(lancador->abertos, QStringList{QFileInfo(planilha.fileName()).absoluteFilePath()});
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
}

// A report's PDF as the report engine writes it is shown with its pages and its texts as they were written,
// the Portuguese letters among them.
TEST_F(Visualizador, AReportsPdfIsShownWithItsTexts)
{
    namespace rep = tavil::platform::report;
    rep::PreparedReport relatorio;
    relatorio.title = QStringLiteral("Inventário");
    for (int numero = 1; numero <= 2; ++numero) {
        rep::PreparedPage &pagina = relatorio.pages.emplace_back();
        pagina.width = 794;
        pagina.height = 1123;
        rep::PreparedBand &banda = pagina.bands.emplace_back();
        banda.top = 40;
        banda.height = 40;
        banda.width = 794;
        rep::PreparedObject &o = banda.objects.emplace_back();
        o.text = QStringLiteral("AÇÚCAR CRISTAL João café %1").arg(numero);
        o.rect = QRectF(40, 40, 400, 20);
        o.style.fontSize = 14;
        // The text is broken into lines from the style and the text set above, so both must be
        // filled in first; 400 is the width of the object's own rectangle.
        o.lines = rep::wrapText(o.style, o.text, 400, true);
        rep::PreparedObject &linha = banda.objects.emplace_back();
        linha.kind = rep::ObjectKind::Line;
        // A rule of no height just under the text, whose rectangle ends at 40 + 20 = 60. It adds a
        // drawing to the page but nothing to the text read back below.
        linha.rect = QRectF(40, 64, 400, 0);
    }
    const QString arquivo = pasta.filePath(QStringLiteral("inventario.pdf"));
    ASSERT_TRUE(rep::exportPdf(relatorio, arquivo));
    TVisualizadorPdf *v = mostra(arquivo, QStringLiteral("Inventário"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pageCount(), 2);
    EXPECT_TRUE(test::PaginaDesenhada(v));
    ASSERT_NE(v->documento, nullptr);
    // Reads the text stored in the PDF, not its picture: a letter drawn correctly but stored under
    // another code would pass the drawing check above and fail here. The trimming drops white
    // space around the page's text.
    for (int pagina = 0; pagina < 2; ++pagina)
        EXPECT_EQ(v->documento->getAllText(pagina).text().trimmed().toStdString(),
                  QStringLiteral("AÇÚCAR CRISTAL João café %1").arg(pagina + 1).toStdString());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
}

// The bar of the viewer (printer, copies, the four actions, zoom, pages, "Fechar") on one row: nothing drawn
// over anything, at its own size and on the store's 1366 x 768 screen.
TEST_F(Visualizador, TheViewersBarFitsWithNothingDrawnOverAnything)
{
    TVisualizadorPdf *v = mostra(pdf(QStringLiteral("danfe.pdf"), 12), QStringLiteral("DANFE 000123"));
    ASSERT_NE(v, nullptr);
    // Lets pending layout and paint events run before positions are measured; the same is needed
    // again after the resize, or the check could see the old geometry.
    QApplication::processEvents();
    EXPECT_EQ(test::SobreposicoesJanela(v), QStringList());
    EXPECT_EQ(v->lblPaginas->text(), QStringLiteral("Página 1 de 12"));
    v->resize(1366, 768);
    QApplication::processEvents();
    EXPECT_EQ(test::SobreposicoesJanela(v), QStringList());
}

// The viewer opens with the focus on its pages: PageDown and PageUp move through the document at once,
// the keys reaching the window as they do on the desktop.
TEST_F(Visualizador, TheViewerOpensWithThePagesTakingTheKeys)
{
    TVisualizadorPdf *v = mostra(pdf(QStringLiteral("danfe.pdf"), 6), QStringLiteral("DANFE 000123"));
    ASSERT_NE(v, nullptr);
    // Qt reports no focus widget while none of the program's windows is active, so the window is
    // activated and the events processed before the focus is looked at.
    v->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), v->pdfView)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
    QScrollBar *barra = v->pdfView->verticalScrollBar();
    const int inicio = barra->value();
    // The key goes to whatever widget has the focus, or to the window if none has it, and not
    // straight to pdfView. If the focus sat on another control, the scroll bar would not move and
    // the test would fail.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : v, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_GT(barra->value(), inicio);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : v, Qt::Key_PageUp);
    QApplication::processEvents();
    // One page down and one page up must cancel out exactly, back to the starting position.
    EXPECT_EQ(barra->value(), inicio);
}

TEST_F(Visualizador, OverAModalWindowTheViewerIsModalAndOutlivesIt)
{
    const QString arquivo = pdf(QStringLiteral("nfce.pdf"), 1);
    QDialog vendas;
    vendas.setObjectName(QStringLiteral("FormVendasEmitidas"));
    // The timer is set before exec() but fires inside its event loop, so MostraPdf runs while the
    // dialog is modal, as when a user opens a document from such a form. reject() then ends the
    // loop and lets the test go on.
    QTimer::singleShot(0, &vendas, [&] {
        EXPECT_TRUE(MostraPdf(arquivo));
        vendas.reject();
    });
    vendas.exec();
    const auto abertos = test::VisualizadoresPdf();
    ASSERT_EQ(abertos.size(), 1);
    // Without being modal itself, the viewer would get no input while the dialog below it is still
    // running.
    EXPECT_EQ(abertos.first()->windowModality(), Qt::ApplicationModal);
    // Having no parent is what lets it outlive the dialog: Qt deletes child widgets together with
    // their parent.
    EXPECT_EQ(abertos.first()->parent(), nullptr);
    EXPECT_EQ(abertos.first()->pageCount(), 1);
}

TEST_F(Visualizador, AFileThatIsNoPdfIsSaidAndNoWindowOpens)
{
    QFile estragado(pasta.filePath(QStringLiteral("estragado.pdf")));
    ASSERT_TRUE(estragado.open(QIODevice::WriteOnly));
    // The name ends in .pdf but the content has no PDF structure, so the refusal must come from
    // loading the document.
    estragado.write("isto não é um PDF");
    estragado.close();
    EXPECT_FALSE(MostraPdf(estragado.fileName()));
    EXPECT_TRUE(test::VisualizadoresPdf().isEmpty());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Não foi possível mostrar o documento (")))
        << hook->texts().first().toStdString();
    // The message is pinned at both ends, the fixed wording and the path; the reason between the
    // parentheses is left open.
    EXPECT_TRUE(hook->texts().first().endsWith(estragado.fileName()));
    // A document that fails to load is not passed on to the desktop instead; that fallback belongs
    // to the case with no viewer installed.
    EXPECT_TRUE(lancador->abertos.isEmpty());
}

TEST_F(Visualizador, WithoutTheWindowThePdfGoesToTheDesktopsOpener)
{
    // Takes out the window SetUp installed. MostraPdf must still report success, this time by way
    // of the launcher.
    InstalaVisualizadorPdf({});
    const QString arquivo = pdf(QStringLiteral("boleto.pdf"), 1);
    EXPECT_TRUE(MostraPdf(arquivo));
    EXPECT_EQ(lancador->abertos, QStringList{arquivo});
    EXPECT_TRUE(test::VisualizadoresPdf().isEmpty());
}

TEST_F(Visualizador, SalvarComoCopiesTheDocumentAndAbrirComHandsItToTheDesktop)
{
    const QString arquivo = pdf(QStringLiteral("relatorio.pdf"), 2);
    TVisualizadorPdf *v = mostra(arquivo);
    ASSERT_NE(v, nullptr);
    QString sugerido;
    const QString destino = pasta.filePath(QStringLiteral("copia"));
    // Answers in place of the user: it notes the name the viewer suggests and returns a path
    // without extension. The viewer has to add it, so "copia" becomes "copia.pdf", the file opened
    // below.
    v->EscolheDestino = [&](const QString &sugestao) {
        sugerido = sugestao;
        return destino;
    };
    v->btnSalvarComo->click();
    EXPECT_TRUE(sugerido.endsWith(QStringLiteral("/relatorio.pdf"))) << sugerido.toStdString();
    QFile original(arquivo), copia(destino + QStringLiteral(".pdf"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    // The copy must match byte for byte; the document is not written anew.
    EXPECT_EQ(copia.readAll(), original.readAll());
    // Cancelled: nothing written, nothing said.
    v->EscolheDestino = [](const QString &) { return QString(); };
    v->btnSalvarComo->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();

    v->btnAbrirCom->click();
    EXPECT_EQ(lancador->abertos, QStringList{arquivo});
    // A launcher that refuses everything, to bring out the message shown when the desktop has no
    // program for the document.
    struct SemAbridor : LancadorDesktop
    {
        bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
        bool abreComAplicativo(const QString &) override { return false; }
    };
    // The recording launcher stays alive through the fixture's own pointer, and TearDown puts the
    // earlier one back whatever is installed here.
    instalaLancadorDesktop(std::make_shared<SemAbridor>());
    v->btnAbrirCom->click();
    // One message in the whole test: the save, the cancelled save and the first, successful
    // opening said nothing.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().first().startsWith(QStringLiteral("Nenhum outro programa pôde abrir o documento")));
}

TEST_F(Visualizador, EmailAttachesTheDocumentToTheNewEmailForm)
{
    test::TestDatabase &tdb = test::TestDatabase::instance();
    // The main connection is a global that the e-mail routine finds for itself, so it points at
    // the test database for the click and is put back afterwards.
    platform::db::Connection *principal = ConexaoPrincipal;
    ConexaoPrincipal = &tdb.connection();
    // the program's own SMTP sending, whose "Novo e-mail" form the user fills in
    const QString envioAntes = LeParametro(tdb.connection(), QStringLiteral("SMTP_ENVIO"));
    ASSERT_FALSE(GravaParametro(tdb.connection(), QStringLiteral("SMTP_ENVIO"), QStringLiteral("S"),
                                QString(), 0, true));
    QStringList anexos;
    QString assunto;
    // Stands in for the form and runs during the click. It copies the two fields out, since envio
    // is only lent to it, and it refers to local variables, so the previous form is put back
    // before the test ends.
    const FormularioEmailSMTP anterior = InstalaFormularioEmailSMTP([&](TEnvioEmailSMTP &envio) {
        anexos = envio.anexos;
        assunto = envio.assunto;
    });
    const QString arquivo = pdf(QStringLiteral("nfce.pdf"), 1);
    TVisualizadorPdf *v = mostra(arquivo, QStringLiteral("NFC-e 000045"));
    ASSERT_NE(v, nullptr);
    v->btnEmail->click();
    InstalaFormularioEmailSMTP(anterior);
    ASSERT_FALSE(
        GravaParametro(tdb.connection(), QStringLiteral("SMTP_ENVIO"), envioAntes, QString(), 0, true));
    ConexaoPrincipal = principal;
    EXPECT_EQ(anexos, QStringList{arquivo});
    // The title of the window becomes the subject of the e-mail.
    EXPECT_EQ(assunto, QStringLiteral("NFC-e 000045"));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
}

TEST_F(Visualizador, ImprimirSendsEveryPageToTheChosenQueueWithItsCopies)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start()) << cups.error().toStdString();
    // Points the CUPS client library at the private scheduler, so the queues of the machine
    // running the test are neither listed nor printed on.
    cupsSetServer(cups.address().toUtf8().constData());
    // Gives the library its default server back on every way out, a failed ASSERT included. Being
    // declared after cups, it is destroyed first, before the scheduler object goes.
    struct Restaura
    {
        ~Restaura() { cupsSetServer(nullptr); }
    } restaura;

    // No queue at all: said, with where a printer is added.
    {
        TVisualizadorPdf *v = mostra(pdf(QStringLiteral("sem_fila.pdf"), 1));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->cbImpressora->count(), 0);
        v->btnImprimir->click();
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Nenhuma impressora está instalada")));
        EXPECT_TRUE(cups.jobs().empty());
        // The viewer is closed and the messages cleared so that the second half starts afresh: one
        // window to count, opened once the queues exist, and no earlier message to upset the check
        // after printing.
        test::FechaVisualizadoresPdf();
        hook->clear();
    }

    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Escritorio")));
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Balcao")));
    ASSERT_TRUE(cups.setDefaultQueue(QStringLiteral("Balcao")));
    TVisualizadorPdf *v = mostra(pdf(QStringLiteral("danfe.pdf"), 2));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->cbImpressora->count(), 2);
    EXPECT_EQ(v->cbImpressora->currentText(), QStringLiteral("Balcao")); // the station's default first
    // Picks the queue that is not the default, so the job's destination shows that the choice was
    // followed.
    v->cbImpressora->setCurrentIndex(v->cbImpressora->findText(QStringLiteral("Escritorio")));
    v->edtCopias->setValue(2);
    v->btnImprimir->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    const auto trabalhos = cups.jobs();
    // Two copies are one job that carries the number of copies, not two jobs.
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos.front().queue, QStringLiteral("Escritorio"));
    EXPECT_EQ(cups.copies(trabalhos.front().id), 2);
    EXPECT_FALSE(cups.document(trabalhos.front().id).isEmpty());
}
