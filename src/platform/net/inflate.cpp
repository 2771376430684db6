/*
 * Inflates a gzip or zlib stream held in memory through a 16 KiB stack block. Each block is
 * measured against the caller's limit before it is appended, so a small input that expands
 * enormously stops early.
 */
#include "platform/net/inflate.h"

#include <zlib.h>

namespace tavil::platform::net {

InflateResult inflateLimited(const QByteArray &data, qint64 limit, QByteArray &out)
{
    out.clear();
    z_stream z{};
    // 15 allows the largest window; adding 32 makes zlib tell a gzip header from a zlib one by
    // itself.
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        return InflateResult::Damaged;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    InflateResult result = InflateResult::Damaged;
    char block[16384];
    while (true) {
        z.next_out = reinterpret_cast<Bytef *>(block);
        z.avail_out = sizeof block;
        const int r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END)
            break;
        const qint64 produced = qint64(sizeof block - z.avail_out);
        if (out.size() + produced > limit) {
            result = InflateResult::TooLarge;
            break;
        }
        out.append(block, qsizetype(produced));
        if (r == Z_STREAM_END) {
            result = InflateResult::Ok;
            break;
        }
        if (produced == 0 && z.avail_in == 0) // truncated: no more input and nothing came out
            break;
    }
    // Every exit from the loop passes here, so zlib's state is freed whatever the result.
    inflateEnd(&z);
    if (result != InflateResult::Ok)
        out = QByteArray();
    return result;
}

} // namespace tavil::platform::net
