#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The purchase invoice's tax computation run on its datasets (what TFormNFCompra.CalculaImpostos does
// after every change of items or header values).
namespace tavil::backoffice::purchase {

class TDadosNFCompra;

// Nothing while the form opens (bshowing) or with the items closed. Otherwise the context is read in one
// snapshot, every item and the totals are computed on plain rows and only then written back (the current
// item kept, the header posted and left in edit state); the freight notices are shown through the message
// hook. A failed read stops the run: the database's message is shown and returned, and the datasets stay
// as they were. An empty text when the run succeeded or did not run.
QString CalculaImpostos(TDadosNFCompra &dados, platform::db::Connection &conexao);

} // namespace tavil::backoffice::purchase
