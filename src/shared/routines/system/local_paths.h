#pragma once

#include <QString>

// Per-user paths, set at start-up by DefineCaminhosLocais: the local settings file tavil_local.ini in the
// user's data folder (the XDG data folder, "Quenbar/Tavil" under it), its folder (which also receives the
// temporary export files) and the name pattern of temporary pictures.
namespace tavil::shared {

extern QString ArquivoIniLocal;         // <data folder>/Quenbar/Tavil/tavil_local.ini
extern QString PastaLocal;              // <data folder>/Quenbar/Tavil/  (with the trailing "/")
extern QString MascaraImagemTemporaria; // PastaLocal + "temp%s.jpg"

// Sets the three values above and creates PastaLocal when missing. Called first thing at start-up.
void DefineCaminhosLocais();

// The station's scale settings, BalancaFsc.ini, in the folder of the local settings file (PastaLocal
// before DefineCaminhosLocais ran).
QString ArquivoConfigBalanca();

// Special folders by their Windows numbers, mapped to this desktop's folders: 0 and 16 the desktop,
// 5 the documents, 26 and 28 (the per-user application data) the XDG data folder, 35 (data of all
// users) the XDG data folder too, 39 the pictures. The folder is created when missing; an unknown number
// gives an empty text.
QString ObtemPastaEspecial(int numeroPasta);

// False for the Windows versions 1 to 9 (95 to Vista and 2003); true otherwise, 0 (not recognised,
// which is this system) included.
bool WindowsSuportado();
bool WindowsSuportado(int versao);

} // namespace tavil::shared
