/*
 * Gives register-file tests short literals and a whole-file read. A decimal text that does not
 * parse fails an expectation that shows the text, while a file that cannot be opened reads as
 * empty bytes.
 */
#pragma once

// What the register-file tests share: decimal and date literals, readable QString failures, file bytes.

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stays in the global namespace beside
// QString.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace paf_teste {

inline tavil::platform::Currency dec(const char *texto)
{
    tavil::platform::Currency c;
    EXPECT_TRUE(tavil::platform::Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

inline tavil::platform::TDateTime dia(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return tavil::platform::TDateTime::fromDateTime(QDate(a, m, d), QTime(h, mi, s));
}

inline QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace paf_teste
