/*
 * Puts display masks, and for dates and the entry time edit masks too, on fields of the purchase
 * header, the items and the two payables datasets. The public routine hands groups of column names
 * with one mask each to a local helper, which finds the fields by name. Stored values stay as they
 * are.
 */
#include "backoffice/documents/purchase/rules/formatos_nfcompra.h"

#include <initializer_list>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "platform/dataset/field.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::purchase_form {

namespace {

void Formata(platform::dataset::ClientDataSet &ds, std::initializer_list<const char *> campos,
             const QString &formato, bool edicao = false)
{
    // A name without a field in the dataset is skipped silently, so a mistyped column shows up
    // only as a missing format, not as an error.
    for (const char *c : campos)
        if (auto *f = ds.findField(QString::fromLatin1(c))) {
            f->setDisplayFormat(formato);
            if (edicao)
                f->setEditFormat(formato);
        }
}

} // namespace

void AplicaFormatosNFCompra(purchase::TDadosNFCompra &dados)
{
    auto &h = dados.CDSNFCOMPRA();
    Formata(h, {"DT_EMISSAO", "DT_ENTRADA"}, QStringLiteral("dd/mm/yyyy"), true);
    Formata(h, {"HR_ENTRADA"}, QStringLiteral("hh:nn:ss"), true);
    Formata(h, {"PES_BRUTO", "PES_LIQUID"}, QStringLiteral(",0.0000"));
    auto &i = dados.cdsNFC_Item;
    Formata(i, {"VLR_UNIT"}, QStringLiteral(",0.0000"));
    Formata(i, {"VLR_TOTAL", "POR_IPI", "POR_PIS", "POR_COFINS", "VLR_ICMS", "POR_ICMS", "POR_BC_ICMS"},
            QStringLiteral(",0.00"));
    Formata(i, {"VLR_BC_ICMS", "VLR_IPI"}, shared::sFormatoPreco);
    Formata(i, {"QTD_ITEM"}, shared::sFormatoQtde);
    // Pointers because a braced list cannot hold references; both payables datasets get the same
    // two masks.
    for (auto *p : {&dados.CDSCONTA_PAGAR(), &dados.cdsPagarTotal()}) {
        Formata(*p, {"VLR_CTAPAG"}, QStringLiteral(",0.00"));
        Formata(*p, {"DT_VENCTO"}, QStringLiteral("dd/mm/yyyy"), true);
    }
}

} // namespace tavil::backoffice::purchase_form
