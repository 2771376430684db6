// The last step of the NF-e reader: totals, transport, billing, payments, the closing groups, the
// signature, the NFC-e supplement and the authorisation protocol.
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/xml/nfe_reader.h"
#include "fiscal/nfe/xml/nfe_reader_campos.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

using namespace leitura;

// Maps the tags of ICMSTot to the members of the same name for LerTotal. No entry gives a field
// type, so the setter's default, tcDe2, applies throughout. A tag missing from the group stores 0
// over what the member held.
const TabelaCampos<TICMSTot> &camposICMSTot()
{
    using I = TICMSTot;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later documents reuse the table. C++ guarantees a single construction even when
    // several threads make the first call together.
    static const TabelaCampos<I> tabela{
        {"vBC", decimal<&I::vBC>},
        {"vICMS", decimal<&I::vICMS>},
        {"vICMSDeson", decimal<&I::vICMSDeson>},
        {"vFCPUFDest", decimal<&I::vFCPUFDest>},
        {"vICMSUFDest", decimal<&I::vICMSUFDest>},
        {"vICMSUFRemet", decimal<&I::vICMSUFRemet>},
        {"vFCP", decimal<&I::vFCP>},
        {"vBCST", decimal<&I::vBCST>},
        {"vST", decimal<&I::vST>},
        {"vFCPST", decimal<&I::vFCPST>},
        {"vFCPSTRet", decimal<&I::vFCPSTRet>},
        {"qBCMono", decimal<&I::qBCMono>},
        {"vICMSMono", decimal<&I::vICMSMono>},
        {"qBCMonoReten", decimal<&I::qBCMonoReten>},
        {"vICMSMonoReten", decimal<&I::vICMSMonoReten>},
        {"qBCMonoRet", decimal<&I::qBCMonoRet>},
        {"vICMSMonoRet", decimal<&I::vICMSMonoRet>},
        {"vProd", decimal<&I::vProd>},
        {"vFrete", decimal<&I::vFrete>},
        {"vSeg", decimal<&I::vSeg>},
        {"vDesc", decimal<&I::vDesc>},
        {"vII", decimal<&I::vII>},
        {"vIPI", decimal<&I::vIPI>},
        {"vIPIDevol", decimal<&I::vIPIDevol>},
        {"vPIS", decimal<&I::vPIS>},
        {"vCOFINS", decimal<&I::vCOFINS>},
        {"vOutro", decimal<&I::vOutro>},
        {"vNF", decimal<&I::vNF>},
        {"vTotTrib", decimal<&I::vTotTrib>},
    };
    return tabela;
}

// A payment of the pag group (detPag from layout 4.00) and its card group.
const TabelaCampos<TpagCollectionItem> &camposPagamento()
{
    using P = TpagCollectionItem;
    // Run by LerPag with a pag or detPag group current. dPag takes the setter's default type,
    // tcDat, while the protocol's dhRecbto is read as tcDatHor.
    static const TabelaCampos<P> tabela{
        {"indPag", codigo<&P::indPag, StrToIndicadorPagamento>},
        {"tPag", codigo<&P::tPag, StrToFormaPagamento>},
        {"xPag", texto<&P::xPag>},
        {"vPag", decimal<&P::vPag>},
        {"dPag", data<&P::dPag>},
        {"CNPJPag", texto<&P::CNPJPag>},
        {"UFPag", texto<&P::UFPag>},
    };
    return tabela;
}

// Card fields land in the same payment item as those of camposPagamento, but need their own table
// because they are read after the current group has moved to card. A new card field belongs here.
const TabelaCampos<TpagCollectionItem> &camposCartao()
{
    using P = TpagCollectionItem;
    static const TabelaCampos<P> tabela{
        {"tpIntegra", codigo<&P::tpIntegra, StrToTpIntegra>},
        {"CNPJ", texto<&P::CNPJ>},
        {"tBand", codigo<&P::tBand, StrToBandeiraCartao>},
        {"cAut", texto<&P::cAut>},
        {"CNPJReceb", texto<&P::CNPJReceb>},
        {"idTermPag", texto<&P::idTermPag>},
    };
    return tabela;
}

