/*
 * Calculates the taxes and totals of a purchase invoice on its own copies of the lines and header,
 * using rates and parties from the context, and returns them with notices and flags.
 * CalculaImpostos settles the freight, sorts goods from services, spreads header amounts over the
 * items, works out the taxes item by item, and finally builds the note text and the header totals.
 * The order matters, since later steps read fields that earlier ones wrote. The ticked-box flags
 * and the last rate code found also carry over from one item to the next. Amounts have four
 * decimals until C rounds them to cents.
 */
#include "backoffice/documents/purchase/model/calculo_impostos_nfcompra.h"

#include <QRegularExpression>
#include <QStringList>

#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/taxes/rateio_centavos.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_layout.h"

namespace tavil::backoffice::purchase {

using platform::RoundingMode;

namespace {

// These texts serve both as the key given to SubstituiLinhaNota and as the start of the line
// written under it, so the two uses must stay identical.
const QString kDifParcial = QStringLiteral("Diferimento Parcial - Artigo 28 do RICMS/PR. ");
const QString kDifTotal = QStringLiteral("Diferimento Total - Artigo 31 do RICMS/PR. ");
const QString kIcmsDiferido = QStringLiteral("Valor do ICMS Diferido - ");
const QString kRetINSS = QStringLiteral("RETENÇÃO PARA A PREVIDÊNCIA SOCIAL 11 % ");
const QString kRetPCC = QStringLiteral("RETENÇÃO 4,65% PIS-COFINS-CSLL ");
const QString kRetIRRF = QStringLiteral("RETENÇÃO IRRF ");

// Halves move away from zero: 10.005 becomes 10.01 and -10.005 becomes -10.01.
Currency C(Currency v)
{
    return v.rounded(2, RoundingMode::HalfAwayFromZero);
}

// v × p %, to four decimals.
Currency pct(Currency v, Currency p)
{
    // The product is formed first: 33.33 × 7.5 is 249.975, which divided by 100 gives 2.4998.
    return v.multiplied(p, RoundingMode::HalfAwayFromZero)
        .divided(Currency(100), RoundingMode::HalfAwayFromZero);
}

// The raw value counts ten-thousandths, and rounding to cents first makes the division exact:
// 12.345 becomes 12.35, raw 123500, and 1235 cents.
std::int64_t emCentavos(Currency v)
{
    return C(v).raw() / 100;
}

// Skips the first character, so 060 gives 60; the CST must come with three characters for the
// comparisons below to work.
QString cst2(const QString &cst)
{
    return cst.mid(1, 2);
}

// A missing rate becomes a null variant, which keeps it distinct from a rate of 0.
QVariant var(const std::optional<Currency> &v)
{
    return v ? QVariant(v->toDouble()) : QVariant();
}

Currency moeda(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromDouble(v.toDouble(), RoundingMode::HalfAwayFromZero);
}

// The ST base % of a rate code: the state's column when it holds a value, else BASE_ICMS_ST.
Currency baseSt(const TTaxaCompra &t, const QString &ufEmitente, const QString &uf)
{
    shared::TCalcBase calc;
    calc.base = var(t.BASE_ICMS);
    calc.baseFe = var(t.BASE_ICMSFE);
    calc.baseSt = var(t.BASE_ICMS_ST);
    calc.ufEmitente = ufEmitente;
    calc.ufDestino = uf;
    // Without a state, or for EX, the state's own ST column is not consulted.
    if (!uf.isEmpty() && uf != QLatin1String("EX"))
        calc.bcIcmsUFST = var(t.bcStUf.value(uf));
    return moeda(shared::DefineBaseCalculo(calc).baseCalculadaST);
}

using CampoLinha = Currency TLinhaCompra::*;

// Shares montante over the lines in whole cents, weighted by quantity × unit price, and overwrites
// the field that campo points to. A line with quantity 0 weighs as if it had 1, so that its unit
// price still counts.
void rateia(std::vector<TLinhaCompra> &linhas, Currency montante, CampoLinha campo, bool desconto)
{
    std::vector<std::int64_t> pesos;
    pesos.reserve(linhas.size());
    for (const auto &l : linhas) {
        const Currency q = l.QTD_ITEM.isZero() ? Currency(1) : l.QTD_ITEM;
        pesos.push_back(emCentavos(q.multiplied(l.VLR_UNIT, RoundingMode::HalfAwayFromZero)));
    }
    // The parts must come back in line order, one per weight; a part of 1235 cents times 100 is
    // raw 123500, or 12.35.
    const auto partes = shared::RateiaCentavos(pesos, emCentavos(montante), desconto);
    for (std::size_t i = 0; i < linhas.size(); ++i)
        linhas[i].*campo = Currency::fromRaw(partes[i] * 100);
}

// "1,5" for 1.5000: comma, no trailing zeros.
QString textoTaxa(Currency v)
{
    // Relies on the text having a decimal point: 10.0000 is cut to "10." and then to 10, whereas a
    // plain 10 would lose its zero.
    QString t = v.toPlainString();
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Positions count from 1 at the left, matching the digit order of GravaCodigoBase. For code 34 in
// six digits, position 1 shifts by 5 and gives 1, position 5 shifts by 1 to 17 and gives 1, and
// position 6 gives 0. A position outside the width reads as not ticked.
bool BitDoCodigo(int codigo, int digitos, int posicao)
{
    return posicao >= 1 && posicao <= digitos && ((codigo >> (digitos - posicao)) & 1) != 0;
}

// The type on the line itself wins over the product's type. Type 9 is a service; an unknown
// product or one without a type counts as goods.
bool TCalculoImpostosNFCompra::ItemNaoEhServico(const TLinhaCompra &linha) const
{
    if (linha.ID_TIPO_ITEM)
        return *linha.ID_TIPO_ITEM != 9;
    const auto it = m_ctx.produtos.find(linha.ID_IDENTIFICADOR);
    return it == m_ctx.produtos.end() || it->second.ID_TIPOITEM.value_or(0) != 9;
}

// Lines and header come by value, so the caller's rows stay unchanged until it applies the result.
// numItemAtual selects the row looked at by the Simples rule near the end and has no part in the
// item calculations.
TResultadoCompra TCalculoImpostosNFCompra::CalculaImpostos(std::vector<TLinhaCompra> linhas,
                                                           TCabecalhoCompra cab, const TEstadoCompra &est,
                                                           int numItemAtual) const
{
    TResultadoCompra r;
    const int cb = cab.CODIGO_BASE, ci = cab.CODIGO_BASE_IPI;
    // These five are not const because an item with a typed ICMS base clears them inside the item
    // loop.
    bool bFrete = BitDoCodigo(cb, 6, 1), bSeguro = BitDoCodigo(cb, 6, 2), bOutras = BitDoCodigo(cb, 6, 3);
    bool bImpImport = BitDoCodigo(cb, 6, 4), bIpi = BitDoCodigo(cb, 6, 5);
    const bool bDesconto = BitDoCodigo(cb, 6, 6);
    // The IPI code starts with insurance and then freight, the reverse of the ICMS code above.
    const bool ipiSeguro = BitDoCodigo(ci, 5, 1), ipiFrete = BitDoCodigo(ci, 5, 2),
               ipiOutras = BitDoCodigo(ci, 5, 3);
    const bool ipiImport = BitDoCodigo(ci, 5, 4), ipiDesconto = BitDoCodigo(ci, 5, 5);
    const bool xml = est.importacaoXmlAberta;
    const QString &ufEmit = m_ctx.emitente.UF;
    const bool simples = shared::OpcaoSimples(m_ctx.emitente.SIMPLES) == shared::TOpcaoSimples::Optante;

    // Freight payer: settled before the spread so that no base carries a freight that is then cleared.
    if (est.transportadoraEscolhida && cab.VLR_FRETE > Currency()) {
        // The notice appears when the payer really changes; a header already at "0" passes without
        // it.
        if (cab.TIPO_FRETE != QLatin1String("0"))
            r.avisos.push_back({QStringLiteral("O campo \"Frete por conta\" será alterado para \"Emitente\"\r"
                                               "pois foi informado um valor de frete.")});
        cab.TIPO_FRETE = QStringLiteral("0");
        if (m_ctx.cnpjTransportadora.trimmed().isEmpty()) {
            r.avisos.push_back({QStringLiteral("CNPJ do transportador está em branco ou \"Frete por conta\" "
                                               "diferente de \"emitente\".\rO valor do frete será zerado.")});
            cab.VLR_FRETE = Currency();
        }
    }

    // Nature's rates.
    Currency aliqUF, baseIssPct, aliqIss, baseStPct;
    bool retPcc = false, retInss = false, retIrrf = false;
    // Points into the context at the rate code found last: first the nature's, then those of the
    // products as the loop meets them. It supplies the deferral percentage and, after the loop,
    // decides between the partial and total deferral notes.
    const TTaxaCompra *ultimaTaxa = nullptr;
    if (m_ctx.natureza) {
        const auto sim = [](const QString &s) {
            return s.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
        };
        retPcc = sim(m_ctx.natureza->RET_PIS_COF_CSLL);
        retInss = sim(m_ctx.natureza->RET_INSS);
        retIrrf = sim(m_ctx.natureza->RET_IRRF);
        if (const TTaxaCompra *t = m_ctx.taxa(m_ctx.natureza->ID_CTI)) {
            ultimaTaxa = t;
            aliqUF = t->uf.value(est.sEstado);
            baseIssPct = t->BASE_ISS;
            aliqIss = t->ISS;
            baseStPct = baseSt(*t, ufEmit, est.sEstado);
        }
    }

    // First pass: kinds and sums.
    std::vector<bool> mercadoria(linhas.size());
    Currency somaProd, somaServ, descProd, descServ;
    bool ipiPorValor = false;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto &l = linhas[i];
        // Settled once here, so that the sums and the item loop below treat a line as the same
        // kind.
        mercadoria[i] = ItemNaoEhServico(l);
        (mercadoria[i] ? somaProd : somaServ) += l.VLR_TOTAL;
        (mercadoria[i] ? descProd : descServ) += l.VLR_DESC;
        // One item with an IPI value but no rate switches the whole document to IPI by value.
        if (l.POR_IPI.isZero() && l.VLR_IPI > Currency())
            ipiPorValor = true;
    }
    r.baseIpiLiberada = !ipiPorValor;
    // An item's VLR_TOTAL is net of its discount; the header totals are the gross values of the lines
    // (quantity × unit price), so that the document total takes each discount off once, through VLR_DESC.
    cab.VLR_TOTPROD = C(somaProd + descProd);
    cab.VLR_TOTSERV = C(somaServ + descServ);
    // Net of discounts, unlike VLR_TOTSERV: a service of 1000 with a discount of 50 has VLR_TOTAL
    // 950, which gives 1000 in the header and 950 here for the retentions.
    const Currency servicosLiquidos = C(somaServ);

    // Spreads.
    if (!xml) {
        // The header's discount goes down to the items just for a new return document whose item
        // discounts were not edited; otherwise the items rule and the header takes their sum.
        if (m_ctx.cfopsDevolucao.count(est.EditCFOP.trimmed()) &&
            est.sDescItemAlterado != QLatin1String("S") && est.documentoNovo)
            rateia(linhas, cab.VLR_DESC, &TLinhaCompra::VLR_DESC, true);
        else
            cab.VLR_DESC = descProd + descServ;
        // An unchanged header value with unchanged items is not spread again, which preserves the
        // amounts the items already hold. The same holds for insurance, and for freight as long as
        // its payer is also unchanged.
        if (cab.VLR_DESP != est.cVlr_DespOrig || est.bValorItemAlterado)
            rateia(linhas, cab.VLR_DESP, &TLinhaCompra::VLR_DESPESA, false);
        if (!(cab.VLR_FRETE == est.cVlr_FreteOrig && !est.bValorItemAlterado &&
              cab.TIPO_FRETE == est.FTipoFrete_Orig))
            rateia(linhas, cab.VLR_FRETE, &TLinhaCompra::VLR_FRETE, false);
        if (cab.VLR_SEGURO != est.cVlr_SegOrig || est.bValorItemAlterado)
            rateia(linhas, cab.VLR_SEGURO, &TLinhaCompra::VLR_SEGURO, false);
    }

    const QString ufForn = m_ctx.fornecedor.UF;
    const QString ie = m_ctx.fornecedor.INSC_ESTAD;
    // Eighteen characters is a CNPJ with its punctuation; the bare 14 digits do not meet this
    // test.
    const bool cnpj18 = m_ctx.fornecedor.CNPJ.trimmed().size() == 18;
    const bool iePR = ie.startsWith(QLatin1String("PR"), Qt::CaseInsensitive);
    const bool contribuinte =
        (!ie.trimmed().remove(QRegularExpression(QStringLiteral("\\D"))).isEmpty() && cnpj18) || iePR;
    // The deferral needs a contributor, a nature whose description does not contain CONSUM, and
    // both issuer and supplier in PR. Without a nature it is off.
    const bool diferimentoPR = contribuinte && m_ctx.natureza &&
                               !m_ctx.natureza->DESCRICAO.toUpper().contains(QLatin1String("CONSUM")) &&
                               ufEmit == QLatin1String("PR") && ufForn == QLatin1String("PR");
    const bool cfopDev = m_ctx.cfopsDevolucao.count(est.EditCFOP.trimmed()) > 0;

    // Freight, insurance and other expenses of the ticked ICMS-base boxes.
    const auto acessoriosMarcados = [&](const TLinhaCompra &l) {
        // The flags are captured by reference, so once a typed base clears them this sum is zero
        // for that item and the ones after it.
        return (bFrete ? l.VLR_FRETE : Currency()) + (bSeguro ? l.VLR_SEGURO : Currency()) +
               (bOutras ? l.VLR_DESPESA : Currency());
    };
    // ... into the ICMS base, with the discount when "Desconto" is not ticked.
    const auto somaAcessorios = [&](TLinhaCompra &l) {
        // VLR_TOTAL is already net, so an unticked discount is added back: 90 with a discount of
        // 10 gives a base of 100.
        l.VLR_BC_ICMS += acessoriosMarcados(l) + (bDesconto ? Currency() : l.VLR_DESC);
    };
    Currency totBC, totICMS, totBCST, totST, totIPI, totFCPST, totDif, totDeso, totImport, issBase, totIss;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        auto &l = linhas[i];
        const bool merc = mercadoria[i];
        const auto itP = m_ctx.produtos.find(l.ID_IDENTIFICADOR);
        const TProdutoCompra prod = itP == m_ctx.produtos.end() ? TProdutoCompra{} : itP->second;

        Currency itemBaseIss = baseIssPct, itemAliqUF = aliqUF, itemBaseSt = baseStPct;
        Currency porDif;
        if (ultimaTaxa)
            porDif = ultimaTaxa->POR_DIF;
        // The product's rate code replaces the nature's rates in two cases. Goods with an ICMS
        // rate of their own use that rate and the ST base of the product's code; services use the
        // code's BASE_ISS and no ST base. Goods without a rate keep the nature's values but still
        // take the product's deferral percentage.
        if (!prod.ID_CTI.trimmed().isEmpty()) {
            if (const TTaxaCompra *t = m_ctx.taxa(prod.ID_CTI)) {
                ultimaTaxa = t;
                porDif = t->POR_DIF;
                if (merc && l.POR_ICMS > Currency()) {
                    itemAliqUF = l.POR_ICMS;
                    itemBaseSt = baseSt(*t, ufEmit, est.sEstado);
                    itemBaseIss = Currency();
                } else if (!merc) {
                    itemBaseIss = t->BASE_ISS;
                    itemBaseSt = Currency();
                }
            }
        }
        l.POR_BC_ICMS_ST = itemBaseSt;
        l.ALIQ_ST_ORIG = itemAliqUF;
        l.ALIQ_ISS = aliqIss;
        l.MVA = prod.MVA;

        if (merc) {
            // A first IPI from the net value. It is replaced further down by the IPI on the
            // composed base, unless the document has IPI by value.
            if (l.POR_IPI > Currency())
                l.VLR_IPI = C(pct(l.VLR_TOTAL, l.POR_IPI));
            if (l.VLR_BC_ICMS_DG != QLatin1String("N")) {
                // A typed base already holds what it holds: from this item on, freight, insurance, other
                // expenses, IPI and import tax enter no ICMS base, the header keeps only the discount box
                // and the ICMS-base panel is closed.
                bFrete = bSeguro = bOutras = bIpi = bImpImport = false;
                // The stored code must follow the cleared flags: 33, which is 100001 with freight
                // and discount ticked, becomes 000001, or 1.
                TBasesICMS bases = LeCodigoBase(cab.CODIGO_BASE);
                bases.frete = bases.seguro = bases.outrasDespesas = false;
                bases.ipi = bases.impostoImportacao = false;
                cab.CODIGO_BASE = GravaCodigoBase(bases);
                r.baseIcmsLiberada = false;
                if (l.VLR_BC_ICMS_DG == QLatin1String("S"))
                    l.VLR_ICMS = C(pct(l.VLR_BC_ICMS, l.POR_ICMS));
            } else if (!xml) {
                // Goods with a value but no ICMS rate get base 0. Goods without a value get a base
                // share of 100 %, so that ticked freight and expenses still enter their base below
                // without a reduction.
                if (l.VLR_TOTAL > Currency())
                    l.VLR_BC_ICMS = l.POR_ICMS <= Currency() ? Currency() : l.VLR_TOTAL;
                else
                    l.POR_BC_ICMS = Currency(100);
            }
        } else {
            const Currency base = l.VLR_DESC.isZero() ? C(pct(l.VLR_TOTAL, itemBaseIss))
                                                      : pct(l.VLR_TOTAL - l.VLR_DESC, itemBaseIss);
            // The ISS is added up at four decimals and rounded once in the header, so fractions of
            // a cent count: two items of 0.0040 give 0.01.
            issBase += base;
            totIss += pct(base, aliqIss);
        }
        // Starting bases; freight, insurance and expenses join them after the ICMS is known, and
        // the ICMS may then leave them.
        l.VLR_BC_PIS = pct(l.VLR_TOTAL, l.POR_BC_PIS);
        l.VLR_BC_COFINS = pct(l.VLR_TOTAL, l.POR_BC_COFINS);

        // Paraná deferral: only this item's deferred amount ever leaves its ICMS.
        Currency diferido, icmsDiferimento;
        if (merc && diferimentoPR) {
            // Without a deferral percentage, an 18 % item defers about a third of its rate: a
            // third of 18 is 6.0000, which leaves 12. On a base and gross value of 1000 the ICMS
            // kept is 120 and the deferred part is 180 - 120 = 60.
            if (porDif.isZero() && l.POR_ICMS == Currency(18)) {
                // rate − rate × 0,3333333, kept to four decimals
                const Currency terco = Currency::fromRaw(platform::roundedQuotient(
                    __int128(itemAliqUF.raw()) * 3333333, 10000000, RoundingMode::HalfAwayFromZero));
                const Currency reduzida = itemAliqUF - terco;
                icmsDiferimento = C(pct(l.VLR_BC_ICMS, reduzida));
                diferido =
                    pct(l.VLR_UNIT.multiplied(l.QTD_ITEM, RoundingMode::HalfAwayFromZero), itemAliqUF) -
                    icmsDiferimento;
            }
            // Used when the rule above deferred nothing. With POR_DIF 50 and a rate of 18, the
            // reduced rate is 9; a base of 1000 keeps 90 and defers 90.
            if (diferido.isZero() && porDif > Currency() && cst2(l.CST) == QLatin1String("51")) {
                const Currency reduzida = itemAliqUF - pct(itemAliqUF, porDif);
                icmsDiferimento = C(pct(l.VLR_BC_ICMS, reduzida));
                diferido = pct(l.VLR_BC_ICMS, itemAliqUF) - icmsDiferimento;
            }
        }

        // IPI base.
        Currency baseIpi = l.VLR_TOTAL;
        if (ipiImport)
            if (const auto d = m_ctx.declaracoes.find(l.NUM_ITEM); d != m_ctx.declaracoes.end())
                baseIpi += d->second.VLR_IMPIMP;
        if (ipiSeguro)
            baseIpi += l.VLR_SEGURO;
        if (ipiFrete)
            baseIpi += l.VLR_FRETE;
        if (ipiOutras)
            baseIpi += l.VLR_DESPESA;
        // The unticked discount returns to the IPI base in the same way as to the ICMS base.
        if (!ipiDesconto)
            baseIpi += l.VLR_DESC;
        // With IPI by value the composed base is not used: goods with a rate keep the IPI worked
        // out from VLR_TOTAL above, and the other items keep the value they came with.
        if (!ipiPorValor)
            l.VLR_IPI = C(pct(baseIpi, l.POR_IPI));

        if (merc) {
            totIPI += l.VLR_IPI;
            totFCPST += l.VLR_FCP_ST;
            totDif += diferido;
            const bool reduz = l.VLR_BC_ICMS_DG == QLatin1String("N") && l.VLR_TOTAL > Currency() && !xml;
            bool recalculaIcmsXml = false;
            // With neither IPI nor its box, the base restarts from the item's value. This also
            // applies with the XML open, where the earlier step did not set the base.
            if ((cnpj18 || iePR) && !bIpi && l.VLR_TOTAL > Currency() && l.POR_ICMS > Currency() &&
                l.VLR_IPI.isZero() && l.VLR_BC_ICMS_DG == QLatin1String("N"))
                l.VLR_BC_ICMS = l.VLR_TOTAL;
            // Added before the reduction below, so for a contributor with a reduced base the IPI
            // is reduced too: (100 + 10) at 50 % gives 55.
            if ((cnpj18 || iePR) && bIpi && cab.PROD_REV == QLatin1String("N"))
                l.VLR_BC_ICMS += l.VLR_IPI;
            // The two branches differ in when the reduction falls. With a value of 100, ticked
            // freight of 10 and a base share of 50 %, a non-contributor outside the return CFOPs
            // gets (100 + 10) × 50 % = 55, while a contributor gets 50 + 10 = 60.
            if (!contribuinte) {
                if (l.POR_BC_ICMS > Currency()) {
                    somaAcessorios(l);
                    // Suppliers with an 18-character CNPJ were handled by the IPI step above, so
                    // this cannot add the IPI twice.
                    if (bIpi && !cnpj18)
                        l.VLR_BC_ICMS += l.VLR_IPI;
                    // For return CFOPs the percentage alone decides, even with a typed base or the
                    // XML open.
                    if ((reduz && !cfopDev) || (l.POR_BC_ICMS != Currency(100) && cfopDev))
                        l.VLR_BC_ICMS = pct(l.VLR_BC_ICMS, l.POR_BC_ICMS);
                }
                l.VLR_BC_ICMS_ST = Currency();
                l.VLR_ICMS_ST = Currency();
            } else {
                if (reduz)
                    l.VLR_BC_ICMS = pct(l.VLR_BC_ICMS, l.POR_BC_ICMS);
                if (l.POR_BC_ICMS > Currency()) {
                    // With the supplier's XML open and freight, insurance or other expenses ticked, the base
                    // starts again from the item's value (reduced), so that the ticked amounts the XML's base
                    // already holds are not added twice; its ICMS then follows that base.
                    if (xml && (bFrete || bSeguro || bOutras)) {
                        l.VLR_BC_ICMS = l.VLR_BC_ICMS_DG == QLatin1String("N")
                                            ? pct(l.VLR_TOTAL, l.POR_BC_ICMS)
                                            : l.VLR_TOTAL;
                        // Lets the ICMS formula below run for this item although the XML is open.
                        recalculaIcmsXml = true;
                    }
                    somaAcessorios(l);
                }
                // ICMS-ST with MVA.
                const bool st = prod.MVA > Currency() && l.INFORMA_ST != QLatin1String("S") &&
                                cst2(l.CST) != QLatin1String("60") &&
                                !(simples && l.CSOSN == QLatin1String("500"));
                // When the test fails, the ST fields stay as the line brought them.
                if (st) {
                    if (l.POR_BC_ICMS_ST <= Currency()) {
                        l.VLR_BC_ICMS_ST = Currency();
                        l.VLR_ICMS_ST = Currency();
                    } else {
                        // The IPI is taken on the gross value g, while freight, insurance,
                        // expenses and discount go into n. With g and n at 1000, IPI 10 %, both
                        // base shares 100 % and MVA 40, the base is 1100 and with MVA 1540; at 18
                        // % that is 277.20, less the own ICMS of 12 % on 1000, 120, leaving an ST
                        // of 157.20. A negative result becomes 0.
                        const Currency g = l.QTD_ITEM.multiplied(l.VLR_UNIT, RoundingMode::HalfAwayFromZero);
                        const Currency n = g - l.VLR_DESC + l.VLR_FRETE + l.VLR_SEGURO + l.VLR_DESPESA;
                        const Currency base = pct(n + pct(g, l.POR_IPI), l.POR_BC_ICMS_ST);
                        const Currency baseMva = base + pct(base, prod.MVA);
                        l.VLR_BC_ICMS_ST = C(baseMva);
                        const Currency v =
                            C(pct(baseMva, l.ALIQ_ST_DEST) - pct(pct(n, l.POR_BC_ICMS), l.ALIQ_ST_ORIG));
                        l.VLR_ICMS_ST = v < Currency() ? Currency() : v;
                    }
                }
            }
            // Rounded before the tax is taken, so that the ICMS agrees with the base in cents that
            // the item shows.
            l.VLR_BC_ICMS = C(l.VLR_BC_ICMS);
            // Raised for an item without value when the whole document has no value either and bDI
            // is off.
            if (contribuinte && l.VLR_TOTAL <= Currency() && !est.bDI &&
                (cab.VLR_TOTPROD + cab.VLR_TOTSERV).isZero())
                r.pagamentoSemValor = true;
            // The ICMS always follows the item's final base (less its own deferral).
            if (l.VLR_ICMS_DIF.isZero() && l.VLR_TOTAL > Currency() &&
                (!xml || recalculaIcmsXml || l.VLR_BC_ICMS_DG == QLatin1String("S")))
                l.VLR_ICMS = C(pct(l.VLR_BC_ICMS, l.POR_ICMS) - diferido);
        } else {
            l.BASEISS = itemBaseIss;
            l.RET_IRRF = retIrrf ? (l.VLR_TOTAL - l.VLR_DESC)
                                       .multiplied(Currency::fromRaw(150), RoundingMode::HalfAwayFromZero)
                                 : Currency();
            // These two fields hold percentages, not amounts: raw 46500 is 4.65, the rate named in
            // kRetPCC, and 11 is the one in kRetINSS.
            l.RET_CSLL = retPcc ? Currency::fromRaw(46500) : Currency();
            l.RET_INSS = retInss ? Currency(11) : Currency();
        }

        // PIS/COFINS bases.
        const Currency acessorios = l.VLR_FRETE + l.VLR_SEGURO + l.VLR_DESPESA;
        l.VLR_BC_PIS += acessorios;
        l.VLR_BC_COFINS += acessorios;
        // Must follow the ICMS step, because the VLR_ICMS found there is what leaves the bases:
        // 1000 with an ICMS of 180 leaves 820. A Simples issuer gets this exclusion just on items
        // with CSOSN 900.
        if (((merc && est.bExcluirVlrICMS_BasePISCOFINS) || !est.sTipoDevolucao.isEmpty() ||
             shared::CFOPEntradaRemessaRetorno(est.EditCFOP)) &&
            (!simples || l.CSOSN == QLatin1String("900"))) {
            l.VLR_BC_PIS -= l.VLR_ICMS;
            l.VLR_BC_COFINS -= l.VLR_ICMS;
        }

        // Import.
        if (const auto d = m_ctx.declaracoes.find(l.NUM_ITEM); d != m_ctx.declaracoes.end()) {
            Currency base = bImpImport ? pct(l.VLR_TOTAL, l.POR_BC_ICMS) +
                                             pct(pct(l.VLR_TOTAL, l.POR_PIS), l.POR_BC_PIS) +
                                             pct(pct(l.VLR_TOTAL, l.POR_COFINS), l.POR_BC_COFINS)
                                       : l.VLR_TOTAL;
            base += acessoriosMarcados(l);
            if (bIpi)
                base += l.VLR_IPI;
            if (bImpImport)
                base += d->second.VLR_IMPIMP + d->second.VLR_DESPAD;
            // Puts the ICMS inside its own base: 820 at 18 % becomes 820 / 0.82 = 1000. The limit
            // of 100 keeps the divisor above zero.
            if ((bFrete || bSeguro || bOutras || bIpi || bImpImport) && l.POR_ICMS < Currency(100))
                base = base.divided(Currency(1) - l.POR_ICMS.divided(Currency(100)),
                                    RoundingMode::HalfAwayFromZero);
            // A typed base is left alone, but the ICMS below is taken again from whichever base
            // the item ends up with.
            if (l.POR_ICMS > Currency() && l.VLR_BC_ICMS_DG == QLatin1String("N"))
                l.VLR_BC_ICMS = C(base);
            l.VLR_ICMS = C(pct(l.VLR_BC_ICMS, l.POR_ICMS));
            totImport += d->second.VLR_IMPIMP + d->second.VLR_DESPAD;
        }

        if (merc) {
            totBC += C(l.VLR_BC_ICMS);
            totICMS += l.VLR_ICMS;
            // Typed ST amounts outrank the calculated ones; CST 60 and CSOSN 500 clear the ST just
            // when neither a base nor a value was typed.
            const bool semTipado = l.VLR_BC_ICMS_ST_DG.isZero() && l.VLR_ICMS_ST_DG.isZero();
            if ((cst2(l.CST) == QLatin1String("60") || l.CSOSN == QLatin1String("500")) && semTipado) {
                l.VLR_BC_ICMS_ST = Currency();
                l.VLR_ICMS_ST = Currency();
            }
            // A typed base brings the typed value with it, even when that value is 0.
            if (l.VLR_BC_ICMS_ST_DG > Currency()) {
                l.VLR_ICMS_ST = l.VLR_ICMS_ST_DG;
                totBCST += l.VLR_BC_ICMS_ST_DG;
            } else {
                totBCST += l.VLR_BC_ICMS_ST;
            }
            totST += l.VLR_ICMS_ST_DG > Currency() ? l.VLR_ICMS_ST_DG : l.VLR_ICMS_ST;
        }

        // A base of 0 or less leaves the amount the item came with; the same goes for PIS.
        if (l.VLR_BC_COFINS > Currency())
            l.VLR_COFINS = C(pct(l.VLR_BC_COFINS, l.POR_COFINS));
        if (l.VLR_BC_PIS > Currency())
            l.VLR_PIS = C(pct(l.VLR_BC_PIS, l.POR_PIS));

        // Desonerated ICMS.
        static const QStringList kDeso = {"20", "30", "40", "41", "50", "70", "90"};
        // Desonerated ICMS needs a listed CST, a base share below 100 % and a reason; if one is
        // missing, the amount is cleared.
        if (!kDeso.contains(cst2(l.CST)) || l.POR_BC_ICMS >= Currency(100)) {
            l.VLR_ICM_DESO = Currency();
            l.ID_MOTIVO_DESO.reset();
        } else if (!l.ID_MOTIVO_DESO) {
            l.VLR_ICM_DESO = Currency();
        } else {
            // The amount is the tax on the full value less the ICMS charged: 1000 at 18 % is 180,
            // and with a base halved to 500 the ICMS is 90, so 90 is desonerated.
            const Currency bruto = l.VLR_TOTAL + (bDesconto ? Currency() : l.VLR_DESC);
            if (!l.POR_ICMS.isZero()) {
                if (!xml && cab.IMPORTADO_XML == QLatin1String("N"))
                    l.VLR_ICM_DESO = C(pct(bruto, l.POR_ICMS) - l.VLR_ICMS);
            } else if (xml) {
                // The XML may bring the amount without a rate, which is then worked back to a
                // whole percentage: 180 × 100 / 1000 gives 18.
                if (*l.ID_MOTIVO_DESO > 0 && l.VLR_ICM_DESO > Currency() && bruto > Currency() &&
                    QStringList{"40", "41", "50"}.contains(cst2(l.CST)))
                    l.POR_ICMS = l.VLR_ICM_DESO.multiplied(Currency(100)).divided(bruto).rounded(0);
            } else {
                // Without a rate on the item, the nature's rate for the state stands in; if that
                // is also 0, nothing is desonerated.
                l.VLR_ICM_DESO = aliqUF.isZero() ? Currency() : C(pct(bruto, aliqUF) - l.VLR_ICMS);
            }
        }
        totDeso += l.VLR_ICM_DESO;
    }

