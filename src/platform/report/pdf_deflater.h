#pragma once

#include <QByteArray>

#include <zlib.h>

namespace tavil::platform::report {

// Compresses one PDF stream after another at one zlib level, the compressor's state set up once and reset
// between streams (each stream's bytes are those a compressor set up for it alone gives).
class PdfDeflater
{
public:
    explicit PdfDeflater(int level);
    ~PdfDeflater();
    PdfDeflater(const PdfDeflater &) = delete;
    PdfDeflater &operator=(const PdfDeflater &) = delete;

    // The bytes of `data` compressed (empty where zlib fails).
    QByteArray deflate(const QByteArray &data);

private:
    z_stream m_stream{};
    bool m_ready = false;
};

} // namespace tavil::platform::report
