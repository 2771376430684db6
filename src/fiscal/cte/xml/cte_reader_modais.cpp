// The modal groups inside infCTeNorm (in the layouts they stand in infModal; searched inside
// infCTeNorm they are found at that depth all the same). Each is looked for whatever ide.modal says.
#include "fiscal/cte/xml/cte_reader.h"

namespace tavil::fiscal::cte {

// Searches at level 2, so infCTeNorm must already be the selected level 1 group; the same holds
// for the other modal methods here. Without a rodo group it returns before clearing any list,
// which leaves earlier content in place.
void TCTeR::LerRodo()
{
    TRodo &r = m_cte->infCTeNorm.rodo;
    if (!Grupo(2, QStringLiteral("rodo")))
        return;
    r.RNTRC = Texto(QStringLiteral("RNTRC"));
    r.dPrev = Data(QStringLiteral("dPrev"));
    // An absent lota keeps its earlier value, whereas a plain Codigo call would assign the result
    // of converting an empty text.
    CodigoSePresente(r.lota, StrToLotacao, QStringLiteral("lota"));
    r.CIOT = Texto(QStringLiteral("CIOT"));

    r.occ.Clear();
    // Selecting item i at level 3 also sets where level 4 is searched, so emiOcc is taken from
    // this occ and not from a neighbour. With two occ groups the loop adds two items and stops
    // when item 3 is not found.
    for (int i = 1; Grupo(3, QStringLiteral("occ"), i); ++i) {
        TOccCollectionItem &o = r.occ.New();
        o.serie = Texto(QStringLiteral("serie"));
        o.nOcc = Inteiro(QStringLiteral("nOcc"));
        o.dEmi = Data(QStringLiteral("dEmi"));
        if (Grupo(4, QStringLiteral("emiOcc"))) {
            o.emiOcc.CNPJ = Texto(QStringLiteral("CNPJ"));
            o.emiOcc.cInt = Texto(QStringLiteral("cInt"));
            o.emiOcc.IE = Texto(QStringLiteral("IE"));
            o.emiOcc.UF = Texto(QStringLiteral("UF"));
            o.emiOcc.fone = Texto(QStringLiteral("fone"));
        }
    }
    r.valePed.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("valePed"), i); ++i) {
        TValePedCollectionItem &v = r.valePed.New();
        v.CNPJForn = Texto(QStringLiteral("CNPJForn"));
        v.nCompra = Texto(QStringLiteral("nCompra"));
        v.CNPJPg = Texto(QStringLiteral("CNPJPg"));
        // A money amount, so it is read as Currency and not through the double that Real returns.
        v.vValePed = Decimal(QStringLiteral("vValePed"));
    }
    r.veic.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("veic"), i); ++i) {
        TVeicCollectionItem &v = r.veic.New();
        v.cInt = Texto(QStringLiteral("cInt"));
        v.RENAVAM = Texto(QStringLiteral("RENAVAM"));
        v.placa = Texto(QStringLiteral("placa"));
        v.tara = Inteiro(QStringLiteral("tara"));
        v.capKG = Inteiro(QStringLiteral("capKG"));
        v.capM3 = Inteiro(QStringLiteral("capM3"));
        // The vehicle's tpProp and its owner's tpProp share a tag but use different conversions,
        // StrToTipoPropriedade here and StrToTpProp below; they must not be swapped.
        v.tpProp = Codigo(StrToTipoPropriedade, QStringLiteral("tpProp"));
        v.tpVeic = Codigo(StrToTipoVeiculoCTe, QStringLiteral("tpVeic"));
        v.tpRod = Codigo(StrToTipoRodado, QStringLiteral("tpRod"));
        v.tpCar = Codigo(StrToTipoCarroceria, QStringLiteral("tpCar"));
        v.UF = Texto(QStringLiteral("UF"));
        // Opening prop moves the field reads to the owner, and UF, RNTRC and tpProp exist there
        // under names the outer groups also use. The vehicle's own fields are therefore read
        // before this line.
        if (Grupo(4, QStringLiteral("prop"))) {
            v.Prop.CNPJCPF = CNPJCPF();
            v.Prop.RNTRC = Texto(QStringLiteral("RNTRC"));
            v.Prop.xNome = Texto(QStringLiteral("xNome"));
            v.Prop.IE = Texto(QStringLiteral("IE"));
            v.Prop.UF = Texto(QStringLiteral("UF"));
            v.Prop.tpProp = Codigo(StrToTpProp, QStringLiteral("tpProp"));
        }
    }
    r.lacRodo.Clear();
    // The search runs inside rodo again, because a level 3 selection replaces the veic chosen
    // before it.
    for (int i = 1; Grupo(3, QStringLiteral("lacRodo"), i); ++i)
        r.lacRodo.New().nLacre = Texto(QStringLiteral("nLacre"));
    r.moto.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("moto"), i); ++i) {
        TMotoCollectionItem &m = r.moto.New();
        m.xNome = Texto(QStringLiteral("xNome"));
        m.CPF = Texto(QStringLiteral("CPF"));
    }
}

