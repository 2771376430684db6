/*
 * Fills a TCFe from XML group by group, from infCFe through items and payments to the signature.
 * LerXml drives the walk: grupo moves the shared Leitor to a group, and str, inteiro and dec then
 * read from where it stands, so a field is read before a deeper group is opened or after its own
 * is reopened. infCFe comes first because its version decides which later fields are looked for.
 * LeAssinaturaCFe comes last because it widens the reader to the whole text. Damaged amounts read
 * as zero and damaged dates are skipped, but a bad item number throws.
 */
#include "pos/sat/cfe_reader.h"

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/xml_documento.h"

namespace tavil::pos::fscCFe {

using fiscal::TfscTipoCampo;
using platform::Currency;
using platform::TDateTime;
using T = TfscTipoCampo;

namespace {

// Latin-1 is enough here because the tag names passed in are plain ASCII.
QString Q(const char *s)
{
    return QString::fromLatin1(s);
}

// The number of "det" elements that come, in document order, before the first "total" element; none
// when the document has no "total".
int itensAntesDoTotal(xmlNode *raiz)
{
    int itens = 0;
    bool total = false;
    // The callback's result steers the walk: true stops it at "total", false lets it go on. A
    // "det" placed after "total" is therefore not counted.
    fiscal::primeiroElemento(raiz, [&](xmlNode *n) {
        const QString nome = fiscal::nomeLocal(n);
        if (nome.compare(QLatin1String("total"), Qt::CaseInsensitive) == 0) {
            total = true;
            return true;
        }
        if (nome.compare(QLatin1String("det"), Qt::CaseInsensitive) == 0)
            ++itens;
        return false;
    });
    // Without a "total" the count is dropped even if "det" elements were seen, so LerXml reads no
    // items from such a document.
    return total ? itens : 0;
}

} // namespace

void LeAssinaturaCFe(fiscal::TLeitor &leitor, fiscal::TSignature &assinatura)
{
    // The signature lies outside infCFe, so the current group is set to the whole text; otherwise
    // the searches would run in whatever group was opened last. The reader stays on the whole text
    // afterwards.
    leitor.setGrupo(leitor.Arquivo());
    assinatura.URI = leitor.rAtributo(QStringLiteral("Reference URI=")).toString();
    assinatura.DigestValue = leitor.rCampo(T::tcStr, QStringLiteral("DigestValue")).toString();
    assinatura.SignatureValue = leitor.rCampo(T::tcStr, QStringLiteral("SignatureValue")).toString();
    assinatura.X509Certificate = leitor.rCampo(T::tcStr, QStringLiteral("X509Certificate")).toString();
}

Currency VersaoCFeLida(const QString &texto, Currency atual)
{
    Currency v;
    QString t = texto.trimmed();
    // The comma becomes a point before parsing, so "0,08" and "0.08" both give the raw value 800
    // that LerXml compares against.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || !Currency::tryParse(t, &v))
        return atual;
    return v;
}

QString TCFeR::str(const char *tag)
{
    return Leitor.rCampo(T::tcStr, Q(tag)).toString();
}

// The result overwrites the caller's field even when it is zero. A field that must survive a
// missing tag needs its own test, as LerXml does for "mod".
int TCFeR::inteiro(const char *tag)
{
    return Leitor.rCampo(T::tcInt, Q(tag)).toInt();
}

// Reads the text first and converts it with the decimal type given. A conversion error ends here
// as zero, so one damaged amount does not stop the rest of the document from being read.
Currency TCFeR::dec(const char *tag, T tipo)
{
    try {
        return fiscal::ConverteDecimalLido(tipo, str(tag), Q(tag));
    } catch (const fiscal::EConversaoErro &) {
        return Currency(); // damaged text reads what can be read
    }
}

// Called as much for its effect as for its answer: it makes the given occurrence of the tag the
// current group for later str, inteiro and dec calls. Occurrences count from 1, and false means
// there is none, which is what ends the repeated-group loops.
bool TCFeR::grupo(int nivel, const QString &tag, int item)
{
    return !Leitor.rExtrai(nivel, tag, {}, item).isEmpty();
}

bool TCFeR::LerXml()
{
    const QString &texto = Leitor.Arquivo();
    // A case-sensitive search of the raw text for the opening tag. When it is not there nothing is
    // cleared, so items, payments and remarks are added after those CFe already holds.
    if (texto.contains(QStringLiteral("<nserieSAT>")))
        CFe.Clear();

    xmlDoc *doc = Leitor.Documento();
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc) : nullptr;

