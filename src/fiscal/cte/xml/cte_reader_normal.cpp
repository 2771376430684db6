// The content of a normal CT-e and of a CT-e OS (infCTeNorm without the modals), and the groups of a
// complementary and a cancelling document, the downloaders and the technical responsible.
#include "fiscal/cte/xml/cte_reader.h"

#include <cmath>

namespace tavil::fiscal::cte {

namespace {

// The qtdRat of a transport unit: it comes after the unit's cargo units and bears the same tag as
// theirs, so it is the unit's own qtdRat element that follows its last infUnidCarga; 0 when none does.
double qtdRatDaUnidade(const xmlNode *unidade)
{
    // Only the latest candidate is kept, and a cargo unit found later cancels it. With children
    // qtdRat 5, infUnidCarga, qtdRat 12.5, the 5 is dropped at the cargo unit and 12.5 is the
    // result; with qtdRat 5 followed by a cargo unit and nothing more, the result is 0.
    const xmlNode *qtdRat = nullptr;
    // The walk covers direct children only, so a qtdRat nested inside an infUnidCarga is not seen
    // here. A null unit gives no iterations and the function returns 0.
    for (const xmlNode *c = unidade ? unidade->children : nullptr; c; c = c->next) {
        // libxml2 also lists the white space between tags and XML comments as children; they are
        // passed over.
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const QString nome = nomeLocal(c);
        if (nome == QLatin1String("infUnidCarga"))
            qtdRat = nullptr;
        else if (nome == QLatin1String("qtdRat"))
            qtdRat = c;
    }
    if (!qtdRat)
        return 0;
    // The text is converted with the tcDe6 field type and then rounded to four places, halves
    // going away from zero: 1.23456 becomes 12345.6, rounds to 12346 and returns as 1.2346.
    const double v = ConverteCampoLido(TfscTipoCampo::tcDe6, textoNo(qtdRat), "qtdRat").toDouble();
    return std::round(v * 10000.0) / 10000.0;
}

} // namespace

// Selects infCTeNorm at level 1, reads its own fields and then lets one method per child group
// select that child at level 2. These methods count on infCTeNorm still being the level 1 group,
// so nothing between them may select another group at that level. When the group is absent the
// record is left as it was.
void TCTeR::LerInfCTeNorm()
{
    TInfCTeNorm &n = m_cte->infCTeNorm;
    if (!Grupo(1, QStringLiteral("infCTeNorm")))
        return;
    // LerSeg, LerPeri, LerVeicNovos and LerInfGTVe only append to their lists, as does the
    // infDocRef loop below, so the lists are emptied here. Without this, reading a second document
    // into the same record would add to the items of the first.
    n.infDocRef.Clear();
    n.seg.Clear();
    n.peri.Clear();
    n.veicNovos.Clear();
    n.infGTVe.Clear();

    // Read before a level 2 group is selected, while infCTeNorm itself is the current group.
    n.refCTeCanc = Texto(QStringLiteral("refCTeCanc"));
    if (Grupo(2, QStringLiteral("infServico"))) {
        n.infServico.xDescServ = Texto(QStringLiteral("xDescServ"));
        n.infServico.qCarga = Decimal(QStringLiteral("qCarga"));
    }
    // Occurrences are numbered from 1, and the first number that finds no group ends the loop. The
    // other repeated groups are read the same way.
    for (int i = 1; Grupo(2, QStringLiteral("infDocRef"), i); ++i) {
        TinfDocRefCollectionItem &r = n.infDocRef.New();
        // nDoc is read as tcEsp here and in infNF, while infOutros and idDocAntPap take theirs
        // through Texto.
        r.nDoc = m_leitor.rCampo(TfscTipoCampo::tcEsp, QStringLiteral("nDoc")).toString();
        r.serie = Texto(QStringLiteral("serie"));
        r.subserie = Texto(QStringLiteral("subserie"));
        r.dEmi = Data(QStringLiteral("dEmi"));
        r.vDoc = Decimal(QStringLiteral("vDoc"));
        r.chBPe = Texto(QStringLiteral("chBPe"));
    }
    LerInfCarga();
    LerInfDoc();
    LerDocAnt();
    LerSeg();
    LerRodo();
    LerRodoOS();
    LerAereo();
    LerAquav();
    LerFerrov();
    LerDuto();
    LerMultimodal();
    LerPeri();
    LerVeicNovos();
    LerCobr();
    LerInfGTVe();
    LerInfCteSub();
    if (Grupo(2, QStringLiteral("infGlobalizado")))
        n.infGlobalizado.xObs = Texto(QStringLiteral("xObs"));
    if (Grupo(2, QStringLiteral("infServVinc"))) {
        TinfCTeMultimodalCollection &lista = n.infServVinc.infCTeMultimodal;
        // The list is emptied only once infServVinc has been found; a document without that group
        // leaves it untouched.
        lista.Clear();
        for (int i = 1; Grupo(3, QStringLiteral("infCTeMultimodal"), i); ++i)
            lista.New().chCTeMultimodal = Texto(QStringLiteral("chCTeMultimodal"));
    }
}

// Reads the cargo totals first and the measured quantities after them, because each infQ becomes
// the selected group in its turn. The infQ list is replaced, not extended, when infCarga is
// present.
void TCTeR::LerInfCarga()
{
    TInfCarga &c = m_cte->infCTeNorm.infCarga;
    if (!Grupo(2, QStringLiteral("infCarga")))
        return;
    c.vCarga = Decimal(QStringLiteral("vCarga"));
    c.proPred = Texto(QStringLiteral("proPred"));
    c.xOutCat = Texto(QStringLiteral("xOutCat"));
    c.vCargaAverb = Decimal(QStringLiteral("vCargaAverb"));
    c.infQ.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("infQ"), i); ++i) {
        TInfQCollectionItem &q = c.infQ.New();
        // cUnid is the unit's position in TUnidMed; a number outside 00 to 05 reads as the first unit.
        const int unidade = InteiroEstrito(QStringLiteral("cUnid"));
        // The bounds are tested on the int before the cast, so no value without an enumerator is
        // stored: 7 is above uMMBTU and gives uM3. uMMBTU serves as the upper bound, so an
        // enumerator added after it would also read as uM3 until this test changes.
        q.cUnid = unidade >= 0 && unidade <= int(TUnidMed::uMMBTU) ? TUnidMed(unidade) : TUnidMed::uM3;
        q.tpMed = Texto(QStringLiteral("tpMed"));
        q.qCarga = Decimal(QStringLiteral("qCarga"));
    }
}

