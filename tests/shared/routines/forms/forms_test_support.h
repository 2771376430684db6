#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

namespace tavil::test {

class RecordingMessageHook;

// The QApplication of the binary, and the main connection pointed at the test database.
QApplication &formsApp();
void useTestDatabaseAsMain();

// Saves a picture of the widget as <build>/screenshots/<name>.png; returns the file path.
QString saveScreenshot(QWidget *widget, const QString &name);

// Shows the window and waits until it is the active one (focus changes need it).
bool showActive(QWidget *window);

// Records what the desktop would open (help pages), opening nothing.
struct OpenedTargets
{
    QStringList targets;
};
std::shared_ptr<OpenedTargets> recordDesktopOpens();

} // namespace tavil::test
