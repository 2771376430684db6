// The item step of the NF-e reader: each det with its product, product groups and taxes.
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/xml/nfe_reader.h"
#include "fiscal/nfe/xml/nfe_reader_campos.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

using namespace leitura;

// The fields of every ICMS variant group, in the order they are set.
const TabelaCampos<TICMS> &camposICMS()
{
    // LerICMS runs this table on the whole ICMS group, so one list serves every variant. Fields a
    // variant lacks are set to 0, empty text or the value of an empty code, with motRedAdRem as
    // the exception. Order matters where a setter looks at an earlier field.
    static const TabelaCampos<TICMS> tabela{
        {"orig", codigo<&TICMS::orig, StrToOrigemMercadoria>},
        {"CST", codigo<&TICMS::CST, StrToCSTIcms>},
        {"CSOSN",
         [](TICMS &i, const TCampoLido &c) {
             bool ok = false;
             // The code passes through a number first, so "0102" and "102" both reach the
             // conversion as "102". An absent tag reads 0 and is converted as "0".
             i.CSOSN = StrToCSOSNIcms(ok, QString::number(c.inteiro()));
         }},
        {"modBC", codigo<&TICMS::modBC, StrToDeterminacaoBaseIcms>},
        {"pRedBC", decimal<&TICMS::pRedBC>},
        {"vBC", decimal<&TICMS::vBC>},
        {"pICMS", decimal<&TICMS::pICMS>},
        {"vICMSOp", decimal<&TICMS::vICMSOp>},
        {"pDif", de4<&TICMS::pDif>},
        {"vICMSDif", decimal<&TICMS::vICMSDif>},
        {"vICMS", decimal<&TICMS::vICMS>},
        {"vBCFCP", decimal<&TICMS::vBCFCP>},
        {"pFCP", de4<&TICMS::pFCP>},
        {"vFCP", decimal<&TICMS::vFCP>},
        {"modBCST", codigo<&TICMS::modBCST, StrToDeterminacaoBaseIcmsST>},
        {"pMVAST", decimal<&TICMS::pMVAST>},
        {"pRedBCST", decimal<&TICMS::pRedBCST>},
        {"vBCST", decimal<&TICMS::vBCST>},
        {"pICMSST", decimal<&TICMS::pICMSST>},
        {"vICMSST", decimal<&TICMS::vICMSST>},
        {"vBCFCPST", decimal<&TICMS::vBCFCPST>},
        {"pFCPST", de4<&TICMS::pFCPST>},
        {"vFCPST", decimal<&TICMS::vFCPST>},
        {"UFST", texto<&TICMS::UFST>},
        {"pBCOp", decimal<&TICMS::pBCOp>},
        {"vBCSTRet", decimal<&TICMS::vBCSTRet>},
        {"vICMSSTRet", decimal<&TICMS::vICMSSTRet>},
        {"vICMSDeson", decimal<&TICMS::vICMSDeson>},
        {"vBCFCPSTRet", decimal<&TICMS::vBCFCPSTRet>},
        {"pFCPSTRet", de4<&TICMS::pFCPSTRet>},
        {"vFCPSTRet", decimal<&TICMS::vFCPSTRet>},
        {"pST", de4<&TICMS::pST>},
        {"motDesICMS", codigo<&TICMS::motDesICMS, StrToMotivoDesoneracaoICMS>},
        {"pCredSN", decimal<&TICMS::pCredSN>},
        {"vCredICMSSN", decimal<&TICMS::vCredICMSSN>},
        {"vBCSTDest", decimal<&TICMS::vBCSTDest>},
        {"vICMSSTDest", decimal<&TICMS::vICMSSTDest>},
        {"pRedBCEfet", de4<&TICMS::pRedBCEfet>},
        {"vBCEfet", decimal<&TICMS::vBCEfet>},
        {"pICMSEfet", de4<&TICMS::pICMSEfet>},
        {"vICMSEfet", decimal<&TICMS::vICMSEfet>},
        {"vICMSSTDeson", decimal<&TICMS::vICMSSTDeson>},
        {"motDesICMSST", codigo<&TICMS::motDesICMSST, StrToMotivoDesoneracaoICMS>},
        {"pFCPDif", de4<&TICMS::pFCPDif>},
        {"vFCPDif", decimal<&TICMS::vFCPDif>},
        {"vFCPEfet", decimal<&TICMS::vFCPEfet>},
        {"adRemICMS", de4<&TICMS::adRemICMS>},
        {"vICMSMono", decimal<&TICMS::vICMSMono>},
        {"adRemICMSReten", de4<&TICMS::adRemICMSReten>},
        {"vICMSMonoReten", decimal<&TICMS::vICMSMonoReten>},
        {"vICMSMonoDif", decimal<&TICMS::vICMSMonoDif>},
        {"adRemICMSRet", de4<&TICMS::adRemICMSRet>},
        {"vICMSMonoRet", decimal<&TICMS::vICMSMonoRet>},
        {"qBCMono", de4<&TICMS::qBCMono>},
        {"qBCMonoReten", de4<&TICMS::qBCMonoReten>},
        {"pRedAdRem", de4<&TICMS::pRedAdRem>},
        // The reason is read only with a reduction (read just before).
        {"motRedAdRem",
         [](TICMS &i, const TCampoLido &c) {
             // Relies on pRedAdRem standing earlier in this table. With a zero or absent reduction
             // the member is not assigned at all and keeps its previous value, unlike the other
             // code fields. Moving this entry above pRedAdRem would test a stale value.
             if (i.pRedAdRem != Currency()) {
                 bool ok = false;
                 i.motRedAdRem = StrToMotRedAdRem(ok, c.texto());
             }
         }},
        {"qBCMonoRet", de4<&TICMS::qBCMonoRet>},
        {"vICMSMonoOp", decimal<&TICMS::vICMSMonoOp>},
        {"vICMSSubstituto", decimal<&TICMS::vICMSSubstituto>},
        {"indDeduzDeson",
         [](TICMS &i, const TCampoLido &c) {
             const QString deduz = c.texto();
             // Three outcomes are kept apart: "1" is yes, "0" is no, and anything else, including
             // an absent tag, is tieNenhum. An absent answer is thus not confused with a no.
             i.indDeduzDeson = deduz == QLatin1String("1")   ? TIndicadorEx::tieSim
                               : deduz == QLatin1String("0") ? TIndicadorEx::tieNao
                                                             : TIndicadorEx::tieNenhum;
         }},
        {"cBenefRBC", texto<&TICMS::cBenefRBC>},
    };
    return tabela;
}

