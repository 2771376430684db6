#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The bleed limit of the register: a new sale is refused while cash and cheques in the drawer, less what
// was bled, exceed LIMITE_SANGRIA.
namespace tavil::pos {

// The totals of payment forms 1 (cash) and 2 (cheque) over the valid sales of the register's open
// movement: not cancelled or voided, with an NFC-e not cancelled, denied or refused, or a CF-e SAT not
// cancelled.
struct TValoresCaixaSangria
{
    platform::Currency dinheiro;
    platform::Currency cheque;
};
TValoresCaixaSangria ValoresCaixaSangria(platform::db::Connection &conexao, int iCaixa);

// LIMITE_SANGRIA as an amount (0 when empty); false with a message naming the key and its value when the
// text is not an amount.
bool LeLimiteSangria(const QString &texto, platform::Currency &limite, QString *erro);

// Whether a new sale may open; `mensagem` gets "Efetue uma sangria, ..." when the drawer holds too much.
bool LimiteSangriaPermiteVenda(platform::db::Connection &conexao, int iCaixa, platform::Currency limite,
                               QString *mensagem);

} // namespace tavil::pos
