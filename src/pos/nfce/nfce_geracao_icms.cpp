// The ICMS group of an NFC-e item: the NF-e's rule of the group chosen by CST or CSOSN, with what the
// NFC-e does otherwise (rounded poverty-fund amounts, the relief text of CST 20, the effective ICMS beside
// the amounts withheld earlier, no margin where the NFC-e sends none, the Simples credit on the item's
// total and the single-phase totals only for a fixed rate).
#include "fiscal/issuing/regras_nfe_venda.h"
#include "platform/core/format.h"
#include "pos/nfce/nfce_geracao_impl.h"

namespace tavil::pos {

using fiscal::TItemFiscal;
using platform::Currency;

namespace {

const Currency kCem(100);

// Two decimals, halves away from zero (the amount written with "#####0.00" and read back).
Currency duasCasas(Currency v)
{
    return Currency::fromRaw(
        platform::roundedQuotient(v.raw(), 100, platform::RoundingMode::HalfAwayFromZero) * 100);
}

} // namespace

bool PreencheICMSItemNFCe(fiscal::TDetCollectionItem &det, const TItemFiscal &item,
                          const fiscal::TContextoICMS &ctx, fiscal::TICMSTot &total)
{
    using fiscal::TfscCSTIcms;
    const QString textoAntes = det.infAdProd;
    fiscal::TICMSTot parcial;
    if (!fiscal::PreencheICMSItem(det, item, ctx, parcial))
        return false;
    fiscal::TICMS &i = det.Imposto.ICMS;
    const QString cst = item.cstICMS.trimmed().mid(1, 2);
    const QString csosn = item.csosn.trimmed();

    if (!ctx.simples) {
        if (cst == QLatin1String("20") && i.vICMSDeson > Currency())
            det.infAdProd += QStringLiteral("Desc. ICMS Disp.: ") +
                             platform::FormatFloat(QStringLiteral("#.00"), i.vICMSDeson) + QLatin1Char('|');
        if (cst == QLatin1String("50")) {
            // No relief in a suspension.
            det.infAdProd = textoAntes;
            i.vICMSDeson = Currency();
            i.motDesICMS = fiscal::TICMS().motDesICMS;
        }
        if (cst == QLatin1String("30") || cst == QLatin1String("70"))
            i.pMVAST = i.pRedBCST = Currency();
    } else if (csosn == QLatin1String("900")) {
        i.pMVAST = i.pRedBCST = Currency();
    }

    // The amounts withheld earlier always; the effective ICMS of a product with an effective rate, against
    // the issuer's internal rate.
    const bool retido = ctx.simples ? csosn == QLatin1String("500") : i.CST == TfscCSTIcms::cst60;
    if (retido) {
        i.vBCSTRet = item.baseST;
        i.vICMSSTRet = item.valorST;
        i.pST = item.aliquotaSTDestino + i.pFCPSTRet;
        const Currency efetivo = item.icmsEfetivo;
        if (efetivo > Currency() && item.tipoItem != 9) {
            const Currency taxa = ctx.taxaSTEmitente;
            i.pRedBCEfet = efetivo < taxa ? (taxa - efetivo) * kCem / taxa : Currency();
            i.pICMSEfet = efetivo;
            i.vBCEfet = item.total;
            i.vICMSEfet = i.vBCEfet * efetivo / kCem;
        } else {
            i.pRedBCEfet = i.pICMSEfet = i.vBCEfet = i.vICMSEfet = Currency();
        }
    }

    // The Simples credit on the item's total.
    if (ctx.simples &&
        (csosn == QLatin1String("101") || csosn == QLatin1String("201") || csosn == QLatin1String("900")))
        i.vCredICMSSN = item.total * ctx.aliquotaSimples / kCem;

    // Poverty fund: the operation's and the part withheld earlier in two decimals; the substitution part in
    // two decimals for CST 30 and the Simples groups, as recorded otherwise.
    i.vFCP = duasCasas(i.vFCP);
    i.vFCPSTRet = duasCasas(i.vFCPSTRet);
    if (ctx.simples || cst == QLatin1String("30"))
        i.vFCPST = duasCasas(i.vFCPST);

    total.vFCP += i.vFCP;
    total.vFCPST += i.vFCPST;
    total.vFCPSTRet += i.vFCPSTRet;
    total.vICMSDeson += i.vICMSDeson;
    total.vICMSMono += parcial.vICMSMono;
    total.qBCMono += parcial.qBCMono;
    total.vICMSMonoReten += parcial.vICMSMonoReten;
    total.qBCMonoReten += parcial.qBCMonoReten;
    if (i.CST == TfscCSTIcms::cst61) {
        // Added only for a fixed rate, in both regimes.
        const bool fixa = item.combustivel && item.combustivel->aliquotaFixa == 1;
        if (fixa && i.vICMSMonoRet > Currency())
            total.vICMSMonoRet += i.vICMSMonoRet;
        if (fixa && i.qBCMonoRet > Currency())
            total.qBCMonoRet += i.qBCMonoRet;
    } else {
        total.vICMSMonoRet += parcial.vICMSMonoRet;
        total.qBCMonoRet += parcial.qBCMonoRet;
    }
    return true;
}

} // namespace tavil::pos
