#include "pos/sale/entry/nfce_5949.h"

namespace tavil::pos {

void MarcaItemNFCe5949(platform::dataset::ClientDataSet &cdsProdutos, const TNFCe_Decreto56670_22 &recibo)
{
    const auto texto = [&](const char *campo, const QString &valor) {
        cdsProdutos.fieldByName(QString::fromLatin1(campo)).setAsString(valor);
    };
    cdsProdutos.edit();
    texto("CFOP", QStringLiteral("5949"));
    cdsProdutos.fieldByName(QStringLiteral("COD_BENEF_CFOP")).setAsInteger(0);
    texto("COD_BENEF", QStringLiteral("RS052999"));
    texto("COD_BENEF_CFE", QStringLiteral("RS052999"));
    cdsProdutos.fieldByName(QStringLiteral("ID_CTAREC_NFCE5949")).setAsInteger(recibo.id_ctaRec);
    texto("CST", QStringLiteral("090"));
    if (!cdsProdutos.fieldByName(QStringLiteral("CSOSN")).asString().isEmpty())
        texto("CSOSN", QStringLiteral("900"));
    texto("CST_PIS", QStringLiteral("99"));
    texto("CST_COFINS", QStringLiteral("99"));
    cdsProdutos.post();
}

} // namespace tavil::pos
