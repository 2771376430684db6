// The ICMS group of an item: the situation (CST or CSOSN), the issuer's regime and the layout version
// choose the inner group and its elements.
#include "fiscal/nfe/xml/nfe_writer.h"

#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;
using C = TfscCSTIcms;

namespace {

// Where a group writes pRedBC of its own-ICMS block, and in which form.
enum class RedBC { nenhum, percAntes, percAntesOpc, percDepoisOpc, de2DepoisOpc };

// True as soon as one value is above zero. Negative values count like zero and an empty list gives
// false: {0, 0, 2.50} is true, {0, -1, 0} is false. The optional blocks use it to tell whether
// they have anything to say.
bool algum(std::initializer_list<Currency> valores)
{
    for (Currency v : valores) {
        if (v > 0)
            return true;
    }
    return false;
}

} // namespace

// Holds the pieces from which the inner ICMS groups are put together. Each method writes its
// elements at the writer's current position, so the order of the calls in the switches below is
// the element order of the group. It keeps two references and no data of its own, so an object
// must not outlive the writer or the item; the callers create it as a local variable.
struct TNFeW::BlocosICMS
{
    // The callers initialise with {*this, icms}, so these two members must stay in this order.
    TNFeW &w;
    const TICMS &ic;

    // Occurrence for elements that are optional unless forcarRetidoST asks for them: 1 makes them
    // required, 0 leaves them optional.
    int occ938() const { return w.forcarRetidoST() ? 1 : 0; }
    bool v4() const { return w.FVersao >= 4.00; }

    // The origin opens every inner group, ahead of the CST or CSOSN. It is required by default;
    // GerarGrupoICMSSN passes 0 for some codes.
    void origCST(int occOrig = 1)
    {
        w.wStr(QStringLiteral("N11"), QStringLiteral("orig"), 1, 1, occOrig, OrigemMercadoriaToStr(ic.orig),
               QStringLiteral("Origem da mercadoria"));
    }

    void modBC()
    {
        w.wStr(QStringLiteral("N13"), QStringLiteral("modBC"), 1, 1, 1, DeterminacaoBaseIcmsToStr(ic.modBC),
               QStringLiteral("Modalidade de determinação da BC do ICMS"));
    }
    // The same field has other forms too: proprio can write it with wDec, and the occurrence
    // depends on the group, so it is left to the caller.
    void pRedBC(int occ)
    {
        w.wPerc(QStringLiteral("N14"), QStringLiteral("pRedBC"), occ, ic.pRedBC,
                QStringLiteral("Percentual da Redução de BC"));
    }
    void vBC()
    {
        w.wDec(T::tcDe2, QStringLiteral("N15"), QStringLiteral("vBC"), 1, 15, 1, ic.vBC,
               QStringLiteral("Valor da BC do ICMS"));
    }
    void pICMS()
    {
        w.wPerc(QStringLiteral("N16"), QStringLiteral("pICMS"), 1, ic.pICMS,
                QStringLiteral("Alíquota do imposto"));
    }
    void vICMS(int occ = 1)
    {
        w.wDec(T::tcDe2, QStringLiteral("N17"), QStringLiteral("vICMS"), 1, 15, occ, ic.vICMS,
               QStringLiteral("Valor do ICMS"));
    }

    // Writes the issuer's own ICMS; red sets where the reduction goes. CST 20 with percAntes gives
    // modBC, pRedBC, vBC, pICMS, vICMS. CST 90 with percDepoisOpc gives modBC, vBC, pRedBC, pICMS,
    // vICMS. Since the position differs between groups, a wrong value of red breaks the element
    // order.
    void proprio(RedBC red)
    {
        modBC();
        if (red == RedBC::percAntes)
            pRedBC(1);
        else if (red == RedBC::percAntesOpc)
            pRedBC(0);
        vBC();
        if (red == RedBC::percDepoisOpc)
            pRedBC(0);
        else if (red == RedBC::de2DepoisOpc)
            w.wDec(T::tcDe2, QStringLiteral("N14"), QStringLiteral("pRedBC"), 1, 5, 0, ic.pRedBC,
                   QStringLiteral("Percentual da Redução de BC"));
        pICMS();
        vICMS();
    }

