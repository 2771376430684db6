#pragma once

#include <QString>

// What the desktop offers the exports: the default browser, the programs that take spreadsheet files,
// and starting a program and waiting for it. The desktop is asked through xdg-utils (xdg-mime).
namespace tavil::shared {

// The full path of the default browser's executable (the application that takes text/html files);
// empty when the desktop names none or its program is not found.
QString NavegadorPadrao();

// Starts the program with the parameters (split into words as a shell would, without running a shell)
// in the program's own folder and waits until it ends, without a time limit. False when it did not start.
// `modoJanela` (the window-show mode of the callers) has no meaning here.
bool ExecutaEAguarda(const QString &programa, const QString &parametros, int modoJanela = 1);

// True when the desktop has an application for the spreadsheet files the report exports write: XLSX
// (ExcelInstalado) and ODS (CalcInstalado).
bool ExcelInstalado();
bool CalcInstalado();

// The desktop file id (e.g. "firefox-esr.desktop") of the default application of a MIME type; empty when
// there is none or xdg-mime is missing.
QString AplicativoPadraoMime(const QString &tipoMime);

} // namespace tavil::shared