// Reads the transport and cargo units of one fiscal document; it is a template because infNF,
// infNFe and infOutros items are different types with the same unit lists. nivel is the level just
// below the document. With 4, transport units are at level 4, their seals and cargo units at 5,
// and the seals of those cargo units at 6; cargo units without a transport unit are at 4 and their
// seals at 5.
template <typename Documento> void TCTeR::LerUnidades(Documento &doc, int nivel)
{
    // Shared by both places where cargo units may stand; nivelCarga is the level of infUnidCarga
    // itself, and its seals are one level deeper.
    auto lerCarga = [&](TinfUnidCargaCollection &lista, int nivelCarga) {
        lista.Clear();
        for (int k = 1; Grupo(nivelCarga, QStringLiteral("infUnidCarga"), k); ++k) {
            TinfUnidCargaCollectionItem &c = lista.New();
            c.tpUnidCarga = Codigo(StrToUnidCarga, QStringLiteral("tpUnidCarga"));
            c.idUnidCarga = Texto(QStringLiteral("idUnidCarga"));
            // The unit's own fields come before the seal loop, which selects a deeper group.
            c.qtdRat = Real(QStringLiteral("qtdRat"));
            c.lacUnidCarga.Clear();
            for (int l = 1; Grupo(nivelCarga + 1, QStringLiteral("lacUnidCarga"), l); ++l)
                c.lacUnidCarga.New().nLacre = Texto(QStringLiteral("nLacre"));
        }
    };

    doc.infUnidTransp.Clear();
    int j = 1;
    // This loop calls rExtrai directly instead of Grupo because it needs the group's XML node,
    // which qtdRatDaUnidade walks by itself.
    for (TLeitorGrupo g; !(g = m_leitor.rExtrai(nivel, QStringLiteral("infUnidTransp"), {}, j)).isEmpty();
         ++j) {
        TinfUnidTranspCollectionItem &u = doc.infUnidTransp.New();
        u.tpUnidTransp = Codigo(StrToUnidTransp, QStringLiteral("tpUnidTransp"));
        u.idUnidTransp = Texto(QStringLiteral("idUnidTransp"));
        // The result depends on the node alone and not on the selected group, unlike the two
        // fields above it.
        u.qtdRat = qtdRatDaUnidade(g.no());
        u.lacUnidTransp.Clear();
        for (int l = 1; Grupo(nivel + 1, QStringLiteral("lacUnidTransp"), l); ++l)
            u.lacUnidTransp.New().nLacre = Texto(QStringLiteral("nLacre"));
        // Comes last for this unit: the cargo units and their seals take over levels nivel + 1 and
        // nivel + 2.
        lerCarga(u.infUnidCarga, nivel + 1);
    }
    // Cargo units straight under the document only when it has no transport unit.
    if (j == 1)
        lerCarga(doc.infUnidCarga, nivel);
}

