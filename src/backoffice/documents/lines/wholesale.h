#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/prices/wholesale_rules.h"

// Wholesale prices of sale lines: the rule applied to the lines of one product group when a line is
// accepted, over the shared rules (shared/routines/prices/wholesale_rules.h).
namespace tavil::backoffice::items {

using platform::Currency;

class IHospedeItem;

using shared::TFunc_PrcAtacado;

// One line of the product group, in the order of the invoice's lines.
struct TLinhaAtacado
{
    Currency qtdItem;
    Currency vlrUnit;
    Currency vlrDesc;
    int idTabPreco = 0;
    std::optional<Currency> qtdAtacadoItem;
    std::optional<int> tpPrcAtacado;
};

// The product's prices and rule.
struct TProdutoAtacado
{
    int tpPrcAtacado = 0;
    Currency prcVarejo;
    Currency prcPromocional; // 0 when none
    Currency prcAtacado;     // the product's stored wholesale price
};

// AtribuirPrecoAtacado_Venda over the group's lines. Returns bAtacado (the group reaches the wholesale
// quantity). `cQtd_AbreTela` is the edited line's quantity when the editor opened; `aplicaTabela` runs
// the invoice's price table on line i when one is chosen (may be empty). Lines whose values changed are
// left for the caller to recompute (CalculaTotalItem).
bool AtribuirPrecoAtacado_Venda(std::vector<TLinhaAtacado> &grupo, const TProdutoAtacado &produto,
                                Currency cPrecoAtac, Currency cQtdAtac, Currency cQtd_AbreTela);

// A line just given its wholesale price (the current line of the host's lines): the invoice's price table
// follows, a unit-price table applied again, a discount table keeping the discount's share of the value
// (`razaoDesconto`, the discount over the gross value before the price changed).
void TabelaPrecoNaLinhaAtacado(IHospedeItem &hospede, Currency razaoDesconto);

} // namespace tavil::backoffice::items
