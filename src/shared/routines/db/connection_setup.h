#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Configuring (and opening) a connection from the installation's tavil.ini. Every program calls it at
// start-up for its main connection (user "SYSDBA", section "FB", key "DATABASE", both flags set); worker
// threads call it for connections of their own.
namespace tavil::shared {

// Configures `conexao` from `<pasta>tavil.ini`:
// - usuario: the database user (empty: UsuarioBanco);
// - senhaPadrao: the password when tavil.ini holds none for the user;
// - pasta: the folder of tavil.ini, ending with a separator; used as given (empty: the program's folder
//   with a separator);
// - chaveIni / secaoIni: where tavil.ini keeps the database location ("FB" / "DATABASE" for the main
//   connection);
// - conectar: open the connection after configuring it;
// - mostraErros: on every failure show a message and end the program at once (EncerraProgramaImediatamente);
//   without it failures are silent and the result says whether the connection is usable.
// The password comes from PASSWORDS for the user "SUPERVISOR" (exactly), from PASSWORD for every other
// user, in the scrambled form of DesembaralhaTexto. A server that refuses the user and password gets one
// more try with the default administrator password (setting SENHA_ADMIN). Returns true when configured
// (and opened, when asked); false after a connect failure without mostraErros (the connection stays closed).
bool ConfiguraConexaoBanco(platform::db::Connection &conexao, const QString &usuario,
                           const QString &senhaPadrao, const QString &pasta, const QString &chaveIni,
                           const QString &secaoIni, bool conectar, bool mostraErros);

// The file name of the Firebird client library that must be loadable.
QString BibliotecaClienteFirebird();
// True when the Firebird client library can be loaded. Replaceable (tests); an empty function restores the
// check of the library.
using VerificacaoClienteFirebird = std::function<bool()>;
VerificacaoClienteFirebird setVerificacaoClienteFirebird(VerificacaoClienteFirebird funcao);

} // namespace tavil::shared
