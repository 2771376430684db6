#pragma once

#include "platform/core/currency.h"

namespace tavil::pos {
class TGravacaoVenda;
}

// The amounts the closing sequence computes before the recording, over the sale's recording.
namespace tavil::pos::fechamento {

// The instalment plans' interest: the term plan's percent on the term row ("Prazo", form 5), the card plan's
// percent on the card rows (forms 0, 3 and 4); cash, the advances paid before (`ID_ADIANTAMENTO` set) and
// every other row stay as entered. Each row keeps four
// decimals; the sum of the increases goes to the header's TOTAL_DESPESAS, VLR_JUROS_PARCELAMENTO and
// subtotal. The sum.
platform::Currency AplicaJurosParcelamento(TGravacaoVenda &gravacao, platform::Currency percentualPrazo,
                                           platform::Currency percentualCartao);

// The term plan of a term sale: 24 (pre-dated cheques) when the sale has cheques, else the plan of the current
// term instalment, written to the header's ID_PARCELA. The plan's PERCENT_JUROS (0 with cheques or an unknown
// plan).
platform::Currency DefinePlanoPrazo(TGravacaoVenda &gravacao);

} // namespace tavil::pos::fechamento
