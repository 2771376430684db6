#pragma once

#include <QString>

namespace tavil::fiscal {

// The cause of a transport failure in words ("Erro Interno: <code>" of the HTTP layer: no connection, server
// not found, no answer in time, the secure channel), empty for any other error.
QString CausaFalhaTransmissao(const QString &erro);

} // namespace tavil::fiscal
