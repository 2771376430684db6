#pragma once

#include <QString>
#include <QtGlobal>

// Program-wide values of the back office, read by many windows: filled while the main window is created
// (the version, the database user, the display masks of the parameters read at start) and at the login.
namespace tavil::backoffice {

// The logged-in employee's ID_FUNCIONARIO (0 before the login and for SUPERVISOR): the same value as the
// shared routines' CodigoFuncionarioLogado.
extern qint16 &iFuncionarioLogado;
// The module of the open browse window: the same value as the shared routines' ModuloAtual.
extern QString &sModuloAtual;
// The running program's version ("2024.1.50.0").
extern QString sVersaoExe;
// The database user of the main connection ("SYSDBA").
extern QString sUsuarioBanco;
// Display masks of prices and quantities (",0.00" and "##0.00" for two decimals): the shared routines'
// masks, which the start-up sets (DefineMascarasExibicao).
extern QString &sFormatoPreco;
extern QString &sFormatoPrecoSimples;
extern QString &sFormatoQtde;
extern QString &sFormatoQtdeSimples;
// The default stripe colour of the grids (0x00BBGGRR).
extern int iCorListraPadrao;
// The new restaurant module is in use.
extern bool bBraskNovo;
// The file name of the program that opens web pages, asked of the desktop the first time it is wanted and
// kept for the rest of the run (never at the start: the question runs a desktop tool, dozens of processes).
const QString &NavegadorPadraoPrograma();
// The base address of the PIX intermediary's API.
extern QString sUrlApiPix;

} // namespace tavil::backoffice
