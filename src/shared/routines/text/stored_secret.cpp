#include "shared/routines/text/stored_secret.h"

#include "platform/core/scramble.h"

namespace tavil::shared {

QString ProtegeSegredo(const QString &segredo)
{
    if (segredo.isEmpty())
        return {};
    return kMarcaSegredo + platform::EmbaralhaTexto(segredo);
}

bool SegredoProtegido(const QString &armazenado)
{
    return armazenado.startsWith(kMarcaSegredo);
}

QString LeSegredo(const QString &armazenado)
{
    if (!SegredoProtegido(armazenado))
        return armazenado;
    return platform::DesembaralhaTexto(armazenado.mid(kMarcaSegredo.size()));
}

} // namespace tavil::shared
