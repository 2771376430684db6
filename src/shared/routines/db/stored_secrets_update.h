#pragma once

namespace tavil::platform::db {
class Connection;
}

// The rewrite of the stored secrets of earlier versions in the current form (shared/routines/text/
// stored_secret.h), run by the update of the database on the station that updates it.
namespace tavil::shared {

// Every secret of the wallets, the PIX accounts, the Itaú connection, the ShiPay registers and the
// certificates' "<module>-CERT-SENHA" settings that is not yet in the current form is read and written
// again in it, in one transaction. A value that does not decipher on this station is left as it stands.
// Returns how many stored values were rewritten; raises DbError on a database failure (nothing changed).
int RegravaSegredosAntigos(platform::db::Connection &conexao);

} // namespace tavil::shared
