/*
 * Walks two dotted versions side by side and stops at the first part that differs.
 */
#include "shared/routines/text/versions.h"

#include <QStringList>

namespace tavil::shared {

int ComparaVersoes(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qlonglong x = i < pa.size() ? pa.at(i).trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb.at(i).trimmed().toLongLong() : 0;
        // Numeric comparison puts "2.10" above "2.9" (10 against 9), where a comparison of texts
        // would put it below.
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace tavil::shared
