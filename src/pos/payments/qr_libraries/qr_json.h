#pragma once

#include <nlohmann/json.hpp>

#include <QString>

// Reading the libraries' JSON answers by member, whatever the member's kind.
namespace tavil::pos::qr {

// The answer parsed; raises EPagamentoQr with the answer's own text when it is not a JSON object.
nlohmann::json LeRespostaJson(const QString &texto);
// A member as text: strings as they stand, numbers without exponent, empty when absent or null.
QString TextoMembro(const nlohmann::json &objeto, const char *nome);
// The text as a 64-bit integer (0 when it is not one).
qint64 Inteiro64(const QString &texto);

} // namespace tavil::pos::qr
