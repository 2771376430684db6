#include "pos/sale/entry/nfce_5949.h"

namespace tavil::pos {

void MarcaItemNFCe5949(TItemVendaAberto &item, const TNFCe_Decreto56670_22 &recibo)
{
    item.item.cfop = QStringLiteral("5949");
    item.codigoBeneficioCfop = 0;
    item.codigoBeneficio = QStringLiteral("RS052999");
    item.codigoBeneficioCfe = QStringLiteral("RS052999");
    item.item.idContaReceberRemessa = recibo.id_ctaRec;
    item.cst = QStringLiteral("090");
    if (!item.item.csosn.isEmpty())
        item.item.csosn = QStringLiteral("900");
    item.cstPis = QStringLiteral("99");
    item.cstCofins = QStringLiteral("99");
}

} // namespace tavil::pos
