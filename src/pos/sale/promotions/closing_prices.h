#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale/promotions/promotion_engine.h"

namespace tavil::pos {
class TGravacaoVenda;
}
namespace tavil::pos {
struct TItemVendaPdv;
struct TItensVendaAberta;
} // namespace tavil::pos

// The prices the closing gives the open sale before the payment hub opens, over the recording's
// open sale, without widgets: the promotions found by the check table's scan spread over the items, and the
// wholesale prices by quantity (shared/routines/prices/wholesale_rules.h). Leaving the hub undoes both
// (pos/sale/closing/closing_totals.h).
namespace tavil::pos::promocoes {

// AplicaPromocoes: the promotions re-read, the scan, the discounts spread over the items, the totals with
// the promotion discounts (`recalculaComPromocoes`, the sale's RecalculaTotalNota(True)) and
// descontoPromocoes the sum of the discounts given.
void AplicaPromocoes(TMotorPromocoes &motor, TGravacaoVenda &gravacao,
                     const std::function<void()> &recalculaComPromocoes);
// DistribuiDescontosPromocao: each consumed unit's discount goes to the first item of its bar code with
// units left (its promotion discount, units taken and promotion code).
void DistribuiDescontosPromocao(const TMotorPromocoes &motor, TItensVendaAberta &produtos);

inline constexpr const char *kMsgCalculandoDescontos = "Aguarde, calculando descontos...";

// AplicaPrecoAtacado: descontoAtacado 0; nothing more for an imported order, service order or pre-sale;
// otherwise the items grouped by `campoGrade` ("ID_ESTOQUE" or "ID_IDENTIF") get the wholesale price where
// the group reaches its quantity (every unit for a wholesale customer) and it does not raise their net
// total. `aguarde(true)` shows the wait message, `aguarde(false)` closes it on every path.
void AplicaPrecoAtacado(TGravacaoVenda &gravacao, const QString &campoGrade,
                        const std::function<void(bool mostra)> &aguarde = {});

// EstornaPromocaoItem for the item being cancelled: its check rows go, the others are reset; the discount
// to show as "Estorno Desconto " when the item carries a manual discount and no promotion took its first
// unit.
std::optional<platform::Currency> EstornaPromocaoItem(TMotorPromocoes &motor, TItemVendaPdv &produto);
inline constexpr const char *kDescricaoEstornoDesconto = "Estorno Desconto ";

} // namespace tavil::pos::promocoes
