/*
 * Each getter passes on the list of its counterpart in status_documento_venda.h unchanged, so the
 * statuses themselves are changed there.
 */
#include "pos/contingency/funcoes_nfce.h"

#include "pos/sale_data/status_documento_venda.h"

namespace tavil::pos {

QStringList TFuncoesNFCe::getStatusNFCe_Autorizada()
{
    return StatusNFCeAutorizada();
}

QStringList TFuncoesNFCe::getStatusNFCe_Cancelada()
{
    return StatusNFCeCancelada();
}

QStringList TFuncoesNFCe::getStatusNFCe_InutilizadaDenegada()
{
    return StatusNFCeInutilizadaDenegada();
}

} // namespace tavil::pos
