/*
 * Looks for characters refused in a text, stopping at the first one found, and reads a stored
 * setting as a truth value.
 */
#include "shared/routines/text/text_checks.h"

namespace tavil::shared {

bool CaractereRecusadoTexto(QChar c)
{
    static const char16_t recusados[] = {34,  38,  60,  62,  124, 162, 163, 167, 168,
                                         170, 172, 176, 178, 179, 185, 186, 215};
    for (char16_t r : recusados)
        if (c.unicode() == r)
            return true;
    return false;
}

bool ValidaCaracteresTexto(const QString &texto)
{
    for (const QChar c : texto)
        if (CaractereRecusadoTexto(c))
            return false;
    return true;
}

bool TextoVerdadeiro(const QString &valor)
{
    const QString v = valor.trimmed();
    bool numero = false;
    // A number too large for int fails to convert, so it reaches the comparison below and gives
    // false.
    const int n = v.toInt(&numero);
    if (numero)
        return n != 0;
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace tavil::shared
