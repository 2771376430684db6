#pragma once

#include <QString>

#include "fiscal/nfe/model/nfe_document_tree_items.h"
#include "platform/core/currency.h"

// The ICMS of a supplier's NF-e item as the XML import's item list keeps it, read from the item's ICMS group
// in the document tree.
namespace tavil::backoffice {

using platform::Currency;

// The ICMS columns of one row of the import's item list (two decimals, as the list shows them).
struct TICMSItemXml
{
    Currency VLR_UNIT; // the item's unit price (read by the simplified-regime groups)
    QString CST;       // origin followed by the CST ("020")
    QString CSOSN;
    QString ORIGEM; // the goods' origin the document declares (orig), in both regimes
    Currency VLR_ICMS;
    Currency VLR_ICMS_DIF;
    Currency VLR_BC_ICMS;
    Currency POR_ICMS;
    Currency POR_BC_ICMS = Currency(100);
    Currency VLR_BC_ICMS_ST_DG;
    Currency ALIQ_ST_DEST;
    Currency VLR_ICMS_ST_DG;
    Currency VLR_ICM_DESO;
    Currency VLR_BC_ICMS_ST_RET;
    Currency VLR_ICMS_ST_RET;
    int ID_MOTIVO_DESO = 0;
    Currency VLR_FCP_ST;
    Currency POR_FCP_ST;
    Currency VLR_BC_FCP_ST;
    Currency MVA;
};

// The name of the item's ICMS group in the XML: "ICMS00" ... "ICMS90", "ICMS40" for CST 40, 41 and 50,
// "ICMSPart", "ICMSST", or "ICMSSN" and the CSOSN.
QString GrupoICMSDoItem(const fiscal::TICMS &icms);

// The regular groups: false when the item's group is not `grupo`, or is fully deferred (pDif 100), and then
// nothing is written; otherwise fills the row's ICMS columns.
bool LeGrupoICMS(const fiscal::TICMS &icms, const QString &grupo, TICMSItemXml &item);
// The simplified-regime groups ("ICMSSN102" ...), alike.
bool LeGrupoICMSSN(const fiscal::TICMS &icms, const QString &grupo, TICMSItemXml &item);

// The whole reading of an item: POR_BC_ICMS 100, the regular groups in the import's order until one is
// read; when none is, POR_BC_ICMS 0 and the simplified-regime group.
void LeICMSItemXml(const fiscal::TICMS &icms, TICMSItemXml &item);

} // namespace tavil::backoffice
