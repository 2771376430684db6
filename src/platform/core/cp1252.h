#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tavil::platform {

// Windows-1252 ("ANSI" on Brazilian Windows), written out here so that it does not depend on the
// converters the Qt build happens to carry.
//
// Decoding maps every byte: 0x80..0x9F to their Windows characters (euro sign, curly quotes, ...); the
// five bytes Windows leaves undefined there (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, as Windows does, so bytes survive a decode/encode round trip.
QString fromCp1252(const QByteArray &bytes);

// Text that may have been written in either encoding: UTF-8 when the bytes read as UTF-8, otherwise
// Windows-1252 (what the Windows programs wrote).
QString fromUtf8OrCp1252(const QByteArray &bytes);

// Encoding: characters with no Windows-1252 byte become "?" (one "?" per character, also for
// characters outside the basic plane).
QByteArray toCp1252(const QString &text);

// Whether every character of the text has a Windows-1252 byte.
bool fitsCp1252(const QString &text);

// The Windows-1252 bytes of a text given in parts (as toCp1252 encodes them), every line break ("\r\n",
// "\r" or "\n") written as CR LF and the last line ended by one; an empty text after the last break is no
// line. The parts are encoded as they come, without joining them first, and written to the device in
// pieces of some tens of kilobytes.
class Cp1252Lines
{
public:
    explicit Cp1252Lines(QIODevice &device);
    void append(QStringView part);
    // Ends the last line and writes what is left.
    void finish();
    // False once a write to the device failed (what follows is not written).
    bool written() const { return !m_failed; }

private:
    void flush();

    QIODevice *m_device;
    bool m_failed = false;
    QByteArray m_bytes;
    qsizetype m_size = 0;
    bool m_afterCr = false; // the last character was a CR (a LF next belongs to it)
    bool m_open = false;    // characters written since the last break
};

} // namespace tavil::platform
