/*
 * Checks the arithmetic of one NFe element and returns the first rule it breaks, or a SefazRecusa
 * with cStat 0 when none is broken. One pass over the det elements tests each item's own products
 * and adds its amounts to a Somas. The sums are then compared with the document's declared totals,
 * next vNF with its formula, and last the payments with vNF. The order of the checks decides which
 * code a document with several faults receives. The text overload parses the bytes, finds the NFe
 * element and runs the same rules on it.
 */
#include "standins/sefaz_regras_valores.h"
#include "standins/sefaz_regras_apoio.h"

#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tavil::test {

using namespace sefaz;

namespace {

// Running sums over the items, held as integers in units of 0.0001, so 12.34 is 123400 and adding
// never rounds. PIS and COFINS have separate sums for goods and for services because the document
// declares them in two different groups, ICMSTot and ISSQNtot.
struct Somas
{
    Int vBC, vICMS, vICMSDeson, vBCST, vST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vPIS, vCOFINS, vOutro;
    Int vPISServ, vCOFINSServ, vFCP, vFCPST, vFCPSTRet, vIPIDevol, vTotTrib, pisST, cofinsST;
    Int vFCPUFDest, vICMSUFDest, vICMSUFRemet;
};

// The interstate sharing of one item (ICMSUFDest) against its own base and rates, 0.01 of tolerance: the
// destination's poverty fund (793) and the destination's share of the difference between the internal rate
// of the destination and the interstate rate (815).
SefazRecusa partilhaDoItem(const xmlNode *difal, const QString &nItem)
{
    // An item without the ICMSUFDest group has nothing to compare and passes with cStat 0.
    if (!difal)
        return {};
    // An amount (4 places) times a rate (4 places) is a hundred times the tax in 10^-8 units: 0.01 is 10^8.
    const Int centavo = potencia(8);
    const Int baseUF = valor(child(difal, "vBCUFDest"));
    // The poverty fund may have a base of its own; when that element is absent, the base of the
    // destination's ICMS is used instead.
    const xmlNode *baseFCP = child(difal, "vBCFCPUFDest");
    const Int fcp = (baseFCP ? valor(baseFCP) : baseUF) * decimal(text(child(difal, "pFCPUFDest")), 4);
    // Both sides are brought to one scale before comparing. With a base of 100.00 and a rate of 2,
    // the product is 1000000 x 20000 = 2 x 10^10, and a declared 2.00 gives 20000 x 10^6, the same
    // number.
    if (modulo(fcp - valor(child(difal, "vFCPUFDest")) * potencia(4) * 100) > centavo)
        return recusaItem(
            793,
            QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza na UF de destino "
                           "difere do calculado"),
            nItem);
    // The base times the difference of the rates, times the share (4 places): the tax in 10^-16 units.
    Int diferenca = baseUF * (decimal(text(child(difal, "pICMSUFDest")), 4) -
                              decimal(text(child(difal, "pICMSInter")), 4));
    // An internal rate below the interstate one leaves nothing to share: 7 against 12 counts as 0,
    // not as a negative tax.
    if (diferenca < 0)
        diferenca = 0;
    // Two percentages are multiplied here, so the scale grows by 10^4 again. A base of 100.00,
    // rates 18 and 12 and a share of 100 give 10^6 x 60000 x 10^6 = 6 x 10^16, equal to a declared
    // 6.00 (60000) times 10^12. The tolerance of 10^14 is 0.01 at this scale.
    const Int destino = diferenca * decimal(text(child(difal, "pICMSInterPart")), 4);
    if (modulo(destino - valor(child(difal, "vICMSUFDest")) * potencia(12)) > potencia(14))
        return recusaItem(
            815, QStringLiteral("Valor do ICMS Interestadual para a UF de destino difere do calculado"),
            nItem);
    return {};
}

} // namespace