// Strict counterpart of Inteiro: where that reads an absent field as 0, this throws on empty text.
// Surrounding blanks are accepted, so " 12 " gives 12, while "12a" or a number beyond the int
// range such as "2147483648" throws EConversaoErro.
int inteiroEstrito(const QString &valor, const QString &campo)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    // The two-argument form of arg fills both places in one step, so a "%2" inside the document's
    // text is not replaced by the field name. The message quotes the text before trimming.
    if (!ok)
        throw EConversaoErro(QStringLiteral("'%1' não é um valor inteiro válido para %2").arg(valor, campo));
    return n;
}

} // namespace

// Total's subgroups are optional and independent: each is searched at level 2, inside total, and
// one that is absent leaves its part of the tree untouched.
void TNFeR::LerTotal()
{
    TTotal &t = m_nfe->Total;
    if (!Grupo(1, QStringLiteral("total")))
        return;
    // Reads from whichever group is current when it is called, not when it is defined, so the same
    // helper serves ISSQNtot and retTrib. Call it only after the Grupo test of the block.
    auto de2 = [this](const char *tag) { return Decimal(T::tcDe2, QString::fromLatin1(tag)); };
    if (Grupo(2, QStringLiteral("ICMSTot")))
        camposICMSTot().ler(m_leitor, t.ICMSTot);
    if (Grupo(2, QStringLiteral("ISSQNtot"))) {
        TISSQNtot &s = t.ISSQNtot;
        s.vServ = de2("vServ");
        s.vBC = de2("vBC");
        s.vISS = de2("vISS");
        s.vPIS = de2("vPIS");
        s.vCOFINS = de2("vCOFINS");
        // These fields are read from layout 3 on. For a 2.00 document they keep their earlier
        // values instead of being set to 0, whereas 3.10 and 4.00 both pass the test.
        if (aPartirDe(3)) {
            s.dCompet = Data(T::tcDat, QStringLiteral("dCompet"));
            s.vDeducao = de2("vDeducao");
            s.vOutro = de2("vOutro");
            s.vDescIncond = de2("vDescIncond");
            s.vDescCond = de2("vDescCond");
            s.vISSRet = de2("vISSRet");
            const QString regime = Texto(QStringLiteral("cRegTrib"));
            bool ok = false;
            // Empty text is caught before the conversion, because a code outside the table would
            // read as the table's first value and an absent regime would look like a stated one.
            s.cRegTrib = regime.isEmpty() ? TfscRegTribISSQN::RTISSNenhum : StrToRegTribISSQN(ok, regime);
        }
    }
    if (Grupo(2, QStringLiteral("retTrib"))) {
        TretTrib &r = t.retTrib;
        r.vRetPIS = de2("vRetPIS");
        r.vRetCOFINS = de2("vRetCOFINS");
        r.vRetCSLL = de2("vRetCSLL");
        r.vBCIRRF = de2("vBCIRRF");
        r.vIRRF = de2("vIRRF");
        r.vBCRetPrev = de2("vBCRetPrev");
        r.vRetPrev = de2("vRetPrev");
    }
}