    // Skipped as a whole below 4.00 or when base, rate and value are all zero. One positive field
    // brings in the whole block, so a rate of 2 with a value of 0 still writes both. comBase is
    // false for CST 00, whose block has no base.
    void fcp(int occ = 1, bool comBase = true)
    {
        if (!v4() || !algum({ic.vBCFCP, ic.pFCP, ic.vFCP}))
            return;
        if (comBase)
            w.wDec(T::tcDe2, QStringLiteral("N17a"), QStringLiteral("vBCFCP"), 1, 15, occ, ic.vBCFCP,
                   QStringLiteral("Valor da Base de Cálculo do FCP"));
        w.wPerc(QStringLiteral("N17b"), QStringLiteral("pFCP"), occ, ic.pFCP,
                QStringLiteral("Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        w.wDec(T::tcDe2, QStringLiteral("N17c"), QStringLiteral("vFCP"), 1, 15, occ, ic.vFCP,
               QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    }

    // Has no test of its own: callers whose ST part is optional, such as CST 90 and CSOSN 900,
    // check vBCST and vICMSST first. mvaDuasCasas changes only how pMVAST is formatted, not its
    // position.
    void st(bool mvaDuasCasas = false)
    {
        w.wStr(QStringLiteral("N18"), QStringLiteral("modBCST"), 1, 1, 1,
               DeterminacaoBaseIcmsSTToStr(ic.modBCST),
               QStringLiteral("Modalidade de determinação da BC do ICMS ST"));
        const QString descMVA = QStringLiteral("Percentual da margem de valor Adicionado do ICMS ST");
        if (mvaDuasCasas)
            w.wDec(T::tcDe2, QStringLiteral("N19"), QStringLiteral("pMVAST"), 1, 5, 0, ic.pMVAST, descMVA);
        else
            w.wPerc(QStringLiteral("N19"), QStringLiteral("pMVAST"), 0, ic.pMVAST, descMVA);
        w.wPerc(QStringLiteral("N20"), QStringLiteral("pRedBCST"), 0, ic.pRedBCST,
                QStringLiteral("Percentual da Redução de BC do ICMS ST"));
        w.wDec(T::tcDe2, QStringLiteral("N21"), QStringLiteral("vBCST"), 1, 15, 1, ic.vBCST,
               QStringLiteral("Valor da BC do ICMS ST"));
        w.wPerc(QStringLiteral("N22"), QStringLiteral("pICMSST"), 1, ic.pICMSST,
                QStringLiteral("Alíquota do imposto do ICMS ST"));
        w.wDec(T::tcDe2, QStringLiteral("N23"), QStringLiteral("vICMSST"), 1, 15, 1, ic.vICMSST,
               QStringLiteral("Valor do ICMS Substituição Tributaria"));
    }

    // Follows st in every group that has it, and applies the same version and value tests as fcp
    // to the ST fields.
    void fcpST(int occ = 1)
    {
        if (!v4() || !algum({ic.vBCFCPST, ic.pFCPST, ic.vFCPST}))
            return;
        w.wDec(T::tcDe2, QStringLiteral("N23a"), QStringLiteral("vBCFCPST"), 1, 15, occ, ic.vBCFCPST,
               QStringLiteral("Valor da Base de Cálculo do FCP por Substituição Tributária"));
        w.wPerc(QStringLiteral("N23b"), QStringLiteral("pFCPST"), occ, ic.pFCPST,
                QStringLiteral("Percentual do FCP retido por Substituição Tributária"));
        w.wDec(T::tcDe2, QStringLiteral("N23d"), QStringLiteral("vFCPST"), 1, 15, occ, ic.vFCPST,
               QStringLiteral("Valor do FCP retido por Substituição Tributária"));
    }

    // Relieved ICMS; the identifiers differ in ICMS40.
    void desoneracao(double versaoMinima = 3.10, bool icms40 = false)
    {
        // Value and reason go together: without a positive relieved value the reason is not
        // written either. The minimum version varies because CST 70 takes the block from 3.00 on,
        // the others from 3.10.
        if (w.FVersao < versaoMinima || !(ic.vICMSDeson > 0))
            return;
        // icms40 switches only the identifiers; the element names and values are the same in both
        // cases.
        w.wDec(T::tcDe2, icms40 ? QStringLiteral("N13a") : QStringLiteral("N27a"),
               QStringLiteral("vICMSDeson"), 1, 15, 1, ic.vICMSDeson,
               QStringLiteral("Valor do ICMS Desoneração"));
        w.wStr(icms40 ? QStringLiteral("N13b") : QStringLiteral("N28"), QStringLiteral("motDesICMS"), 1, 2, 1,
               MotivoDesoneracaoICMSToStr(ic.motDesICMS), QStringLiteral("Motivo da desoneração do ICMS"));
        if (v4())
            w.wStr(icms40 ? QStringLiteral("N13c") : QStringLiteral("N28b"), QStringLiteral("indDeduzDeson"),
                   1, 1, 0, IndicadorExToStr(ic.indDeduzDeson), QString());
    }

    // The ST counterpart of desoneracao, with its own value and reason. It exists from 4.00 on, so
    // no version is passed in.
    void desoneracaoST()
    {
        if (!v4() || !(ic.vICMSSTDeson > 0))
            return;
        w.wDec(T::tcDe2, QStringLiteral("N33a"), QStringLiteral("vICMSSTDeson"), 1, 15, 1, ic.vICMSSTDeson,
               QStringLiteral("Valor do ICMS- ST desonerado"));
        w.wStr(QStringLiteral("N33b"), QStringLiteral("motDesICMSST"), 1, 2, 1,
               MotivoDesoneracaoICMSToStr(ic.motDesICMSST),
               QStringLiteral("Motivo da desoneração do ICMS- ST"));
    }

    // Substitution withheld earlier: in ICMSST always, elsewhere only with a value or the forcing.
    void retido(bool grupoST, const QString &idPST = QStringLiteral("N26a"))
    {
        // With all four values at zero the block is left out, unless forcarRetidoST asks for it;
        // then vBCSTRet and vICMSSTRet are written as zeros. The group ICMSST skips this test
        // because its base and value are required there.
        if (!grupoST &&
            !(algum({ic.vBCSTRet, ic.pST, ic.vICMSSubstituto, ic.vICMSSTRet}) || w.forcarRetidoST()))
            return;
        w.wDec(T::tcDe2, QStringLiteral("N26"), QStringLiteral("vBCSTRet"), 1, 15, 1, ic.vBCSTRet,
               grupoST ? QStringLiteral("BC do ICMS ST retido")
                       : QStringLiteral("Valor da BC do ICMS ST Retido"));
        if (v4()) {
            // Outside ICMSST the rate is required once the block is written. In ICMSST it is
            // required only when forced. vICMSSubstituto follows the forcing in both.
            w.wPerc(idPST, QStringLiteral("pST"), grupoST ? occ938() : 1, ic.pST,
                    QStringLiteral("Alíquota suportada pelo Consumidor Final"));
            w.wDec(T::tcDe2, QStringLiteral("N26b"), QStringLiteral("vICMSSubstituto"), 1, 15, occ938(),
                   ic.vICMSSubstituto, QStringLiteral("Valor do ICMS Substituto"));
        }
        w.wDec(T::tcDe2, QStringLiteral("N27"), QStringLiteral("vICMSSTRet"), 1, 15, 1, ic.vICMSSTRet,
               QStringLiteral("Valor do ICMS Substituição Tributaria Retido"));
    }

    void fcpSTRetido(bool grupoST)
    {
        // There is no version test here, unlike in fcp and fcpST; the CST 60 and CSOSN 500
        // branches make it before the call.
        if (!algum({ic.vBCFCPSTRet, ic.pFCPSTRet, ic.vFCPSTRet}))
            return;
        // In ICMSST the three elements are optional one by one, elsewhere they are required
        // together. The descriptions and the last identifier differ as well, while the element
        // names do not.
        const int occ = grupoST ? 0 : 1;
        w.wDec(T::tcDe2, QStringLiteral("N27a"), QStringLiteral("vBCFCPSTRet"), 1, 15, occ, ic.vBCFCPSTRet,
               grupoST ? QStringLiteral("Valor da Base de Cálculo do FCP")
                       : QStringLiteral("Valor da Base de Cálculo do FCP por Substituição Tributária"));
        w.wPerc(QStringLiteral("N27b"), QStringLiteral("pFCPSTRet"), occ, ic.pFCPSTRet,
                grupoST
                    ? QStringLiteral("Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)")
                    : QStringLiteral("Percentual do FCP retido anteriormente por Substituição Tributária"));
        w.wDec(T::tcDe2, grupoST ? QStringLiteral("N27c") : QStringLiteral("N27d"),
               QStringLiteral("vFCPSTRet"), 1, 15, occ, ic.vFCPSTRet,
               grupoST ? QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)")
                       : QStringLiteral("Valor do FCP retido por Substituição Tributária"));
    }

    void efetivo()
    {
        // The four elements stand or fall together. With forcarICMSEfetivo they are written as
        // required even when all are zero, otherwise one positive value is enough.
        if (!algum({ic.pRedBCEfet, ic.vBCEfet, ic.pICMSEfet, ic.vICMSEfet}) && !w.forcarICMSEfetivo())
            return;
        w.wPerc(QStringLiteral("N34"), QStringLiteral("pRedBCEfet"), 1, ic.pRedBCEfet,
                QStringLiteral("Percentual de redução da base de cálculo efetiva"));
        w.wDec(T::tcDe2, QStringLiteral("N35"), QStringLiteral("vBCEfet"), 1, 15, 1, ic.vBCEfet,
               QStringLiteral("Valor da base de cálculo efetiva"));
        w.wPerc(QStringLiteral("N36"), QStringLiteral("pICMSEfet"), 1, ic.pICMSEfet,
                QStringLiteral("Alíquota do ICMS efetiva"));
        w.wDec(T::tcDe2, QStringLiteral("N37"), QStringLiteral("vICMSEfet"), 1, 15, 1, ic.vICMSEfet,
               QStringLiteral("Valor do ICMS efetivo"));
    }

    void partilha()
    {
        // Either field is enough to bring in both elements: a pBCOp of 100 with an empty UFST
        // still writes UFST as required. The percentage goes before the UF, although its
        // identifier is the higher one.
        if (ic.UFST.isEmpty() && ic.pBCOp == 0)
            return;
        w.wPerc(QStringLiteral("N25"), QStringLiteral("pBCOp"), 1, ic.pBCOp,
                QStringLiteral("Percentual da BC operação própria"));
        w.wStr(QStringLiteral("N24"), QStringLiteral("UFST"), 2, 2, 1, ic.UFST,
               QStringLiteral("UF para qual é devido o ICMS ST"));
    }

    // Writes both elements without looking at the values. CSOSN 101 and 201 always call it; CSOSN
    // 900 does so only when pCredSN is above zero.
    void creditoSN()
    {
        w.wPerc(QStringLiteral("N29"), QStringLiteral("pCredSN"), 1, ic.pCredSN,
                QStringLiteral("Alíquota aplicável de cálculo do crédito (Simples Nacional)."));
        w.wDec(T::tcDe2, QStringLiteral("N30"), QStringLiteral("vCredICMSSN"), 1, 15, 1, ic.vCredICMSSN,
               QStringLiteral(
                   "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples "
                   "Nacional)"));
    }

    // ICMS51: deferral, then the deferred poverty fund.
    void diferimento()
    {
        // CST 51 may come without a way of determining the base; dbiNenhum stands for that and
        // suppresses the element instead of writing a code for it.
        if (ic.modBC != TfscDeterminacaoBaseIcms::dbiNenhum)
            modBC();
        pRedBC(1);
        w.wStr(QStringLiteral("N14a"), QStringLiteral("cBenefRBC"), 8, 10, 0, ic.cBenefRBC,
               QStringLiteral("Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."));
        vBC();
        pICMS();
        // The three values read as a calculation: vICMSOp is the tax on the operation, vICMSDif
        // the share deferred by pDif, and vICMS what remains due. With 180.00, 40 percent and
        // 72.00 that leaves 108.00. Nothing is computed here; the figures must arrive consistent.
        w.wDec(T::tcDe2, QStringLiteral("N16a"), QStringLiteral("vICMSOp"), 1, 15, 1, ic.vICMSOp,
               QStringLiteral("Valor do ICMS"));
        w.wPerc(QStringLiteral("N16b"), QStringLiteral("pDif"), 1, ic.pDif,
                QStringLiteral("Percentual do diferimento"));
        w.wDec(T::tcDe2, QStringLiteral("N16c"), QStringLiteral("vICMSDif"), 1, 15, 1, ic.vICMSDif,
               QStringLiteral("Valor do ICMS"));
        vICMS();
    }

    void fcpDiferido()
    {
        // Independent of fcp: the deferred values are tested on their own, so this block can
        // appear when fcp wrote nothing. It has to be called after fcp to keep the element order.
        if (!v4() || !algum({ic.pFCPDif, ic.vFCPDif, ic.vFCPEfet}))
            return;
        w.wPerc(
            QStringLiteral("N17d"), QStringLiteral("pFCPDif"), 1, ic.pFCPDif,
            QStringLiteral("Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        w.wDec(T::tcDe2, QStringLiteral("N17e"), QStringLiteral("vFCPDif"), 1, 15, 1, ic.vFCPDif,
               QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"));
        w.wDec(T::tcDe2, QStringLiteral("N17f"), QStringLiteral("vFCPEfet"), 1, 15, 0, ic.vFCPEfet,
               QStringLiteral("Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    }
};

// The index goes straight to Items, so i must be a valid position in NFe.Det. Exactly one inner
// group is written inside ICMS, by one of three methods.
void TNFeW::GerarGrupoICMS(int i)
{
    const TICMS &icms = NFe.Det.Items(i).Imposto.ICMS;
    Gerador.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
    // These four codes are tested before the issuer's regime, so a Simples issuer also gets the
    // single-phase group for them, even when a CSOSN is set.
    if (icms.CST == C::cst02 || icms.CST == C::cst15 || icms.CST == C::cst53 || icms.CST == C::cst61)
        GerarGrupoICMSMonofasico(icms);
    else if (NFe.Emit.CRT == TfscCRT::crtSimplesExcessoReceita || NFe.Emit.CRT == TfscCRT::crtRegimeNormal ||
             icms.CSOSN == TfscCSOSNIcms::csosnVazio)
        // A Simples item without a CSOSN (the partition and the tax passed on) is written by its CST.
        GerarGrupoICMSCST(icms);
    else
        GerarGrupoICMSSN(icms);
    Gerador.wGrupo(QStringLiteral("/ICMS"));
}

// Writes orig and CST for any code, then adds the blocks of that code. The group name is built
// once and used for both ends, so each case has to leave through break and never return, or the
// group would stay open.
void TNFeW::GerarGrupoICMSCST(const TICMS &icms)
{
    BlocosICMS b{*this, icms};
    const QString grupo = QStringLiteral("ICMS") + sufixoGrupoICMS(icms.CST);
    // The group identifier matters only for the TXT output; for XML an empty string is passed.
    Gerador.wGrupo(grupo, Gerador.GerandoTXT() ? QStringLiteral("N") + CSTIcmsToID(icms.CST) : QString());
    b.origCST();
    wStr(QStringLiteral("N12"), QStringLiteral("CST"), 2, 2, 1, CSTIcmsToStr(icms.CST),
         QStringLiteral("Código da situação tributária"));
    switch (icms.CST) {
    case C::cst00:
        b.proprio(RedBC::nenhum);
        // The base is not written for CST 00, so it must not trigger the block alone. With vBCFCP
        // at 100 and pFCP and vFCP at 0, fcp's own test would pass and write two zeros.
        if (FVersao >= 4.00 && (icms.pFCP > 0 || icms.vFCP > 0))
            b.fcp(1, false);
        break;
    case C::cst10:
        b.proprio(RedBC::nenhum);
        b.fcp();
        b.st();
        b.fcpST();
        b.desoneracaoST();
        break;
    case C::cstPart10:
        // The partition group of CST 10 writes the reduction with two decimals after the base, and
        // closes with partilha. It does not call fcp.
        b.proprio(RedBC::de2DepoisOpc);
        b.st();
        b.fcpST();
        b.partilha();
        break;
    case C::cst20:
        b.proprio(RedBC::percAntes);
        b.fcp();
        b.desoneracao();
        break;
    case C::cst30:
        // CST 30 has no own-ICMS block, so the ST elements come right after the CST.
        b.st();
        b.fcpST();
        b.desoneracao();
        break;
    case C::cst40:
    case C::cst41:
    case C::cst50:
        // From 3.10 on only the relief is written, under the identifiers of ICMS40. Earlier
        // layouts use vICMS itself for the relieved amount, so there the reason is tied to vICMS
        // being positive.
        if (FVersao >= 3.10) {
            b.desoneracao(3.10, true);
        } else {
            b.vICMS(0);
            if (icms.vICMS > 0)
                wStr(QStringLiteral("N28"), QStringLiteral("motDesICMS"), 1, 1, 0,
                     MotivoDesoneracaoICMSToStr(icms.motDesICMS),
                     QStringLiteral("Motivo da desoneração do ICMS"));
        }
        break;
    case C::cst51:
        b.diferimento();
        b.fcp();
        b.fcpDiferido();
        break;
    case C::cst60:
        // Before 2.00 the withheld tax goes out through the ordinary ST elements. The break leaves
        // the switch, so none of the later blocks is added but the group is still closed.
        if (FVersao < 2.00) {
            wDec(T::tcDe2, QStringLiteral("N21"), QStringLiteral("vBCST"), 1, 15, 1, icms.vBCST,
                 QStringLiteral("Valor da BC do ICMS ST"));
            wDec(T::tcDe2, QStringLiteral("N23"), QStringLiteral("vICMSST"), 1, 15, 1, icms.vICMSST,
                 QStringLiteral("Valor do ICMS Substituição Tributaria"));
            break;
        }
        b.retido(false);
        if (FVersao >= 4.00) {
            b.fcpSTRetido(false);
            b.efetivo();
        }
        break;
    case C::cst70:
        b.proprio(RedBC::percAntes);
        b.fcp();
        b.st();
        b.fcpST();
        // The lower threshold lets a 3.00 document carry the relief, which the default of 3.10
        // would drop.
        b.desoneracao(3.00);
        b.desoneracaoST();
        break;
    case C::cst90:
    case C::cstPart90: {
        // Both codes share the own-ICMS and ST blocks; part separates the rest. The partition has
        // no fcp and ends with partilha, the plain CST 90 ends with the two relief blocks.
        const bool part = icms.CST == C::cstPart90;
        // Both halves of CST 90 are optional. With vBC and vICMS at 0 and vBCST at 200, only the
        // ST half is written; a rate alone, without base or value, brings in nothing.
        if (icms.vBC > 0 || icms.vICMS > 0)
            b.proprio(RedBC::percDepoisOpc);
        if (!part)
            b.fcp(0);
        if (icms.vBCST > 0 || icms.vICMSST > 0) {
            b.st(true);
            // Nested in the ST test, so the poverty fund of the ST never appears without the st
            // elements before it.
            b.fcpST(0);
        }
        if (part) {
            b.partilha();
        } else {
            b.desoneracao();
            b.desoneracaoST();
        }
        break;
    }
    case C::cstRep41:
    case C::cstRep60:
        // The ICMSST group carries the tax withheld for the state of origin, so the block is
        // written even when all its values are zero. The amounts for the state of destination
        // follow and are required too.
        b.retido(true);
        b.fcpSTRetido(true);
        wDec(T::tcDe2, QStringLiteral("N31"), QStringLiteral("vBCSTDest"), 1, 15, 1, icms.vBCSTDest,
             QStringLiteral("BC do ICMS ST da UF de destino"));
        wDec(T::tcDe2, QStringLiteral("N32"), QStringLiteral("vICMSSTDest"), 1, 15, 1, icms.vICMSSTDest,
             QStringLiteral("BC do ICMS ST da UF de destino"));
        b.efetivo();
        break;
    // Codes without a case get a group holding just orig and CST.
    default:
        break;
    }
    Gerador.wFimGrupo(grupo);
}

// Takes the four single-phase codes selected by GerarGrupoICMS. The tax here is a fixed amount per
// unit of quantity, not a percentage of a value: 1000 units at 1.2500 give 1250.00. The amounts
// are written as given, not recalculated.
void TNFeW::GerarGrupoICMSMonofasico(const TICMS &icms)
{
    BlocosICMS b{*this, icms};
    const QString grupo = QStringLiteral("ICMS") + sufixoGrupoICMS(icms.CST);
    Gerador.wGrupo(grupo, Gerador.GerandoTXT() ? QStringLiteral("N") + CSTIcmsToID(icms.CST) : QString());
    b.origCST();
    wStr(QStringLiteral("N12"), QStringLiteral("CST"), 2, 2, 1, CSTIcmsToStr(icms.CST),
         QStringLiteral("Código da situação tributária"));
    const QString descQ = QStringLiteral("Quantidade tributada");
    const QString descAdRem = QStringLiteral("Alíquota ad rem do imposto");
    const QString descMono = QStringLiteral("Valor do ICMS próprio");
    switch (icms.CST) {
    case C::cst02:
    case C::cst15:
        wDec(T::tcDe4, QStringLiteral("N15a"), QStringLiteral("qBCMono"), 1, 15, 0, icms.qBCMono, descQ);
        wDec(T::tcDe4, QStringLiteral("N15b"), QStringLiteral("adRemICMS"), 1, 5, 1, icms.adRemICMS,
             descAdRem);
        wDec(T::tcDe2, QStringLiteral("N15c"), QStringLiteral("vICMSMono"), 1, 15, 1, icms.vICMSMono,
             descMono);
        // CST 02 and 15 start with the same three elements; 02 stops here and 15 goes on with the
        // withheld part.
        if (icms.CST == C::cst02)
            break;
        wDec(T::tcDe4, QStringLiteral("N15d"), QStringLiteral("qBCMonoReten"), 1, 15, 0, icms.qBCMonoReten,
             QStringLiteral("Quantidade tributada sujeita a retenção"));
        wDec(T::tcDe4, QStringLiteral("N15e"), QStringLiteral("adRemICMSReten"), 1, 5, 1, icms.adRemICMSReten,
             QStringLiteral("Alíquota ad rem do imposto com retenção"));
        wDec(T::tcDe2, QStringLiteral("N15f"), QStringLiteral("vICMSMonoReten"), 1, 15, 1,
             icms.vICMSMonoReten, QStringLiteral("Valor do ICMS com retenção"));
        // The reduction and its reason are a pair: both are written as required, or neither is.
        if (icms.pRedAdRem != 0) {
            wDec(T::tcDe2, QStringLiteral("N15g"), QStringLiteral("pRedAdRem"), 1, 5, 1, icms.pRedAdRem,
                 QStringLiteral("Percentual de redução do valor da alíquota adrem do ICMS"));
            wStr(QStringLiteral("N15h"), QStringLiteral("motRedAdRem"), 1, 1, 1,
                 MotRedAdRemToStr(icms.motRedAdRem), QStringLiteral("Motivo da redução do adrem"));
        }
        break;
    case C::cst53:
        // All elements of CST 53 are passed as optional, including the rate and vICMSMono, which
        // CST 02 and 15 require.
        wDec(T::tcDe4, QStringLiteral("N15a"), QStringLiteral("qBCMono"), 1, 15, 0, icms.qBCMono, descQ);
        wDec(T::tcDe4, QStringLiteral("N15b"), QStringLiteral("adRemICMS"), 1, 5, 0, icms.adRemICMS,
             descAdRem);
        wDec(T::tcDe2, QStringLiteral("N15i"), QStringLiteral("vICMSMonoOp"), 1, 15, 0, icms.vICMSMonoOp,
             QStringLiteral("Valor do ICMS da operação"));
        wDec(T::tcDe4, QStringLiteral("N15j"), QStringLiteral("pDif"), 1, 15, 0, icms.pDif,
             QStringLiteral("Percentual do diferimento"));
        wDec(T::tcDe2, QStringLiteral("N15k"), QStringLiteral("vICMSMonoDif"), 1, 15, 0, icms.vICMSMonoDif,
             QStringLiteral("Valor do ICMS diferido"));
        wDec(T::tcDe2, QStringLiteral("N15c"), QStringLiteral("vICMSMono"), 1, 15, 0, icms.vICMSMono,
             descMono);
        break;
    // Safe as a default only because the caller sends no codes but 02, 15, 53 and 61. A new
    // single-phase code would land here and get the elements of 61 unless it gets a case of its
    // own.
    default: // cst61
        wDec(T::tcDe4, QStringLiteral("N15l"), QStringLiteral("qBCMonoRet"), 1, 15, 0, icms.qBCMonoRet,
             QStringLiteral("Quantidade tributada retida anteriormente"));
        wDec(T::tcDe4, QStringLiteral("N15m"), QStringLiteral("adRemICMSRet"), 1, 5, 1, icms.adRemICMSRet,
             QStringLiteral("Alíquota ad rem do imposto retido anteriormente"));
        wDec(T::tcDe2, QStringLiteral("N15n"), QStringLiteral("vICMSMonoRet"), 1, 15, 1, icms.vICMSMonoRet,
             QStringLiteral("Valor do ICMS retido anteriormente"));
        break;
    }
    Gerador.wFimGrupo(grupo);
}

// Reached only with a CSOSN set, as GerarGrupoICMS sends an empty one to GerarGrupoICMSCST. The
// code, three digits long, takes the place of the CST after the origin.
void TNFeW::GerarGrupoICMSSN(const TICMS &icms)
{
    using S = TfscCSOSNIcms;
    BlocosICMS b{*this, icms};
    const QString grupo = QStringLiteral("ICMSSN") + CSOSNIcmsToGrupo(icms.CSOSN);
    Gerador.wGrupo(grupo, Gerador.GerandoTXT() ? QStringLiteral("N") + CSOSNIcmsToID(icms.CSOSN) : QString());
    // For these codes the origin is passed as optional; for 101, 201, 202, 203 and 500 it is
    // required.
    const bool origemOpcional = icms.CSOSN == S::csosn102 || icms.CSOSN == S::csosn103 ||
                                icms.CSOSN == S::csosn300 || icms.CSOSN == S::csosn400 ||
                                icms.CSOSN == S::csosn900;
    b.origCST(origemOpcional ? 0 : 1);
    wStr(QStringLiteral("N12a"), QStringLiteral("CSOSN"), 3, 3, 1, CSOSNIcmsToStr(icms.CSOSN),
         QStringLiteral("Código de Situação da Operação – Simples Nacional"));
    switch (icms.CSOSN) {
    case S::csosn101:
        b.creditoSN();
        break;
    case S::csosn201:
        b.st();
        b.fcpST();
        b.creditoSN();
        break;
    case S::csosn202:
    case S::csosn203:
        b.st();
        b.fcpST();
        break;
    case S::csosn500:
        // Only the identifier of pST differs from the CST 60 case; the tests and elements are the
        // same.
        b.retido(false, QStringLiteral("N26.1"));
        if (FVersao >= 4.00) {
            b.fcpSTRetido(false);
            b.efetivo();
        }
        break;
    case S::csosn900:
        // As in CST 90, each half appears only with a base or a value above zero. Here the ST half
        // uses the default form of pMVAST and the required form of fcpST.
        if (icms.vBC > 0 || icms.vICMS > 0)
            b.proprio(RedBC::percDepoisOpc);
        if (icms.vBCST > 0 || icms.vICMSST > 0) {
            b.st();
            b.fcpST();
        }
        // The credit is independent of both halves, so an item may carry the credit alone.
        if (icms.pCredSN > 0)
            b.creditoSN();
        break;
    // Codes such as 102, 103, 300 and 400 need nothing beyond the origin and the CSOSN.
    default:
        break;
    }
    Gerador.wFimGrupo(grupo);
}

} // namespace tavil::fiscal
