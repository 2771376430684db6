#pragma once

class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The connection the registered forms made with an owner work on: an opener that holds a connection of
// its own (another database user) sets it on the owner before it makes the form; the form's maker asks for
// it. Without one set on the owner or its parents, the main connection.
namespace tavil::shared {

// Sets (null: clears) the connection of the forms made with `dono`.
void DefineConexaoFormularios(QWidget *dono, platform::db::Connection *conexao);
// The connection set on `dono` or its nearest parent; else ConexaoOuPrincipal(nullptr).
platform::db::Connection &ConexaoFormularios(QWidget *dono);

} // namespace tavil::shared
