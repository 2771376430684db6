#pragma once

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

// What the item list keeps beside a line as it is included or changed: the ICMS base of a line whose taxes
// are typed by hand (memBC, which the tax computation starts from) and the unit price a line had before the
// nature added the relieved ICMS to it (cdsValorOriginalItem).
namespace tavil::backoffice::sale_form {

// Which add-ons the ICMS base holds (BASE_FRETE, BASE_SEGURO, BASE_OUTRAS_DESP, BASE_IPI "S").
struct TAcrescimosNaBase
{
    bool frete = false, seguro = false, despesas = false, ipi = false;
};
TAcrescimosNaBase LeAcrescimosNaBase(platform::db::Connection &conexao);

// The current line with taxes typed by hand (IMP_MANUAL "S") and no memBC row gets one with its ICMS base;
// with `substitui` (a line just included) a row left by an earlier line of the same number takes it too.
void AnotaBaseManual(sale::TDadosNFVenda &dados, bool substitui = false);
// After a change of the current line with taxes typed by hand: a base other than the kept one plus the
// line's own add-ons (as the settings put them in the base) becomes the kept one; a line without a row gets
// one.
void AtualizaBaseManual(sale::TDadosNFVenda &dados, const TAcrescimosNaBase &acrescimos);

// A nature that adds the relieved ICMS to the price (ACRES_ITEM_COMP_DESO "S"): every line with a unit
// price and no remembered one remembers the price it has now.
void LembraValoresOriginais(sale::TDadosNFVenda &dados);
// After a change of the current line on such a nature: a unit price the user changed in the editor
// (`unitarioAntes` is the one the line opened with) drops the remembered one, so that the next inclusion
// remembers the new price. A price only raised by the relief is no change of the user's: the remembered
// price stays, or the relief would be added on top of itself.
void EsqueceValorOriginal(sale::TDadosNFVenda &dados, platform::Currency unitarioAntes);

} // namespace tavil::backoffice::sale_form
