/*
 * Puts a fixed notice about integrated TEF before the caller's reason.
 */
#include "backoffice/documents/sale/card/aviso_tef_integrado.h"

namespace tavil::backoffice::sale_card {

QString AvisoTEFIntegrado(const QString &motivo)
{
    return QStringLiteral("O sistema está configurado para usar TEF integrado.\r\n\r\n") + motivo;
}

} // namespace tavil::backoffice::sale_card