// The product fields are split over three tables so that LerProd can run the middle one,
// camposProdV4, for layout 4 alone while the order in which fields are set stays fixed.
const TabelaCampos<TProd> &camposProdInicio()
{
    static const TabelaCampos<TProd> tabela{
        {"cProd", texto<&TProd::cProd>}, {"cEAN", texto<&TProd::cEAN>}, {"cBarra", texto<&TProd::cBarra>},
        {"xProd", texto<&TProd::xProd>}, {"NCM", texto<&TProd::NCM>},   {"CEST", texto<&TProd::CEST>},
    };
    return tabela;
}

// Run from layout 4 on. For older layouts LerProd skips it, so these members keep their values
// instead of being emptied.
const TabelaCampos<TProd> &camposProdV4()
{
    static const TabelaCampos<TProd> tabela{
        {"indEscala", codigo<&TProd::indEscala, StrToIndEscala>},
        {"CNPJFab", texto<&TProd::CNPJFab>},
        {"cBenef", texto<&TProd::cBenef>},
    };
    return tabela;
}

// Product fields common to the layouts. Unit prices are doubles read as tcDe10, quantities use de4
// and amounts the default tcDe2.
const TabelaCampos<TProd> &camposProdFim()
{
    using P = TProd;
    static const TabelaCampos<P> tabela{
        {"EXTIPI", texto<&P::EXTIPI>},
        {"CFOP", texto<&P::CFOP>},
        {"uCom", texto<&P::uCom>},
        {"qCom", de4<&P::qCom>},
        {"vUnCom", real<&P::vUnCom, T::tcDe10>},
        {"vProd", decimal<&P::vProd>},
        {"cEANTrib", texto<&P::cEANTrib>},
        {"cBarraTrib", texto<&P::cBarraTrib>},
        {"uTrib", texto<&P::uTrib>},
        {"qTrib", de4<&P::qTrib>},
        {"vUnTrib", real<&P::vUnTrib, T::tcDe10>},
        {"vFrete", decimal<&P::vFrete>},
        {"vSeg", decimal<&P::vSeg>},
        {"vDesc", decimal<&P::vDesc>},
        {"vOutro", decimal<&P::vOutro>},
        {"indTot",
         [](P &p, const TCampoLido &c) {
             bool ok = false;
             // "0" or "1" as written is the code itself; any other form is read as a number first
             const QString t = c.texto();
             // A single digit such as "1" goes straight to the conversion. "1.00" is read as the
             // number 1 and becomes "1", and an absent tag becomes 0 and then "0". The size is
             // tested first, so t[0] is not touched on empty text.
             const bool digito = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
             p.IndTot = StrToIndicadorTotal(ok, digito ? t : QString::number(c.real(T::tcDe2)));
         }},
        {"xPed", texto<&P::xPed>},
        {"nItemPed", texto<&P::nItemPed>},
        {"nRECOPI", texto<&P::nRECOPI>},
        {"nFCI", texto<&P::nFCI>},
    };
    return tabela;
}

