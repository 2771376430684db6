#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// The ticks a user left on a report screen, kept per screen, control and user in TB_PARAMS_REL ("S"
// ticked, "N" not). A check box is stored under its component name; an item of a check list under the
// list's name followed by the item's index. The screens pass their component name and the logged-in
// employee. Each write or read runs in its own statement; a database error propagates (items saved before
// it stay saved).

// Saves every item of a check list (`marcados[i]` is item i).
void GravaFiltrosRelatorio(platform::db::Connection &conexao, const QString &nomeLista,
                           const QList<bool> &marcados, int idUsuario, const QString &tela);
// Saves a check box.
void GravaOpcaoRelatorio(platform::db::Connection &conexao, const QString &nomeCaixa, bool marcado,
                         int idUsuario, const QString &tela);
// Restores every item of a check list that has a row; the others keep the state they have.
void CarregaFiltrosRelatorio(platform::db::Connection &conexao, const QString &nomeLista,
                             QList<bool> &marcados, int idUsuario, const QString &tela);
// Restores a check box when it has a row; otherwise it keeps its state.
void LeOpcaoRelatorio(platform::db::Connection &conexao, const QString &nomeCaixa, bool &marcado,
                      int idUsuario, const QString &tela);

} // namespace tavil::shared
