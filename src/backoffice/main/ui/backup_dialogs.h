#pragma once

#include "shared/routines/errors/database_restore.h"

class QWidget;

namespace tavil::backoffice {

// The restore's dialog steps on the screen: the supervisor password, the file chooser (the copies' zip
// archives and Firebird backups) and the wait popup.
shared::OpcoesRestauracao OpcoesRestauracaoTela(QWidget *pai);

// Shows ("Por favor, aguarde...", the screen repainted) or closes the shared wait popup.
void AguardeBackup(bool mostra);

} // namespace tavil::backoffice