// Fills carrier, retained tax, vehicle, trailers and volumes. Without transp it returns before any
// Clear, so the lists keep their contents; with transp, both lists are rebuilt even when the
// document has no reboque or vol.
void TNFeR::LerTransp()
{
    TTransp &t = m_nfe->Transp;
    if (!Grupo(1, QStringLiteral("transp")))
        return;
    // The direct fields of transp are read first, since every later Grupo call that finds its
    // group makes that one current.
    t.modFrete = Codigo(StrToModalidadeFrete, QStringLiteral("modFrete"));
    t.vagao = Texto(QStringLiteral("vagao"));
    t.balsa = Texto(QStringLiteral("balsa"));
    if (Grupo(2, QStringLiteral("transporta"))) {
        t.Transporta.CNPJCPF = m_leitor.rCampoCNPJCPF();
        t.Transporta.xNome = Texto(QStringLiteral("xNome"));
        t.Transporta.IE = Texto(QStringLiteral("IE"));
        t.Transporta.xEnder = Texto(QStringLiteral("xEnder"));
        t.Transporta.xMun = Texto(QStringLiteral("xMun"));
        t.Transporta.UF = Texto(QStringLiteral("UF"));
    }
    if (Grupo(2, QStringLiteral("retTransp"))) {
        t.retTransp.vServ = Decimal(T::tcDe2, QStringLiteral("vServ"));
        t.retTransp.vBCRet = Decimal(T::tcDe2, QStringLiteral("vBCRet"));
        t.retTransp.pICMSRet = Decimal(T::tcDe2, QStringLiteral("pICMSRet"));
        t.retTransp.vICMSRet = Decimal(T::tcDe2, QStringLiteral("vICMSRet"));
        t.retTransp.CFOP = Esp(QStringLiteral("CFOP"));
        // Once retTransp exists, cMunFG is mandatory here: absent or non-numeric text throws, and
        // the trailers and volumes after it are not read.
        t.retTransp.cMunFG = inteiroEstrito(Texto(QStringLiteral("cMunFG")), QStringLiteral("cMunFG"));
    }
    if (Grupo(2, QStringLiteral("veicTransp"))) {
        t.veicTransp.placa = Texto(QStringLiteral("placa"));
        t.veicTransp.UF = Texto(QStringLiteral("UF"));
        t.veicTransp.RNTC = Texto(QStringLiteral("RNTC"));
    }
    // Cleared so that reading into a tree already in use replaces the trailers instead of adding
    // to them. Group positions count from 1, and the loop ends at the first position not found.
    t.Reboque.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("reboque"), i); ++i) {
        TreboqueCollectionItem &r = t.Reboque.New();
        r.placa = Texto(QStringLiteral("placa"));
        r.UF = Texto(QStringLiteral("UF"));
        r.RNTC = Texto(QStringLiteral("RNTC"));
    }
    t.Vol.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("vol"), i); ++i) {
        TVolCollectionItem &v = t.Vol.New();
        v.qVol = Inteiro(QStringLiteral("qVol"));
        v.esp = Texto(QStringLiteral("esp"));
        v.marca = Texto(QStringLiteral("marca"));
        v.nVol = Texto(QStringLiteral("nVol"));
        v.pesoL = Decimal(T::tcDe3, QStringLiteral("pesoL"));
        v.pesoB = Decimal(T::tcDe3, QStringLiteral("pesoB"));
        // Seals are read last within a volume because the level 3 search moves the current group
        // from vol to lacres. The next turn of the outer loop selects the following vol at level 2
        // again.
        v.Lacres.Clear();
        for (int j = 1; Grupo(3, QStringLiteral("lacres"), j); ++j)
            v.Lacres.New().nLacre = Texto(QStringLiteral("nLacre"));
    }
}

// The cobr group acts as a gate: fat and dup are themselves level 1 searches, made from the whole
// document like cobr, and are tried only when cobr was found. Without it the existing bill and
// instalments stay as they are.
void TNFeR::LerCobr()
{
    TCobr &c = m_nfe->Cobr;
    if (!Grupo(1, QStringLiteral("cobr")))
        return;
    if (Grupo(1, QStringLiteral("fat"))) {
        c.Fat.nFat = Texto(QStringLiteral("nFat"));
        c.Fat.vOrig = Decimal(T::tcDe2, QStringLiteral("vOrig"));
        c.Fat.vDesc = Decimal(T::tcDe2, QStringLiteral("vDesc"));
        c.Fat.vLiq = Decimal(T::tcDe2, QStringLiteral("vLiq"));
    }
    c.Dup.Clear();
    for (int i = 1; Grupo(1, QStringLiteral("dup"), i); ++i) {
        TDupCollectionItem &d = c.Dup.New();
        d.nDup = Texto(QStringLiteral("nDup"));
        d.dVenc = Data(T::tcDat, QStringLiteral("dVenc"));
        d.vDup = Decimal(T::tcDe2, QStringLiteral("vDup"));
    }
}

void TNFeR::LerPag()
{
    if (!aPartirDe(3))
        return;
    TpagCollection &pag = m_nfe->pag;
    pag.Clear();
    QString repetido = QStringLiteral("pag");
    if (aPartirDe(4)) {
        if (Grupo(1, QStringLiteral("pag")))
            pag.vTroco = Decimal(T::tcDe2, QStringLiteral("vTroco"));
        // Set even if no pag was found, so in layout 4 payments are always taken from detPag and a
        // pag element never becomes a payment itself.
        repetido = QStringLiteral("detPag");
    }
    for (int i = 1; Grupo(1, repetido, i); ++i) {
        TpagCollectionItem &p = pag.New();
        camposPagamento().ler(m_leitor, p);
        // The payment's own fields must be read before this call, which moves the current group to
        // card. A payment without a card keeps the card values that New gave it.
        if (Grupo(2, QStringLiteral("card")))
            camposCartao().ler(m_leitor, p);
    }
}

