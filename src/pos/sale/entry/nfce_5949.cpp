#include "pos/sale/entry/nfce_5949.h"

namespace tavil::pos {

void MarcaItemNFCe5949(TItemVendaPdv &item, const TNFCe_Decreto56670_22 &recibo)
{
    item.cfop = QStringLiteral("5949");
    item.aberto.codigoBeneficioCfop = 0;
    item.aberto.codigoBeneficio = QStringLiteral("RS052999");
    item.aberto.codigoBeneficioCfe = QStringLiteral("RS052999");
    item.idContaReceberRemessa = recibo.id_ctaRec;
    item.aberto.cst = QStringLiteral("090");
    if (!item.csosn.isEmpty())
        item.csosn = QStringLiteral("900");
    item.aberto.cstPis = QStringLiteral("99");
    item.aberto.cstCofins = QStringLiteral("99");
}

} // namespace tavil::pos
