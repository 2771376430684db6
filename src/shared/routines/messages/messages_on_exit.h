#pragma once

#include "shared/routines/messages/messages.h"

namespace tavil::shared {

// A keeping that shows what it kept when it goes away: declared before a routine's transaction, it shows
// the messages once the transaction has ended on every way out (a rollback's and an exception's too).
class TMensagensAoSair
{
public:
    TMensagensAoSair() = default;
    ~TMensagensAoSair();
    TMensagensAoSair(const TMensagensAoSair &) = delete;
    TMensagensAoSair &operator=(const TMensagensAoSair &) = delete;

private:
    TMensagensAdiadas m_mensagens;
};

} // namespace tavil::shared
