#pragma once

#include <QString>

namespace tavil::shared {

// Points the program folder `pastaPrograma` at a tax-authority stand-in for homologation trials: the services
// table the stand-in wrote in `pastaStandIn` (FscNFeServicos.ini) is copied into the program folder, where it
// replaces the built-in table, and tavil.ini [FISCAL] CA_BUNDLE names the stand-in's test authority
// (`pastaStandIn`/ca.pem, left where the stand-in keeps it across restarts). Returns the reason when it
// could not (a missing file of the stand-in, which changes nothing; a file not written).
QString ApontaParaAutoridadeDeTeste(const QString &pastaStandIn, const QString &pastaPrograma);

} // namespace tavil::shared
