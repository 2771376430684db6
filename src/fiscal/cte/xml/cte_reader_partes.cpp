// The parties, the GTV-e's places and detail, the service values and the taxes.
#include "fiscal/cte/xml/cte_reader.h"

#include <utility>

namespace tavil::fiscal::cte {

namespace {

// Reads a collection or delivery place from the group the caller has just selected; calling it
// without that selection would read the fields of some other group. It is a template because
// locColeta and locEnt are separate types with the same fields, and a free function, so it is
// handed the reader.
template <typename Local> void lerLocal(TLeitor &leitor, Local &l)
{
    // The tag arrives as a pointer and not as a literal, which QStringLiteral cannot take, so it
    // is converted at run time.
    auto texto = [&](const char *tag) {
        return leitor.rCampo(TfscTipoCampo::tcStr, QString::fromLatin1(tag)).toString();
    };
    l.CNPJCPF = leitor.rCampoCNPJCPF();
    l.xNome = texto("xNome");
    l.xLgr = texto("xLgr");
    l.nro = texto("nro");
    l.xCpl = texto("xCpl");
    l.xBairro = texto("xBairro");
    // QVariant's toInt gives 0 when the value cannot be converted to a number.
    l.cMun = leitor.rCampo(TfscTipoCampo::tcInt, QStringLiteral("cMun")).toInt();
    l.xMun = texto("xMun");
    l.UF = texto("UF");
}

} // namespace

// Reads the issuer. Without an emit group the record keeps what it had; the same early return
// opens the other party readers.
void TCTeR::LerEmit()
{
    TEmit &e = m_cte->emit;
    if (!Grupo(1, QStringLiteral("emit")))
        return;
    e.CNPJ = Texto(QStringLiteral("CNPJ"));
    e.IE = Texto(QStringLiteral("IE"));
    e.IEST = Texto(QStringLiteral("IEST"));
    e.xNome = Texto(QStringLiteral("xNome"));
    e.xFant = Texto(QStringLiteral("xFant"));
    CodigoSePresente(e.CRT, StrToCRTCTe, QStringLiteral("CRT"));
    // The issuer's address has its own type and is read field by field, while the addresses of the
    // other parties go through LerEndereco. A change to the address fields may have to be made in
    // both places.
    if (Grupo(2, QStringLiteral("enderEmit"))) {
        TEnderEmit &a = e.enderEmit;
        a.xLgr = Texto(QStringLiteral("xLgr"));
        a.nro = Texto(QStringLiteral("nro"));
        a.xCpl = Texto(QStringLiteral("xCpl"));
        a.xBairro = Texto(QStringLiteral("xBairro"));
        a.cMun = Inteiro(QStringLiteral("cMun"));
        a.xMun = Texto(QStringLiteral("xMun"));
        a.CEP = Inteiro(QStringLiteral("CEP"));
        a.UF = Texto(QStringLiteral("UF"));
        a.fone = Texto(QStringLiteral("fone"));
    }
}

void TCTeR::LerToma()
{
    TToma &t = m_cte->toma;
    // The version test comes first, so without regras3 the group is neither looked up nor selected
    // and toma stays unchanged.
    if (!regras3() || !Grupo(1, QStringLiteral("toma")))
        return;
    t.CNPJCPF = CNPJCPF();
    t.IE = Texto(QStringLiteral("IE"));
    t.xNome = Texto(QStringLiteral("xNome"));
    t.xFant = Texto(QStringLiteral("xFant"));
    t.fone = Texto(QStringLiteral("fone"));
    t.email = Texto(QStringLiteral("email"));
    if (Grupo(2, QStringLiteral("enderToma")))
        LerEndereco(t.enderToma);
}

// Reads the sender in two passes over rem: first its own fields and address, then the collection
// place nested in it.
void TCTeR::LerRem()
{
    TRem &r = m_cte->rem;
    if (!Grupo(1, QStringLiteral("rem")))
        return;
    const QString local = QStringLiteral("locColeta");
    // rem and locColeta each hold a CNPJ or CPF and an xNome. The two reads name locColeta so that
    // a value from the nested place is not taken for the sender's; the remaining fields are not
    // among those lerLocal reads and need no such guard.
    r.CNPJCPF = CNPJCPF(local);
    r.IE = Texto(QStringLiteral("IE"));
    r.xNome = Texto(QStringLiteral("xNome"), local);
    r.xFant = Texto(QStringLiteral("xFant"));
    r.fone = Texto(QStringLiteral("fone"));
    r.email = Texto(QStringLiteral("email"));
    if (Grupo(2, QStringLiteral("enderReme")))
        LerEndereco(r.enderReme);
    // Selects rem again after the address has been read, so that locColeta is looked for under the
    // sender. The result needs no test, because the same lookup succeeded at the top of the
    // method.
    Grupo(1, QStringLiteral("rem"));
    if (Grupo(2, local))
        lerLocal(m_leitor, r.locColeta);
}

// The dispatcher has no nested place, so its identification and name are read without naming a
// group to keep out.
void TCTeR::LerExped()
{
    TExped &x = m_cte->exped;
    if (!Grupo(1, QStringLiteral("exped")))
        return;
    x.CNPJCPF = CNPJCPF();
    x.IE = Texto(QStringLiteral("IE"));
    x.xNome = Texto(QStringLiteral("xNome"));
    x.fone = Texto(QStringLiteral("fone"));
    x.email = Texto(QStringLiteral("email"));
    if (Grupo(2, QStringLiteral("enderExped")))
        LerEndereco(x.enderExped);
}

// Takes the same steps as LerExped, into the receiver's own record and address.
void TCTeR::LerReceb()
{
    TReceb &x = m_cte->receb;
    if (!Grupo(1, QStringLiteral("receb")))
        return;
    x.CNPJCPF = CNPJCPF();
    x.IE = Texto(QStringLiteral("IE"));
    x.xNome = Texto(QStringLiteral("xNome"));
    x.fone = Texto(QStringLiteral("fone"));
    x.email = Texto(QStringLiteral("email"));
    if (Grupo(2, QStringLiteral("enderReceb")))
        LerEndereco(x.enderReceb);
}

// Mirrors LerRem with locEnt as the nested place: the recipient's identification and name are kept
// apart from those of the delivery place, which is read last.
void TCTeR::LerDest()
{
    TDest &d = m_cte->dest;
    if (!Grupo(1, QStringLiteral("dest")))
        return;
    const QString local = QStringLiteral("locEnt");
    d.CNPJCPF = CNPJCPF(local);
    d.IE = Texto(QStringLiteral("IE"));
    d.xNome = Texto(QStringLiteral("xNome"), local);
    d.fone = Texto(QStringLiteral("fone"));
    d.ISUF = Texto(QStringLiteral("ISUF"));
    d.email = Texto(QStringLiteral("email"));
    if (Grupo(2, QStringLiteral("enderDest")))
        LerEndereco(d.enderDest);
    // Goes back to dest before looking for locEnt, as LerRem does for locColeta.
    Grupo(1, QStringLiteral("dest"));
    if (Grupo(2, local))
        lerLocal(m_leitor, d.locEnt);
}

// Reads the groups particular to a GTV-e: the two places, then the detail with its valuables and
// vehicles. The places come first because a missing detGTV ends the method.
void TCTeR::LerGTVe()
{
    TCTe &cte = *m_cte;
    // One body serves both places. Each pair ties a tag to the address of its target, and the
    // braced list compiles only while origem and destino have the same type.
    for (auto [tag, lugar] : {std::pair{"origem", &cte.origem}, std::pair{"destino", &cte.destino}}) {
        // A missing place is skipped without leaving the method, so a document with no origem
        // still gets its destino and detGTV read.
        if (!Grupo(1, QString::fromLatin1(tag)))
            continue;
        lugar->xLgr = Texto(QStringLiteral("xLgr"));
        lugar->nro = Texto(QStringLiteral("nro"));
        lugar->xCpl = Texto(QStringLiteral("xCpl"));
        lugar->xBairro = Texto(QStringLiteral("xBairro"));
        lugar->cMun = Inteiro(QStringLiteral("cMun"));
        lugar->xMun = Texto(QStringLiteral("xMun"));
        lugar->CEP = Inteiro(QStringLiteral("CEP"));
        lugar->UF = Texto(QStringLiteral("UF"));
    }

    TdetGTV &d = cte.detGTV;
    if (!Grupo(1, QStringLiteral("detGTV")))
        return;
    // qCarga and vEspecie are read through Real, while the quantities and values of a normal CT-e
    // go through Decimal.
    d.qCarga = Real(QStringLiteral("qCarga"));
    d.infEspecie.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("infEspecie"), i); ++i) {
        TinfEspecieCollectionItem &e = d.infEspecie.New();
        e.tpEspecie = Codigo(StrToEspecie, QStringLiteral("tpEspecie"));
        e.vEspecie = Real(QStringLiteral("vEspecie"));
        e.tpNumerario = Codigo(StrToTpNumerario, QStringLiteral("tpNumerario"));
        e.xMoedaEstr = Texto(QStringLiteral("xMoedaEstr"));
    }
    // The vehicles are siblings of infEspecie at level 2, so this loop starts from detGTV again
    // and does not depend on the previous one having found anything.
    d.infVeiculo.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("infVeiculo"), i); ++i) {
        TinfVeiculoCollectionItem &v = d.infVeiculo.New();
        v.placa = Texto(QStringLiteral("placa"));
        v.UF = Texto(QStringLiteral("UF"));
        v.RNTRC = Texto(QStringLiteral("RNTRC"));
    }
}