    // Complementary text.
    QString nota = cab.INF_COMP_FIXA;
    if (ufEmit == QLatin1String("PR") && m_ctx.natureza) {
        const bool parcial = !ultimaTaxa || ultimaTaxa->POR_DIF < Currency(100);
        // Both deferral lines are taken out before one is put back, so a change from partial to
        // total does not leave the two together.
        nota = shared::SubstituiLinhaNota(nota, kDifParcial, QString());
        nota = shared::SubstituiLinhaNota(nota, kDifTotal, QString());
        if (totDif > Currency())
            nota = shared::SubstituiLinhaNota(nota, parcial ? kDifParcial : kDifTotal,
                                              parcial ? kDifParcial : kDifTotal);
    }
    nota = shared::SubstituiLinhaNota(
        nota, kIcmsDiferido,
        totDif > Currency() ? kIcmsDiferido + shared::FormataMoeda(true, C(totDif)) : QString());

    cab.VLR_IPI = C(totIPI);
    cab.VLR_ICMS = C(totICMS);
    cab.VLR_ICMS_ST = C(totST);
    cab.TOT_FCP_ST = C(totFCPST);

    // The retentions are on the services net of their discounts; the IRRF base adds them back.
    const Currency pcc =
        retPcc ? C(servicosLiquidos.multiplied(Currency::fromRaw(465), RoundingMode::HalfAwayFromZero))
               : Currency();
    // Raw 1100 is 0.11 and raw 465 above is 0.0465: net services of 1000 give an INSS of 110.00
    // and a PIS-COFINS-CSLL of 46.50.
    const Currency inss =
        retInss ? C(servicosLiquidos.multiplied(Currency::fromRaw(1100), RoundingMode::HalfAwayFromZero))
                : Currency();
    // The retentions are withheld from what is paid to the supplier: they are shown in the note lines and
    // the items, never added to the document's total.
    nota = shared::SubstituiLinhaNota(
        nota, kRetINSS, inss > Currency() ? kRetINSS + shared::FormataMoeda(true, inss) : QString());
    nota = shared::SubstituiLinhaNota(
        nota, kRetPCC, pcc > Currency() ? kRetPCC + shared::FormataMoeda(true, pcc) : QString());

