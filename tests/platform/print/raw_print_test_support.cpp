#include "raw_print_test_support.h"

#include <QFile>

namespace tavil::test {

void printSample(platform::print::TWinRawPrinter &printer)
{
    printer.Write(QStringLiteral("Olá"));
    printer.WriteLn(QString());
    printer.FormFeed();
}

QByteArray sampleBytes()
{
    return readFile(QStringLiteral(TAVIL_SOURCE_DIR "/tests/platform/print/golden/ola/saida.prn"));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ShortTimeouts::ShortTimeouts(int connectMs, int writeMs) : m_saved(platform::print::rawPrintTimeouts())
{
    platform::print::setRawPrintTimeouts({connectMs, writeMs});
}

ShortTimeouts::~ShortTimeouts()
{
    platform::print::setRawPrintTimeouts(m_saved);
}

} // namespace tavil::test
