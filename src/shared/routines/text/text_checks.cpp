#include "shared/routines/text/text_checks.h"

namespace tavil::shared {

bool ValidaCaracteresTexto(const QString &texto)
{
    static const char16_t recusados[] = {34,  38,  60,  62,  124, 162, 163, 167, 168,
                                         170, 172, 176, 178, 179, 185, 186, 215};
    for (const QChar c : texto)
        for (char16_t r : recusados)
            if (c.unicode() == r)
                return false;
    return true;
}

} // namespace tavil::shared
