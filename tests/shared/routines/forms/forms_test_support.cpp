#include "forms_test_support.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "support/test_database.h"

namespace tavil::test {

QApplication &formsApp()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // the statics.
    static int argc = 1;
    static char name[] = "test_shared_routines_forms";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals (the input devices of the simulated keys) go after it.
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

void useTestDatabaseAsMain()
{
    formsApp();
    shared::ConexaoPrincipal = &TestDatabase::instance().connection();
}

QString saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    const QString file = QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(name);
    // the layouts of texts set just before are laid out first
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget->grab().save(file);
    return file;
}

bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    // Gives false if the window does not become active before the timeout, so callers should
    // assert it before relying on focus.
    return QTest::qWaitForWindowActive(window);
}

namespace {

class Recorder : public shared::LancadorDesktop
{
public:
    explicit Recorder(std::shared_ptr<OpenedTargets> out) : m_out(std::move(out)) {}
    // Answers true so the caller takes the launch as successful; only the program is kept, not its
    // arguments or folder.
    bool iniciaPrograma(const QString &programa, const QStringList &, const QString &) override
    {
        m_out->targets << programa;
        return true;
    }
    bool abreComAplicativo(const QString &alvo) override
    {
        m_out->targets << alvo;
        return true;
    }

private:
    std::shared_ptr<OpenedTargets> m_out;
};

} // namespace

// The launcher and the caller share the list, so targets recorded later show up in the pointer
// returned here.
std::shared_ptr<OpenedTargets> recordDesktopOpens()
{
    auto out = std::make_shared<OpenedTargets>();
    shared::instalaLancadorDesktop(std::make_shared<Recorder>(out));
    return out;
}

} // namespace tavil::test
