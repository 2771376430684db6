#pragma once

#include <initializer_list>
#include <ostream>
#include <utility>

#include <QString>
#include <QStringList>

// Texts shown readably by the test messages (every source of this binary includes this header).
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (const QString &s : l)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}

namespace tavil::test {

// A fixed-width line of `largura` blanks with the given texts at their 1-based positions.
inline QString LinhaFixa(int largura, std::initializer_list<std::pair<int, const char *>> campos)
{
    QString l(largura, QLatin1Char(' '));
    for (const auto &[pos, texto] : campos) {
        const QString t = QString::fromUtf8(texto);
        l.replace(pos - 1, t.size(), t);
    }
    return l;
}

} // namespace tavil::test
