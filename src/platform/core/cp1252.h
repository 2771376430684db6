#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform {

// Windows-1252 ("ANSI" on Brazilian Windows), written out here so that it does not depend on the
// converters the Qt build happens to carry.
//
// Decoding maps every byte: 0x80..0x9F to their Windows characters (euro sign, curly quotes, ...); the
// five bytes Windows leaves undefined there (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, as Windows does, so bytes survive a decode/encode round trip.
QString fromCp1252(const QByteArray &bytes);

// Encoding: characters with no Windows-1252 byte become "?" (one "?" per character, also for
// characters outside the basic plane).
QByteArray toCp1252(const QString &text);

// Whether every character of the text has a Windows-1252 byte.
bool fitsCp1252(const QString &text);

} // namespace tavil::platform
