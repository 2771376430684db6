#pragma once

#include <QByteArray>

namespace tavil::platform::net {

enum class InflateResult {
    Ok,
    Damaged,  // not a whole gzip or zlib stream
    TooLarge, // would inflate past the limit: nothing of it is kept
};

// Inflates a gzip or zlib stream (either header) block by block into `out`, never holding more than
// `limit` bytes of it; on any result but Ok, `out` is left empty.
InflateResult inflateLimited(const QByteArray &data, qint64 limit, QByteArray &out);

} // namespace tavil::platform::net
