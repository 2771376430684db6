#pragma once

#include <QString>

namespace tavil::platform::net {

// The words a user is shown for a failure of the transport, by libcurl's code: never libcurl's own
// (English) text, which stays in HttpError::detail() for the error reports. `detail` only tells a TLS
// failure from a plain reset; `secureSession` says the exchange carried our certificate (a peer that
// refuses it closes the session). An unknown code gives "Falha de comunicação (código N)".
QString transportFailureWords(int curlCode, const QString &detail = QString(), bool secureSession = false);

} // namespace tavil::platform::net
