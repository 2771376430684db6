/*
 * Checks an NF-e or NFC-e tree against document-level rules and gives back the first refusal met,
 * or an empty SefazRecusa, whose cStat of 0 the callers read as acceptance. Control runs through
 * one ordered chain: the limits of an NFC-e, purpose and references, CFOPs, destination, the
 * destination state's ICMS group, and then either the NFC-e item and transport rules or the
 * medicine and billing rules. The order decides which code a document with several faults
 * receives, and later steps lean on what earlier ones have excluded. Helpers read the tree without
 * changing it and keep no state between calls, apart from one constant set of CFOPs. Amounts and
 * rates are compared as exact integers of ten-thousandths, never as floating point.
 */
#include "standins/sefaz_regras_documento.h"
#include "standins/sefaz_regras_apoio.h"

#include <set>

#include <libxml/tree.h>

namespace tavil::test {

using namespace sefaz;

namespace {

// The CFOPs of a return of goods (entries and exits, internal, interstate and abroad).
bool cfopDeDevolucao(const QString &cfop)
{
    // The lambda runs once, on the first call, and the set is then kept for the life of the
    // process. Membership is exact on the four-character text, so an empty CFOP is not a return.
    static const std::set<QString> lista = [] {
        std::set<QString> r;
        for (const char *c :
             {"1201", "1202", "1203", "1204", "1208", "1209", "1212", "1410", "1411", "1503", "1504", "1505",
              "1506", "1553", "1660", "1661", "1662", "1918", "1919", "2201", "2202", "2203", "2204", "2208",
              "2209", "2212", "2410", "2411", "2503", "2504", "2505", "2506", "2553", "2660", "2661", "2662",
              "2918", "2919", "3201", "3202", "3211", "3212", "3503", "3553", "5201", "5202", "5208", "5209",
              "5210", "5213", "5410", "5411", "5412", "5413", "5503", "5553", "5555", "5556", "5660", "5661",
              "5662", "5918", "5919", "5921", "6201", "6202", "6208", "6209", "6210", "6213", "6410", "6411",
              "6412", "6413", "6503", "6553", "6555", "6556", "6660", "6661", "6662", "6918", "6919", "6921",
              "7201", "7202", "7210", "7211", "7212", "7553", "7556", "7930"})
            r.insert(QString::fromLatin1(c));
        return r;
    }();
    return lista.count(cfop) > 0;
}

// Exact, case-sensitive match against a short list of codes. An empty value matches none of the
// lists used here, so a field left blank does not trigger a rule built on this test.
bool umDe(const QString &v, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (v == QLatin1String(c))
            return true;
    return false;
}

// The document (CNPJ or CPF) of an issuer or a recipient.
QString documento(const xmlNode *pessoa)
{
    const QString cnpj = text(child(pessoa, "CNPJ"));
    // A filled CNPJ wins over a CPF. The result is empty when neither is filled, which the
    // interstate rule (721) uses as its test for an unidentified recipient.
    return cnpj.isEmpty() ? text(child(pessoa, "CPF")) : cnpj;
}

// Calls f on the direct children of that name, in document order; deeper descendants are not
// visited and a null parent gives no calls. The walk cannot be stopped from inside f, so callers
// that want the first refusal must test r.cStat themselves before overwriting it.
template <typename F> void paraCada(const xmlNode *pai, const char *nome, F &&f)
{
    for (const xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (nomeado(n, nome))
            f(n);
}

// Rules for one item of an NFC-e, tried in a fixed order so that one item yields one code. Tax
// situation comes first, then IPI, then import tax.
SefazRecusa itemDaNFCe(const xmlNode *det)
{
    const QString nItem = attribute(det, "nItem");
    const xmlNode *prod = child(det, "prod");
    const xmlNode *imposto = child(det, "imposto");
    // The ICMS element wraps a single group whose name varies with the tax situation, so the group
    // is taken by position and CST or CSOSN is read from whatever it is called.
    const xmlNode *icms = grupo(child(imposto, "ICMS"));
    const QString cst = text(child(icms, "CST"));
    const QString csosn = text(child(icms, "CSOSN"));
    if (cst == QLatin1String("51"))
        return recusaItem(740, QStringLiteral("NFC-e com CST 51-Diferimento"), nItem);
    // This case is recognised by the group's name and not by its CST, and must stay ahead of the
    // CST list: an ICMSPart with CST 10 is refused with 741, whereas below this line it would get
    // 766.
    if (nomeado(icms, "ICMSPart"))
        return recusaItem(741, QStringLiteral("NFC-e com Partilha de ICMS entre UF"), nItem);
    if (umDe(cst, {"10", "30", "50", "70"}))
        return recusaItem(766, QStringLiteral("NFC-e Item com CST indevido"), nItem);
    if (umDe(csosn, {"101", "201", "202", "203"}))
        return recusaItem(383, QStringLiteral("NFC-e Item com CSOSN indevido"), nItem);
    const xmlNode *ipi = child(imposto, "IPI");
    const xmlNode *ipiTrib = child(ipi, "IPITrib");
    // The presence of an IPI element is not enough to refuse. It takes a filled cEnq or an amount
    // other than zero, so a group holding only "0.00" values passes.
    bool comIPI = !text(child(ipi, "cEnq")).isEmpty();
    for (const char *campo : {"vBC", "qUnid", "vUnid", "pIPI", "vIPI"})
        comIPI = comIPI || valor(child(ipiTrib, campo)) != 0;
    if (comIPI)
        return recusaItem(742, QStringLiteral("NFC-e com grupo do IPI"), nItem);
    const xmlNode *ii = child(imposto, "II");
    // A CFOP beginning with 3 marks the item as an import by itself, even with no II group.
    // Otherwise one of the II amounts must be above zero.
    bool comII = text(child(prod, "CFOP")).startsWith(QLatin1Char('3'));
    for (const char *campo : {"vBC", "vDespAdu", "vII", "vIOF"})
        comII = comII || valor(child(ii, campo)) > 0;
    if (comII)
        return recusaItem(743, QStringLiteral("NFC-e com grupo do II"), nItem);
    return {};
}

// The billing group of an NF-e of a normal or complementary purpose.
// A medicine (a `med` with its ANVISA code) of an output of normal purpose needs its batches (`rastro`),
// unless it is sold over the internet or by telephone, or its CFOP is one of those that carry no goods
// (invoicing for future delivery and the goods delivered on behalf of the buyer): 873.
SefazRecusa medicamentoSemRastro(const xmlNode *det, const xmlNode *ide)
{
    const xmlNode *prod = child(det, "prod");
    const QString indPres = text(child(ide, "indPres"));
    // These are the ways out, tested together before any medicine is looked at. A single rastro
    // under prod is enough for the whole item, however many med elements it has.
    if (text(child(ide, "tpNF")) != QLatin1String("1") || text(child(ide, "finNFe")) != QLatin1String("1") ||
        indPres == QLatin1String("2") || indPres == QLatin1String("3") || child(prod, "rastro") ||
        umDe(text(child(prod, "CFOP")), {"5922", "6922", "5118", "6118", "5119", "6119", "5120", "6120"}))
        return {};
    SefazRecusa r;
    paraCada(prod, "med", [&](const xmlNode *med) {
        // Only a med with a filled cProdANVISA counts. The cStat test keeps the first refusal and
        // makes later med elements no-ops.
        if (r.cStat == 0 && !text(child(med, "cProdANVISA")).isEmpty())
            r = recusaItem(
                873, QStringLiteral("Operação com medicamentos e não informado os campos de rastreabilidade"),
                attribute(det, "nItem"));
    });
    return r;
}

// Checks the invoice totals first, then the parcels one by one, then their sum. dataEmissao must
// be in the same year-month-day text form as dVenc, because dates are compared as strings.
SefazRecusa cobranca(const xmlNode *inf, const QString &dataEmissao)
{
    const xmlNode *cobr = child(inf, "cobr");
    const xmlNode *fat = child(cobr, "fat");
    const Int vOrig = valor(child(fat, "vOrig"));
    const Int vDesc = valor(child(fat, "vDesc"));
    const Int vLiq = valor(child(fat, "vLiq"));
    if (vOrig < vDesc)
        return recusa(895, QStringLiteral("Valor do Desconto da Fatura maior que Valor Original da Fatura"));
    // The net is checked only when the element is there, since an absent vLiq is not the same as a
    // net of zero. Example: vOrig 100.00 and vDesc 10.00 read as 1000000 and 100000, so vLiq must
    // read as 900000, that is 90.00.
    if (child(fat, "vLiq") && vLiq != vOrig - vDesc)
        return recusa(896, QStringLiteral("Valor Liquido da Fatura difere do Valor Original menos o Valor do "
                                          "Desconto"));
    SefazRecusa r;
    int parcela = 0;
    Int soma = 0;
    // Starting from the issue date gives the first parcel something to be compared with; it cannot
    // fail the 867 test, having already passed the 894 one.
    QString anterior = dataEmissao;
    paraCada(cobr, "dup", [&](const xmlNode *dup) {
        // The count and the sum advance before the early return, so the expected number follows
        // the position of the dup in the group. The third parcel must read "003"; "3" or an empty
        // number is refused with 857.
        ++parcela;
        soma += valor(child(dup, "vDup"));
        if (r.cStat != 0)
            return;
        const QString vencimento = text(child(dup, "dVenc"));
        // The parcels are numbered 001, 002, ... in their order.
        if (text(child(dup, "nDup")) != QString::number(parcela).rightJustified(3, QLatin1Char('0')))
            r = recusa(857, QStringLiteral("Número da parcela inválido ou não informado"));
        else if (vencimento.isEmpty() || vencimento < dataEmissao)
            r = recusa(894, QStringLiteral("Data de vencimento da parcela não informada ou menor que Data de "
                                           "Emissão"));
        else if (vencimento < anterior)
            r = recusa(867,
                       QStringLiteral("Data de vencimento da parcela não informada ou menor que a Data de "
                                      "vencimento da parcela anterior"));
        // Equal due dates are accepted on neighbouring parcels, because only a strictly earlier
        // date is refused.
        anterior = vencimento;
    });
    if (r.cStat != 0)
        return r;
    // The parcels must cover the net. With a net of 90.00, parcels of 30.00 and 30.00 are refused
    // and parcels of 60.00 and 30.00 pass. The second comparison covers an invoice that gives no
    // vLiq, and a document without parcels skips the rule.
    if (parcela > 0 && ((vLiq > 0 && soma < vLiq) || soma < vOrig - vDesc))
        return recusa(872, QStringLiteral("Soma do valor das parcelas difere do Valor Líquido da Fatura"));
    return {};
}

// The reference of a complement: one document, of this issuer and of its state.
SefazRecusa referenciaDoComplemento(const xmlNode *ide, const xmlNode *inf, const QString &cnpjEmitente)
{
    // Counted before anything is read, because the code below looks at a single NFref.
    int referencias = 0;
    paraCada(ide, "NFref", [&](const xmlNode *) { ++referencias; });
    if (referencias > 1)
        return recusa(255, QStringLiteral("NF-e complementar possui mais de uma NF referenciada"));
    const xmlNode *ref = child(ide, "NFref");
    // the issuer's state: the first two digits of its own key
    const QString ufEmitente = attribute(inf, "Id").mid(3, 2);
    // Both stay empty unless the kind of reference supplies them, and an empty value skips its
    // comparison below. A refNFP fills only the state, so the CNPJ rule does not apply to it.
    QString cnpj, uf;
    const QString chave = text(child(ref, "refNFe"));
    if (!chave.isEmpty()) {
        // In a 44-digit access key the state takes positions 0 and 1, year and month positions 2
        // to 5, and the issuer's CNPJ the 14 positions from 6 on.
        cnpj = chave.mid(6, 14);
        uf = chave.left(2);
    } else if (const xmlNode *nf = child(ref, "refNF")) {
        cnpj = text(child(nf, "CNPJ"));
        uf = text(child(nf, "cUF"));
    } else if (const xmlNode *nfp = child(ref, "refNFP")) {
        uf = text(child(nfp, "cUF"));
    }
    if (!cnpj.isEmpty() && cnpj != cnpjEmitente)
        return recusa(269, QStringLiteral("CNPJ Emitente da NF Complementar difere do CNPJ da NF "
                                          "Referenciada"));
    // Both sides are two-digit numeric state codes here, taken from keys or cUF. They must not be
    // mixed with the letter abbreviations that the other rules read from UF elements.
    if (!uf.isEmpty() && !ufEmitente.isEmpty() && uf != ufEmitente)
        return recusa(678, QStringLiteral("NF referenciada com UF diferente da NF-e complementar"));
    return {};
}

// The interstate rate of the ICMS between two states for an item's origin: 4 % for foreign goods (origins
// 1, 2, 3 and 8), 7 % from the South and Southeast (not Espírito Santo) to the North, Northeast,
// Centre-West and Espírito Santo, 12 % between any other two states.
Int aliquotaInterestadual(const QString &ufOrigem, const QString &ufDestino, const QString &origem)
{
    // Origin is tested before the states, so foreign goods get 4 % on any route. Rates are in
    // ten-thousandths to match decimal(..., 4): 4 times 10^4 is 40000, for 4.0000.
    if (umDe(origem, {"1", "2", "3", "8"}))
        return 4 * potencia(4);
    // The direction matters. For origin 0, SP to BA gives 70000 (7 %), while BA to SP falls
    // through to 120000 (12 %).
    if (umDe(ufOrigem, {"PR", "SC", "RS", "SP", "RJ", "MG"}) &&
        umDe(ufDestino, {"AC", "AM", "AP", "PA", "RO", "RR", "TO", "AL", "BA", "CE", "MA",
                         "PB", "PE", "PI", "RN", "SE", "DF", "GO", "MS", "MT", "ES"}))
        return 7 * potencia(4);
    return 12 * potencia(4);
}

// The ICMS group of the destination state: every item of goods (an item with ICMS) of an interstate sale
// to a final consumer who is not a contributor carries it (694), no item outside that sale does (695), and
// its interstate rate is the one of the two states for the item's origin (698). The other state is the
// recipient's, or the delivery's when the recipient is in the issuer's state.
SefazRecusa grupoDaUFDeDestino(const xmlNode *inf, const QString &ufEmitente)
{
    const xmlNode *ide = child(inf, "ide");
    const xmlNode *dest = child(inf, "dest");
    // True only when all three fields agree: interstate, final consumer, and a recipient who is
    // not a contributor. It is a property of the document, so it is worked out once and applied to
    // the items.
    const bool partilha = text(child(ide, "idDest")) == QLatin1String("2") &&
                          text(child(ide, "indFinal")) == QLatin1String("1") &&
                          text(child(dest, "indIEDest")) == QLatin1String("9");
    QString ufDestino = text(caminho(dest, {"enderDest", "UF"}));
    const QString ufEntrega = text(caminho(inf, {"entrega", "UF"}));
    // Without this swap, goods delivered in another state to a recipient of the issuer's own state
    // would have their rate worked out as if they never left it.
    if (ufDestino == ufEmitente && !ufEntrega.isEmpty())
        ufDestino = ufEntrega;
    SefazRecusa r;
    paraCada(inf, "det", [&](const xmlNode *det) {
        if (r.cStat != 0)
            return;
        const xmlNode *imposto = child(det, "imposto");
        const xmlNode *grupoDestino = child(imposto, "ICMSUFDest");
        const xmlNode *icms = grupo(child(imposto, "ICMS"));
        const QString nItem = attribute(det, "nItem");
        // The order of the cases matters: once 695 is ruled out, a group that is present belongs
        // to a qualifying sale, and the last case can check its rate. The icms test in the middle
        // case spares items without ICMS. Rates compare as numbers, so "12.00" and "12.0000" both
        // read as 120000.
        if (!partilha && grupoDestino)
            r = recusaItem(
                695, QStringLiteral("Informado indevidamente o grupo de ICMS para a UF de destino"), nItem);
        else if (partilha && icms && !grupoDestino)
            r = recusaItem(694, QStringLiteral("Não informado o grupo de ICMS para a UF de destino"), nItem);
        else if (grupoDestino && decimal(text(child(grupoDestino, "pICMSInter")), 4) !=
                                     aliquotaInterestadual(ufEmitente, ufDestino, text(child(icms, "orig"))))
            r = recusaItem(
                698,
                QStringLiteral("Aliquota interestadual do ICMS incompatível com as UF envolvidas na "
                               "operação"),
                nItem);
    });
    return r;
}

} // namespace

// Runs the whole chain on an NFe element. A new rule must be placed with care, since an earlier
// refusal hides the later ones and some steps rely on values already excluded above them.
SefazRecusa RegrasDoDocumentoNFe(const xmlNode *nfe)
{
    const xmlNode *inf = child(nfe, "infNFe");
    const xmlNode *ide = child(inf, "ide");
    const xmlNode *emit = child(inf, "emit");
    const xmlNode *dest = child(inf, "dest");
    const bool nfce = text(child(ide, "mod")) == QLatin1String("65");
    const QString finNFe = text(child(ide, "finNFe"));
    const bool devolucao = finNFe == QLatin1String("4");
    const bool referencia = child(ide, "NFref") != nullptr;
    const QString idDest = text(child(ide, "idDest"));
    const QString ufEmitente = text(caminho(emit, {"enderEmit", "UF"}));
    const QString indPres = text(child(ide, "indPres"));

    // An NFC-e is a normal sale to a consumer in person, referring to no document (before any rule of
    // returns).
    if (nfce) {
        // From here on an NFC-e is known to have purpose 1, so the return and complement rules
        // further down cannot apply to it.
        if (finNFe != QLatin1String("1"))
            return recusa(715, QStringLiteral("NFC-e com finalidade inválida"));
        if (text(child(ide, "indFinal")) != QLatin1String("1"))
            return recusa(716, QStringLiteral("NFC-e em operação não destinada a consumidor final"));
        if (indPres != QLatin1String("1") && indPres != QLatin1String("4"))
            return recusa(717, QStringLiteral("NFC-e em operação não presencial"));
        if (referencia)
            return recusa(708, QStringLiteral("NFC-e não pode referenciar documento fiscal"));
    }

    // Purpose and references.
    if (!nfce && finNFe == QLatin1String("2") && !referencia)
        return recusa(254, QStringLiteral("NF-e complementar não possui NF referenciada"));
    // The missing reference was refused just above, so the helper can count on at least one NFref.
    if (!nfce && finNFe == QLatin1String("2")) {
        const SefazRecusa r = referenciaDoComplemento(ide, inf, text(child(emit, "CNPJ")));
        if (r.cStat != 0)
            return r;
    }
    if (!nfce && devolucao && !referencia)
        return recusa(321, QStringLiteral("NF-e devolução não possui NF referenciada"));
    // A return must carry no payment: one detPag with a tPag other than 90 is enough to refuse,
    // even beside others that have 90. With no detPag at all, the flag stays false and the rule
    // passes.
    if (devolucao) {
        bool pago = false;
        paraCada(child(inf, "pag"), "detPag",
                 [&](const xmlNode *d) { pago = pago || text(child(d, "tPag")) != QLatin1String("90"); });
        if (pago)
            return recusa(871, QStringLiteral("O campo Meio de Pagamento deve ser preenchido com a opção Sem "
                                              "Pagamento"));
    }
    SefazRecusa r;
    // Set when an item's fuel is consumed in a state other than the issuer's. It is collected in
    // this pass over the items and used much later, to lift rule 772.
    bool combustivelDeOutraUF = false;
    paraCada(inf, "det", [&](const xmlNode *det) {
        const xmlNode *prod = child(det, "prod");
        const QString ufConsumo = text(caminho(prod, {"comb", "UFCons"}));
        combustivelDeOutraUF = combustivelDeOutraUF || (!ufConsumo.isEmpty() && ufConsumo != ufEmitente);
        if (r.cStat != 0)
            return;
        // Purpose and CFOP must agree in both directions: a return CFOP needs purpose 4, and
        // purpose 4 needs a return CFOP on each item. The first item that disagrees settles the
        // code.
        const bool deDevolucao = cfopDeDevolucao(text(child(prod, "CFOP")));
        if (!devolucao && deDevolucao)
            r = recusa(328, QStringLiteral("CFOP de devolução informado para NF-e que não tem finalidade de "
                                           "devolução"));
        else if (devolucao && !deDevolucao)
            r = recusa(327, QStringLiteral("CFOP inválido para NF-e com finalidade de devolução"));
    });
    if (r.cStat != 0)
        return r;

    // Destination.
    if (nfce && idDest != QLatin1String("1"))
        return recusa(707, QStringLiteral("NFC-e para operação interestadual ou com o exterior"));
    const QString ufDestino = text(caminho(dest, {"enderDest", "UF"}));
    // An NFC-e that reaches this point has idDest 1, and 707 has refused the rest, so these
    // destination rules are for the other model only.
    if (!nfce) {
        if (idDest == QLatin1String("2") && documento(dest).isEmpty())
            return recusa(721, QStringLiteral("Operação interestadual deve informar CNPJ ou CPF"));
        if (idDest == QLatin1String("3") && ufDestino != QLatin1String("EX"))
            return recusa(727, QStringLiteral("Operação com Exterior e UF diferente de EX"));
        if (idDest == QLatin1String("3") && text(child(dest, "indIEDest")) != QLatin1String("9"))
            return recusa(790, QStringLiteral("Operação com Exterior para destinatário Contribuinte de "
                                              "ICMS"));
        // An internal operation may have a recipient from another state only when the buyer is
        // present (indPres 1). A document without a recipient, or without the recipient's state,
        // is not judged here.
        if (idDest == QLatin1String("1") && dest && !ufDestino.isEmpty() && ufDestino != ufEmitente &&
            indPres != QLatin1String("1"))
            return recusa(773, QStringLiteral("Operação Interna e UF de destino difere da UF do emitente "
                                              "- não presencial"));
        // (an export is not an operation with a final consumer)
        if (idDest != QLatin1String("3") && text(child(dest, "indIEDest")) == QLatin1String("9") &&
            text(child(ide, "indFinal")) != QLatin1String("1"))
            return recusa(696,
                          QStringLiteral("Operação com não contribuinte deve indicar operação com consumidor "
                                         "final"));
        if (indPres == QLatin1String("5") && !referencia)
            return recusa(864, QStringLiteral("NF-e com indicativo de Operação presencial, fora do "
                                              "estabelecimento e não informada NF referenciada"));
    }
    const xmlNode *entrega = child(inf, "entrega");
    // An interstate operation whose recipient is in the issuer's state is refused unless something
    // explains it: fuel consumed in another state, a recipient with the issuer's own document, or
    // a delivery address in another state.
    if (idDest == QLatin1String("2") && !combustivelDeOutraUF &&
        text(caminho(dest, {"enderDest", "UF"})) == ufEmitente && documento(dest) != documento(emit) &&
        (!entrega || text(child(entrega, "UF")) == ufEmitente))
        return recusa(772, QStringLiteral("Operação Interestadual e UF de destino igual à UF do emitente"));
    // An item's CFOP tells the destination too: an internal exit (5) only with idDest 1 (733), an
    // interstate exit (6) only with idDest 2 (732). (A document without idDest is the schema's to refuse.)
    paraCada(inf, "det", [&](const xmlNode *det) {
        // r arrives here empty, because earlier refusals have already returned, and it is reused
        // to hold the first refusal of this pass.
        if (r.cStat != 0 || idDest.isEmpty())
            return;
        const QString cfop = text(caminho(det, {"prod", "CFOP"}));
        if (cfop.startsWith(QLatin1Char('5')) && idDest != QLatin1String("1"))
            r = recusaItem(733, QStringLiteral("CFOP de operação interna e idDest <> 1"),
                           attribute(det, "nItem"));
        else if (cfop.startsWith(QLatin1Char('6')) && idDest != QLatin1String("2"))
            r = recusaItem(732, QStringLiteral("CFOP de operação interestadual e idDest <> 2"),
                           attribute(det, "nItem"));
    });
    if (r.cStat != 0)
        return r;
    r = grupoDaUFDeDestino(inf, ufEmitente);
    if (r.cStat != 0)
        return r;

    // The NFC-e branch ends the function on each path, so the medicine and billing rules below are
    // not reached for it.
    if (nfce) {
        paraCada(inf, "det", [&](const xmlNode *det) {
            if (r.cStat == 0)
                r = itemDaNFCe(det);
        });
        if (r.cStat != 0)
            return r;
        // Transport only on a delivery to the consumer's home.
        const xmlNode *transp = child(inf, "transp");
        // indPres can only be 1 or 4 by now, after rule 717, so this block handles the sale in
        // person. It demands modFrete 9 and no filled carrier field; an empty transporta element
        // is accepted.
        if (text(child(ide, "indPres")) != QLatin1String("4")) {
            if (text(child(transp, "modFrete")) != QLatin1String("9"))
                return recusa(753, QStringLiteral("NFC-e com Frete"));
            const xmlNode *transporta = child(transp, "transporta");
            for (const char *campo : {"CNPJ", "CPF", "xNome", "IE", "xEnder", "xMun", "UF"})
                if (!text(child(transporta, campo)).isEmpty())
                    return recusa(754, QStringLiteral("NFC-e com dados do Transportador"));
        }
        return {};
    }
    // These items belong to an NF-e. The cStat test keeps the refusal of the first item that fails
    // and skips the work for the remaining ones.
    paraCada(inf, "det", [&](const xmlNode *det) {
        if (r.cStat == 0)
            r = medicamentoSemRastro(det, ide);
    });
    if (r.cStat != 0)
        return r;
    // Billing is checked for purposes 1 and 2 only; a return, for one, ends without it. The first
    // ten characters of dhEmi are its date without time and zone, the form in which due dates can
    // be compared as text.
    if (finNFe == QLatin1String("1") || finNFe == QLatin1String("2"))
        return cobranca(inf, text(child(ide, "dhEmi")).left(10));
    return {};
}

SefazRecusa RegrasDoDocumentoNFe(const QByteArray &xml)
{
    // The lambda captures nothing, so it converts to the plain function pointer that AplicaAoTexto
    // takes, and its argument type selects the overload for a node, not this one.
    return AplicaAoTexto(xml, [](const xmlNode *nfe) { return RegrasDoDocumentoNFe(nfe); });
}

} // namespace tavil::test
