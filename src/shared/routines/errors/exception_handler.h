#pragma once

#include <chrono>
#include <exception>

#include <QString>

namespace tavil::platform::db {
class Connection;
class DbError;
} // namespace tavil::platform::db

// The application-wide exception handler that each program installs when its main window is created:
// known texts of the database and of the data-aware controls become short messages, a lost link to the
// Firebird server is reconnected, configuration faults end the program, and every other error is
// reported, written as an audit row and shown.
namespace tavil::shared {

class TExcecoes
{
public:
    // The text names a lost connection ("Unable to complete network request to host", "lost to
    // database", "Error while trying to open file"; case as written).
    static bool IsConnectionLost(const QString &mensagem);

    // The handler. `sender` names where the error came from (may be empty).
    static void ManipulaExcecoes(const QString &sender, const std::exception &erro);
    static void ManipulaExcecoes(const QString &sender, const QString &mensagem);

    // Reconnect tries of a lost connection and the pause after each failed one but the last (taken
    // through platform::sleepFor).
    static constexpr int kTentativasReconexao = 4;
    static constexpr std::chrono::milliseconds kPausaReconexao{5000};

private:
    static void manipula(const QString &mensagem, bool conexaoPerdida, platform::db::Connection *conexao);
};

// The short message shown for a known text (the table of the handler), empty when the text is not one
// of them. Case-sensitive tests on the message, first match wins.
QString MensagemTextoConhecido(const QString &mensagem);

// The handler's lost-connection dialogue on `conexao` (ConexaoPrincipal when null): true when it came back.
bool ReconectaConexaoPerdida(const QString &mensagem, platform::db::Connection *conexao);

// Connects the routines' hooks to this handler: errors that routines do not show go to the error report,
// lost connections found by AbreConsulta to the handler's reconnect. Called at start-up of each program.
void InstalaTratamentoErros();

} // namespace tavil::shared
