#pragma once

#include <QString>
#include <QtGlobal>

// Program-wide values that audit rows, error reports and per-user settings use.
namespace tavil::shared {

// The id of the employee who logged in (0 before the login); the back office sets it at login.
extern qint16 CodigoFuncionarioLogado;

// The id of the employee whose password was last confirmed (a login or a supervisor request); audit rows of
// authorised actions name that employee.
extern qint16 CodigoFuncionarioConfirmado;

// The module of the back office in use (the name given to NumeroModulo, "CLIENTES"); the main window
// sets it when it opens a module's browse window.
extern QString ModuloAtual;

// The alternate-row colour of the data grids (0x00BBGGRR; 0: the zebra drawing's default), set from the
// logged-in employee's settings when a module's browse window opens.
extern int CorGradeZebrada;

// A first Enter was just pressed in a multi-line text whose second Enter moves to the next control (shared by
// every form with that rule; any other key clears it).
extern bool PrimeiroEnterEmTexto;

// The running program's version text ("2024.1.50.0"), filled on first use by VersaoBuildAtual() and kept
// for the rest of the run.
extern QString VersaoBuild;

// VersaoBuild, filled from the version stamped into the program when still empty.
const QString &VersaoBuildAtual();

} // namespace tavil::shared
