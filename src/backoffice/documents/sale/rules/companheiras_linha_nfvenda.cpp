/*
 * Maintains two side datasets keyed by item number while the invoice's lines change: the
 * hand-typed ICMS bases and the unit prices from before the relief. The functions first position
 * the side dataset through one locating helper and then edit, delete or compare its current row,
 * so that call has to come first. The line being worked on is the current row of cdsNFV_Item,
 * except where all lines are walked.
 */
#include "backoffice/documents/sale/rules/companheiras_linha_nfvenda.h"

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "platform/dataset/field.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice::sale_form {

using platform::Currency;
using platform::dataset::ClientDataSet;

namespace {

Currency Moeda(const ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? Currency() : f.asCurrency();
}

// The row of `ds` whose `campo` is `numItem` made current; false when there is none.
bool LocalizaLinha(ClientDataSet &ds, const char *campo, int numItem)
{
    // The side dataset may not have been created yet, so it is made on first use.
    if (!ds.active())
        ds.createDataSet();
    ds.checkBrowseMode();
    return ds.locate(QString::fromLatin1(campo), numItem);
}

bool ImpostoManual(const ClientDataSet &l)
{
    return l.fieldByName(QStringLiteral("IMP_MANUAL")).asString().trimmed() == QLatin1String("S");
}

void NovaBase(sale::TDadosNFVenda &dados, int numItem, Currency base)
{
    ClientDataSet &m = dados.memBC;
    m.append();
    m.fieldByName(QStringLiteral("Cod_item")).setAsInteger(numItem);
    m.fieldByName(QStringLiteral("BC_Original")).setAsCurrency(base);
    m.post();
}

} // namespace

// The braces fill the struct by position: freight, insurance, other expenses, IPI. Reordering the
// fields without reordering these would swap settings silently.
TAcrescimosNaBase LeAcrescimosNaBase(platform::db::Connection &conexao)
{
    auto sim = [&](const char *chave) {
        return shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed() == QLatin1String("S");
    };
    return {sim("BASE_FRETE"), sim("BASE_SEGURO"), sim("BASE_OUTRAS_DESP"), sim("BASE_IPI")};
}

void AnotaBaseManual(sale::TDadosNFVenda &dados, bool substitui)
{
    const ClientDataSet &l = dados.cdsNFV_Item;
    if (l.isEmpty() || !ImpostoManual(l))
        return;
    const int numItem = l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    // Without substitui an existing row keeps its base, so calling this again does no harm to it.
    if (!LocalizaLinha(dados.memBC, "Cod_item", numItem)) {
        NovaBase(dados, numItem, Moeda(l, "VLR_BC_ICMS"));
    } else if (substitui) {
        dados.memBC.edit();
        dados.memBC.fieldByName(QStringLiteral("BC_Original")).setAsCurrency(Moeda(l, "VLR_BC_ICMS"));
        dados.memBC.post();
    }
}

void AtualizaBaseManual(sale::TDadosNFVenda &dados, const TAcrescimosNaBase &acrescimos)
{
    const ClientDataSet &l = dados.cdsNFV_Item;
    if (l.isEmpty() || !ImpostoManual(l))
        return;
    const int numItem = l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    const Currency base = Moeda(l, "VLR_BC_ICMS");
    ClientDataSet &m = dados.memBC;
    if (!LocalizaLinha(m, "Cod_item", numItem)) {
        NovaBase(dados, numItem, base);
        return;
    }
    Currency soma;
    if (acrescimos.frete)
        soma += Moeda(l, "VLR_FRETE");
    if (acrescimos.seguro)
        soma += Moeda(l, "VLR_SEGURO");
    if (acrescimos.despesas)
        soma += Moeda(l, "VLR_DESPESA");
    if (acrescimos.ipi)
        soma += Moeda(l, "VLR_IPI");
    // With a kept base of 100.00 and freight of 10.00 counted in, a line base of 110.00 is as
    // expected and nothing is written. A line base of 120.00 differs, and 120.00 becomes the kept
    // one.
    if (base != Moeda(m, "BC_Original") + soma) {
        m.edit();
        m.fieldByName(QStringLiteral("BC_Original")).setAsCurrency(base);
        m.post();
    }
}

void LembraValoresOriginais(sale::TDadosNFVenda &dados)
{
    ClientDataSet &l = dados.cdsNFV_Item;
    l.checkBrowseMode();
    const int iNum = l.fieldByName(QStringLiteral("NUM_ITEM")).index();
    const int iUnit = l.fieldByName(QStringLiteral("VLR_UNIT")).index();
    // Rows are read by index, which leaves the current line where it is.
    for (int r = 0; r < l.recordCount(); ++r) {
        const QVariant unit = l.valueAt(r, iUnit);
        if (unit.isNull() || unit.value<Currency>() <= Currency())
            continue;
        const int numItem = l.valueAt(r, iNum).toInt();
        // A price already remembered is not overwritten, so running this again after the relief
        // raised the price keeps the earlier one.
        if (!LocalizaLinha(dados.cdsValorOriginalItem, "NUM_ITEM", numItem))
            sale::GuardaValorOriginalItem(dados, numItem, unit.value<Currency>(), std::nullopt);
    }
}

void EsqueceValorOriginal(sale::TDadosNFVenda &dados, Currency unitarioAntes)
{
    const ClientDataSet &l = dados.cdsNFV_Item;
    if (l.isEmpty())
        return;
    const Currency unit = Moeda(l, "VLR_UNIT");
    ClientDataSet &v = dados.cdsValorOriginalItem;
    // The order of the tests matters: the locate makes the item's row current, and both the
    // comparison after it and the deletion below work on that row. A price changed from 10.00 to
    // 12.00 drops a remembered 9.00, but a remembered 12.00 stays.
    if (unit == unitarioAntes ||
        !LocalizaLinha(v, "NUM_ITEM", l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger()) ||
        Moeda(v, "VALOR_ORIGINAL") == unit)
        return;
    v.deleteRecord();
}

} // namespace tavil::backoffice::sale_form