// Reads the totals of the service before its components, since each Comp becomes the selected
// group. The amounts are stored as found; the components are not added up or compared with
// vTPrest.
void TCTeR::LerVPrest()
{
    TVPrest &v = m_cte->vPrest;
    if (!Grupo(1, QStringLiteral("vPrest")))
        return;
    v.vTPrest = Decimal(QStringLiteral("vTPrest"));
    v.vRec = Decimal(QStringLiteral("vRec"));
    v.Comp.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("Comp"), i); ++i) {
        TCompCollectionItem &c = v.Comp.New();
        c.xNome = Texto(QStringLiteral("xNome"));
        c.vComp = Decimal(QStringLiteral("vComp"));
    }
}

// Reads the tax groups. Its own two fields must come before LerICMS, which moves the selection to
// level 2 and below.
void TCTeR::LerImp()
{
    TImp &imp = m_cte->imp;
    if (!Grupo(1, QStringLiteral("imp")))
        return;
    imp.vTotTrib = Decimal(QStringLiteral("vTotTrib"));
    imp.infAdFisco = Texto(QStringLiteral("infAdFisco"));
    LerICMS();
    // ICMSUFFim and infTribFed are siblings of ICMS, so selecting them at level 2 under imp works
    // whatever LerICMS left selected deeper down.
    if (Grupo(2, QStringLiteral("ICMSUFFim"))) {
        TICMSUFFim &u = imp.ICMSUFFim;
        u.vBCUFFim = Decimal(QStringLiteral("vBCUFFim"));
        u.pFCPUFFim = Decimal(QStringLiteral("pFCPUFFim"));
        u.pICMSUFFim = Decimal(QStringLiteral("pICMSUFFim"));
        u.pICMSInter = Decimal(QStringLiteral("pICMSInter"));
        u.pICMSInterPart = Decimal(QStringLiteral("pICMSInterPart"));
        u.vFCPUFFim = Decimal(QStringLiteral("vFCPUFFim"));
        u.vICMSUFFim = Decimal(QStringLiteral("vICMSUFFim"));
        u.vICMSUFIni = Decimal(QStringLiteral("vICMSUFIni"));
    }
    if (Grupo(2, QStringLiteral("infTribFed"))) {
        TinfTribFed &f = imp.infTribFed;
        f.vPIS = Decimal(QStringLiteral("vPIS"));
        f.vCOFINS = Decimal(QStringLiteral("vCOFINS"));
        f.vIR = Decimal(QStringLiteral("vIR"));
        f.vINSS = Decimal(QStringLiteral("vINSS"));
        f.vCSLL = Decimal(QStringLiteral("vCSLL"));
    }
}

