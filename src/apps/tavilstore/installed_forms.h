#pragma once

// Installs in the form registry the makers of the back office's forms that the main window opens from
// other subsystems (by their class names).
void InstalaFormulariosTavilStore();