    if (grupo(1, QStringLiteral("infCFe"))) {
        xmlNode *inf = Leitor.rExtrai(1, QStringLiteral("infCFe")).no();
        bool existe = false;
        // Upper-casing first lets one removal handle "CFe" in any letter case: "CFe3519" becomes
        // "CFE3519" and is kept as "3519". GerarXml puts the prefix back.
        QString id = fiscal::atributo(inf, "Id", &existe).toUpper();
        id.remove(QStringLiteral("CFE"));
        CFe.infCFe.ID = id;
        CFe.infCFe.versao = VersaoCFeLida(fiscal::atributo(inf, "versao"), CFe.infCFe.versao);
        bool ok = false;
        // Leading zeros vanish in the conversion: "000100" is stored as 100, and the writer pads
        // it to six digits again. Text that is not an integer leaves the former value.
        const int sb = fiscal::atributo(inf, "versaoSB").trimmed().toInt(&ok);
        if (ok)
            CFe.infCFe.versaoSB = sb;
        CFe.infCFe.versaoDadosEnt =
            VersaoCFeLida(fiscal::atributo(inf, "versaoDadosEnt"), CFe.infCFe.versaoDadosEnt);
    }
    const Currency versao = CFe.infCFe.versao;
    // Raw Currency values count ten-thousandths, so 800 is version 0.08, 900 is 0.09 and 1000 is
    // 0.10. The version tested is versao, whereas the writer's desde tests versaoDadosEnt.
    const bool desde08 = versao >= Currency::fromRaw(800);
    const bool desde09 = versao >= Currency::fromRaw(900);
    const bool desde10 = versao >= Currency::fromRaw(1000);

    if (grupo(1, QStringLiteral("ide"))) {
        Tide &ide = CFe.ide;
        ide.cUF = inteiro("cUF");
        ide.cNF = inteiro("cNF");
        // A missing or non-numeric "mod" keeps the model already held, unlike the neighbouring
        // integers, which are overwritten.
        const QString mod = str("mod");
        if (!mod.isEmpty()) {
            bool ok = false;
            const int m = mod.toInt(&ok);
            if (ok)
                ide.modelo = m;
        }
        ide.nserieSAT = inteiro("nserieSAT");
        ide.nCFe = inteiro("nCFe");
        // The day and the time are read apart: a damaged one leaves the other read.
        try {
            // The setter runs only once the conversion has succeeded, so a damaged date leaves the
            // one held before.
            ide.setdEmi(TDateTime(fiscal::ConverteCampoLido(T::tcDatCFe, str("dEmi"), "dEmi").toDouble()));
        } catch (const fiscal::EConversaoErro &) {
        }
        try {
            ide.sethEmi(TDateTime(fiscal::ConverteCampoLido(T::tcHorCFe, str("hEmi"), "hEmi").toDouble()));
        } catch (const fiscal::EConversaoErro &) {
        }
        ide.cDV = inteiro("cDV");
        bool ok = false;
        ide.tpAmb = fiscal::StrToTipoAmbiente(ok, str("tpAmb"));
        // Text the converter does not accept ends as taProducao, whatever the converter itself
        // returned.
        if (!ok)
            ide.tpAmb = fiscal::TfscTipoAmbiente::taProducao;
        ide.CNPJ = Leitor.rCampo(T::tcEsp, QStringLiteral("CNPJ")).toString();
        ide.signAC = str("signAC");
        ide.assinaturaQRCODE = str("assinaturaQRCODE");
        ide.numeroCaixa = inteiro("numeroCaixa");
    }

