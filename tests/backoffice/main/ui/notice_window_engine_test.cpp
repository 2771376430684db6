// The notice window on the embedded web engine, in a test binary that links nothing of the engine: the
// engine's library is opened only when the window makes its view, and the page shows in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "backoffice/main/ui/notice_window.h"
#include "platform/web/web_engine.h"
#include "platform/web/web_view.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

QApplication &app()
{
    static QApplication *a = [] {
        // The engine refuses the administrator unless its sandbox is off (the test machine runs as root).
        if (::geteuid() == 0 && !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox").toUtf8());
        platform::PreparaMotorWeb();
        static int argc = 1;
        static char nome[] = "test_backoffice_main_notice_web";
        static char *argv[] = {nome, nullptr};
        return new QApplication(argc, argv);
    }();
    return *a;
}

bool esperaAte(const std::function<bool()> &condicao, int ms = 180000)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

// Whether a library whose file name holds `nome` is mapped into this process.
bool bibliotecaCarregada(const char *nome)
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    if (!mapas.open(QIODevice::ReadOnly))
        return false;
    return mapas.readAll().contains(nome);
}

TEST(NotificacaoNoMotorWeb, TheEngineLoadsWithTheWindowAndThePageShowsInIt)
{
    app();
    if (!platform::MotorWebCompilado())
        GTEST_SKIP() << "the build has no web engine";
    if (!platform::MotorWebDisponivel())
        GTEST_SKIP() << "the web engine cannot start here";
    EXPECT_FALSE(bibliotecaCarregada("libQt6WebEngineCore"));
    EXPECT_FALSE(platform::BibliotecaMotorWebAberta());

    QTemporaryDir programa;
    QTemporaryDir usuario;
    const QString localAnterior = shared::PastaLocal;
    shared::PastaLocal = usuario.path() + QLatin1Char('/');
    QFile fixo(programa.filePath(QStringLiteral("notificacao2.html")));
    ASSERT_TRUE(fixo.open(QIODevice::WriteOnly));
    fixo.write("<html><head><title>Aviso da loja</title></head><body><p>Aviso</p></body></html>");
    fixo.close();

    {
        backoffice::TFormNotificacaoWEB janela(test::TestDatabase::instance().connection());
        janela.LocalArquivo = programa.path() + QLatin1Char('/');
        janela.resize(500, 300);
        janela.show();
        EXPECT_TRUE(platform::BibliotecaMotorWebAberta());
        EXPECT_TRUE(bibliotecaCarregada("libQt6WebEngineCore"));
        QWidget *view = janela.findChild<QWidget *>(QStringLiteral("ChromiumWindow1"));
        ASSERT_TRUE(view);
        EXPECT_STREQ(view->metaObject()->className(), "QWebEngineView");
        EXPECT_TRUE(janela.isVisible());
        // the page loaded in the view: its address the notice's file, its title the document's
        EXPECT_TRUE(esperaAte([&] {
            return view->property("url").toUrl() == QUrl::fromLocalFile(fixo.fileName()) &&
                   view->property("title").toString() == QStringLiteral("Aviso da loja");
        })) << view->property("url").toUrl().toString().toStdString()
            << " " << view->property("title").toString().toStdString();
    }
    shared::PastaLocal = localAnterior;
}

} // namespace
