#pragma once

#include <QString>
#include <QVariant>

// The Bloco X list: Z-reductions and monthly stock files of the fiscal printers with their sending status,
// and the state's sender program (outside this system) that sends the pending ones.
namespace tavil::backoffice {

// The statement of the list (status 1 sent, NULL pending, other values carry the returned message).
QString SqlListaBlocoX();

// The colour class of a row: the text of "Mensagem Retorno" and the status.
enum class CorBlocoX { Preto, Verde, Azul, Vermelho };
CorBlocoX CorLinhaBlocoX(const QString &mensagem, const QVariant &status);

// The sender's path from the installation setting [BLOCOX] ENVIADOR (a name is taken inside the program
// folder); empty when not set.
QString ProgramaEnviadorBlocoX();

enum class EnvioBlocoX {
    SemPrograma,  // no sender set
    NaoConfiavel, // not a regular file of the installation that only its owner can write
    NaoIniciado,  // the program could not be started
    Concluido     // started with "S" and ended
};
// Starts the sender with the argument "S" in its own folder (no shell) and waits for that process to end.
EnvioBlocoX EnviaBlocoX(const QString &programa);

} // namespace tavil::backoffice