    if (grupo(1, QStringLiteral("emit"))) {
        TEmit &e = CFe.Emit;
        // Blank text does not erase what is held, so a request without the issuer's name keeps the
        // one already in CFe. The address fields below have no such guard and are overwritten once
        // enderEmit is found.
        auto seTiver = [](QString &campo, const QString &lido) {
            if (!lido.trimmed().isEmpty())
                campo = lido;
        };
        seTiver(e.CNPJ, Leitor.rCampoCNPJCPF());
        seTiver(e.xNome, str("xNome"));
        seTiver(e.xFant, str("xFant"));
        seTiver(e.IE, str("IE"));
        seTiver(e.IM, str("IM"));
        bool ok = false;
        // The conversion is skipped for an empty code so the current setting stays. For text that
        // is present, ok is not consulted and the converter's result is taken as it is.
        if (const QString c = str("cRegTrib"); !c.isEmpty())
            e.cRegTrib = StrToRegTrib(ok, c);
        if (const QString c = str("cRegTribISSQN"); !c.isEmpty())
            e.cRegTribISSQN = fiscal::StrToRegTribISSQN(ok, c);
        if (const QString c = str("indRatISSQN"); !c.isEmpty())
            e.indRatISSQN = StrToindRatISSQN(ok, c);
        // Opened after the issuer's own fields, because from here on str and inteiro read inside
        // the address.
        if (grupo(2, QStringLiteral("enderEmit"))) {
            TenderEmit &end = e.EnderEmit;
            end.xLgr = str("xLgr");
            end.nro = str("nro");
            end.xCpl = str("xCpl");
            end.xBairro = str("xBairro");
            end.xMun = str("xMun");
            end.CEP = inteiro("CEP");
        }
    }

    if (grupo(1, QStringLiteral("dest"))) {
        CFe.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
        CFe.Dest.xNome = str("xNome");
    }

    if (grupo(1, QStringLiteral("entrega"))) {
        TEntrega &en = CFe.Entrega;
        en.xLgr = str("xLgr");
        en.nro = str("nro");
        en.xCpl = str("xCpl");
        en.xBairro = str("xBairro");
        en.xMun = str("xMun");
        en.UF = str("UF");
    }

    // The count is taken once, before the loop, and limits it to the "det" elements that precede
    // "total".
    const int itens = raiz ? itensAntesDoTotal(raiz) : 0;
    for (int k = 1; k <= itens; ++k) {
        // This extraction also makes the k-th "det" the current group, which lerItem depends on
        // when it calls str and opens levels 2 and 3.
        const fiscal::TLeitorGrupo g = Leitor.rExtrai(1, QStringLiteral("det"), {}, k);
        if (g.isEmpty())
            break;
        const QString numero = fiscal::atributo(g.no(), "nItem").trimmed();
        bool ok = false;
        const int nItem = numero.toInt(&ok);
        // An empty nItem fails the conversion too. By then the header groups and any earlier items
        // are already in CFe, and they stay there when the exception leaves.
        if (!ok)
            throw fiscal::EConversaoErro(
                QStringLiteral("\"%1\" não é um número de item válido (nItem).").arg(numero));
        lerItem(g.no(), nItem, desde08, desde10);
    }

    if (grupo(1, QStringLiteral("total"))) {
        TTotal &t = CFe.Total;
        t.vCFe = dec("vCFe");
        t.vCFeLei12741 = dec("vCFeLei12741");
        // The three groups below are siblings at level 2, so each is searched for under the
        // "total" held at level 1, with no need to reopen it.
        if (grupo(2, QStringLiteral("ICMSTot"))) {
            TICMSTot &i = t.ICMSTot;
            i.vICMS = dec("vICMS");
            i.vProd = dec("vProd");
            i.vDesc = dec("vDesc");
            i.vPIS = dec("vPIS");
            i.vCOFINS = dec("vCOFINS");
            i.vPISST = dec("vPISST");
            i.vCOFINSST = dec("vCOFINSST");
            i.vOutro = dec("vOutro");
        }
        if (grupo(2, QStringLiteral("ISSQNtot"))) {
            TISSQNtot &s = t.ISSQNtot;
            s.vBC = dec("vBC");
            s.vISS = dec("vISS");
            s.vPIS = dec("vPIS");
            s.vCOFINS = dec("vCOFINS");
            s.vPISST = dec("vPISST");
            s.vCOFINSST = dec("vCOFINSST");
        }
        if (grupo(2, QStringLiteral("DescAcrEntr"))) {
            t.DescAcrEntr.vDescSubtot = dec("vDescSubtot");
            t.DescAcrEntr.vAcresSubtot = dec("vAcresSubtot");
        }
    }

