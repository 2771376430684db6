#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/core/sleeper.h"
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::test {

// The bytes of a golden file written as hexadecimal text (spaces and line breaks ignored).
QByteArray goldenHex(const QString &name);

// A component of the given model printing into a file port; bytes() ends the job and answers what the
// printer received. Pauses go to a sleeper that does not wait.
class FilePrinter
{
public:
    explicit FilePrinter(platform::posprinter::TFscPosPrinterModelo modelo);
    ~FilePrinter();
    platform::posprinter::TFscPosPrinter &printer() { return *m_printer; }
    platform::posprinter::TFscPosPrinter *operator->() { return m_printer.get(); }
    QByteArray bytes();

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<platform::posprinter::TFscPosPrinter> m_printer;
    platform::Sleeper m_saved;
};

// Replaces the process's sleeper with one that does not wait, for the life of the object.
class NoSleep
{
public:
    NoSleep();
    ~NoSleep();

private:
    platform::Sleeper m_saved;
};

} // namespace tavil::test