// Run by LerImposto on the ICMSUFDest group. Percentages and amounts alike use the default type,
// tcDe2.
const TabelaCampos<TICMSUFDest> &camposICMSUFDest()
{
    using U = TICMSUFDest;
    static const TabelaCampos<U> tabela{
        {"vBCUFDest", decimal<&U::vBCUFDest>},       {"vBCFCPUFDest", decimal<&U::vBCFCPUFDest>},
        {"pFCPUFDest", decimal<&U::pFCPUFDest>},     {"pICMSUFDest", decimal<&U::pICMSUFDest>},
        {"pICMSInter", decimal<&U::pICMSInter>},     {"pICMSInterPart", decimal<&U::pICMSInterPart>},
        {"vFCPUFDest", decimal<&U::vFCPUFDest>},     {"vICMSUFDest", decimal<&U::vICMSUFDest>},
        {"vICMSUFRemet", decimal<&U::vICMSUFRemet>},
    };
    return tabela;
}

// Holds the IPI fields that do not depend on how the item is taxed. CST is left out on purpose of
// order: LerImposto first gives it a default and then lets IPITrib or IPINT replace it.
const TabelaCampos<TIPI> &camposIPI()
{
    static const TabelaCampos<TIPI> tabela{
        {"clEnq", texto<&TIPI::clEnq>}, {"CNPJProd", texto<&TIPI::CNPJProd>},
        {"cSelo", texto<&TIPI::cSelo>}, {"qSelo", inteiro<&TIPI::qSelo>},
        {"cEnq", texto<&TIPI::cEnq>},
    };
    return tabela;
}

// Run only when IPITrib is found. Its CST entry assigns even when the tag is absent, so the
// default set by LerImposto does not survive an IPITrib group.
const TabelaCampos<TIPI> &camposIPITrib()
{
    static const TabelaCampos<TIPI> tabela{
        {"CST", codigo<&TIPI::CST, StrToCstIpi>},
        {"vBC", decimal<&TIPI::vBC>},
        {"qUnid", de4<&TIPI::qUnid>},
        {"vUnid", de4<&TIPI::vUnid>},
        {"pIPI", decimal<&TIPI::pIPI>},
        {"vIPI", decimal<&TIPI::vIPI>},
    };
    return tabela;
}

// The tag vBC fills a member spelled vBc, so tag and member names cannot be assumed equal when an
// entry is added.
const TabelaCampos<TII> &camposII()
{
    static const TabelaCampos<TII> tabela{
        {"vBC", decimal<&TII::vBc>},
        {"vDespAdu", decimal<&TII::vDespAdu>},
        {"vII", decimal<&TII::vII>},
        {"vIOF", decimal<&TII::vIOF>},
    };
    return tabela;
}

// Used by both paths of LerImposto. Percentage and per-quantity fields are read side by side;
// whichever form the document does not use reads 0.
const TabelaCampos<TPIS> &camposPIS()
{
    static const TabelaCampos<TPIS> tabela{
        {"CST", codigo<&TPIS::CST, StrToCstPis>}, {"vBC", decimal<&TPIS::vBC>},
        {"pPIS", decimal<&TPIS::pPIS>},           {"vPIS", decimal<&TPIS::vPIS>},
        {"qBCProd", de4<&TPIS::qBCProd>},         {"vAliqProd", de4<&TPIS::vAliqProd>},
    };
    return tabela;
}

// Kept apart from camposPIS because the target type, its member spellings (vBc, pPis) and the
// extra indSomaPISST differ, although most of the tags are the same.
const TabelaCampos<TPISST> &camposPISST()
{
    using P = TPISST;
    static const TabelaCampos<P> tabela{
        {"vBC", decimal<&P::vBc>},     {"pPIS", decimal<&P::pPis>},
        {"qBCProd", de4<&P::qBCProd>}, {"vAliqProd", de4<&P::vAliqProd>},
        {"vPIS", decimal<&P::vPIS>},   {"indSomaPISST", codigo<&P::indSomaPISST, StrToIndSomaPISST>},
    };
    return tabela;
}

// As with PIS, both forms of calculation are read and the one not used in the document gives 0.
const TabelaCampos<TCOFINS> &camposCOFINS()
{
    using C = TCOFINS;
    static const TabelaCampos<C> tabela{
        {"CST", codigo<&C::CST, StrToCstCofins>}, {"vBC", decimal<&C::vBC>},
        {"pCOFINS", decimal<&C::pCOFINS>},        {"qBCProd", de4<&C::qBCProd>},
        {"vAliqProd", de4<&C::vAliqProd>},        {"vCOFINS", decimal<&C::vCOFINS>},
    };
    return tabela;
}

