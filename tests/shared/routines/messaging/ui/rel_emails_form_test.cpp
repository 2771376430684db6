/*
 * Drives the e-mail report form from end to end against the test database: rows go in, the form's
 * period is set and its button clicked, and the exported PDF is turned back into text and
 * searched. The click and the export overlap, so a polling timer is armed beforehand to find the
 * preview, save it and close it. ConexaoPrincipal is shared global state, aimed at the test
 * connection for the test and put back at its end.
 */
#include "shared/routines/messaging/ui/rel_emails_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/reports/report_base.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// Qt allows one application object per process, so an existing one is reused. argc and argv are
// static because QApplication keeps referring to them for as long as it lives.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_shared_routines_messaging_ui";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = QApplication::instance() ? static_cast<QApplication *>(QApplication::instance())
                                                      : new QApplication(argc, argv);
    return *a;
}

// Exports the preview's PDF as soon as it shows, then closes it.
void exportaNaPrevisualizacao(const QString &pdf)
{
    // On the heap because it must outlive this function, which returns before the preview exists;
    // deleteLater() frees it once a visible preview is found.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, pdf] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<platform::report::ReportPreview *>(w);
            if (p && p->isVisible()) {
                // Stopped before the export, so that events processed meanwhile cannot start a
                // second one.
                timer->stop();
                timer->deleteLater();
                EXPECT_TRUE(p->exportTo(platform::report::ExportPdf, pdf));
                p->reject();
                return;
            }
        }
    });
    timer->start(50);
}

QString textoPdf(const QString &pdf)
{
    QProcess p;
    // The "-" sends the text to standard output. If the tool cannot be started the result is
    // empty, and the searches for expected text fail.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(RelEmails, ThePeriodsEmailsByCustomerAsPdfText)
{
    app();
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection *anterior = ConexaoPrincipal;
    ConexaoPrincipal = &tdb.connection();
    auto hook = test::RecordingMessageHook::install();
    tdb.emptyTables({QStringLiteral("TB_EMAIL_ENVIADO"), QStringLiteral("TB_CLIENTE")});
    auto executa = [&](const char *sql) {
        platform::db::Query(tdb.connection(), QString::fromUtf8(sql)).execute();
    };
    executa("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (5, 'CARLA DIAS')");
    executa(
        "insert into TB_EMAIL_ENVIADO (ID_CLIENTE, DATA_HORA_ENVIO, ASSUNTO, DESTINATARIOS, MENSAGEM, "
        "ANEXOS) "
        "values (5, '2026-03-04 10:20:30', 'Nota 123', 'carla@x.com', 'Segue a nota.', '/tmp/danfe.pdf')");
    // No customer and no attachment: the report must still list this e-mail.
    executa(
        "insert into TB_EMAIL_ENVIADO (ID_CLIENTE, DATA_HORA_ENVIO, ASSUNTO, DESTINATARIOS, MENSAGEM) values "
        "(null, '2026-03-05 08:00:00', 'Pedido 9', 'ana@x.com', 'Confirmado.')");
    // One day past the final date of 31 March, so the period filter must drop it.
    executa("insert into TB_EMAIL_ENVIADO (ID_CLIENTE, DATA_HORA_ENVIO, ASSUNTO) values (5, '2026-04-01 "
            "08:00:00', "
            "'Fora do periodo')");

    TfmRelEmails form;
    form.show();
    form.dtpInicial->setDate(QDate(2026, 3, 1));
    form.dtpFinal->setDate(QDate(2026, 3, 31));
    EXPECT_FALSE(form.chkExibeAnexos->isChecked());
    form.chkExibeAnexos->setChecked(true);
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    form.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmRelEmails.png"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("emails.pdf"));
    // Has to come before the click, since nothing after the click could close a preview that is
    // holding control.
    exportaNaPrevisualizacao(pdf);
    form.cbTipoVisualizacao->setCurrentIndex(tvNormal);
    form.btnVisualizar->click();
    const QString texto = textoPdf(pdf);
    for (const char *esperado : {"E-mails enviados", "CARLA DIAS", "04/03/2026 10:20:30", "Assunto: Nota 123",
                                 "Destinatários", "carla@x.com", "Mensagem:", "Segue a nota.",
                                 "Anexos:", "/tmp/danfe.pdf", "05/03/2026 08:00:00", "Pedido 9"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Fora do periodo")));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Reached even when a check fails, because EXPECT_ macros do not leave the test.
    ConexaoPrincipal = anterior;
}

} // namespace