// Reads the two free texts while infAdic is still current, then rebuilds the three lists. Without
// infAdic nothing is cleared.
void TNFeR::LerInfAdic()
{
    TInfAdic &a = m_nfe->InfAdic;
    if (!Grupo(1, QStringLiteral("infAdic")))
        return;
    a.infAdFisco = Texto(QStringLiteral("infAdFisco"));
    a.infCpl = Texto(QStringLiteral("infCpl"));
    a.obsCont.Clear();
    // LerObs takes xCampo from the attribute of the group just selected and xTexto from inside it,
    // so it has to follow a successful Grupo.
    for (int i = 1; Grupo(2, QStringLiteral("obsCont"), i); ++i)
        LerObs(a.obsCont.New());
    a.obsFisco.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("obsFisco"), i); ++i)
        LerObs(a.obsFisco.New());
    a.procRef.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("procRef"), i); ++i) {
        TprocRefCollectionItem &p = a.procRef.New();
        p.nProc = Texto(QStringLiteral("nProc"));
        p.indProc = Codigo(StrToIndicadorProcesso, QStringLiteral("indProc"));
        p.tpAto = Codigo(StrToTpAto, QStringLiteral("tpAto"));
    }
}

// Three unrelated optional groups, each found by its own level 1 search, so their order does not
// matter and one missing does not stop the others.
void TNFeR::LerExportaCompraCana()
{
    TNFe &nfe = *m_nfe;
    if (Grupo(1, QStringLiteral("exporta"))) {
        nfe.exporta.UFembarq = Texto(QStringLiteral("UFEmbarq"));
        nfe.exporta.xLocEmbarq = Texto(QStringLiteral("xLocEmbarq"));
        nfe.exporta.UFSaidaPais = Texto(QStringLiteral("UFSaidaPais"));
        nfe.exporta.xLocExporta = Texto(QStringLiteral("xLocExporta"));
        nfe.exporta.xLocDespacho = Texto(QStringLiteral("xLocDespacho"));
    }
    if (Grupo(1, QStringLiteral("compra"))) {
        nfe.compra.xNEmp = Texto(QStringLiteral("xNEmp"));
        nfe.compra.xPed = Texto(QStringLiteral("xPed"));
        nfe.compra.xCont = Texto(QStringLiteral("xCont"));
    }
    if (Grupo(1, QStringLiteral("cana"))) {
        TCana &c = nfe.cana;
        c.safra = Texto(QStringLiteral("safra"));
        c.ref = Texto(QStringLiteral("ref"));
        // The sugar cane quantities go through Real as tcDe10, while the money values below go
        // through Decimal as tcDe2.
        c.qTotMes = Real(T::tcDe10, QStringLiteral("qTotMes"));
        c.qTotAnt = Real(T::tcDe10, QStringLiteral("qTotAnt"));
        c.qTotGer = Real(T::tcDe10, QStringLiteral("qTotGer"));
        c.vFor = Decimal(T::tcDe2, QStringLiteral("vFor"));
        c.vTotDed = Decimal(T::tcDe2, QStringLiteral("vTotDed"));
        c.vLiqFor = Decimal(T::tcDe2, QStringLiteral("vLiqFor"));
        c.fordia.Clear();
        for (int i = 1; Grupo(2, QStringLiteral("forDia"), i); ++i) {
            TForDiaCollectionItem &f = c.fordia.New();
            // The day is an attribute of forDia, not an element. Text that is not a whole number
            // throws, and the entry added just above then remains in the list without its
            // quantity.
            f.dia =
                inteiroEstrito(m_leitor.rAtributo(QStringLiteral("dia")).toString(), QStringLiteral("dia"));
            f.qtde = Real(T::tcDe10, QStringLiteral("qtde"));
        }
        c.deduc.Clear();
        for (int i = 1; Grupo(2, QStringLiteral("deduc"), i); ++i) {
            TDeducCollectionItem &d = c.deduc.New();
            d.xDed = Texto(QStringLiteral("xDed"));
            d.vDed = Decimal(T::tcDe2, QStringLiteral("vDed"));
        }
    }
}

