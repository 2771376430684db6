#pragma once

#include <optional>

#include <QString>

// The command line of TavilCfe: "tavilcfe <employee> <password> [<register>]" logs the cashier in without
// the login window.
namespace tavil::pos {

struct TLinhaComando
{
    bool presente = false;            // a first argument was given
    std::optional<int> idFuncionario; // the first argument as a whole number (empty: no such employee)
    QString senha;
    bool temCaixa = false;    // a third argument was given
    std::optional<int> caixa; // it as a whole number (empty: not one)
    QString caixaTexto;
};

// Reads the arguments after the program's name and blanks the password's characters in the process's own
// argument memory (so the process list no longer shows it).
TLinhaComando LeLinhaComando(int argc, char **argv);

// A whole number written in decimal digits alone (an optional leading "-"); anything else is empty.
std::optional<int> NumeroInteiroExato(const QString &texto);

} // namespace tavil::pos
