#include "pos/contingency/funcoes_nfce.h"

namespace tavil::pos {

QStringList TFuncoesNFCe::getStatusNFCe_Autorizada()
{
    return {QStringLiteral("100")};
}

QStringList TFuncoesNFCe::getStatusNFCe_Cancelada()
{
    return {QStringLiteral("101"), QStringLiteral("135"), QStringLiteral("151")};
}

QStringList TFuncoesNFCe::getStatusNFCe_InutilizadaDenegada()
{
    return {QStringLiteral("102"), QStringLiteral("110"), QStringLiteral("301"), QStringLiteral("302"),
            QStringLiteral("303")};
}

} // namespace tavil::pos