// Apart from infRespTec and infNFeSupl, which are skipped when absent, the signature part runs for
// every document. An unsigned one therefore gets empty digest, signature and certificate texts.
void TNFeR::LerRespTecAssinaturaSupl()
{
    TNFe &nfe = *m_nfe;
    if (Grupo(1, QStringLiteral("infRespTec"))) {
        nfe.infRespTec.CNPJ = Texto(QStringLiteral("CNPJ"));
        nfe.infRespTec.xContato = Texto(QStringLiteral("xContato"));
        nfe.infRespTec.email = Texto(QStringLiteral("email"));
        nfe.infRespTec.fone = Texto(QStringLiteral("fone"));
        nfe.infRespTec.idCSRT = Inteiro(QStringLiteral("idCSRT"));
        nfe.infRespTec.hashCSRT = Texto(QStringLiteral("hashCSRT"));
    }

    // The signature values: the first of each in the whole document.
    m_leitor.setGrupo(m_leitor.Arquivo());
    // The element name is part of the search text, which ties the lookup to the URI of Reference
    // rather than another URI attribute. It relies on the current group having just been reset to
    // the whole document.
    nfe.Signature.URI = m_leitor.rAtributo(QStringLiteral("Reference URI=")).toString();
    static const leitura::TabelaCampos<TSignature> assinatura{
        {"DigestValue", leitura::texto<&TSignature::DigestValue>},
        {"SignatureValue", leitura::texto<&TSignature::SignatureValue>},
        {"X509Certificate", leitura::texto<&TSignature::X509Certificate>},
    };
    assinatura.ler(m_leitor, nfe.Signature);

    if (Grupo(1, QStringLiteral("infNFeSupl"))) {
        QString qr = Texto(QStringLiteral("qrCode"));
        // A QR code wrapped twice in CDATA keeps no marker.
        const qsizetype abre = qr.indexOf(QLatin1String("<![CDATA["));
        // Nine is the length of the opening marker and three, below, that of the closing one.
        // "<![CDATA[abc]]>" becomes "abc]]>", then the closing marker is looked up in the
        // shortened text, at 3, and removed, leaving "abc". Each marker is removed once and
        // without requiring the other.
        if (abre >= 0)
            qr.remove(abre, 9);
        const qsizetype fecha = qr.indexOf(QLatin1String("]]>"));
        if (fecha >= 0)
            qr.remove(fecha, 3);
        nfe.infNFeSupl.qrCode = qr;
        nfe.infNFeSupl.urlChave = Texto(QStringLiteral("urlChave"));
    }
}

// Only an authorised document carries protNFe; for a bare NFe the method leaves procNFe as it was.
void TNFeR::LerProtocolo()
{
    if (!Grupo(1, QStringLiteral("protNFe")))
        return;
    TProcNFe &p = m_nfe->procNFe;
    p.tpAmb = Codigo(StrToTipoAmbiente, QStringLiteral("tpAmb"));
    p.verAplic = Texto(QStringLiteral("verAplic"));
    p.chNFe = Texto(QStringLiteral("chNFe"));
    // The second argument names infProt as the element whose Id is wanted, because protNFe, the
    // current group, is its parent.
    p.Id = m_leitor.rAtributo(QStringLiteral("Id"), QStringLiteral("infProt")).toString();
    p.dhRecbto = Data(T::tcDatHor, QStringLiteral("dhRecbto"));
    // The same tag is read a second time for its offset, kept apart from the date-time: a text
    // ending in "-04:00" gives "-04:00" here, and one without an offset gives an empty text.
    p.dhRecbtoFuso = Fuso(QStringLiteral("dhRecbto"));
    p.nProt = Texto(QStringLiteral("nProt"));
    p.digVal = Texto(QStringLiteral("digVal"));
    p.cStat = Inteiro(QStringLiteral("cStat"));
    p.xMotivo = Texto(QStringLiteral("xMotivo"));
    p.cMsg = Inteiro(QStringLiteral("cMsg"));
    p.xMsg = Texto(QStringLiteral("xMsg"));
}

} // namespace tavil::fiscal
