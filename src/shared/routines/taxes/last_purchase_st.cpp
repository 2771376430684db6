/*
 * Finds the newest uncancelled purchase line with ST for ID_IDENTIFICADOR and scales its amounts
 * to QTD_ITEM. Both are set on the object before the call; the results come back in its other
 * fields.
 */
#include "shared/routines/taxes/last_purchase_st.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::shared {

using platform::Currency;

void TST::UltimaST(platform::db::Connection &conexao, platform::db::Transaction *transacao)
{
    platform::db::Query q(conexao, transacao);
    // The unit's factor converts the purchase quantity: 2 with CONVERSOR 12 counts as 24, or as 2
    // / 12 when OPERACAO is 1. A missing unit or a zero factor counts as 1, which also avoids a
    // division by zero.
    q.setSql(QStringLiteral(
        "SELECT FIRST 1 COALESCE(ST.VLR_BC_ICMS_ST, 0), COALESCE(ST.VLR_ST, 0),"
        " COALESCE(ST.VLR_BC_ICMS_ST_RET, 0), COALESCE(ST.VLR_ICMS_ST_RET, 0), ST.ALIQ_ST_DEST,"
        " CASE WHEN U.OPERACAO = 1 THEN I.QTD_ITEM / COALESCE(NULLIF(U.CONVERSOR, 0), 1)"
        " ELSE I.QTD_ITEM * COALESCE(NULLIF(U.CONVERSOR, 0), 1) END"
        " FROM TB_NFC_ITEM_ST ST"
        " LEFT JOIN TB_NFC_ITEM I ON I.ID_NFCITEM = ST.ID_NFCITEM"
        " LEFT JOIN TB_NFCOMPRA C ON C.ID_NFCOMPRA = I.ID_NFCOMPRA"
        " LEFT JOIN TB_UNI_MEDIDA U ON U.UNIDADE = I.UNI_MEDIDA"
        " WHERE I.ID_IDENTIFICADOR = :ID"
        " AND (ST.VLR_BC_ICMS_ST > 0 OR ST.VLR_BC_ICMS_ST_RET > 0)"
        " AND COALESCE(C.STATUS, '') <> 'C'"
        " ORDER BY C.DT_ENTRADA DESC, C.HR_ENTRADA DESC"));
    q.param(QStringLiteral("ID")).setInteger(ID_IDENTIFICADOR);
    q.open();
    if (q.eof()) {
        // ALIQ_ST_DEST keeps its earlier value on this path, so it belongs to this product only
        // when B_RESULT is false.
        B_RESULT = true;
        VLR_BC_ICMS_ST_DG = Currency();
        VLR_ICMS_ST_DG = Currency();
        return;
    }
    Currency base = q.field(0).asCurrency();
    Currency valor = q.field(1).asCurrency();
    const Currency baseRet = q.field(2).asCurrency();
    const Currency valorRet = q.field(3).asCurrency();
    if (baseRet > Currency() && valorRet > Currency()) {
        base = baseRet;
        valor = valorRet;
    }
    const Currency qtdCompra = q.field(5).asCurrency();
    if (qtdCompra.isZero()) {
        VLR_BC_ICMS_ST_DG = Currency();
        VLR_ICMS_ST_DG = Currency();
    } else {
        // A base of 120,00 over 12 units gives 30,00 for a QTD_ITEM of 3.
        VLR_BC_ICMS_ST_DG = base / qtdCompra * QTD_ITEM;
        VLR_ICMS_ST_DG = valor / qtdCompra * QTD_ITEM;
    }
    ALIQ_ST_DEST = q.field(4).asCurrency();
    B_RESULT = false;
}

} // namespace tavil::shared
