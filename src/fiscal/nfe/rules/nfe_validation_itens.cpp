/*
 * Checks the items, totals and payments of an NF-e or NFC-e against numbered rejection rules.
 * regrasItens makes one pass over the items, running the rules for each one and adding its values
 * to a Somas. Only after that pass do regrasTotais, which compares the sums with the totals
 * declared in the document, and regrasPagamento run. Each check hands c.regra a condition that is
 * true when the document breaks the rule, plus the rejection text. Besides the sums, the item pass
 * leaves the combustivelOutraUF flag in the Contexto, and the totals rules read it.
 */
#include <cmath>

#include "fiscal/dfe/field_validators.h"
#include "fiscal/nfe/rules/nfe_validation_internal.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::regras {

namespace {

// The cProdANP value that switches on the GLP rules: unit in KG, percentages adding up to 100 and
// a starting value above zero. Any other product may not carry the GLP percentages.
constexpr int kANPGLP = 210203001;
// A literal that fills the GTIN field while saying there is no GTIN, so it passes rule 889, which
// rejects a blank field, and skips the check digit and prefix rules.
const QString kSemGTIN = QStringLiteral("SEM GTIN");

// Two amounts differ when their difference, rounded to 9 decimal places, is above the tolerance.
bool difere(double a, double b, double tolerancia)
{
    // The rounding removes binary noise before the comparison. 1.10 - 1.09 gives about
    // 0.010000000000000009 in double, which would be above a tolerance of 0.01; rounded to 9
    // places it is 0.01 and passes. The comparison is strict, so a difference equal to the
    // tolerance is accepted.
    return std::round(std::fabs(a - b) * 1e9) / 1e9 > tolerancia;
}

// The totals rules use this form with a tolerance of 0.009, which makes a difference of one cent a
// rejection. The item rules pass doubles with 0.01, where one cent still passes.
bool difere(Currency a, Currency b, double tolerancia)
{
    return difere(a.toDouble(), b.toDouble(), tolerancia);
}

// Either mark is enough: NCM "00" or a filled service list code. The answer decides which PIS and
// COFINS sums the item feeds, whether its vProd is counted and whether it is excused from the full
// NCM of rule 777, so a change here moves several totals at once.
bool itemDeServico(const TDetCollectionItem &det)
{
    return det.Prod.NCM.trimmed() == QLatin1String("00") || !det.Imposto.ISSQN.cListServ.trimmed().isEmpty();
}

// Opens the GTIN checks in regrasItemVersao4; a blank field and the "SEM GTIN" literal both stay
// out of them.
bool gtinInformado(const QString &gtin)
{
    return !branco(gtin) && gtin != kSemGTIN;
}

// Used on the opposite field of the pair: when one GTIN is informed, the other may be neither
// blank nor the literal.
bool semGTIN(const QString &gtin)
{
    return branco(gtin) || gtin.trimmed() == kSemGTIN;
}

// Running sums for one document, filled by somarItem and read by regrasTotais. A fresh instance is
// needed per document, and the sums rely on a default constructed Currency being zero.
struct Somas
{
    // These hold the item side of the comparisons; the declared side comes from ICMSTot and
    // ISSQNtot. PIS and COFINS are kept twice because goods are checked against ICMSTot and
    // services against ISSQNtot.
    Currency vBC, vICMS, vICMSDeson, vBCST, vICMSST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol;
    Currency vPIS, vCOFINS, vPISServico, vCOFINSServico, vOutro, vFCP, vFCPST, vFCPSTRet, vTotTrib;
    // No declared total is compared with these two directly; they only enter the expected value of
    // the whole document in rule 610.
    Currency vPISST, vCOFINSST;
    // The relieved ICMS of the items that deduct it (indDeduzDeson "1"), and whether any item says either
    // way.
    Currency vICMSDesonDeduzido;
    // True once an item says yes or no, so it tells that the indicator is in use, not that
    // something is deducted.
    bool indicaDeducao = false;
    // One item with this operation type is enough to change the formula of the expected total for
    // the whole document.
    bool faturamentoDireto = false;
    // One item whose CFOP starts with 3 is enough to turn off rule 610 for the whole document.
    bool importacao = false;
};

// Adds one item to the sums. It must run exactly once per item, before regrasTotais, since a
// repeated or skipped item would show up as a false difference in many totals.
void somarItem(const Contexto &c, const TDetCollectionItem &det, Somas &s)
{
    const TProd &p = det.Prod;
    const TImposto &imp = det.Imposto;
    const bool servico = itemDeServico(det);
    const bool somaTotal = p.IndTot == TfscIndicadorTotal::itSomaTotalNFe;

    // The values from here to the relieved ICMS are added even for items that do not take part in
    // the total (IndTot); the bases, ICMS, FCP and product value further down are added only for
    // those that do.
    s.vTotTrib += imp.vTotTrib;
    s.vFrete += p.vFrete;
    s.vSeg += p.vSeg;
    s.vOutro += p.vOutro;
    s.vDesc += p.vDesc;
    s.vII += imp.II.vII;
    s.vIPI += imp.IPI.vIPI;
    s.vIPIDevol += det.vIPIDevol;
    s.vICMSDeson += imp.ICMS.vICMSDeson;
    // An explicit "no" also sets the flag. Then the relief of that item stays out of the deducted
    // sum, and rule 610 expects a total that does not take it off.
    if (imp.ICMS.indDeduzDeson != TIndicadorEx::tieNenhum)
        s.indicaDeducao = true;
    if (imp.ICMS.indDeduzDeson == TIndicadorEx::tieSim)
        s.vICMSDesonDeduzido += imp.ICMS.vICMSDeson;
    (servico ? s.vPISServico : s.vPIS) += imp.PIS.vPIS;
    (servico ? s.vCOFINSServico : s.vCOFINS) += imp.COFINS.vCOFINS;
    // An item marked as not part of the total leaves these sums untouched, so the declared bases
    // and taxes must leave it out too.
    if (somaTotal) {
        s.vBC += imp.ICMS.vBC;
        s.vICMS += imp.ICMS.vICMS;
        s.vBCST += imp.ICMS.vBCST;
        s.vICMSST += imp.ICMS.vICMSST;
        s.vFCP += imp.ICMS.vFCP;
        s.vFCPST += imp.ICMS.vFCPST;
        s.vFCPSTRet += imp.ICMS.vFCPSTRet;
        // PIS-ST, like COFINS-ST below, enters the expected total only when the item says that it
        // makes up the total.
        if (imp.PISST.indSomaPISST == TIndSomaPISST::ispPISSTCompoe)
            s.vPISST += imp.PISST.vPIS;
        if (imp.COFINSST.indSomaCOFINSST == TIndSomaCOFINSST::iscCOFINSSTCompoe)
            s.vCOFINSST += imp.COFINSST.vCOFINS;
        // A service item is left out because its value reaches the expected total through
        // ISSQNtot.vServ; adding vProd as well would count it twice. Adjustment notes are the
        // exception and sum vProd for services too.
        if (!servico || c.nfe.Ide.finNFe == TfscFinalidadeNFe::fnAjuste)
            s.vProd += p.vProd;
    }
    if (p.veicProd.tpOP == TfscTipoOperacao::toFaturamentoDireto)
        s.faturamentoDireto = true;
    if (p.CFOP.startsWith(QLatin1Char('3')))
        s.importacao = true;
}

// Rules for items of an NFC-e; regrasItem calls it only when c.nfce() holds. Most of them reject a
// whole group of data. The group objects exist in every item, so presence is judged by whether a
// telling field or list has content.
void regrasNFCeItem(Contexto &c, const TDetCollectionItem &det, const QString &fim)
{
    const TProd &p = det.Prod;
    const TICMS &icms = det.Imposto.ICMS;
    const TIPI &ipi = det.Imposto.IPI;
    const TII &ii = det.Imposto.II;
    const TPISST &pisst = det.Imposto.PISST;
    const TCOFINSST &cofst = det.Imposto.COFINSST;
    using S = TfscCSOSNIcms;
    using C = TfscCSTIcms;

    c.regra(icms.CSOSN == S::csosn101 || icms.CSOSN == S::csosn201 || icms.CSOSN == S::csosn202 ||
                icms.CSOSN == S::csosn203,
            QStringLiteral("383-Rejeição: NFC-e Item com CSOSN indevido [nItem: ") + fim);
    // CST 51 is in this list and also has its own rule 740 below, so one such item meets both
    // conditions.
    c.regra(icms.CST == C::cst10 || icms.CST == C::cst30 || icms.CST == C::cst50 || icms.CST == C::cst51 ||
                icms.CST == C::cst70,
            QStringLiteral("766-Rejeição: NFC-e Item com CST indevido [nItem: ") + fim);
    // The empty test is needed because QString::contains answers true for an empty string, which
    // would let a missing CFOP through. The search runs in one comma separated string: 5102 is
    // found and accepted, 6102 is not and gives rejection 725.
    const QString cfop = shared::ApenasNumeros(p.CFOP);
    c.regra(cfop.isEmpty() ||
                !QStringLiteral("XXXX,5101,5102,5103,5104,5115,5405,5656,5667,5933,5949").contains(cfop),
            QStringLiteral("725-Rejeição: NFC-e com CFOP inválido [nItem: ") + fim);
    c.regra(p.IndTot == TfscIndicadorTotal::itNaoSomaTotalNFe,
            QStringLiteral("774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ") +
                fim);
    // The chassis number stands for the whole vehicle group: other vehicle fields without it do
    // not trigger this rule.
    c.regra(!p.veicProd.chassi.isEmpty(),
            QStringLiteral("736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ") + fim);
    c.regra(p.med.Count() > 0,
            QStringLiteral("737-Rejeição: NFC-e com grupo de Medicamentos [nItem: ") + fim);
    c.regra(p.arma.Count() > 0, QStringLiteral("738-Rejeição: NFC-e com grupo de Armamentos [nItem: ") + fim);
    c.regra(!p.nRECOPI.isEmpty(), QStringLiteral("348-Rejeição: NFC-e com grupo RECOPI [nItem: ") + fim);
    c.regra(icms.CST == C::cst51,
            QStringLiteral("740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ") + fim);
    c.regra(icms.CST == C::cstPart10 || icms.CST == C::cstPart90,
            QStringLiteral("741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ") + fim);
    // One filled field is enough to count as an IPI group, including cEnq alone with all amounts
    // at zero.
    c.regra(!ipi.cEnq.isEmpty() || !ipi.vBC.isZero() || !ipi.qUnid.isZero() || !ipi.vUnid.isZero() ||
                !ipi.pIPI.isZero() || !ipi.vIPI.isZero(),
            QStringLiteral("742-Rejeição: NFC-e com grupo do IPI [nItem: ") + fim);
    // A CFOP starting with 3 is rejected here even when all II amounts are zero.
    c.regra(ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 || p.CFOP.startsWith(QLatin1Char('3')),
            QStringLiteral("743-Rejeição: NFC-e com grupo do II [nItem: ") + fim);
    c.regra(pisst.vBc > 0 || pisst.pPis > 0 || pisst.qBCProd > 0 || pisst.vAliqProd > 0 || pisst.vPIS > 0,
            QStringLiteral("746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ") + fim);
    c.regra(cofst.vBC > 0 || cofst.pCOFINS > 0 || cofst.qBCProd > 0 || cofst.vAliqProd > 0 ||
                cofst.vCOFINS > 0,
            QStringLiteral("749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ") + fim);
}

// Rules that apply only to layout version 4, called last from regrasItem. Besides checking, it may
// set combustivelOutraUF in the Contexto, which rule 772 in regrasTotais depends on.
void regrasItemVersao4(Contexto &c, const TDetCollectionItem &det, const QString &fim)
{
    const TNFe &n = c.nfe;
    const TProd &p = det.Prod;
    const TComb &comb = p.comb;

    // The commercial and the taxable GTIN are checked in mirrored blocks. A real code in one
    // demands a real code in the other: a valid cEAN with "SEM GTIN" in cEANTrib gives 885, and
    // the reverse gives 886.
    if (gtinInformado(p.cEAN)) {
        c.regra(!GTINValido(p.cEAN), QStringLiteral("611-Rejeição: GTIN (cEAN) inválido [nItem: ") + fim);
        c.regra(!PrefixoGTINValido(p.cEAN),
                QStringLiteral("882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ") + fim);
        c.regra(semGTIN(p.cEANTrib),
                QStringLiteral("885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável "
                               "[nItem: ") +
                    fim);
    }
    if (gtinInformado(p.cEANTrib)) {
        c.regra(!GTINValido(p.cEANTrib),
                QStringLiteral("612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ") +
                    fim);
        c.regra(!PrefixoGTINValido(p.cEANTrib),
                QStringLiteral("884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido "
                               "[nItem: ") +
                    fim);
        c.regra(semGTIN(p.cEAN),
                QStringLiteral("886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN "
                               "[nItem: ") +
                    fim);
    }
    // Only a blank field is refused. A product without a GTIN passes by carrying "SEM GTIN".
    c.regra(branco(p.cEAN),
            QStringLiteral("889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ") + fim);
    c.regra(
        p.indEscala == TfscIndEscala::ieNaoRelevante && p.CNPJFab.isEmpty(),
        QStringLiteral("879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ "
                       "do Fabricante [nItem: ") +
            fim);
    // The empty test keeps an absent manufacturer CNPJ from being reported as invalid; whether it
    // may be absent is decided by rule 879 above.
    c.regra(!p.CNPJFab.isEmpty() && !CNPJValido(p.CNPJFab),
            QStringLiteral("489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ") + fim);
    c.regra(comb.cProdANP == kANPGLP && p.uTrib.toUpper() != QLatin1String("KG"),
            QStringLiteral("854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado "
                           "[nItem: ") +
                fim);
    // The flag is only ever turned on here, so one fuel item consumed in another state is enough,
    // whatever the items after it say.
    if (!c.combustivelOutraUF && !comb.UFcons.isEmpty() && comb.UFcons != n.Emit.EnderEmit.UF)
        c.combustivelOutraUF = true;
    for (const TRastroCollectionItem &rastro : p.Rastro) {
        // The manufacturing date is compared with the issue date of the document, not with the
        // clock. Equal dates pass, here and in rule 870.
        c.regra(
            n.Ide.dEmi < rastro.dFab,
            QStringLiteral("877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ") +
                fim);
        c.regra(
            rastro.dVal < rastro.dFab,
            QStringLiteral("870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ") +
                fim);
    }
    // Operations with these CFOPs may carry medicines without batch tracing. The list is built
    // once and compared with the CFOP exactly as it is stored in the item.
    static const QStringList kCFOPSemRastro = {
        QStringLiteral("5922"), QStringLiteral("6922"), QStringLiteral("5118"), QStringLiteral("6118"),
        QStringLiteral("5119"), QStringLiteral("6119"), QStringLiteral("5120"), QStringLiteral("6120")};
    for (const TmedCollectionItem &med : p.med) {
        // All the conditions must hold together: a medicine with an ANVISA code, no tracing
        // record, a normal outgoing document, a sale neither by internet nor by telephone, and a
        // CFOP outside the list. One tracing record on the item satisfies the rule for all its
        // medicines.
        c.regra(!med.cProdANVISA.isEmpty() && p.Rastro.Count() == 0 &&
                    n.Ide.finNFe == TfscFinalidadeNFe::fnNormal &&
                    n.Ide.indPres != TfscPresencaComprador::pcInternet &&
                    n.Ide.indPres != TfscPresencaComprador::pcTeleatendimento &&
                    !kCFOPSemRastro.contains(p.CFOP) && n.Ide.tpNF == TfscTipoNFe::tnSaida,
                QStringLiteral("873-Rejeição: Operação com medicamentos e não informado os campos de "
                               "rastreabilidade [nItem: ") +
                    fim);
    }
    c.regra(comb.cProdANP != kANPGLP && (comb.pGLP > 0 || comb.pGNn > 0 || comb.pGNi > 0),
            QStringLiteral("461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para "
                           "produto diferente de GLP [nItem: ") +
                fim);
    // The sum must be exactly 100, with no tolerance: 60 + 25 + 15 passes, 60 + 25 + 14.99 is
    // rejected. A GLP item with no percentages adds up to 0 and is rejected as well. Rule 461
    // covers the other products, so one item cannot meet both.
    c.regra(comb.cProdANP == kANPGLP && comb.pGLP + comb.pGNn + comb.pGNi != Currency(100),
            QStringLiteral("855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi "
                           "diferente de 100 [nItem: ") +
                fim);
}

// Runs the rules that need only the item and the document header. The rules here apply to both
// models unless they test for one; the NFC-e and version 4 sets are called from here and share the
// same message ending.
void regrasItem(Contexto &c, const TDetCollectionItem &det)
{
    const TNFe &n = c.nfe;
    const TProd &p = det.Prod;
    const TICMS &icms = det.Imposto.ICMS;
    const TISSQN &iss = det.Imposto.ISSQN;
    // Closes the "[nItem: " that the item messages leave open, so item 3 ends in "[nItem: 3]".
    const QString fim = QString::number(p.nItem) + QLatin1Char(']');
    const bool normal = n.Ide.finNFe == TfscFinalidadeNFe::fnNormal;
    using C = TfscCSTIcms;

    c.regra(!itemDeServico(det) && p.NCM.trimmed().size() < 8,
            QStringLiteral("777-Rejeição: Obrigatória a informação do NCM completo [nItem: ") + fim);
    if (c.nfce())
        regrasNFCeItem(c, det, fim);
    // Written as "not above zero" so that both a missing and a negative starting value are
    // rejected.
    c.regra(c.nfe55() && c.versao4() && p.comb.cProdANP == kANPGLP && !(p.comb.vPart > 0),
            QStringLiteral("856-Rejeição: Campo valor de partida não preenchido para produto GLP [nItem: ") +
                fim);
    // Price times quantity may miss the product value by one cent, to allow for rounding. 3.3333 x
    // 3 = 9.9999 against 10.00 passes; against 10.02 the difference is 0.0201 and it is rejected.
    // Documents that are not of normal purpose skip this rule and the next two.
    c.regra(
        normal && difere(p.vUnCom * p.qCom.toDouble(), p.vProd.toDouble(), 0.01),
        QStringLiteral("629-Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização "
                       "e Quantidade Comercial [nItem: ") +
            fim);
    c.regra(normal && difere(p.vUnTrib * p.qTrib.toDouble(), p.vProd.toDouble(), 0.01),
            QStringLiteral("630-Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e "
                           "Quantidade Tributável [nItem: ") +
                fim);
    // The rate is a percentage: a base of 100.00 at 18 gives 18.00, so 18.01 is accepted and 18.02
    // rejected. Only the CSTs listed are held to this product.
    c.regra(
        normal &&
            (icms.CST == C::cst00 || icms.CST == C::cst10 || icms.CST == C::cst20 || icms.CST == C::cst70) &&
            difere(icms.vBC.toDouble() * icms.pICMS.toDouble() / 100, icms.vICMS.toDouble(), 0.01),
        QStringLiteral("528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ") + fim);
    c.regra(icms.motDesICMS == TfscMotivoDesoneracaoICMS::mdiSuframa && n.Dest.ISUF.isEmpty(),
            QStringLiteral("625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM "
                           "[nItem: ") +
                fim);
    // Any trace of ISSQN data counts, even a municipality code or a service code without amounts.
    c.regra(
        n.Emit.IM.isEmpty() &&
            (iss.vBC > 0 || iss.vAliq > 0 || iss.vISSQN > 0 || iss.cMunFG >= 1 || !iss.cListServ.isEmpty()),
        QStringLiteral("530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal "
                       "[nItem: ") +
            fim);
    // Zero means that no municipality was given, so it must not reach the check digit test.
    c.regra(iss.cMunFG > 0 && !CodigoMunicipioValido(iss.cMunFG),
            QStringLiteral("287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ") + fim);
    if (c.versao4())
        regrasItemVersao4(c, det, fim);
}

// Compares the sums with the declared totals. It needs the finished Somas and the
// combustivelOutraUF flag, so it can only run after the last item. Most comparisons are exact; the
// product total and the document total allow up to 0.009.
void regrasTotais(Contexto &c, const Somas &s)
{
    const TNFe &n = c.nfe;
    const TICMSTot &t = n.Total.ICMSTot;
    const TISSQNtot &iss = n.Total.ISSQNtot;

    // Three cases are excused: fuel consumed in another state, a recipient with the same CNPJ or
    // CPF as the issuer, and a delivery address whose state is not the issuer's.
    c.regra(!c.combustivelOutraUF && n.Ide.idDest == TfscDestinoOperacao::doInterestadual &&
                n.Dest.EnderDest.UF == n.Emit.EnderEmit.UF && n.Dest.CNPJCPF != n.Emit.CNPJCPF &&
                n.Entrega.UF == n.Emit.EnderEmit.UF,
            QStringLiteral("772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"));
    c.regra(s.vBC != t.vBC, QStringLiteral("531-Rejeição: Total da BC ICMS difere do somatório dos itens"));
    c.regra(s.vICMS != t.vICMS, QStringLiteral("532-Rejeição: Total do ICMS difere do somatório dos itens"));
    c.regra(s.vICMSDeson != t.vICMSDeson,
            QStringLiteral("795-Rejeição: Total do ICMS desonerado difere do somatório dos itens"));
    c.regra(s.vBCST != t.vBCST,
            QStringLiteral("533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens"));
    c.regra(s.vICMSST != t.vST,
            QStringLiteral("534-Rejeição: Total do ICMS-ST difere do somatório dos itens"));
    c.regra(difere(s.vProd, t.vProd, 0.009),
            QStringLiteral("564-Rejeição: Total do Produto / Serviço difere do somatório dos itens"));
    c.regra(s.vFrete != t.vFrete,
            QStringLiteral("535-Rejeição: Total do Frete difere do somatório dos itens"));
    c.regra(s.vSeg != t.vSeg, QStringLiteral("536-Rejeição: Total do Seguro difere do somatório dos itens"));
    c.regra(s.vDesc != t.vDesc,
            QStringLiteral("537-Rejeição: Total do Desconto difere do somatório dos itens"));
    c.regra(s.vII != t.vII, QStringLiteral("601-Rejeição: Total do II difere do somatório dos itens"));
    c.regra(s.vIPI != t.vIPI, QStringLiteral("538-Rejeição: Total do IPI difere do somatório dos itens"));
    // Covers only items that are not services. The PIS of service items is compared with ISSQNtot
    // in rule 608, so a document mixing goods and services must split its declared PIS in the same
    // way; COFINS works alike.
    c.regra(s.vPIS != t.vPIS,
            QStringLiteral("602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"));
    c.regra(s.vCOFINS != t.vCOFINS,
            QStringLiteral("603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"));
    c.regra(s.vOutro != t.vOutro,
            QStringLiteral("604-Rejeição: Total do vOutro difere do somatório dos itens"));
    c.regra(s.vPISServico != iss.vPIS,
            QStringLiteral("608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN"));
    c.regra(s.vCOFINSServico != iss.vCOFINS,
            QStringLiteral("609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN"));
    c.regra(s.vFCP != t.vFCP, QStringLiteral("861-Rejeição: Total do FCP difere do somatório dos itens"));
    // These three totals are compared only for the nfe55 case; for an NFC-e a difference in them
    // raises nothing here.
    if (c.nfe55()) {
        c.regra(s.vFCPST != t.vFCPST,
                QStringLiteral("862-Rejeição: Total do FCP ST difere do somatório dos itens"));
        c.regra(s.vFCPSTRet != t.vFCPSTRet,
                QStringLiteral("859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária "
                               "difere do somatório dos itens"));
        c.regra(s.vIPIDevol != t.vIPIDevol,
                QStringLiteral("863-Rejeição: Total do IPI devolvido difere do somatório dos itens"));
    }
    // Direct billing leaves ICMS-ST, FCP-ST and returned IPI out of the expected total. The
    // service value comes from the declared ISSQNtot, not from the item sums. Both forms take off
    // all the relieved ICMS first, and the test below puts back what should not have been
    // deducted.
    const Currency esperado = s.faturamentoDireto
                                  ? s.vProd + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + iss.vServ +
                                        s.vPISST + s.vCOFINSST - (s.vDesc + s.vICMSDeson)
                                  : s.vProd + s.vICMSST + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI +
                                        iss.vServ + s.vFCPST + s.vIPIDevol + s.vPISST + s.vCOFINSST -
                                        (s.vDesc + s.vICMSDeson);
    // With the deduction indicator the total takes off exactly the relief of the items that deduct it;
    // without it (documents before the indicator) either form passes.
    const bool totalDifere =
        s.indicaDeducao ? difere(esperado + s.vICMSDeson - s.vICMSDesonDeduzido, t.vNF, 0.009)
                        : difere(esperado, t.vNF, 0.009) && difere(esperado + s.vICMSDeson, t.vNF, 0.009);
    // With products of 100 and relief of 7, of which 5 is deducted, the expected value starts at
    // 93. With the indicator in use the total must be 93 + 7 - 5 = 95; without it, both 93 and 100
    // are accepted.
    c.regra(!s.importacao && totalDifere,
            QStringLiteral(
                "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."));
    c.regra(
        s.vTotTrib != t.vTotTrib,
        QStringLiteral("685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens"));
}

// Compares the payments with the declared document total, not with the item sums, so it does not
// depend on the item pass.
void regrasPagamento(Contexto &c)
{
    const TNFe &n = c.nfe;
    const Currency vNF = n.Total.ICMSTot.vNF;
    const Currency troco = n.pag.vTroco;
    Currency pago;
    bool semPagamento = false;
    for (const TpagCollectionItem &pag : n.pag) {
        pago += pag.vPag;
        // Stays true once one payment is of the "no payment" kind, even when others follow it.
        semPagamento = semPagamento || pag.tPag == TfscFormaPagamento::fpSemPagamento;
    }
    // Limits the version 4 rules on amounts and change to documents that finNormalOuComplementar
    // accepts; returns have their own rule at the end.
    const bool escopo4 = c.versao4() && c.finNormalOuComplementar();

    // Before version 4 the payments of an NFC-e must equal the total exactly, since change is not
    // considered here.
    c.regra(
        c.nfce() && !c.versao4() && pago != vNF,
        QStringLiteral("767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"));
    // Payments below the total are rejected only for an NFC-e. The two change rules that follow
    // apply to both models.
    if (c.nfce() && escopo4) {
        c.regra(semPagamento,
                QStringLiteral("899-Rejeição: Informado incorretamente o campo meio de pagamento"));
        c.regra(vNF > pago, QStringLiteral("865-Rejeição: Total dos pagamentos menor que o total da nota"));
    }
    c.regra(
        escopo4 && troco.isZero() && pago > vNF,
        QStringLiteral("866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior "
                       "que o total da nota"));
    // Change must be exactly what was paid beyond the total: for a total of 87.50 paid with
    // 100.00, only 12.50 passes. With no change, the rule above already rejects any excess.
    c.regra(escopo4 && troco > 0 && vNF != pago - troco,
            QStringLiteral("869-Rejeição: Valor do troco incorreto"));
    // On a return every payment entry must be "no payment". The rule is tested per entry, so two
    // wrong entries meet it twice, and a return without entries raises nothing here.
    if (c.versao4() && n.Ide.finNFe == TfscFinalidadeNFe::fnDevolucao) {
        for (const TpagCollectionItem &pag : n.pag)
            c.regra(
                pag.tPag != TfscFormaPagamento::fpSemPagamento,
                QStringLiteral("871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem "
                               "Pagamento"));
    }
}

} // namespace

// Entry point for these rules. The order inside the loop is free, but both calls must have seen
// every item before regrasTotais runs. A document without items still goes through the totals and
// payment rules, with all sums at zero.
void regrasItens(Contexto &c)
{
    Somas somas;
    for (const TDetCollectionItem &det : c.nfe.Det) {
        regrasItem(c, det);
        somarItem(c, det, somas);
    }
    regrasTotais(c, somas);
    regrasPagamento(c);
}

} // namespace tavil::fiscal::regras