    // On an import invoice with freight type "0", freight and insurance stay out of the document
    // total, though the header keeps their values.
    const bool semFreteSeguro = est.bNFImportacao && cab.TIPO_FRETE == QLatin1String("0");
    const Currency frete = semFreteSeguro ? Currency() : C(cab.VLR_FRETE);
    const Currency seguro = semFreteSeguro ? Currency() : C(cab.VLR_SEGURO);
    // The desonerated ICMS is deducted here first; the branches below add it back where the
    // document does not subtract it.
    cab.VLR_TOTAL = cab.VLR_TOTPROD + cab.VLR_TOTSERV + frete + seguro + cab.VLR_IPI + cab.VLR_ICMS_ST +
                    C(cab.VLR_DESP) - C(cab.VLR_DESC) + cab.TOT_FCP_ST + totImport - C(totDeso);
    if (xml) {
        // Compares the total with the supplier's to find out whether the XML deducted the
        // desonerated ICMS. With 920 calculated, 80 desonerated and 1000.05 in the XML, the
        // difference is 80.05 and the remainder 0.05. That is under the 0.10 allowed, so the 80
        // goes back and SUBTRAI_ICMS_DESON becomes N.
        const Currency diferenca = est.cValorNF_XML - cab.VLR_TOTAL;
        const Currency resto = diferenca - C(totDeso);
        if (cab.VLR_TOTAL != est.cValorNF_XML && totDeso > Currency() &&
            (C(totDeso) == diferenca || (resto > Currency() && resto < Currency::fromRaw(1000)))) {
            cab.VLR_TOTAL += C(totDeso);
            cab.SUBTRAI_ICMS_DESON = QStringLiteral("N");
        }
    } else if (cab.SUBTRAI_ICMS_DESON == QLatin1String("N") && est.documentoEmEdicao) {
        cab.VLR_TOTAL += C(totDeso);
    }
    if (totImport > Currency() && m_ctx.somarImportacaoBaseIcms) {
        cab.VLR_TOTAL += cab.VLR_ICMS;
        // If the total with ICMS exceeds the ICMS base by exactly the import amounts, they come
        // off again and the total equals the base.
        if (cab.VLR_TOTAL - C(totBC) == totImport)
            cab.VLR_TOTAL -= totImport;
    }
    cab.VLR_TOTAL = C(cab.VLR_TOTAL);
    cab.BASEICMS = C(totBC);
    cab.BASEICMSST = C(totBCST);
    // The ISS is computed afresh from the service items on every run.
    cab.VLR_ISS = C(totIss);
    // With the XML open, the header keeps the BASEISS it came with.
    if (!xml)
        cab.BASEISS = cab.VLR_ISS.isZero() ? Currency() : C(issBase);

