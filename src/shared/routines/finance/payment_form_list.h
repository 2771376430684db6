#pragma once

#include <QString>
#include <QStringList>

namespace tavil::shared {

// The active payment forms of the system (TB_FORMA_PAGTO_SIS) of the given uses ("N", "A"; "M" is the use of
// several payment forms on one document), with the NFC-e payment code of the same description as
// ID_FMANFCE, in the order of their codes. "Crédito Loja" and "Cashback" are left out unless asked for: a
// purchase or an instalment plan has no use for them. The uses are the callers' own constants.
// Columns: ID_FMAPGTO (integer), DESCRICAO, STATUS, UTILIZACAO, ID_FMANFCE.
QString ListaFormasPagamento(const QStringList &usos, bool comCreditoLoja = false, bool comCashback = false);

} // namespace tavil::shared
