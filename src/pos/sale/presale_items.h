#pragma once

#include <QString>
#include <QVariantList>

#include "platform/core/currency.h"

// The items of a restaurant pre-sale (a table's tab) as the sale imports them, with the service fee and
// the cover charge as item lines.
namespace tavil::pos {

// A statement with its values, bound in the order of the :P<n> parameters (P0, P1, ...).
struct TConsultaPreVenda
{
    QString sql;
    QVariantList valores; // integers and Currency values
};

// The pre-sale's items not cancelled (with `agrupar`, equal items with equal values as one line, items
// with additions apart), then the service-fee and cover-charge lines when their product id and amount are
// above 0. `braskNovo` counts the technical-sheet rows (qtd_ficha).
TConsultaPreVenda ConsultaItensPreVenda(int idPreVenda, int produtoServico, int produtoCouvert, bool agrupar,
                                        platform::Currency valorCouvert, platform::Currency valorServico,
                                        bool braskNovo);

// Appends a fee line: one unit of `produto` worth `valor` (bound NUMERIC(18,4)), for the pre-sale.
void LinhaTaxaPreVenda(TConsultaPreVenda &consulta, int idPreVenda, int produto, platform::Currency valor,
                       bool agrupado);

} // namespace tavil::pos
