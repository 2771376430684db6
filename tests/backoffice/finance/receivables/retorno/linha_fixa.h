#pragma once

#include <initializer_list>
#include <utility>

#include <QString>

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
