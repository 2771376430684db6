#pragma once

namespace tavil::platform::db {
class Connection;
}

// The rewrite of the stored secrets of earlier versions in the current form (shared/routines/text/
// stored_secret.h), run by the update of the database on the station that updates it.
namespace tavil::shared {

// Every secret of the wallets, the PIX accounts, the Itaú connection (its password and PIX tokens), the
// ShiPay registers, the employees' credit-bureau passwords, and the password settings (the certificates'
// "<module>-CERT-SENHA", SMTP_PWD, EMAIL_PASSWORD, SPC_SENHA, SCANNTECH_SENHA) that is not yet in the current
// form is read and written again in it, in one transaction. A value that does not decipher on this station is
// left as it stands. Returns how many stored values were rewritten; raises DbError on a database failure
// (nothing changed). On a station without the installation's key file, nothing is rewritten when the database
// already holds secrets in the current form (ProtegeSegredo).
int RegravaSegredosAntigos(platform::db::Connection &conexao);

// Whether the database holds a stored secret in the current form (in its own transaction).
bool BancoTemSegredosCifrados(platform::db::Connection &conexao);

// Installs, for ProtegeSegredo, the check of the program's database (the calling thread's connection or
// ConexaoPrincipal, when connected): run by DefineGlobaisBanco.
void InstalaVerificacaoBancoPrincipal();

} // namespace tavil::shared
