/*
 * Gives the tests filled records by visiting members through paraCadaMembro, with an overload
 * chosen by member type. Optional members and nested records are created first and then passed to
 * the overload for their content. A counter held by reference moves on through nested records and
 * lists, so the same start gives the same values.
 */
#pragma once

#include "shared/spc/older_service/tipos_servico.h"

namespace tavil::test::spc {

using namespace tavil::shared::spc;

// Fills every member with a value of its own: texts that need escaping, numbers, dates, decimals, nested
// records filled the same way and lists of two.
struct Preenche
{
    int &n;

    void operator()(const char *, QString &v) { v = QStringLiteral("v%1 <&> ção").arg(n++); }
    void operator()(const char *x, Texto &v) { (*this)(x, v.emplace()); }
    void operator()(const char *, qint32 &v) { v = 1000 + n++; }
    void operator()(const char *x, Inteiro &v) { (*this)(x, v.emplace()); }
    // Lies beyond the 32-bit range, so a value cut to 32 bits would show.
    void operator()(const char *, qint64 &v) { v = 5'000'000'000LL + n++; }
    void operator()(const char *x, Inteiro64 &v) { (*this)(x, v.emplace()); }
    void operator()(const char *, bool &v) { v = true; }
    // Alternates with the counter: 4 gives true, 5 gives false.
    void operator()(const char *, Logico &v) { v = (n++ % 2) == 0; }
    void operator()(const char *, Decimal &v) { v = XsDecimal{QStringLiteral("%1.25").arg(n++)}; }
    void operator()(const char *, QDate &v) { v = QDate(2021, 3, 1).addDays(n++); }
    void operator()(const char *x, DataHora &v) { (*this)(x, v.emplace()); }
    void operator()(const char *, ListaTexto &v)
    {
        v = {QStringLiteral("a%1").arg(n), QStringLiteral("b%1").arg(n)};
        ++n;
    }
    template <class R>
    requires TipoSpc<R>
    void operator()(const char *, R &r) { r.paraCadaMembro(*this); }
    template <class R> void operator()(const char *x, Registro<R> &r) { (*this)(x, r.emplace()); }
    template <class R> void operator()(const char *x, Lista<R> &l)
    {
        l.resize(2);
        (*this)(x, l[0]);
        (*this)(x, l[1]);
    }
};

} // namespace tavil::test::spc