// Read from its own COFINSST group, whose tags repeat those of COFINS. The values stay apart
// because the group is selected before the table runs.
const TabelaCampos<TCOFINSST> &camposCOFINSST()
{
    using C = TCOFINSST;
    static const TabelaCampos<C> tabela{
        {"vBC", decimal<&C::vBC>},
        {"pCOFINS", decimal<&C::pCOFINS>},
        {"qBCProd", de4<&C::qBCProd>},
        {"vAliqProd", de4<&C::vAliqProd>},
        {"vCOFINS", decimal<&C::vCOFINS>},
        {"indSomaCOFINSST", codigo<&C::indSomaCOFINSST, StrToIndSomaCOFINSST>},
    };
    return tabela;
}

// The whole-number fields here, cMunFG, cMun and cPais, read 0 when absent. That differs from
// cMunFG of retTransp, which goes through inteiroEstrito and throws.
const TabelaCampos<TISSQN> &camposISSQN()
{
    using S = TISSQN;
    static const TabelaCampos<S> tabela{
        {"vBC", decimal<&S::vBC>},
        {"vAliq", decimal<&S::vAliq>},
        {"vISSQN", decimal<&S::vISSQN>},
        {"cMunFG", inteiro<&S::cMunFG>},
        {"cListServ", texto<&S::cListServ>},
        {"cSitTrib", codigo<&S::cSitTrib, StrToISSQNcSitTrib>},
        {"vDeducao", decimal<&S::vDeducao>},
        {"vOutro", decimal<&S::vOutro>},
        {"vDescIncond", decimal<&S::vDescIncond>},
        {"vDescCond", decimal<&S::vDescCond>},
        {"vISSRet", decimal<&S::vISSRet>},
        {"indISS", codigo<&S::indISS, StrToIndISS>},
        {"cServico", texto<&S::cServico>},
        {"cMun", inteiro<&S::cMun>},
        {"cPais", inteiro<&S::cPais>},
        {"nProcesso", texto<&S::nProcesso>},
        {"indIncentivo", codigo<&S::indIncentivo, StrToIndIncentivo>},
    };
    return tabela;
}

// Groups most items lack: when the document has none of a list, the item's searches for them are left out
// (each would find nothing, and the next step searches a group again).
const TNomesCampos &subgruposProd()
{
    // Names for a question about the whole document, not about one item: a single item with comb
    // makes the searches run for every item.
    static const TNomesCampos nomes{"NVE", "DI", "detExport", "rastro", "veicProd", "med", "arma", "comb"};
    return nomes;
}

// The same rule applies to LerImposto: a tax read on its long path but missing from this list
// could be skipped. ICMS, PIS and COFINS are not listed because both paths read them.
const TNomesCampos &impostosRaros()
{
    static const TNomesCampos nomes{"ICMSUFDest", "IPI", "II", "PISST", "COFINSST", "ISSQN"};
    return nomes;
}

} // namespace

// Walks the det elements by position and fills one list entry for each. Ide must have been read
// before, since LerImposto uses its tpNF. A failure inside an item leaves that item in the list,
// partly filled.
void TNFeR::LerItens()
{
    TDetCollection &det = m_nfe->Det;
    det.Clear();
    // Items lie before the totals: a text without a total group holds no item.
    if (!Grupo(1, QStringLiteral("total")))
        return;
    for (int i = 1; Grupo(1, QStringLiteral("det"), i); ++i) {
        // The stored number comes from the attribute, not from the position: a second det with
        // nItem="7" gets 7. Repeated numbers are not checked and give separate entries.
        const QString numero = m_leitor.rAtributo(QStringLiteral("nItem=")).toString().trimmed();
        bool ok = false;
        const int nItem = numero.toInt(&ok);
        // Tested before New, so an empty or non-numeric item number throws without adding an entry
        // for it. Items read earlier stay in the list.
        if (!ok)
            throw EConversaoErro(QStringLiteral("'%1' não é um número de item válido").arg(numero));
        TDetCollectionItem &item = det.New();
        item.Prod.nItem = nItem;
        // Read while det itself is the current group; LerProd moves it away.
        item.infAdProd = Texto(QStringLiteral("infAdProd"));
        LerProd(item);
        // Each step leaves the current group somewhere deep in the item. Selecting the same det
        // again gives the following step's level 2 searches the right starting point; the result
        // is ignored because this position was just found.
        Grupo(1, QStringLiteral("det"), i);
        LerImposto(item);
        Grupo(1, QStringLiteral("det"), i);
        LerDevolEObs(item);
        // The next item is searched from the whole document again.
        Grupo(1, QStringLiteral("det"), i);
    }
}

