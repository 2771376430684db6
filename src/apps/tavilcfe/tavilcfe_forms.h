#pragma once

// Installs in the form registry the windows TavilCfe reaches in other subsystems (by their class names): the
// payments' settings and dialogs, the SAT settings, the credit bureau, the receiving at the register and the
// customer registration (a library of its own so that the tests walk the windows with what the program
// installs).
void InstalaFormulariosTavilCfe();
