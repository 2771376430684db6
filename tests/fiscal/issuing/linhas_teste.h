#pragma once

// Rows of values for the rule tests: amounts written as text, read by column name.
#include <initializer_list>
#include <utility>

#include <QVariant>

#include "fiscal/issuing/linha_dados.h"

namespace tavil::testes::issuing {

inline platform::Currency dec(const char *texto)
{
    platform::Currency c;
    platform::Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

inline fiscal::TLinhaDados valores(std::initializer_list<std::pair<const char *, const char *>> v)
{
    fiscal::TLinhaDados l;
    for (const auto &[coluna, valor] : v)
        l.define(QString::fromLatin1(coluna), QVariant::fromValue(dec(valor)));
    return l;
}

} // namespace tavil::testes::issuing
