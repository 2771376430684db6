/*
 * Turns booleans into text using two replaceable strings shared by the whole program.
 */
#include "platform/core/bool_text.h"

namespace tavil::platform {

namespace {

// Returns a reference so that the setter can replace the text in place; the default is built on
// first use.
QString &textoFalso()
{
    static QString t = QStringLiteral("False");
    return t;
}

QString &textoVerdadeiro()
{
    static QString t = QStringLiteral("True");
    return t;
}

} // namespace

void DefineTextosBooleanos(const QString &falso, const QString &verdadeiro)
{
    textoFalso() = falso;
    textoVerdadeiro() = verdadeiro;
}

QString BoolToStr(bool valor, bool usaTextos)
{
    if (!usaTextos)
        return valor ? QStringLiteral("-1") : QStringLiteral("0");
    return valor ? textoVerdadeiro() : textoFalso();
}

} // namespace tavil::platform
