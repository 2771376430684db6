/*
 * Stamps the fixed fiscal codes of the instalment NFC-e on a sale item, and tells callers, after
 * showing a message, whether such a document is in progress so that they can refuse an option.
 */
#include "pos/sale/entry/nfce_5949.h"

#include "shared/routines/messages/messages.h"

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

bool GerandoNFCe_CFOP5949(bool emitindo, const TItensVendaAberta *itens)
{
    // The flag decides first, and a null `itens` counts as no shipment.
    if (!emitindo && !(itens && itens->TemRemessa5949Beneficiada()))
        return false;
    shared::MostraMensagem(QString::fromUtf8(kMsgOpcaoNaoPermitidaNFCe5949),
                           platform::MessageKind::Information);
    return true;
}

} // namespace tavil::pos
