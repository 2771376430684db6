#pragma once

// Installs in the form registry the makers of the back office's forms that the main window opens from
// other subsystems (by their class names).
void InstalaFormulariosTavilStore();

namespace tavil::backoffice {
class TForm_Principal;
}

// What the main window reaches in other subsystems: the expiry of the NF-e component's certificate.
void LigaJanelaPrincipal(tavil::backoffice::TForm_Principal &principal);
