#pragma once

#include <QStringList>

namespace tavil::shared {
class TAplicacao;
}

namespace tavil::issuer {

// The body of Fiscor: the data module and the main connection (tavil.ini of the program folder, the
// embedded engine of the data folder), the start-up keys, the updated-copy rule, then the main window and
// the message loop. `argumentos`: the command line without the program name.
int ExecutaFiscor(shared::TAplicacao &aplicacao, const QStringList &argumentos);

} // namespace tavil::issuer