void TCTeR::LerRodoOS()
{
    TRodoOS &r = m_cte->infCTeNorm.rodoOS;
    if (!Grupo(2, QStringLiteral("rodoOS")))
        return;
    r.TAF = Texto(QStringLiteral("TAF"));
    r.NroRegEstadual = Texto(QStringLiteral("NroRegEstadual"));
    // A single vehicle: the item number defaults to 1 and the fields go straight into r.veic, so a
    // further veic group would not be read.
    if (Grupo(3, QStringLiteral("veic"))) {
        r.veic.placa = Texto(QStringLiteral("placa"));
        r.veic.RENAVAM = Texto(QStringLiteral("RENAVAM"));
        r.veic.UF = Texto(QStringLiteral("UF"));
        if (Grupo(4, QStringLiteral("prop"))) {
            TPropOS &p = r.veic.prop;
            p.CNPJCPF = CNPJCPF();
            p.TAF = Texto(QStringLiteral("TAF"));
            p.NroRegEstadual = Texto(QStringLiteral("NroRegEstadual"));
            p.xNome = Texto(QStringLiteral("xNome"));
            p.IE = Texto(QStringLiteral("IE"));
            p.UF = Texto(QStringLiteral("UF"));
            p.tpProp = Codigo(StrToTpProp, QStringLiteral("tpProp"));
        }
    }
    if (Grupo(3, QStringLiteral("infFretamento"))) {
        r.infFretamento.tpFretamento = Codigo(StrToTpFretamento, QStringLiteral("tpFretamento"));
        // A malformed date and time here throws EConversaoErro and ends the whole read, with the
        // fields assigned so far kept.
        r.infFretamento.dhViagem = DataHora(QStringLiteral("dhViagem"));
    }
}

void TCTeR::LerAereo()
{
    TAereo &a = m_cte->infCTeNorm.aereo;
    if (!Grupo(2, QStringLiteral("aereo")))
        return;
    a.nMinu = Inteiro(QStringLiteral("nMinu"));
    // Kept as text, so leading zeros survive, unlike nMinu above, which is stored as a number.
    a.nOCA = Texto(QStringLiteral("nOCA"));
    a.dPrevAereo = Data(QStringLiteral("dPrevAereo"));
    a.xLAgEmi = Texto(QStringLiteral("xLAgEmi"));
    a.IdT = Texto(QStringLiteral("IdT"));
    if (Grupo(3, QStringLiteral("tarifa"))) {
        a.tarifa.CL = Texto(QStringLiteral("CL"));
        a.tarifa.cTar = Texto(QStringLiteral("cTar"));
        a.tarifa.vTar = Decimal(QStringLiteral("vTar"));
    }
    if (Grupo(3, QStringLiteral("natCarga"))) {
        a.natCarga.xDime = Texto(QStringLiteral("xDime"));
        a.natCarga.cIMP = Texto(QStringLiteral("cIMP"));
        // Cleared inside the natCarga branch, so a document without that group keeps the list it
        // had.
        a.natCarga.cinfManu.Clear();
        for (int i = 1; Grupo(4, QStringLiteral("cInfManu"), i); ++i) {
            // The selected group is the cInfManu element itself, and its own text is the code.
            // Layout 2.00 uses a different code conversion from the later ones, so regras3 picks
            // the function before Codigo calls it; three elements give three items.
            a.natCarga.cinfManu.New().nInfManu =
                Codigo(regras3() ? LeCodigoManuseio : StrToTpInfManuV2, QStringLiteral("cInfManu"));
        }
    }
}