// Fills the three kinds of transported document in turn. All three lists are emptied once infDoc
// is found, so a kind missing from the XML ends up empty, whereas a missing infDoc leaves the
// three of them as they were.
void TCTeR::LerInfDoc()
{
    TInfDoc &d = m_cte->infCTeNorm.infDoc;
    if (!Grupo(2, QStringLiteral("infDoc")))
        return;
    d.infNF.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("infNF"), i); ++i) {
        TInfNFCollectionItem &nf = d.infNF.New();
        nf.nRoma = Texto(QStringLiteral("nRoma"));
        nf.nPed = Texto(QStringLiteral("nPed"));
        nf.modelo = Codigo(StrToModeloNF, QStringLiteral("mod"));
        nf.serie = Texto(QStringLiteral("serie"));
        nf.nDoc = m_leitor.rCampo(TfscTipoCampo::tcEsp, QStringLiteral("nDoc")).toString();
        nf.dEmi = Data(QStringLiteral("dEmi"));
        nf.vBC = Decimal(QStringLiteral("vBC"));
        nf.vICMS = Decimal(QStringLiteral("vICMS"));
        nf.vBCST = Decimal(QStringLiteral("vBCST"));
        nf.vST = Decimal(QStringLiteral("vST"));
        nf.vProd = Decimal(QStringLiteral("vProd"));
        nf.vNF = Decimal(QStringLiteral("vNF"));
        nf.nCFOP = Inteiro(QStringLiteral("nCFOP"));
        nf.nPeso = Decimal(QStringLiteral("nPeso"));
        nf.PIN = Texto(QStringLiteral("PIN"));
        nf.dPrev = Data(QStringLiteral("dPrev"));
        // Called after the last field of the item, since it selects groups from level 4 down. A
        // new field of the note belongs above this call. The same holds for infNFe and infOutros.
        LerUnidades(nf, 4);
    }
    d.infNFe.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("infNFe"), i); ++i) {
        TInfNFeCollectionItem &nfe = d.infNFe.New();
        nfe.chave = Texto(QStringLiteral("chave"));
        nfe.PIN = Texto(QStringLiteral("PIN"));
        nfe.dPrev = Data(QStringLiteral("dPrev"));
        LerUnidades(nfe, 4);
    }
    d.infOutros.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("infOutros"), i); ++i) {
        TInfOutrosCollectionItem &o = d.infOutros.New();
        o.tpDoc = Codigo(StrToTipoDocumento, QStringLiteral("tpDoc"));
        o.descOutros = Texto(QStringLiteral("descOutros"));
        o.nDoc = Texto(QStringLiteral("nDoc"));
        o.dEmi = Data(QStringLiteral("dEmi"));
        o.vDocFisc = Decimal(QStringLiteral("vDocFisc"));
        o.dPrev = Data(QStringLiteral("dPrev"));
        LerUnidades(o, 4);
    }
}

