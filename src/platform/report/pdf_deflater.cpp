/*
 * Compresses each block as a complete zlib stream on one z_stream that lives as long as the object
 * and is reset before each use.
 */
#include "platform/report/pdf_deflater.h"

namespace tavil::platform::report {

PdfDeflater::PdfDeflater(int level)
{
    m_ready = deflateInit(&m_stream, level) == Z_OK;
}

PdfDeflater::~PdfDeflater()
{
    if (m_ready)
        deflateEnd(&m_stream);
}

QByteArray PdfDeflater::deflate(const QByteArray &data)
{
    if (!m_ready || deflateReset(&m_stream) != Z_OK)
        return {};
    // This bound lets a single Z_FINISH call end the stream, so any result but Z_STREAM_END is a
    // failure.
    const uLong room = deflateBound(&m_stream, uLong(data.size()));
    QByteArray out(qsizetype(room), Qt::Uninitialized);
    m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    m_stream.avail_in = uInt(data.size());
    m_stream.next_out = reinterpret_cast<Bytef *>(out.data());
    m_stream.avail_out = uInt(room);
    if (::deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
        return {};
    out.truncate(qsizetype(m_stream.total_out));
    return out;
}

} // namespace tavil::platform::report
