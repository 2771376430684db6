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

    // The first round of reconnect tries of a lost connection, with the pause after each failed one
    // (taken through platform::sleepFor); after it the tries go on, the pauses through
    // EsperaNovaTentativaReconexao, until the server is back or the user ends the program.
    static constexpr int kTentativasReconexao = 4;
    static constexpr std::chrono::milliseconds kPausaReconexao{5000};

private:
    static void manipula(const QString &mensagem, bool conexaoPerdida, platform::db::Connection *conexao);
};

// The short message shown for a known text (the table of the handler), empty when the text is not one
// of them. Case-sensitive tests on the message, first match wins.
QString MensagemTextoConhecido(const QString &mensagem);

// "Falha na conexão com o servidor Firebird.": the words for a link to the server that was lost.
QString MensagemConexaoServidorPerdida();

// The error is a lost link to the Firebird server: a data-layer error that says so, or an error whose text
// carries the engine's words for it.
bool ConexaoServidorPerdida(const std::exception &erro);

// What a user is shown of an error, never the engine's own text (that goes to the audit and error reports):
// a failure of the engine or of the link to its server in words (the link lost:
// MensagemConexaoServidorPerdida; a row another station holds; a known text of the handler; any other
// engine failure), every other error its own text. An engine text carried inside another text (after its
// own words, on a line of its own or after "[n]") keeps the words before it.
QString MensagemParaUsuario(const std::exception &erro);
QString MensagemParaUsuario(const QString &texto);

// The handler's lost-connection dialogue on `conexao` (ConexaoPrincipal when null): true when it came back,
// false when the user chose to end the program (the end is asked for) or there is no connection to reopen.
// Called again on the same thread while its tries run (from a timer during a wait), it answers false at
// once and shows nothing: the tries already running mend the connection.
bool ReconectaConexaoPerdida(const QString &mensagem, platform::db::Connection *conexao);
// This thread's tries of a lost connection are running.
bool ReconexaoEmCurso();

// Connects the routines' hooks to this handler: errors that routines do not show go to the error report,
// lost connections found by AbreConsulta to the handler's reconnect. Called at start-up of each program.
void InstalaTratamentoErros();

} // namespace tavil::shared
