/*
 * Reads the ICMS group of an NF-e item into the columns of the import list. LeICMSItemXml offers
 * group names one after another to the two readers, and each reader compares the name with the one
 * GrupoICMSDoItem derives from the item's codes, writing only on a match. The row is filled in
 * place, so columns a reader does not set keep their earlier values, and VLR_UNIT must be set
 * beforehand because the simplified-regime reader tests it.
 */
#include "backoffice/documents/purchase/imports/icms_xml_compra.h"

#include "fiscal/enums/tax_codes.h"

namespace tavil::backoffice {

using fiscal::TfscCSOSNIcms;
using fiscal::TfscCSTIcms;

namespace {

Currency duas(Currency valor)
{
    return valor.rounded(2);
}

// Rounds to one decimal before comparing, so tiny values count as zero: 0.04 becomes 0.0 and
// fails, 0.06 becomes 0.1 and passes.
bool acimaDeZero(Currency valor)
{
    return valor.rounded(1) > Currency(0);
}

// The withheld ST and the FCP ST, common to both kinds of group.
void leRetidoEFcpST(const fiscal::TICMS &icms, TICMSItemXml &item)
{
    // With a withheld base, pST replaces the ALIQ_ST_DEST the caller has just taken from pICMSST,
    // so this helper has to run after that assignment.
    if (acimaDeZero(icms.vBCSTRet)) {
        item.VLR_BC_ICMS_ST_RET = duas(icms.vBCSTRet);
        item.ALIQ_ST_DEST = duas(icms.pST);
        item.VLR_ICMS_ST_RET = duas(icms.vICMSSTRet);
    }
    item.VLR_FCP_ST = duas(icms.vFCPST);
    item.POR_FCP_ST = duas(icms.pFCPST);
    item.VLR_BC_FCP_ST = duas(icms.vBCFCPST);
}

} // namespace

QString GrupoICMSDoItem(const fiscal::TICMS &icms)
{
    // A CSOSN decides the group by itself; the CST is looked at only without one.
    if (icms.CSOSN != TfscCSOSNIcms::csosnVazio)
        return QStringLiteral("ICMSSN") + fiscal::CSOSNIcmsToGrupo(icms.CSOSN);
    switch (icms.CST) {
    case TfscCSTIcms::cstPart10:
    case TfscCSTIcms::cstPart90:
        return QStringLiteral("ICMSPart");
    case TfscCSTIcms::cstRep41:
    case TfscCSTIcms::cstRep60:
        return QStringLiteral("ICMSST");
    case TfscCSTIcms::cst40:
    case TfscCSTIcms::cst41:
    case TfscCSTIcms::cst50:
        return QStringLiteral("ICMS40");
    default:
        return QStringLiteral("ICMS") + fiscal::CSTIcmsToStr(icms.CST);
    }
}

bool LeGrupoICMS(const fiscal::TICMS &icms, const QString &grupo, TICMSItemXml &item)
{
    if (icms.CSOSN != TfscCSOSNIcms::csosnVazio || GrupoICMSDoItem(icms) != grupo)
        return false;
    if (icms.pDif == Currency(100))
        return false;
    item.ORIGEM = fiscal::OrigemMercadoriaToStr(icms.orig);
    item.CST = item.ORIGEM + fiscal::CSTIcmsToStr(icms.CST);
    item.VLR_ICMS = duas(icms.vICMS);
    item.VLR_ICMS_DIF = duas(icms.vICMSDif);
    item.VLR_BC_ICMS = duas(icms.vBC);
    item.POR_ICMS = duas(icms.pICMS);
    // Without a rate the base percentage drops to zero, but a reduction found further down sets it
    // again.
    if (item.POR_ICMS == Currency(0))
        item.POR_BC_ICMS = Currency(0);
    item.VLR_BC_ICMS_ST_DG = duas(icms.vBCST);
    item.ALIQ_ST_DEST = duas(icms.pICMSST);
    item.VLR_ICMS_ST_DG = duas(icms.vICMSST);
    item.VLR_ICM_DESO = duas(icms.vICMSDeson);
    leRetidoEFcpST(icms, item);
    // The layout carries the reason only together with the desonerated value.
    if (icms.vICMSDeson != Currency(0))
        item.ID_MOTIVO_DESO = fiscal::MotivoDesoneracaoICMSToStr(icms.motDesICMS).toInt();
    // The list keeps the part of the base that is taxed, so a reduction of 33.33 becomes 66.67.
    // Under the added-margin mode the percentage is kept as it came, 33.33.
    if (acimaDeZero(icms.pRedBC)) {
        const Currency reducao = duas(icms.pRedBC);
        item.POR_BC_ICMS = icms.modBC == fiscal::TfscDeterminacaoBaseIcms::dbiMargemValorAgregado
                               ? reducao
                               : Currency(100) - reducao;
    }
    return true;
}

bool LeGrupoICMSSN(const fiscal::TICMS &icms, const QString &grupo, TICMSItemXml &item)
{
    if (icms.CSOSN == TfscCSOSNIcms::csosnVazio || GrupoICMSDoItem(icms) != grupo)
        return false;
    item.CSOSN = fiscal::CSOSNIcmsToStr(icms.CSOSN);
    item.ORIGEM = fiscal::OrigemMercadoriaToStr(icms.orig);
    const bool grupo900 = icms.CSOSN == TfscCSOSNIcms::csosn900;
    // With a unit price already in the row, only CSOSN 900 overwrites the own ICMS columns.
    if (item.VLR_UNIT == Currency(0) || grupo900) {
        item.VLR_ICMS = duas(icms.vICMS);
        item.VLR_BC_ICMS = duas(icms.vBC);
        item.POR_ICMS = duas(icms.pICMS);
        // When CSOSN 900 brings a value but no rate, the rate is worked out from the two: 18.00 on
        // a base of 100.00 gives 18.00. The test for a non-zero base guards the division.
        if (grupo900 && item.POR_ICMS == Currency(0) && item.VLR_ICMS > Currency(0) &&
            item.VLR_BC_ICMS != Currency(0))
            item.POR_ICMS =
                Currency::fromDouble(item.VLR_ICMS.toDouble() * 100.0 / item.VLR_BC_ICMS.toDouble())
                    .rounded(2);
    }
    item.VLR_BC_ICMS_ST_DG = duas(icms.vBCST);
    item.VLR_ICMS_ST_DG = duas(icms.vICMSST);
    item.MVA = duas(icms.pMVAST);
    item.ALIQ_ST_DEST = duas(icms.pICMSST);
    leRetidoEFcpST(icms, item);
    return true;
}

void LeICMSItemXml(const fiscal::TICMS &icms, TICMSItemXml &item)
{
    static const char *const regulares[] = {"ICMS00", "ICMS10", "ICMS20", "ICMS30", "ICMS40", "ICMS60",
                                            "ICMS61", "ICMS70", "ICMS51", "ICMSST", "ICMS90"};
    item.POR_BC_ICMS = Currency(100);
    for (const char *grupo : regulares)
        if (LeGrupoICMS(icms, QLatin1String(grupo), item))
            return;
    // The simplified-regime reader does not set this column, so the zero stays. A fully deferred
    // item also ends here: it has no CSOSN, so the loop below reads nothing for it.
    item.POR_BC_ICMS = Currency(0);
    static const TfscCSOSNIcms simples[] = {
        TfscCSOSNIcms::csosn101, TfscCSOSNIcms::csosn102, TfscCSOSNIcms::csosn103, TfscCSOSNIcms::csosn201,
        TfscCSOSNIcms::csosn202, TfscCSOSNIcms::csosn203, TfscCSOSNIcms::csosn300, TfscCSOSNIcms::csosn400,
        TfscCSOSNIcms::csosn500, TfscCSOSNIcms::csosn900};
    for (TfscCSOSNIcms csosn : simples)
        if (LeGrupoICMSSN(icms, QStringLiteral("ICMSSN") + fiscal::CSOSNIcmsToGrupo(csosn), item))
            return;
}

} // namespace tavil::backoffice