SefazRecusa RegrasDeValoresNFe(const xmlNode *nfe)
{
    const xmlNode *inf = child(nfe, "infNFe");
    const xmlNode *ide = child(inf, "ide");
    const bool nfce = text(child(ide, "mod")) == QLatin1String("65");
    const QString finNFe = text(child(ide, "finNFe"));
    // The per-item products of quantity, price and ICMS rate are checked for finNFe 1 alone; the
    // sums against the totals are checked whatever the purpose.
    const bool normal = finNFe == QLatin1String("1");

    // The NFC-e has no billing.
    if (nfce) {
        // A dup element is refused by its mere presence, while the fat fields count when nFat has
        // text or an amount is above zero.
        const xmlNode *cobr = child(inf, "cobr");
        const xmlNode *fat = child(cobr, "fat");
        if (!text(child(fat, "nFat")).isEmpty() || valor(child(fat, "vOrig")) > 0 ||
            valor(child(fat, "vDesc")) > 0 || valor(child(fat, "vLiq")) > 0 || child(cobr, "dup"))
            return recusa(760, QStringLiteral("NFC-e com dados de cobrança (Fatura, Duplicata)"));
    }

    // The empty braces start the sums at zero, which the += lines in the loop rely on.
    Somas s{};
    bool faturamentoDireto = false, importacao = false;
    // Walks the direct children of infNFe, passing over whitespace text and elements other than
    // det. Without an infNFe the loop does not run.
    for (const xmlNode *det = inf ? inf->children : nullptr; det; det = det->next) {
        if (det->type != XML_ELEMENT_NODE || xmlStrcmp(det->name, BAD_CAST "det") != 0)
            continue;
        const QString nItem = attribute(det, "nItem");
        const xmlNode *prod = child(det, "prod");
        const xmlNode *imposto = child(det, "imposto");
        const xmlNode *icms = grupo(child(imposto, "ICMS"));
        // A single item with a CFOP starting with 3 marks the whole document as an import, which
        // later leaves out the vNF formula (610).
        if (text(child(prod, "CFOP")).startsWith(QLatin1Char('3')))
            importacao = true;
        // One vehicle item with tpOP 2 is enough to keep vST, vFCPST and vIPIDevol out of the
        // expected vNF.
        if (text(caminho(prod, {"veicProd", "tpOP"})) == QLatin1String("2"))
            faturamentoDireto = true;

        const Int vProd = valor(child(prod, "vProd"));
        if (normal) {
            // quantity (4 places) x unit price (10 places) against the product amount, 0.01 of tolerance
            const Int tolerancia = potencia(12);
            // 4 and 10 decimal places multiply into units of 10^-14, so vProd, with 4 places, is
            // raised by 10^10 and 0.01 becomes 10^12. Three units at 0.33 against a vProd of 1.00
            // differ by exactly 0.01 and pass, as the test is strict; 0.98 would be refused.
            const Int com = decimal(text(child(prod, "qCom")), 4) * decimal(text(child(prod, "vUnCom")), 10);
            if (modulo(com - vProd * potencia(10)) > tolerancia)
                return recusaItem(629,
                                  QStringLiteral("Valor do Produto difere do produto Valor Unitário de "
                                                 "Comercialização e Quantidade Comercial"),
                                  nItem);
            const Int trib =
                decimal(text(child(prod, "qTrib")), 4) * decimal(text(child(prod, "vUnTrib")), 10);
            if (modulo(trib - vProd * potencia(10)) > tolerancia)
                return recusaItem(630,
                                  QStringLiteral("Valor do Produto difere do produto Valor Unitário de "
                                                 "Tributação e Quantidade Tributável"),
                                  nItem);
            // Just these four CST values have their ICMS recomputed as base times rate; an item
            // with another CST, or with none, skips the test.
            const QString cst = text(child(icms, "CST"));
            if (cst == QLatin1String("00") || cst == QLatin1String("10") || cst == QLatin1String("20") ||
                cst == QLatin1String("70")) {
                // base (4 places) x rate (4 places) / 100 against the ICMS, 0.01 of tolerance
                const Int produto = valor(child(icms, "vBC")) * decimal(text(child(icms, "pICMS")), 4);
                const Int icmsVezes100 = valor(child(icms, "vICMS")) * potencia(4) * 100;
                if (modulo(produto - icmsVezes100) > Int(100) * potencia(6))
                    return recusaItem(528, QStringLiteral("Valor do ICMS difere do produto BC e Alíquota"),
                                      nItem);
            }
        }

        // Decides two things below: which pair of sums takes the item's PIS and COFINS, and
        // whether its vProd enters the products total.
        const bool servico = text(child(prod, "NCM")) == QLatin1String("00") ||
                             !text(caminho(imposto, {"ISSQN", "cListServ"})).isEmpty();
        const bool noTotal = text(child(prod, "indTot")) == QLatin1String("1");
        s.vTotTrib += valor(child(imposto, "vTotTrib"));
        s.vFrete += valor(child(prod, "vFrete"));
        s.vSeg += valor(child(prod, "vSeg"));
        s.vOutro += valor(child(prod, "vOutro"));
        s.vDesc += valor(child(prod, "vDesc"));
        s.vII += valor(caminho(imposto, {"II", "vII"}));
        s.vIPI += valor(caminho(imposto, {"IPI", "IPITrib", "vIPI"}));
        s.vIPIDevol += valor(caminho(det, {"impostoDevol", "IPI", "vIPIDevol"}));
        s.vICMSDeson += valor(child(icms, "vICMSDeson"));
        const xmlNode *difal = child(imposto, "ICMSUFDest");
        // The sharing rules run inside the item loop, so 793 or 815 on an item is answered before
        // any total is compared, and for every finNFe.
        if (const SefazRecusa r = partilhaDoItem(difal, nItem); r.cStat != 0)
            return r;
        s.vFCPUFDest += valor(child(difal, "vFCPUFDest"));
        s.vICMSUFDest += valor(child(difal, "vICMSUFDest"));
        s.vICMSUFRemet += valor(child(difal, "vICMSUFRemet"));
        const Int pis = valor(child(grupo(child(imposto, "PIS")), "vPIS"));
        const Int cofins = valor(child(grupo(child(imposto, "COFINS")), "vCOFINS"));
        (servico ? s.vPISServ : s.vPIS) += pis;
        (servico ? s.vCOFINSServ : s.vCOFINS) += cofins;
        // From here on, the sums take items with indTot 1 and no others. Freight, insurance,
        // discount, IPI, PIS and the other amounts added above count for each item regardless, so
        // moving a line across this point changes a total.
        if (!noTotal)
            continue;
        s.vBC += valor(child(icms, "vBC"));
        s.vICMS += valor(child(icms, "vICMS"));
        s.vBCST += valor(child(icms, "vBCST"));
        s.vST += valor(child(icms, "vICMSST"));
        s.vFCP += valor(child(icms, "vFCP"));
        s.vFCPST += valor(child(icms, "vFCPST"));
        s.vFCPSTRet += valor(child(icms, "vFCPSTRet"));
        const xmlNode *pisST = child(imposto, "PISST");
        if (text(child(pisST, "indSomaPISST")) == QLatin1String("1"))
            s.pisST += valor(child(pisST, "vPIS"));
        const xmlNode *cofinsST = child(imposto, "COFINSST");
        if (text(child(cofinsST, "indSomaCOFINSST")) == QLatin1String("1"))
            s.cofinsST += valor(child(cofinsST, "vCOFINS"));
        // A service's amount stays out of the products total, since the vNF formula adds it
        // through vServ of ISSQNtot. With finNFe 3 it is included.
        if (!servico || finNFe == QLatin1String("3"))
            s.vProd += vProd;
    }

    const xmlNode *total = child(inf, "total");
    const xmlNode *tot = child(total, "ICMSTot");
    const xmlNode *issqn = child(total, "ISSQNtot");
    const auto t = [&](const char *nome) { return valor(child(tot, nome)); };
    struct Regra
    {
        // One row of the table: the refusal code, the sum of the items, the declared total,
        // whether the rule is left out for an NFC-e, and the refusal text in UTF-8.
        int cStat;
        Int soma;
        Int total;
        bool soNFe;
        const char *texto;
    };
    // The rows are tried from top to bottom and the first mismatch is returned, so their sequence
    // is part of the result. A document wrong in both vBC and vProd answers 531, not 564.
    const std::vector<Regra> regras{
        {531, s.vBC, t("vBC"), false, "Total da BC ICMS difere do somatório dos itens"},
        {532, s.vICMS, t("vICMS"), false, "Total do ICMS difere do somatório dos itens"},
        {795, s.vICMSDeson, t("vICMSDeson"), false, "Total do ICMS desonerado difere do somatório dos itens"},
        {798, s.vFCPUFDest, t("vFCPUFDest"), false,
         "Valor total do ICMS relativo Fundo de Combate à Pobreza (FCP) da UF de destino difere do somatório "
         "do "
         "valor dos itens"},
        {799, s.vICMSUFDest, t("vICMSUFDest"), false,
         "Valor total do ICMS Interestadual da UF de destino difere do somatório dos itens"},
        {800, s.vICMSUFRemet, t("vICMSUFRemet"), false,
         "Valor total do ICMS Interestadual da UF do remetente difere do somatório dos itens"},
        {533, s.vBCST, t("vBCST"), false, "Total da BC ICMS-ST difere do somatório dos itens"},
        {534, s.vST, t("vST"), false, "Total do ICMS-ST difere do somatório dos itens"},
        {564, s.vProd, t("vProd"), false, "Total do Produto / Serviço difere do somatório dos itens"},
        {535, s.vFrete, t("vFrete"), false, "Total do Frete difere do somatório dos itens"},
        {536, s.vSeg, t("vSeg"), false, "Total do Seguro difere do somatório dos itens"},
        {537, s.vDesc, t("vDesc"), false, "Total do Desconto difere do somatório dos itens"},
        {601, s.vII, t("vII"), false, "Total do II difere do somatório dos itens"},
        {538, s.vIPI, t("vIPI"), false, "Total do IPI difere do somatório dos itens"},
        {602, s.vPIS, t("vPIS"), false, "Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
        {603, s.vCOFINS, t("vCOFINS"), false,
         "Total da COFINS difere do somatório dos itens sujeitos ao ICMS"},
        {604, s.vOutro, t("vOutro"), false, "Total do vOutro difere do somatório dos itens"},
        {608, s.vPISServ, valor(child(issqn, "vPIS")), false,
         "Total do PIS difere do somatório dos itens sujeitos ao ISSQN"},
        {609, s.vCOFINSServ, valor(child(issqn, "vCOFINS")), false,
         "Total da COFINS difere do somatório dos itens sujeitos ao ISSQN"},
        {861, s.vFCP, t("vFCP"), false, "Total do FCP difere do somatório dos itens"},
        {862, s.vFCPST, t("vFCPST"), true, "Total do FCP ST difere do somatório dos itens"},
        {859, s.vFCPSTRet, t("vFCPSTRet"), true,
         "Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens"},
        {863, s.vIPIDevol, t("vIPIDevol"), true, "Total do IPI devolvido difere do somatório dos itens"},
    };
    for (const Regra &r : regras) {
        if (r.soNFe && nfce)
            continue;
        // 564 admits 0.009 of difference; the others none.
        const Int folga = r.cStat == 564 ? Int(90) : Int(0);
        if (modulo(r.soma - r.total) > folga)
            return recusa(r.cStat, QString::fromUtf8(r.texto));
    }
    if (!importacao) {
        // The document's own totals by the layout's formula; the relieved ICMS may or may not have been
        // taken off.
        Int esperado = t("vProd") + t("vFrete") + t("vSeg") + t("vOutro") + t("vII") + t("vIPI") +
                       valor(child(issqn, "vServ")) + s.pisST + s.cofinsST - t("vDesc") - t("vICMSDeson");
        if (!faturamentoDireto)
            esperado += t("vST") + t("vFCPST") + t("vIPIDevol");
        const Int vNF = t("vNF");
        // By now rule 795 has shown the items' relieved ICMS equal to the declared one, so adding
        // it back undoes the subtraction above. With products of 100.00, a discount of 10.00 and
        // 5.00 relieved, a vNF of 85.00 or 90.00 is accepted. The 90 units are 0.009.
        if (modulo(esperado - vNF) > 90 && modulo(esperado + s.vICMSDeson - vNF) > 90)
            return recusa(610, QStringLiteral("Total da NF difere do somatório dos Valores compõe o valor "
                                              "Total da NF."));
    }
    // Compared without tolerance and after the vNF formula, so a document failing both answers
    // 610.
    if (modulo(s.vTotTrib - t("vTotTrib")) > 0)
        return recusa(685, QStringLiteral("Total do Valor Aproximado dos Tributos difere do somatório dos "
                                          "itens"));

    // Payments (layout 4.00), for a normal or complementary document.
    if (finNFe != QLatin1String("1") && finNFe != QLatin1String("2"))
        return {};
    // Every detPag is added up, since one document may be paid by several means. A single tPag 90
    // among them sets semPagamento for the whole document.
    const xmlNode *pag = child(inf, "pag");
    Int pago = 0;
    bool semPagamento = false;
    for (const xmlNode *d = pag ? pag->children : nullptr; d; d = d->next) {
        if (d->type != XML_ELEMENT_NODE || xmlStrcmp(d->name, BAD_CAST "detPag") != 0)
            continue;
        pago += valor(child(d, "vPag"));
        if (text(child(d, "tPag")) == QLatin1String("90"))
            semPagamento = true;
    }
    const Int vNF = t("vNF");
    const Int troco = valor(child(pag, "vTroco"));
    if (nfce && semPagamento)
        return recusa(899, QStringLiteral("Informado incorretamente o campo meio de pagamento"));
    // An NF-e without payment (tPag 90) declares none; every other document pays its total.
    if ((nfce || !semPagamento) && vNF > pago)
        return recusa(865, QStringLiteral("Total dos pagamentos menor que o total da nota"));
    // Change must be declared once the payments exceed the total. For a vNF of 47.50 paid with
    // 50.00, no vTroco gives 866, a vTroco of 2.00 gives 869 and 2.50 passes.
    if (troco == 0 && pago > vNF)
        return recusa(866, QStringLiteral("Ausência de troco quando o valor dos pagamentos informados for "
                                          "maior que o total da nota"));
    if (troco > 0 && vNF != pago - troco)
        return recusa(869, QStringLiteral("Valor do troco incorreto"));
    return {};
}

namespace {

// Depth-first search through n, its following siblings and their descendants, by local name. It
// returns the first NFe in document order, whether that is the root or lies inside a wrapper such
// as nfeProc, and null when there is none.
const xmlNode *procuraNFe(const xmlNode *n)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrcmp(n->name, BAD_CAST "NFe") == 0)
            return n;
        if (const xmlNode *dentro = procuraNFe(n->children))
            return dentro;
    }
    return nullptr;
}

} // namespace

// Runs a set of rules over a text. Text that does not parse and XML without an NFe element both
// answer 225. The parsed tree belongs to this function, so a rule must not keep the node it
// receives.
SefazRecusa sefaz::AplicaAoTexto(const QByteArray &xml, SefazRecusa (*regras)(const xmlNode *))
{
    xmlDoc *doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return recusa(225, QStringLiteral("Falha no Schema XML da NFe"));
    const xmlNode *nfe = procuraNFe(xmlDocGetRootElement(doc));
    // The rules have to finish before the tree is freed, because nfe points into it; the result
    // carries its own string and outlives it.
    const SefazRecusa r = nfe ? regras(nfe) : recusa(225, QStringLiteral("Falha no Schema XML da NFe"));
    xmlFreeDoc(doc);
    return r;
}

SefazRecusa RegrasDeValoresNFe(const QByteArray &xml)
{
    // The lambda selects the node overload explicitly and, having no captures, converts to the
    // plain function pointer that AplicaAoTexto takes.
    return AplicaAoTexto(xml, [](const xmlNode *nfe) { return RegrasDeValoresNFe(nfe); });
}

} // namespace tavil::test
