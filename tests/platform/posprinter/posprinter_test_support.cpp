#include "posprinter_test_support.h"

#include <QFile>

namespace tavil::test {

QByteArray goldenHex(const QString &name)
{
    QFile f(QStringLiteral(TAVIL_SOURCE_DIR "/tests/platform/posprinter/golden/") + name +
            QStringLiteral(".hex"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("missing golden file ") + name.toUtf8();
    return QByteArray::fromHex(f.readAll().simplified().replace(' ', ""));
}

NoSleep::NoSleep() : m_saved(platform::setSleeper([](std::chrono::milliseconds) {})) {}

NoSleep::~NoSleep()
{
    platform::setSleeper(m_saved);
}

FilePrinter::FilePrinter(platform::posprinter::TFscPosPrinterModelo modelo)
    : m_saved(platform::setSleeper([](std::chrono::milliseconds) {}))
{
    m_path = m_dir.filePath(QStringLiteral("impressora.prn"));
    m_printer = std::make_unique<platform::posprinter::TFscPosPrinter>();
    m_printer->SetModelo(modelo);
    m_printer->SetPorta(QStringLiteral("file:") + m_path);
}

FilePrinter::~FilePrinter()
{
    m_printer.reset();
    platform::setSleeper(m_saved);
}

QByteArray FilePrinter::bytes()
{
    m_printer->Desativar();
    QFile f(m_path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tavil::test
