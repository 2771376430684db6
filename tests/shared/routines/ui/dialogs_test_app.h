#pragma once

// The QApplication of the dialogs' test binary, screenshots and the driving of modal dialogs.

#include <functional>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace tavil::test {

inline QApplication &dialogsApp()
{
    static int argc = 1;
    static char nome[] = "test_shared_routines_ui_dialogs";
    static char *argv[] = {nome, nullptr};
    // Never destroyed: at exit Qt's own globals (the input devices of the simulated keys) go after it.
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Saves a picture of the widget as <build>/screenshots/<name>.png.
inline void saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    widget->grab().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name));
}

// Runs `action` on the modal dialog once it is shown (polling the event loop).
inline void whenModal(std::function<void(QWidget *dialog)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

} // namespace tavil::test