// Reads the product in document stages: the opening fields, the layout 4 fields with the presumed
// credits, the remaining fields and finally the subgroups. Without prod it returns and leaves the
// item's product as created, apart from nItem.
void TNFeR::LerProd(TDetCollectionItem &item)
{
    TProd &p = item.Prod;
    if (!Grupo(2, QStringLiteral("prod")))
        return;
    camposProdInicio().ler(m_leitor, p);
    if (aPartirDe(4)) {
        camposProdV4().ler(m_leitor, p);
        p.CredPresumido.Clear();
        // The n-th gCred takes the n-th presumed-credit rate and value of the item.
        QList<QString> codigos;
        // The codes are gathered first, and their count fixes the number of entries: two gCred
        // groups give two entries, even if a rate or value is missing.
        for (int i = 1; Grupo(2, QStringLiteral("gCred"), i); ++i)
            codigos.append(Texto(QStringLiteral("cCredPresumido")));
        for (int i = 0; i < codigos.size(); ++i) {
            TCredPresumidoCollectionItem &c = p.CredPresumido.New();
            c.cCredPresumido = codigos.at(i);
            // Level 2 searches start from the det, so the position counts across the whole item; i
            // starts at 0 and group positions at 1, hence i + 1. The element found is itself the
            // group from which its own tag is then read.
            if (Grupo(2, QStringLiteral("pCredPresumido"), i + 1))
                c.pCredPresumido = Decimal(T::tcDe2, QStringLiteral("pCredPresumido"));
            if (Grupo(2, QStringLiteral("vCredPresumido"), i + 1))
                c.vCredPresumido = Decimal(T::tcDe2, QStringLiteral("vCredPresumido"));
        }
    }
    // The presumed-credit searches have moved the current group away from prod, and the fields
    // below would be read from the wrong place without this. For older layouts it merely selects
    // the same group again.
    Grupo(2, QStringLiteral("prod"));
    camposProdFim().ler(m_leitor, p);
    LerSubgruposProd(p);
}