// Walks three nested repetitions: issuers at level 3, their idDocAnt groups at 4, and the paper
// and electronic documents at 5. Each inner counter starts again at 1 for every parent, and each
// parent item is filled before the next one is selected.
void TCTeR::LerDocAnt()
{
    TEmiDocAntCollection &emissores = m_cte->infCTeNorm.docAnt.emiDocAnt;
    if (!Grupo(2, QStringLiteral("docAnt")))
        return;
    emissores.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("emiDocAnt"), i); ++i) {
        TEmiDocAntCollectionItem &e = emissores.New();
        // The issuer's identification and name are read before the idDocAnt loop makes a deeper
        // group current.
        e.CNPJCPF = CNPJCPF();
        e.IE = Texto(QStringLiteral("IE"));
        e.UF = Texto(QStringLiteral("UF"));
        e.xNome = Texto(QStringLiteral("xNome"));
        e.idDocAnt.Clear();
        for (int j = 1; Grupo(4, QStringLiteral("idDocAnt"), j); ++j) {
            TIdDocAntCollectionItem &id = e.idDocAnt.New();
            for (int k = 1; Grupo(5, QStringLiteral("idDocAntPap"), k); ++k) {
                TIdDocAntPapCollectionItem &p = id.idDocAntPap.New();
                p.tpDoc = Codigo(StrToTipoDocumentoAnterior, QStringLiteral("tpDoc"));
                p.serie = Texto(QStringLiteral("serie"));
                p.subser = Texto(QStringLiteral("subser"));
                p.nDoc = Texto(QStringLiteral("nDoc"));
                p.dEmi = Data(QStringLiteral("dEmi"));
            }
            // Paper and electronic documents are looked for independently, so one idDocAnt can
            // fill both lists.
            for (int k = 1; Grupo(5, QStringLiteral("idDocAntEle"), k); ++k) {
                TIdDocAntEleCollectionItem &el = id.idDocAntEle.New();
                // The rules in force choose both the tag and the field: chCTe under regras3, chave
                // otherwise. Only one of the two is filled, so a consumer has to look at the field
                // that matches the version.
                if (regras3())
                    el.chCTe = Texto(QStringLiteral("chCTe"));
                else
                    el.chave = Texto(QStringLiteral("chave"));
            }
        }
    }
}

// Appends one item per insurance group and does not clear the list itself; LerInfCTeNorm has done
// so before the call.
void TCTeR::LerSeg()
{
    for (int i = 1; Grupo(2, QStringLiteral("seg"), i); ++i) {
        TSegCollectionItem &s = m_cte->infCTeNorm.seg.New();
        s.respSeg = Codigo(StrToRspSeg, QStringLiteral("respSeg"));
        s.xSeg = Texto(QStringLiteral("xSeg"));
        s.nApol = Texto(QStringLiteral("nApol"));
        s.nAver = Texto(QStringLiteral("nAver"));
        s.vCarga = Decimal(QStringLiteral("vCarga"));
    }
}

