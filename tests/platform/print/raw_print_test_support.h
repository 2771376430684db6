#pragma once

#include <QByteArray>
#include <QString>

#include "platform/print/raw_print.h"

namespace tavil::test {

// The sample job of the printing tests: "Olá", an empty line and a form feed.
void printSample(platform::print::TWinRawPrinter &printer);
// What the sample job sends (the golden file of the sample).
QByteArray sampleBytes();

QByteArray readFile(const QString &path);

// Shortens the network time-outs for one test and puts the usual ones back at the end.
class ShortTimeouts
{
public:
    ShortTimeouts(int connectMs, int writeMs);
    ~ShortTimeouts();

private:
    platform::print::RawPrintTimeouts m_saved;
};

} // namespace tavil::test