// Expects the item's prod to have been selected at level 2, since the searches here are level 3
// ones below it. Repeated groups become lists; veicProd and comb occur once and are written in
// place.
void TNFeR::LerSubgruposProd(TProd &p)
{
    // The lists are emptied before the early return, so an item of a document without such groups
    // still ends with empty lists rather than old entries.
    p.NVE.Clear();
    p.DI.Clear();
    p.detExport.Clear();
    p.Rastro.Clear();
    p.med.Clear();
    p.arma.Clear();
    if (m_leitor.NenhumNoDocumento(subgruposProd()))
        return;
    // NVE is both the group and the field: each occurrence is selected by position and then its
    // own text is read.
    for (int i = 1; Grupo(3, QStringLiteral("NVE"), i); ++i)
        p.NVE.New().NVE = Texto(QStringLiteral("NVE"));

    for (int i = 1; Grupo(3, QStringLiteral("DI"), i); ++i) {
        TDICollectionItem &di = p.DI.New();
        di.nDi = Texto(QStringLiteral("nDI"));
        di.dDi = Data(T::tcDat, QStringLiteral("dDI"));
        di.xLocDesemb = Texto(QStringLiteral("xLocDesemb"));
        di.UFDesemb = Texto(QStringLiteral("UFDesemb"));
        di.dDesemb = Data(T::tcDat, QStringLiteral("dDesemb"));
        bool ok = false;
        // Going through Inteiro normalises the code: "01" is converted as "1", and an absent tag
        // as "0". The ok flag is shared by both conversions and its result is not used.
        di.tpViaTransp = StrToTipoViaTransp(ok, QString::number(Inteiro(QStringLiteral("tpViaTransp"))));
        di.vAFRMM = Decimal(T::tcDe2, QStringLiteral("vAFRMM"));
        di.tpIntermedio = StrToTipoIntermedio(ok, QString::number(Inteiro(QStringLiteral("tpIntermedio"))));
        di.CNPJ = m_leitor.rCampoCNPJCPF();
        di.UFTerceiro = Texto(QStringLiteral("UFTerceiro"));
        di.cExportador = Texto(QStringLiteral("cExportador"));
        di.adi.Clear();
        // Additions are nested in their declaration by a level 4 search. They come after the
        // declaration's own fields because finding an adi makes it the current group.
        for (int j = 1; Grupo(4, QStringLiteral("adi"), j); ++j) {
            TAdiCollectionItem &adi = di.adi.New();
            adi.nAdicao = Inteiro(QStringLiteral("nAdicao"));
            adi.nSeqAdi = Inteiro(QStringLiteral("nSeqAdic"));
            adi.cFabricante = Texto(QStringLiteral("cFabricante"));
            adi.vDescDI = Decimal(T::tcDe2, QStringLiteral("vDescDI"));
            adi.nDraw = Texto(QStringLiteral("nDraw"));
        }
    }

    for (int i = 1; Grupo(3, QStringLiteral("detExport"), i); ++i) {
        TdetExportCollectionItem &e = p.detExport.New();
        e.nDraw = Texto(QStringLiteral("nDraw"));
        // nDraw is read before this because it belongs to detExport, while the next three fields
        // are read after moving to exportInd. The result is not tested, so a detExport without
        // exportInd still gives an entry.
        Grupo(4, QStringLiteral("exportInd"));
        e.nRE = Texto(QStringLiteral("nRE"));
        e.chNFe = Texto(QStringLiteral("chNFe"));
        e.qExport = Decimal(T::tcDe4, QStringLiteral("qExport"));
    }

    for (int i = 1; Grupo(3, QStringLiteral("rastro"), i); ++i) {
        TRastroCollectionItem &r = p.Rastro.New();
        r.nLote = Texto(QStringLiteral("nLote"));
        r.qLote = Decimal(T::tcDe3, QStringLiteral("qLote"));
        r.dFab = Data(T::tcDat, QStringLiteral("dFab"));
        r.dVal = Data(T::tcDat, QStringLiteral("dVal"));
        r.cAgreg = Texto(QStringLiteral("cAgreg"));
    }

    // A vehicle occurs at most once per item here, so there is no loop. Some tags differ from the
    // members in case: tpOp fills tpOP and cilin fills Cilin.
    if (Grupo(3, QStringLiteral("veicProd"))) {
        TveicProd &v = p.veicProd;
        v.tpOP = Codigo(StrToTipoOperacao, QStringLiteral("tpOp"));
        v.chassi = Texto(QStringLiteral("chassi"));
        v.cCor = Texto(QStringLiteral("cCor"));
        v.xCor = Texto(QStringLiteral("xCor"));
        v.pot = Texto(QStringLiteral("pot"));
        v.Cilin = Texto(QStringLiteral("cilin"));
        // Vehicle weights are kept as the document's text, whereas the weights of transport
        // volumes are converted to decimals.
        v.pesoL = Texto(QStringLiteral("pesoL"));
        v.pesoB = Texto(QStringLiteral("pesoB"));
        v.nSerie = Texto(QStringLiteral("nSerie"));
        v.tpComb = Texto(QStringLiteral("tpComb"));
        v.nMotor = Texto(QStringLiteral("nMotor"));
        v.CMT = Texto(QStringLiteral("CMT"));
        v.dist = Texto(QStringLiteral("dist"));
        v.anoMod = Inteiro(QStringLiteral("anoMod"));
        v.anoFab = Inteiro(QStringLiteral("anoFab"));
        v.tpPint = Texto(QStringLiteral("tpPint"));
        v.tpVeic = Inteiro(QStringLiteral("tpVeic"));
        v.espVeic = Inteiro(QStringLiteral("espVeic"));
        v.VIN = Texto(QStringLiteral("VIN"));
        v.condVeic = Codigo(StrToCondicaoVeiculo, QStringLiteral("condVeic"));
        v.cMod = Texto(QStringLiteral("cMod"));
        v.cCorDENATRAN = Texto(QStringLiteral("cCorDENATRAN"));
        v.lota = Inteiro(QStringLiteral("lota"));
        v.tpRest = Inteiro(QStringLiteral("tpRest"));
    }

    // Medicines have batch fields of their own, read in the same way as those of rastro but into a
    // separate list, so an entry here adds nothing to Rastro.
    for (int i = 1; Grupo(3, QStringLiteral("med"), i); ++i) {
        TmedCollectionItem &m = p.med.New();
        m.cProdANVISA = Texto(QStringLiteral("cProdANVISA"));
        m.xMotivoIsencao = Texto(QStringLiteral("xMotivoIsencao"));
        m.nLote = Texto(QStringLiteral("nLote"));
        m.qLote = Decimal(T::tcDe3, QStringLiteral("qLote"));
        m.dFab = Data(T::tcDat, QStringLiteral("dFab"));
        m.dVal = Data(T::tcDat, QStringLiteral("dVal"));
        m.vPMC = Decimal(T::tcDe2, QStringLiteral("vPMC"));
    }

    for (int i = 1; Grupo(3, QStringLiteral("arma"), i); ++i) {
        TarmaCollectionItem &a = p.arma.New();
        a.tpArma = Codigo(StrToTipoArma, QStringLiteral("tpArma"));
        a.nSerie = Texto(QStringLiteral("nSerie"));
        a.nCano = Texto(QStringLiteral("nCano"));
        a.descr = Texto(QStringLiteral("descr"));
    }

    if (Grupo(3, QStringLiteral("comb")))
        LerComb(p.comb);
}