// Reads the aquav fields first, then the balsa and detCont lists, whose searches change the
// current group.
void TCTeR::LerAquav()
{
    TAquav &a = m_cte->infCTeNorm.aquav;
    if (!Grupo(2, QStringLiteral("aquav")))
        return;
    a.vPrest = Decimal(QStringLiteral("vPrest"));
    a.vAFRMM = Decimal(QStringLiteral("vAFRMM"));
    a.nBooking = Texto(QStringLiteral("nBooking"));
    a.nCtrl = Texto(QStringLiteral("nCtrl"));
    a.xNavio = Texto(QStringLiteral("xNavio"));
    a.nViag = Texto(QStringLiteral("nViag"));
    a.direc = Codigo(StrToDirecao, QStringLiteral("direc"));
    a.prtEmb = Texto(QStringLiteral("prtEmb"));
    a.prtTrans = Texto(QStringLiteral("prtTrans"));
    a.prtDest = Texto(QStringLiteral("prtDest"));
    a.tpNav = Codigo(StrToTipoNavegacao, QStringLiteral("tpNav"));
    a.irin = Texto(QStringLiteral("irin"));

    a.balsa.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("balsa"), i); ++i)
        a.balsa.New().xBalsa = Texto(QStringLiteral("xBalsa"));
    a.detCont.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("detCont"), i); ++i) {
        TdetContCollectionItem &c = a.detCont.New();
        c.nCont = Texto(QStringLiteral("nCont"));
        // The seal and document lists belong to the item just added, so they are not cleared
        // first. A separate index is needed because i still counts the containers: for the second
        // container, i stays 2 while j starts again from 1.
        for (int j = 1; Grupo(4, QStringLiteral("lacre"), j); ++j)
            c.Lacre.New().nLacre = Texto(QStringLiteral("nLacre"));
        if (Grupo(4, QStringLiteral("infDoc"))) {
            // Both loops search level 5 inside the same infDoc, which stays selected at level 4
            // when the first loop ends, so the order of the two loops does not matter.
            for (int j = 1; Grupo(5, QStringLiteral("infNF"), j); ++j) {
                TInfNFAquavCollectionItem &nf = c.infDoc.infNF.New();
                nf.serie = Texto(QStringLiteral("serie"));
                nf.nDoc = Texto(QStringLiteral("nDoc"));
                // The apportioned quantity is read as a double, not as Currency.
                nf.unidRat = Real(QStringLiteral("unidRat"));
            }
            for (int j = 1; Grupo(5, QStringLiteral("infNFe"), j); ++j) {
                TInfNFeAquavCollectionItem &nfe = c.infDoc.infNFe.New();
                nfe.chave = Texto(QStringLiteral("chave"));
                nfe.unidRat = Real(QStringLiteral("unidRat"));
            }
        }
    }
}

