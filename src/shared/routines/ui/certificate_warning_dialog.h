#pragma once

#include <QDate>
#include <QString>

namespace tavil::shared {

// The certificate-expiry warning of the programs: the question in the custom-button dialog ("Atenção",
// "Comprar" and "Cancelar") and the certificate counter opened in the default browser.
void AvisaVencimentoCertificado(const QString &cnpjEmitente, const QString &documento, const QDate &validade);

} // namespace tavil::shared
