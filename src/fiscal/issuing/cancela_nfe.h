#pragma once

#include <QString>

#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

// Cancels the authorised NF-e of a recorded invoice at the authority (event 110111; the justification is
// asked for when empty, 15 to 255 characters) and, when accepted (135 or 155), records the event in
// TB_NFE_CANC, updates TB_NFE, takes the stock back (production) and cancels the invoice in the database.
// True when the authority accepted the event, also when a later database step failed (then the user is
// told that the situation query will bring the database in line). Errors of the call reach the caller.
bool CancelaNFe(platform::db::Connection &conexao, int id, const QString &justificativa, TfscModeloDF modelo);

} // namespace tavil::fiscal