    // Points into linhas, so it must not be used after the lines are moved into the result. When
    // no line has the current number, the first one stands in.
    const TLinhaCompra *atual = nullptr;
    for (const auto &l : linhas)
        if (l.NUM_ITEM == numItemAtual)
            atual = &l;
    if (!atual && !linhas.empty())
        atual = &linhas.front();
    // Clears the header's ICMS alone; the items keep theirs, and the document total is already
    // settled.
    if (simples && !est.bNFImportacao && atual && atual->VLR_TOTAL > Currency()) {
        cab.BASEICMS = Currency();
        cab.VLR_ICMS = Currency();
    }

    cab.RET_IRRF = Currency();
    // Punctuation is removed first, so the length test accepts a 14-digit CNPJ in either form and
    // turns away an 11-digit CPF.
    const QString cnpjEmit = QString(m_ctx.emitente.CNPJ).remove(QRegularExpression(QStringLiteral("\\D")));
    if (!simples && cnpjEmit.size() == 14) {
        const Currency base = servicosLiquidos + (descServ > Currency() ? descServ : Currency());
        // A base equal to the limit is already withheld.
        if (base > Currency() && m_ctx.LIMITE_IRRF <= base) {
            cab.RET_IRRF = C(pct(base, m_ctx.PERC_IRRF));
            // The rate is written with a comma and without trailing zeros, so 1.5000 reads 1,5%.
            nota = shared::SubstituiLinhaNota(nota, kRetIRRF,
                                              kRetIRRF + textoTaxa(m_ctx.PERC_IRRF) + QStringLiteral("% ") +
                                                  shared::FormataMoeda(true, cab.RET_IRRF));
        }
    }
    if (est.chavePlanoContas > 0)
        cab.ID_CTAPLA_ORIGEM = est.chavePlanoContas;
    cab.INF_COMP_FIXA = nota;

    // The moves come last because the steps above still read the lines and the header.
    r.linhas = std::move(linhas);
    r.cabecalho = std::move(cab);
    r.icmsDiferido = C(totDif);
    r.icmsDesonerado = C(totDeso);
    r.totalImportacao = totImport;
    return r;
}

} // namespace tavil::backoffice::purchase
