/*
 * Appends one declaration row to the purchase's client dataset from an XML item, through small
 * lambdas that fix how each kind of value is written: text as it comes, whole numbers parsed,
 * money as Currency.
 */
#include "backoffice/documents/purchase/imports/declaracao_item_xml.h"

#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::backoffice::purchase {

void CopiaDeclaracaoImportacaoItem(platform::dataset::ClientDataSet &d, int numItem, const TItemXmlCompra &item,
                                   const QDateTime &agora)
{
    // Created only while inactive, so rows appended for earlier items stay in the dataset.
    if (!d.active())
        d.createDataSet();
    const auto texto = [&d](const char *campo, const QString &valor) {
        d.fieldByName(QString::fromLatin1(campo)).setAsString(valor);
    };
    const auto inteiro = [&d](const char *campo, const QString &valor) {
        bool ok = false;
        // " 12 " is stored as 12, while blank or non-numeric text leaves the field null instead of
        // a misleading 0.
        const int n = valor.trimmed().toInt(&ok);
        d.fieldByName(QString::fromLatin1(campo)).setValue(ok ? QVariant(n) : QVariant());
    };
    const auto moeda = [&d](const char *campo, platform::Currency valor) {
        d.fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
    };
    d.append();
    d.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(numItem);
    texto("NUM_DECL", item.NUM_DECL);
    // A missing registration date stays null, unlike the clearance date below, which falls back to
    // the day of agora.
    d.fieldByName(QStringLiteral("DT_REGDECL")).setValue(item.DT_REGDECL.isValid() ? QVariant(item.DT_REGDECL) : QVariant());
    d.fieldByName(QStringLiteral("DT_DESEMB")).setValue(item.DT_DESEMB.isValid() ? item.DT_DESEMB : agora.date());
    inteiro("NUM_ADICAO", item.NUM_ADICAO);
    inteiro("ID_VIA_TRANSP", item.ID_VIA_TRANSP);
    texto("CNPJ", item.CNPJ);
    texto("UF_TERCEIRO", item.UF_TERCEIRO);
    texto("LOC_DESEMB", item.LOC_DESEMB);
    // "1234.56" is turned into "1234,56" before parsing.
    moeda("VAFRMM", platform::StrToCurrDef(QString(item.VAFRMM).replace(u'.', u','), platform::Currency()));
    texto("TPINTERMEDIO", item.TPINTERMEDIO);
    inteiro("SEQ_ADICAO", item.SEQ_ADICAO);
    texto("COD_EXPORTADOR", item.COD_EXPORTADOR);
    texto("COD_FABEST", item.COD_FABEST);
    texto("UF_DESEMB", item.UF_DESEMB);
    moeda("VLR_BCIIMPI", item.VLR_BCIIMPI);
    moeda("VLR_DESPAD", item.VLR_DESPAD);
    moeda("VLR_IMPIMP", item.VLR_IMPIMP);
    moeda("VLR_IMPIOF", item.VLR_IMPIOF);
    d.post();
}

} // namespace tavil::backoffice::purchase