// Appends to a list that LerInfCTeNorm has emptied. The quantities qTotProd, qVolTipo and qTotEmb
// are taken as text, not through Decimal as amounts elsewhere are.
void TCTeR::LerPeri()
{
    for (int i = 1; Grupo(2, QStringLiteral("peri"), i); ++i) {
        TPeriCollectionItem &p = m_cte->infCTeNorm.peri.New();
        p.nONU = Texto(QStringLiteral("nONU"));
        p.xNomeAE = Texto(QStringLiteral("xNomeAE"));
        p.xClaRisco = Texto(QStringLiteral("xClaRisco"));
        p.grEmb = Texto(QStringLiteral("grEmb"));
        p.qTotProd = Texto(QStringLiteral("qTotProd"));
        p.qVolTipo = Texto(QStringLiteral("qVolTipo"));
        p.pontoFulgor = Texto(QStringLiteral("pontoFulgor"));
        p.qTotEmb = Texto(QStringLiteral("qTotEmb"));
        p.uniAP = Codigo(StrToUniMed, QStringLiteral("uniAP"));
    }
}

// Appends to the list emptied by LerInfCTeNorm, one item per vehicle.
void TCTeR::LerVeicNovos()
{
    for (int i = 1; Grupo(2, QStringLiteral("veicNovos"), i); ++i) {
        TVeicNovosCollectionItem &v = m_cte->infCTeNorm.veicNovos.New();
        v.chassi = Texto(QStringLiteral("chassi"));
        v.cCor = Texto(QStringLiteral("cCor"));
        v.xCor = Texto(QStringLiteral("xCor"));
        v.cMod = Texto(QStringLiteral("cMod"));
        v.vUnit = Decimal(QStringLiteral("vUnit"));
        v.vFrete = Decimal(QStringLiteral("vFrete"));
    }
}

// Reads the invoice and its instalments. The dup list is replaced only when cobr is present.
void TCTeR::LerCobr()
{
    TCobr &c = m_cte->infCTeNorm.cobr;
    if (!Grupo(2, QStringLiteral("cobr")))
        return;
    // fat is not selected as a group of its own: its four fields are looked up from cobr, and this
    // happens before the dup loop changes the selection.
    c.fat.nFat = Texto(QStringLiteral("nFat"));
    c.fat.vOrig = Decimal(QStringLiteral("vOrig"));
    c.fat.vDesc = Decimal(QStringLiteral("vDesc"));
    c.fat.vLiq = Decimal(QStringLiteral("vLiq"));
    c.dup.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("dup"), i); ++i) {
        TDupCollectionItem &d = c.dup.New();
        d.nDup = Texto(QStringLiteral("nDup"));
        d.dVenc = Data(QStringLiteral("dVenc"));
        d.vDup = Decimal(QStringLiteral("vDup"));
    }
}

// Appends each referenced GTV-e with its components. The outer list was emptied by LerInfCTeNorm,
// and Comp needs no clearing because it belongs to an item just created.
void TCTeR::LerInfGTVe()
{
    for (int i = 1; Grupo(2, QStringLiteral("infGTVe"), i); ++i) {
        TinfGTVeCollectionItem &g = m_cte->infCTeNorm.infGTVe.New();
        g.chCTe = Texto(QStringLiteral("chCTe"));
        for (int j = 1; Grupo(3, QStringLiteral("Comp"), j); ++j) {
            TinfGTVeCompCollectionItem &c = g.Comp.New();
            c.tpComp = Codigo(StrToTpComp, QStringLiteral("tpComp"));
            c.vComp = Decimal(QStringLiteral("vComp"));
            c.xComp = Texto(QStringLiteral("xComp"));
        }
    }
}

