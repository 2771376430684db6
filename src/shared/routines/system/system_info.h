#pragma once

#include <QString>

// What the workstation is: operating system, architecture, address and name, running programs.
//
// The Windows version numbers are kept for the routines that compare them (stored settings and rules name
// them): on this system VersaoWindows() is 0 (a version that is not recognised), and the texts that named the Windows
// version name the operating system and its version instead (NomeSistemaOperacional).
namespace tavil::shared {

// The version number of a Windows version query (platform 1 = 9x line, 2 = NT line), in the numbering the
// stored settings use; 0 for anything else. `descricao` is the product description (DescricaoWindows).
int NumeroVersaoWindows(int plataforma, int maior, int menor, const QString &descricao);
// The running system's number: always 0 here (not Windows).
int VersaoWindows();
// The short name of a version number ("Win10"), "Unknow" for any other number.
QString NomeVersaoWindows(int versao);

// The operating system's name and version, in place of the Windows version name in reports
// ("Debian GNU/Linux 12 (bookworm) - linux 6.1.0-18-amd64").
QString NomeSistemaOperacional();
// Product name, version and kernel build joined by " - ".
QString DescricaoWindows();
// The product name followed by "(versão <version>)".
QString DescricaoSistemaOperacional();
// "32-bit" (0), "64-bit" (1), "Desconhecida" otherwise.
QString DescricaoArquitetura(int codigo);

// The first IPv4 address of the workstation's host name ("192.168.0.10"); empty when it cannot be
// resolved.
QString IPLocal();
// The workstation's name (at most 31 characters); empty when it cannot be read.
QString NomeComputador();

// True when a running process has that executable (file name alone or full path, case ignored); with
// `ignorarEsteProcesso` this program does not count.
bool ProcessoEmExecucao(const QString &executavel, bool ignorarEsteProcesso);

} // namespace tavil::shared