    if (grupo(1, QStringLiteral("pgto"))) {
        // vTroco belongs to "pgto" itself, so it is read before the loop moves the reader into the
        // first "MP".
        CFe.Pagto.vTroco = dec("vTroco");
        for (int k = 1; grupo(2, QStringLiteral("MP"), k); ++k) {
            TMPCollectionItem &mp = CFe.Pagto.New();
            bool ok = false;
            mp.cMP = StrToCodigoMP(ok, str("cMP"));
            mp.vMP = dec("vMP");
            mp.cAdmC = inteiro("cAdmC");
            if (desde09)
                mp.cAut = str("cAut");
        }
    }

    if (grupo(1, QStringLiteral("infAdic"))) {
        CFe.InfAdic.infCpl = str("infCpl");
        // Before 0.08 the remarks sit inside infAdic. They are stored both there and in
        // CFe.obsFisco, so code using the document-level list finds them for either layout.
        if (!desde08) {
            for (int k = 1; grupo(2, QStringLiteral("obsFisco"), k); ++k) {
                TobsFiscoCollectionItem &o = CFe.InfAdic.obsFisco.New();
                o.xCampo = Leitor.rAtributo(QStringLiteral("xCampo")).toString();
                o.xTexto = str("xTexto");
                CFe.obsFisco.New() = o;
            }
        }
    }

    if (desde08 && raiz) {
        // The document-level remarks: the "obsFisco" children of "infCFe" (level 1 of the reading).
        for (int k = 1; grupo(1, QStringLiteral("obsFisco"), k); ++k) {
            xmlNode *no = Leitor.rExtrai(1, QStringLiteral("obsFisco"), {}, k).no();
            const QString pai = no && no->parent ? fiscal::nomeLocal(no->parent) : QString();
            // Remarks under infAdic also take up an index in this search. They are skipped with
            // continue, because stopping there would lose the ones that follow.
            if (pai.compare(QLatin1String("infAdic"), Qt::CaseInsensitive) == 0)
                continue;
            TobsFiscoCollectionItem &o = CFe.obsFisco.New();
            o.xCampo = fiscal::atributo(no, "xCampo");
            o.xTexto = str("xTexto");
        }
    }

    LeAssinaturaCFe(Leitor, CFe.signature);
    return true;
}