// Reads the data of a substitute CT-e. The tomaICMS and tomaNaoICMS groups are tested separately,
// so the code itself does not enforce a choice between them.
void TCTeR::LerInfCteSub()
{
    TInfCteSub &s = m_cte->infCTeNorm.infCteSub;
    if (!Grupo(2, QStringLiteral("infCteSub")))
        return;
    s.chCte = Texto(QStringLiteral("chCte"));
    // refCteAnu directly under infCteSub is read only under regras3. The one inside tomaNaoICMS is
    // a separate field and is read under any version.
    if (regras3())
        s.refCteAnu = Texto(QStringLiteral("refCteAnu"));
    CodigoSePresente(s.indAlteraToma, StrToIndicador, QStringLiteral("indAlteraToma"));
    if (Grupo(3, QStringLiteral("tomaICMS"))) {
        s.tomaICMS.refNFe = Texto(QStringLiteral("refNFe"));
        s.tomaICMS.refCte = Texto(QStringLiteral("refCte"));
        // refNF lies inside tomaICMS, hence level 4. refNFe and refCte are read first, while
        // tomaICMS is the selected group.
        if (Grupo(4, QStringLiteral("refNF"))) {
            TRefNF &r = s.tomaICMS.refNF;
            r.CNPJCPF = CNPJCPF();
            r.modelo = Texto(QStringLiteral("mod"));
            // serie goes through Inteiro here, while infNF and idDocAntPap keep theirs as text.
            r.serie = Inteiro(QStringLiteral("serie"));
            r.subserie = Inteiro(QStringLiteral("subserie"));
            r.nro = Inteiro(QStringLiteral("nro"));
            r.valor = Decimal(QStringLiteral("valor"));
            r.dEmi = Data(QStringLiteral("dEmi"));
        }
    }
    if (Grupo(3, QStringLiteral("tomaNaoICMS")))
        s.tomaNaoICMS.refCteAnu = Texto(QStringLiteral("refCteAnu"));
}

// Reads level 1 groups that are siblings of infCTeNorm, so it does not depend on LerInfCTeNorm
// having found anything.
void TCTeR::LerReferencias()
{
    TCTe &cte = *m_cte;
    // Version 4.00 may repeat infCteComp and fills the infCteComp10 list; the other versions have
    // a single group and fill infCteComp. Code that needs the complemented key must therefore
    // choose the field by version.
    if (m_versao == TVersaoCTe::ve400) {
        cte.infCteComp10.Clear();
        for (int i = 1; Grupo(1, QStringLiteral("infCteComp"), i); ++i)
            cte.infCteComp10.New().chCTe = Texto(QStringLiteral("chCTe"));
    } else if (Grupo(1, QStringLiteral("infCteComp"))) {
        // The single key always lands in chave, but its tag is chCTe in version 3.00 and chave in
        // the remaining versions that reach this branch.
        cte.infCteComp.chave =
            Texto(m_versao == TVersaoCTe::ve300 ? QStringLiteral("chCTe") : QStringLiteral("chave"));
    }
    if (Grupo(1, QStringLiteral("infCteAnu"))) {
        // The tag here is chCte, with a small t, unlike the chCTe of infCteComp. XML names are
        // case-sensitive, so the two spellings cannot be unified.
        cte.infCteAnu.chCTe = Texto(QStringLiteral("chCte"));
        cte.infCteAnu.dEmi = Data(QStringLiteral("dEmi"));
    }
    // Cleared whether or not the document has an autXML group, so none from an earlier read stays
    // behind.
    cte.autXML.Clear();
    for (int i = 1; Grupo(1, QStringLiteral("autXML"), i); ++i)
        cte.autXML.New().CNPJCPF = CNPJCPF();
    if (Grupo(1, QStringLiteral("infRespTec"))) {
        TinfRespTec &r = cte.infRespTec;
        r.CNPJ = Texto(QStringLiteral("CNPJ"));
        r.xContato = Texto(QStringLiteral("xContato"));
        r.email = Texto(QStringLiteral("email"));
        r.fone = Texto(QStringLiteral("fone"));
        r.idCSRT = Inteiro(QStringLiteral("idCSRT"));
        r.hashCSRT = Texto(QStringLiteral("hashCSRT"));
    }
}

} // namespace tavil::fiscal::cte