// Called with comb as the current level 3 group. The plain fields are read first, because the
// level 4 searches that follow move the current group into comb's subgroups.
void TNFeR::LerComb(TComb &c)
{
    c.cProdANP = Inteiro(QStringLiteral("cProdANP"));
    c.pMixGN = Decimal(T::tcDe4, QStringLiteral("pMixGN"));
    c.descANP = Texto(QStringLiteral("descANP"));
    c.pGLP = Decimal(T::tcDe4, QStringLiteral("pGLP"));
    c.pGNn = Decimal(T::tcDe4, QStringLiteral("pGNn"));
    c.pGNi = Decimal(T::tcDe4, QStringLiteral("pGNi"));
    c.vPart = Decimal(T::tcDe2, QStringLiteral("vPart"));
    c.CODIF = Esp(QStringLiteral("CODIF"));
    c.qTemp = Decimal(T::tcDe4, QStringLiteral("qTemp"));
    c.UFcons = Texto(QStringLiteral("UFCons"));
    // The same text goes to two places. If an ICMSCons group follows, its own UFCons replaces this
    // copy further down, while c.UFcons keeps the value read here.
    c.ICMSCons.UFcons = Texto(QStringLiteral("UFCons"));
    c.pBio = Decimal(T::tcDe4, QStringLiteral("pBio"));

    // Cleared here and not in LerSubgruposProd, so the list is emptied only when the item has a
    // comb group.
    c.origComb.Clear();
    for (int i = 1; Grupo(4, QStringLiteral("origComb"), i); ++i) {
        TorigCombCollectionItem &o = c.origComb.New();
        o.indImport = Codigo(StrToIndImport, QStringLiteral("indImport"));
        o.cUFOrig = Inteiro(QStringLiteral("cUFOrig"));
        o.pOrig = Decimal(T::tcDe4, QStringLiteral("pOrig"));
    }
    if (Grupo(4, QStringLiteral("CIDE"))) {
        c.CIDE.qBCProd = Decimal(T::tcDe4, QStringLiteral("qBCProd"));
        c.CIDE.vAliqProd = Decimal(T::tcDe4, QStringLiteral("vAliqProd"));
        c.CIDE.vCIDE = Decimal(T::tcDe2, QStringLiteral("vCIDE"));
    }
    if (Grupo(4, QStringLiteral("encerrante"))) {
        c.encerrante.nBico = Inteiro(QStringLiteral("nBico"));
        c.encerrante.nBomba = Inteiro(QStringLiteral("nBomba"));
        c.encerrante.nTanque = Inteiro(QStringLiteral("nTanque"));
        // Meter readings are converted as tcDe3, unlike the tcDe4 used for most percentages and
        // quantities of this group.
        c.encerrante.vEncIni = Decimal(T::tcDe3, QStringLiteral("vEncIni"));
        c.encerrante.vEncFin = Decimal(T::tcDe3, QStringLiteral("vEncFin"));
    }
    if (Grupo(4, QStringLiteral("ICMSComb"))) {
        c.ICMS.vBCICMS = Decimal(T::tcDe2, QStringLiteral("vBCICMS"));
        c.ICMS.vICMS = Decimal(T::tcDe2, QStringLiteral("vICMS"));
        c.ICMS.vBCICMSST = Decimal(T::tcDe2, QStringLiteral("vBCICMSST"));
        c.ICMS.vICMSST = Decimal(T::tcDe2, QStringLiteral("vICMSST"));
    }
    // The subgroups from CIDE on are independent level 4 searches within the same comb; an absent
    // one leaves its members unchanged.
    if (Grupo(4, QStringLiteral("ICMSInter"))) {
        c.ICMSInter.vBCICMSSTDest = Decimal(T::tcDe2, QStringLiteral("vBCICMSSTDest"));
        c.ICMSInter.vICMSSTDest = Decimal(T::tcDe2, QStringLiteral("vICMSSTDest"));
    }
    if (Grupo(4, QStringLiteral("ICMSCons"))) {
        c.ICMSCons.vBCICMSSTCons = Decimal(T::tcDe2, QStringLiteral("vBCICMSSTCons"));
        c.ICMSCons.vICMSSTCons = Decimal(T::tcDe2, QStringLiteral("vICMSSTCons"));
        c.ICMSCons.UFcons = Texto(QStringLiteral("UFCons"));
    }
}

