#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"

// Wholesale prices of sale lines: the four rule types, the hint, and the rule applied to the lines of one
// product group when a line is accepted.
namespace tavil::backoffice::items {

using platform::Currency;

class TFunc_PrcAtacado
{
public:
    // The quantity of one line to price at wholesale; `cQtd_Verificada` grows by the line's quantity.
    static Currency Qtd_Aplicar(int Tp_Prc_Atacado, Currency &cQtd_Verificada, Currency cQtd_ItemAtual,
                                Currency cQtd_ItemTotal, Currency cQtdAtac);
    // The unit price of a line of FQtd_Item units of which FQtd_Aplicar are at wholesale.
    static Currency Calcula_PrcAtacado_Aplicar(Currency FQtd_Aplicar, Currency FQtd_Item, Currency FPrc_Venda,
                                               Currency FPrc_Atacado);
    // The hint shown under the quantity.
    static QString Info_PrcAtacado(int tp_Prc_Atacado, Currency Qtd_Atacado, Currency Prc_Atacado,
                                   const QString &UnMedida);
};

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

} // namespace tavil::backoffice::items
