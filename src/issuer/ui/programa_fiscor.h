#pragma once

#include <QStringList>

#include <QString>

namespace tavil::shared {
class TAplicacao;
}
namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// The body of Fiscor: the data module and the main connection (tavil.ini of the program folder, the
// embedded engine of the data folder), the start-up keys, the updated-copy rule, then the main window and
// the message loop. `argumentos`: the command line without the program name.
int ExecutaFiscor(shared::TAplicacao &aplicacao, const QStringList &argumentos);

// Fiscor started with "EventoManifesto" [key]: the events window alone, in its manifestation mode, as the
// program's own top-level window ("Eventos da Nota Fiscal Eletrônica"); the key's row is selected. Closing it
// ends the program with 0 (a failure: 1); the back office waits for the process and reads IMPORTAR_AGORA.
// The database build and program version guards run first, as for the main window: a refusal shows its
// warning and ends the program (0) without the window.
int ExecutaEventoManifesto(platform::db::Connection &conexao, const QString &chave, const QString &versao);
// The events window of that mode alone, once the start-up's checks passed (0 when it closes; a failure: 1).
int AbreEventoManifesto(platform::db::Connection &conexao, const QString &chave);

} // namespace tavil::issuer