// Reads the item from the reader's current group, so the caller must have extracted the right
// "det" just before. The item is added to CFe.Det first and filled in place.
void TCFeR::lerItem(xmlNode *, int nItem, bool desde08, bool)
{
    TDetCollectionItem &det = CFe.Det.New();
    det.nItem = nItem;
    det.infAdProd = str("infAdProd");
    bool ok = false;
    if (grupo(2, QStringLiteral("prod"))) {
        TProd &p = det.Prod;
        p.cProd = str("cProd");
        p.cEAN = str("cEAN");
        p.xProd = str("xProd");
        p.NCM = str("NCM");
        if (desde08)
            p.CEST = str("CEST");
        p.CFOP = Leitor.rCampo(T::tcEsp, QStringLiteral("CFOP")).toString();
        p.uCom = str("uCom");
        p.qCom = dec("qCom", T::tcDe4);
        // The unit price is held as a double read through tcDe10, since a Currency, counted in
        // ten-thousandths, keeps no more than four decimals.
        p.vUnCom = Leitor.rCampo(T::tcDe10, QStringLiteral("vUnCom")).toDouble();
        p.vProd = dec("vProd");
        p.indRegra = StrToindRegra(ok, str("indRegra"));
        p.vDesc = dec("vDesc");
        p.vOutro = dec("vOutro");
        p.vItem = dec("vItem");
        p.vRatDesc = dec("vRatDesc");
        p.vRatAcr = dec("vRatAcr");
        // The flag is derived from the rule read: irTruncamento gives true, any other rule false.
        // gerarProd goes the opposite way, so the pair survives a read followed by a write.
        p.EhCombustivel = p.indRegra == TfscindRegra::irTruncamento;
        for (int k = 1; grupo(3, QStringLiteral("obsFiscoDet"), k); ++k) {
            xmlNode *no = Leitor.rExtrai(3, QStringLiteral("obsFiscoDet"), {}, k).no();
            TobsFiscoDetCollectionItem &o = p.obsFiscoDet.New();
            o.xCampoDet = fiscal::atributo(no, "xCampoDet");
            o.xTextoDet = str("xTextoDet");
        }
        // The loop has left the reader on obsFiscoDet, so "prod" is opened again; without this
        // cANP would not be looked for in the product.
        grupo(2, QStringLiteral("prod"));
        p.cANP = Leitor.rCampo(T::tcInt64, QStringLiteral("cANP")).toLongLong();
    }
    if (grupo(2, QStringLiteral("imposto"))) {
        TImposto &imp = det.Imposto;
        imp.vItem12741 = dec("vItem12741");
        if (grupo(3, QStringLiteral("ICMS"))) {
            imp.ICMS.orig = fiscal::StrToOrigemMercadoria(ok, str("Orig"));
            imp.ICMS.CST = fiscal::StrToCSTIcms(ok, str("CST"));
            const QString csosn = str("CSOSN");
            // Passing through an integer drops leading zeros, so "0102" is converted as "102".
            // Empty text stays empty instead of turning into "0".
            imp.ICMS.CSOSN =
                fiscal::StrToCSOSNIcms(ok, csosn.isEmpty() ? QString() : QString::number(csosn.toInt()));
            imp.ICMS.pICMS = dec("pICMS");
            imp.ICMS.vICMS = dec("vICMS");
        }
        if (grupo(3, QStringLiteral("PIS"))) {
            TPIS &s = imp.PIS;
            s.CST = fiscal::StrToCstPis(ok, str("CST"));
            s.vBC = dec("vBC");
            // dec assumes tcDe2, so rates and per-unit values must name tcDe4: a rate such as
            // 0.0165 needs all four decimals.
            s.pPIS = dec("pPIS", T::tcDe4);
            s.vPIS = dec("vPIS");
            s.qBCProd = dec("qBCProd", T::tcDe4);
            s.vAliqProd = dec("vAliqProd", T::tcDe4);
        }
        if (grupo(3, QStringLiteral("PISST"))) {
            TPISST &s = imp.PISST;
            s.vBc = dec("vBC");
            s.pPis = dec("pPIS", T::tcDe4);
            s.qBCProd = dec("qBCProd", T::tcDe4);
            s.vAliqProd = dec("vAliqProd", T::tcDe4);
            s.vPIS = dec("vPIS");
        }
        if (grupo(3, QStringLiteral("COFINS"))) {
            TCOFINS &s = imp.COFINS;
            s.CST = fiscal::StrToCstCofins(ok, str("CST"));
            s.vBC = dec("vBC");
            s.pCOFINS = dec("pCOFINS", T::tcDe4);
            s.qBCProd = dec("qBCProd", T::tcDe4);
            s.vAliqProd = dec("vAliqProd", T::tcDe4);
            s.vCOFINS = dec("vCOFINS");
        }
        if (grupo(3, QStringLiteral("COFINSST"))) {
            TCOFINSST &s = imp.COFINSST;
            s.vBC = dec("vBC");
            s.pCOFINS = dec("pCOFINS", T::tcDe4);
            s.qBCProd = dec("qBCProd", T::tcDe4);
            s.vAliqProd = dec("vAliqProd", T::tcDe4);
            s.vCOFINS = dec("vCOFINS");
        }
        if (grupo(3, QStringLiteral("ISSQN"))) {
            TISSQN &s = imp.ISSQN;
            s.vDeducISSQN = dec("vDeducISSQN");
            s.vBC = dec("vBC");
            s.vAliq = dec("vAliq");
            s.vISSQN = dec("vISSQN");
            s.cMunFG = inteiro("cMunFG");
            s.cListServ = str("cListServ");
            s.cServTribMun = str("cServTribMun");
            s.cNatOp = inteiro("cNatOp");
            // Normalised like CSOSN: "01" is converted as "1", and a missing tag is passed on as
            // empty text.
            const QString inc = str("indIncFisc");
            s.indIncFisc =
                fiscal::StrToIndIncentivo(ok, inc.isEmpty() ? QString() : QString::number(inc.toInt()));
        }
    }
}

} // namespace tavil::pos::fscCFe