void TCTeR::LerFerrov()
{
    TFerrov &f = m_cte->infCTeNorm.ferrov;
    if (!Grupo(2, QStringLiteral("ferrov")))
        return;
    f.tpTraf = Codigo(StrToTipoTrafego, QStringLiteral("tpTraf"));
    f.fluxo = Texto(QStringLiteral("fluxo"));
    f.idTrem = Texto(QStringLiteral("idTrem"));

    // Shared by both layout branches, which differ in how deep ferroEnv lies. The address is
    // searched one level below the given one: level 5 when called with 4, level 4 when called with
    // 3. It appends to f.ferroEnv without clearing, so the caller clears the list beforehand.
    auto lerFerrovias = [&](int nivel) {
        for (int i = 1; Grupo(nivel, QStringLiteral("ferroEnv"), i); ++i) {
            TFerroEnvCollectionItem &e = f.ferroEnv.New();
            e.CNPJ = Texto(QStringLiteral("CNPJ"));
            e.cInt = Texto(QStringLiteral("cInt"));
            e.IE = Texto(QStringLiteral("IE"));
            e.xNome = Texto(QStringLiteral("xNome"));
            // Opened after the railway's own fields, since from here on the reads apply to the
            // address.
            if (Grupo(nivel + 1, QStringLiteral("enderFerro"))) {
                TEnderFerro &a = e.enderFerro;
                a.xLgr = Texto(QStringLiteral("xLgr"));
                a.nro = Texto(QStringLiteral("nro"));
                a.xCpl = Texto(QStringLiteral("xCpl"));
                a.xBairro = Texto(QStringLiteral("xBairro"));
                a.cMun = Inteiro(QStringLiteral("cMun"));
                a.xMun = Texto(QStringLiteral("xMun"));
                a.CEP = Inteiro(QStringLiteral("CEP"));
                a.UF = Texto(QStringLiteral("UF"));
            }
        }
    };

    // The early returns keep the two layouts apart. In this branch a missing trafMut ends the
    // method with vFrete and the railway list as they were, and detVag is not touched at all.
    if (regras3()) {
        // From layout 3.00 the freight and the railways stand in the mutual traffic; wagons are not read.
        if (!Grupo(3, QStringLiteral("trafMut")))
            return;
        f.trafMut.respFat = Codigo(StrToTrafegoMutuo, QStringLiteral("respFat"));
        f.trafMut.ferrEmi = Codigo(StrToTrafegoMutuo, QStringLiteral("ferrEmi"));
        // Read while trafMut is the current group, so it must come before lerFerrovias moves on to
        // the railways.
        f.vFrete = Decimal(QStringLiteral("vFrete"));
        f.trafMut.chCTeFerroOrigem = Texto(QStringLiteral("chCTeFerroOrigem"));
        f.ferroEnv.Clear();
        // Level 4, because trafMut already occupies level 3 and the railways are searched inside
        // it.
        lerFerrovias(4);
        return;
    }

    // In layout 2.00 the freight belongs to ferrov itself, so it has to be read before trafMut
    // becomes the current group.
    f.vFrete = Decimal(QStringLiteral("vFrete"));
    f.ferroEnv.Clear();
    f.detVag.Clear();
    if (Grupo(3, QStringLiteral("trafMut"))) {
        f.trafMut.respFat = Codigo(StrToTrafegoMutuo, QStringLiteral("respFat"));
        f.trafMut.ferrEmi = Codigo(StrToTrafegoMutuo, QStringLiteral("ferrEmi"));
    }
    // Level 3 this time: the railways are searched inside ferrov, and selecting one replaces
    // trafMut as the level 3 group.
    lerFerrovias(3);
    // Wagons are also searched directly inside ferrov, so the railway loop before them does not
    // affect where they are found.
    for (int i = 1; Grupo(3, QStringLiteral("detVag"), i); ++i) {
        TDetVagCollectionItem &v = f.detVag.New();
        v.nVag = Inteiro(QStringLiteral("nVag"));
        v.cap = Decimal(QStringLiteral("cap"));
        v.tpVag = Texto(QStringLiteral("tpVag"));
        v.pesoR = Decimal(QStringLiteral("pesoR"));
        v.pesoBC = Decimal(QStringLiteral("pesoBC"));
    }
}

void TCTeR::LerDuto()
{
    TDuto &d = m_cte->infCTeNorm.duto;
    if (!Grupo(2, QStringLiteral("duto")))
        return;
    d.vTar = Decimal(QStringLiteral("vTar"));
    // A badly written date throws EConversaoErro, and vTar, read just before, then keeps its new
    // value.
    d.dIni = Data(QStringLiteral("dIni"));
    d.dFim = Data(QStringLiteral("dFim"));
}

void TCTeR::LerMultimodal()
{
    TMultimodal &m = m_cte->infCTeNorm.multimodal;
    if (!Grupo(2, QStringLiteral("multimodal")))
        return;
    m.COTM = Texto(QStringLiteral("COTM"));
    // Converted without a presence test, so an absent indNegociavel takes the conversion's result
    // for an empty text instead of keeping its earlier value.
    m.indNegociavel = Codigo(StrToIndNegociavel, QStringLiteral("indNegociavel"));
    // The insurance fields are read straight from multimodal without selecting a group of their
    // own, so no further Grupo call may come before them.
    m.xSeg = Texto(QStringLiteral("xSeg"));
    m.CNPJ = Texto(QStringLiteral("CNPJ"));
    m.nApol = Texto(QStringLiteral("nApol"));
    m.nAver = Texto(QStringLiteral("nAver"));
}

} // namespace tavil::fiscal::cte
