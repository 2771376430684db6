#include "shared/routines/messages/messages.h"

namespace tavil::shared {

void MostraMensagem(const QString &texto, MessageKind tipo)
{
    platform::messageHook().showMessage(texto, tipo, QString());
}

void ExibeMensagem(const QString &texto, MessageKind tipo)
{
    MostraMensagem(texto, tipo);
}

int CaixaMensagem(const QString &texto, const QString &titulo, int flags)
{
    return platform::messageHook().ask(texto, titulo, flags);
}

} // namespace tavil::shared