// Tries every situation group in turn instead of stopping at the first match. SituTrib records the
// last group accepted and tells a consumer which of the ICMS records holds the values.
void TCTeR::LerICMS()
{
    TICMS &icms = m_cte->imp.ICMS;
    if (!Grupo(2, QStringLiteral("ICMS")))
        return;
    // A situation group counts only when its CST is one of the group's own.
    auto aceito = [&](const char *grupo, std::initializer_list<const char *> csts, TfscCSTIcms &cst) {
        // This lookup also leaves the group selected, which is why the caller can read the
        // remaining fields right after a true result.
        if (!Grupo(3, QString::fromLatin1(grupo)))
            return false;
        const QString lido = Texto(QStringLiteral("CST"));
        // The comparison is on the exact text, so "0" does not pass for "00". An ICMS20 group
        // whose CST reads "00" is refused: the lambda returns false, and neither SituTrib nor the
        // ICMS20 record changes.
        for (const char *c : csts) {
            if (lido == QLatin1String(c)) {
                // ok is not examined because the text has already matched one of the listed codes.
                bool ok = false;
                cst = StrToCSTIcms(ok, lido);
                icms.SituTrib = cst;
                return true;
            }
        }
        return false;
    };
    if (aceito("ICMS00", {"00"}, icms.ICMS00.CST)) {
        icms.ICMS00.vBC = Decimal(QStringLiteral("vBC"));
        icms.ICMS00.pICMS = Decimal(QStringLiteral("pICMS"));
        icms.ICMS00.vICMS = Decimal(QStringLiteral("vICMS"));
    }
    if (aceito("ICMS20", {"20"}, icms.ICMS20.CST)) {
        TCST20 &g = icms.ICMS20;
        g.pRedBC = Decimal(QStringLiteral("pRedBC"));
        g.vBC = Decimal(QStringLiteral("vBC"));
        g.pICMS = Decimal(QStringLiteral("pICMS"));
        g.vICMS = Decimal(QStringLiteral("vICMS"));
        g.vICMSDeson = Real(QStringLiteral("vICMSDeson"));
        g.cBenef = Texto(QStringLiteral("cBenef"));
    }
    // Three situations share this group, so its CST field is needed to tell 40, 41 and 51 apart.
    if (aceito("ICMS45", {"40", "41", "51"}, icms.ICMS45.CST)) {
        icms.ICMS45.vICMSDeson = Real(QStringLiteral("vICMSDeson"));
        icms.ICMS45.cBenef = Texto(QStringLiteral("cBenef"));
    }
    if (aceito("ICMS60", {"60"}, icms.ICMS60.CST)) {
        TCST60 &g = icms.ICMS60;
        g.vBCSTRet = Decimal(QStringLiteral("vBCSTRet"));
        g.vICMSSTRet = Decimal(QStringLiteral("vICMSSTRet"));
        g.pICMSSTRet = Decimal(QStringLiteral("pICMSSTRet"));
        g.vCred = Decimal(QStringLiteral("vCred"));
        g.vICMSDeson = Real(QStringLiteral("vICMSDeson"));
        g.cBenef = Texto(QStringLiteral("cBenef"));
    }
    if (aceito("ICMS90", {"90"}, icms.ICMS90.CST)) {
        TCST90 &g = icms.ICMS90;
        g.pRedBC = Decimal(QStringLiteral("pRedBC"));
        g.vBC = Decimal(QStringLiteral("vBC"));
        g.pICMS = Decimal(QStringLiteral("pICMS"));
        g.vICMS = Decimal(QStringLiteral("vICMS"));
        g.vCred = Decimal(QStringLiteral("vCred"));
        g.vICMSDeson = Real(QStringLiteral("vICMSDeson"));
        g.cBenef = Texto(QStringLiteral("cBenef"));
    }
    // This group bears CST 90 just as ICMS90 does, so the code alone cannot tell them apart.
    if (aceito("ICMSOutraUF", {"90"}, icms.ICMSOutraUF.CST)) {
        TICMSOutraUF &g = icms.ICMSOutraUF;
        // Replaces the value that aceito has just stored for "90", so that SituTrib points to the
        // ICMSOutraUF record. The record's own CST keeps the converted code. Moving this line
        // before the aceito call would lose the distinction.
        icms.SituTrib = TfscCSTIcms::cstICMSOutraUF;
        g.pRedBCOutraUF = Decimal(QStringLiteral("pRedBCOutraUF"));
        g.vBCOutraUF = Decimal(QStringLiteral("vBCOutraUF"));
        g.pICMSOutraUF = Decimal(QStringLiteral("pICMSOutraUF"));
        g.vICMSOutraUF = Decimal(QStringLiteral("vICMSOutraUF"));
        g.vICMSDeson = Real(QStringLiteral("vICMSDeson"));
        g.cBenef = Texto(QStringLiteral("cBenef"));
    }
    // ICMSSN is taken whatever its CST says.
    if (Grupo(3, QStringLiteral("ICMSSN"))) {
        icms.SituTrib = TfscCSTIcms::cstICMSSN;
        // The CST of this group is read only under regras3; otherwise the field keeps its earlier
        // value while SituTrib still says cstICMSSN.
        if (regras3())
            icms.ICMSSN.CST = Codigo(StrToCSTIcms, QStringLiteral("CST"));
        icms.ICMSSN.indSN = Inteiro(QStringLiteral("indSN"));
    }
}

} // namespace tavil::fiscal::cte
