/*
 * Gives the status codes that group consumer documents as authorised, cancelled, or voided or
 * denied, one list per group and document kind; each call builds a new list, so a caller may
 * change its copy.
 */
#include "pos/sale_data/status_documento_venda.h"

namespace tavil::pos {

QStringList StatusNFCeAutorizada()
{
    return {QStringLiteral("100")};
}

QStringList StatusNFCeCancelada()
{
    return {QStringLiteral("101"), QStringLiteral("135"), QStringLiteral("151")};
}

QStringList StatusNFCeInutilizadaDenegada()
{
    return {QStringLiteral("102"), QStringLiteral("110"), QStringLiteral("301"), QStringLiteral("302"),
            QStringLiteral("303")};
}

QStringList StatusSATAutorizado()
{
    return {QStringLiteral("06000")};
}

QStringList StatusSATCancelado()
{
    return {QStringLiteral("07000")};
}

QStringList StatusSATInutilizadoDenegado()
{
    return {QStringLiteral("00000")};
}

} // namespace tavil::pos