// Reads the item's taxes, by a short path when the document has none of the rarer groups and by a
// long path otherwise. PIS and COFINS appear on both, so a change to how they are read has to be
// made twice.
void TNFeR::LerImposto(TDetCollectionItem &item)
{
    TImposto &imp = item.Imposto;
    if (!Grupo(2, QStringLiteral("imposto")))
        return;
    imp.vTotTrib = Decimal(T::tcDe2, QStringLiteral("vTotTrib"));

    if (Grupo(3, QStringLiteral("ICMS")))
        LerICMS(imp.ICMS);

    // Spares work on the usual document: two searches per item instead of the eight below. Since
    // the question covers the whole document, an IPI inside impostoDevol also sends its items down
    // the long path, where the missing groups are simply not found.
    if (m_leitor.NenhumNoDocumento(impostosRaros())) {
        if (Grupo(3, QStringLiteral("PIS")))
            camposPIS().ler(m_leitor, imp.PIS);
        if (Grupo(3, QStringLiteral("COFINS")))
            camposCOFINS().ler(m_leitor, imp.COFINS);
        return;
    }

    if (Grupo(3, QStringLiteral("ICMSUFDest")))
        camposICMSUFDest().ler(m_leitor, imp.ICMSUFDest);

    if (Grupo(3, QStringLiteral("IPI"))) {
        TIPI &ipi = imp.IPI;
        camposIPI().ler(m_leitor, ipi);
        // Gives CST a default from the document's direction, ipi53 for an entry and ipi03 for an
        // exit, for an IPI group that holds neither IPITrib nor IPINT. It has to stand before
        // those two searches, which overwrite it.
        if (m_nfe->Ide.tpNF == TfscTipoNFe::tnEntrada)
            ipi.CST = TfscCstIpi::ipi53;
        else if (m_nfe->Ide.tpNF == TfscTipoNFe::tnSaida)
            ipi.CST = TfscCstIpi::ipi03;
        // Searched at level 3, from imposto like IPI itself. If both IPITrib and IPINT are
        // present, the CST of IPINT stands because it is read last.
        if (Grupo(3, QStringLiteral("IPITrib")))
            camposIPITrib().ler(m_leitor, ipi);
        if (Grupo(3, QStringLiteral("IPINT")))
            ipi.CST = Codigo(StrToCstIpi, QStringLiteral("CST"));
    }

    if (Grupo(3, QStringLiteral("II")))
        camposII().ler(m_leitor, imp.II);
    if (Grupo(3, QStringLiteral("PIS")))
        camposPIS().ler(m_leitor, imp.PIS);
    if (Grupo(3, QStringLiteral("PISST")))
        camposPISST().ler(m_leitor, imp.PISST);
    if (Grupo(3, QStringLiteral("COFINS")))
        camposCOFINS().ler(m_leitor, imp.COFINS);
    if (Grupo(3, QStringLiteral("COFINSST")))
        camposCOFINSST().ler(m_leitor, imp.COFINSST);
    if (Grupo(3, QStringLiteral("ISSQN")))
        camposISSQN().ler(m_leitor, imp.ISSQN);
}

// Works in two steps: the table reads the fields with ICMS current, whatever the variant group is
// called, and then the variant's name refines CST. The order cannot be swapped, as the refinement
// tests the CST just read.
void TNFeR::LerICMS(TICMS &i)
{
    camposICMS().ler(m_leitor, i);

    // The variant group tells a shared-operation or retained-ST situation from the plain CST.
    if (Grupo(4, QStringLiteral("ICMSPart"))) {
        // A CST of 10 inside ICMSPart becomes cstPart10 and 90 becomes cstPart90; other codes stay
        // plain. ICMSST is looked for only when there is no ICMSPart.
        if (i.CST == TfscCSTIcms::cst10)
            i.CST = TfscCSTIcms::cstPart10;
        else if (i.CST == TfscCSTIcms::cst90)
            i.CST = TfscCSTIcms::cstPart90;
    } else if (Grupo(4, QStringLiteral("ICMSST"))) {
        // Here 41 becomes cstRep41 and 60 becomes cstRep60. The same 60 in an ordinary variant
        // group remains cst60, so code that tests CST must handle both values.
        if (i.CST == TfscCSTIcms::cst41)
            i.CST = TfscCSTIcms::cstRep41;
        else if (i.CST == TfscCSTIcms::cst60)
            i.CST = TfscCSTIcms::cstRep60;
    }
}

// Needs the item's det selected again by LerItens, because both groups are level 2 searches from
// it. Each is optional, and an absent one leaves the item's members as they were.
void TNFeR::LerDevolEObs(TDetCollectionItem &item)
{
    if (Grupo(2, QStringLiteral("impostoDevol"))) {
        item.pDevol = Decimal(T::tcDe2, QStringLiteral("pDevol"));
        // This level 3 search lies within impostoDevol, so it finds the returned IPI and not the
        // IPI group of imposto. pDevol is read before it, while impostoDevol is still current.
        if (Grupo(3, QStringLiteral("IPI")))
            item.vIPIDevol = Decimal(T::tcDe2, QStringLiteral("vIPIDevol"));
    }
    if (Grupo(2, QStringLiteral("obsItem"))) {
        // An item holds a single note of each kind, written in place, whereas LerInfAdic builds
        // lists from the same tags at document level.
        if (Grupo(3, QStringLiteral("obsCont")))
            LerObs(item.obsCont);
        if (Grupo(3, QStringLiteral("obsFisco")))
            LerObs(item.obsFisco);
    }
}

} // namespace tavil::fiscal
