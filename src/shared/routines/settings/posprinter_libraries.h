#pragma once

#include <QString>

namespace tavil::shared {

// Gives the receipt-printer transports the file names of the makers' libraries from the installation
// settings (tavil.ini of `pasta`, else the shipped values): [IMPRESSORA_USB] BIBLIOTECA_ELGIN and
// BIBLIOTECA_EPSON.
void DefineBibliotecasImpressoraUSB(const QString &pasta = QString());

} // namespace tavil::shared
