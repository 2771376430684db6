#pragma once

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The ST values of a product's most recent purchase with ST, scaled to a sale quantity.
namespace tavil::shared {

class TST
{
public:
    platform::Currency VLR_BC_ICMS_ST_DG;
    platform::Currency VLR_ICMS_ST_DG;
    platform::Currency ALIQ_ST_DEST;
    bool B_RESULT = false; // no purchase found
    int ID_IDENTIFICADOR = 0;
    platform::Currency QTD_ITEM;

    // Reads the last purchase line with ST (newest entry first; cancelled purchases left out) and scales
    // its base and value (the retained pair when both are above 0) to QTD_ITEM. Database errors reach the
    // caller, which shows "Não foi possível consultar os dados na nota de compra.".
    // `transacao`: the transaction to read in (the recording's own); none: the connection's own.
    void UltimaST(platform::db::Connection &Conexao, platform::db::Transaction *transacao = nullptr);
};

inline constexpr const char *kMsgSTSemCompra =
    "Não foi encontrada nota de entrada com valores de Substituição Tributária para este produto.";
inline constexpr const char *kMsgSTFalhou = "Não foi possível consultar os dados na nota de compra.";
inline constexpr const char *kMsgSTSoCST60 =
    "Não é possível calcular a ST quando o CST/CSOSN for diferente de 060 ou 500";

} // namespace tavil::shared
