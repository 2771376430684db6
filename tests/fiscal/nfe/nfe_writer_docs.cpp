/*
 * Builds fixed in-memory NF-e and NFC-e trees that serve as input for the writer tests.
 * DocumentosValidos pairs a case name with a builder; a builder calls DocumentoBase for a one-item
 * document, then changes or replaces the groups its case is about. Amounts are written as
 * literals, not computed, so a changed rate, base or quantity has to be carried by hand into the
 * item's amounts and the document totals. Dates and numeric codes are constants and nothing is
 * shared between builders, so repeated calls give equal but independent documents. Items go
 * through NovoItem, which numbers them by their position in Det.
 */
#include "nfe_writer_docs.h"

#include "fiscal/dfe/access_key.h"

#include <QDate>
#include <QDateTime>

namespace tavil::testes::nfe {

using namespace tavil::fiscal;
using platform::Currency;
using platform::TDateTime;

namespace {

// Takes decimal text so that values such as 1.65 do not pass through a binary double. The result
// of the parse is not checked, so literals have to be well formed, with a dot as the decimal
// separator.
Currency dec(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

// The time defaults to midnight, which suits fields where just the day matters. QDate turns an
// impossible day or month into an invalid date instead of rolling it over, so computed arguments
// must stay in range.
TDateTime data(int a, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return TDateTime::fromDateTime(QDate(a, m, d), QTime(h, min, s));
}

// Common ground for the taxed cases: base 10 at 18% gives 1.80. It writes the same amounts for
// whatever CST is passed, so callers adjust afterwards and must call it first, or their own vICMS
// would be overwritten.
void icmsNormal(TICMS &i, TfscCSTIcms cst)
{
    i.orig = TfscOrigemMercadoria::oeNacional;
    i.CST = cst;
    i.modBC = TfscDeterminacaoBaseIcms::dbiValorOperacao;
    i.vBC = 10;
    i.pICMS = 18;
    i.vICMS = dec("1.80");
}

// ST figures that fit icmsNormal: 10 plus a margin of 40.1234% is 14.01, kept here as a base of
// 14; 14 at 18% is 2.52, less the 1.80 of the operation itself leaves 0.72. A change to the base
// or rate there has to be repeated here.
void comST(TICMS &i)
{
    i.modBCST = TfscDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    i.pMVAST = dec("40.1234");
    i.vBCST = 14;
    i.pICMSST = 18;
    i.vICMSST = dec("0.72");
}

// 2% of the same base of 10 gives 0.20.
void comFCP(TICMS &i)
{
    i.vBCFCP = 10;
    i.pFCP = 2;
    i.vFCP = dec("0.20");
}

// The two codes are tested separately, so either tax can carry amounts without the other. For a
// code other than 01 just the CST is written, and amounts already on the item stay as they are.
void pisCofins(TDetCollectionItem &d, TfscCstPis pis, TfscCstCofins cofins)
{
    d.Imposto.PIS.CST = pis;
    d.Imposto.COFINS.CST = cofins;
    if (pis == TfscCstPis::pis01) {
        // 10 at 1.65% is 0.165, stored rounded as 0.17; the COFINS counterpart, 10 at 7.6%, is
        // exactly 0.76.
        d.Imposto.PIS.vBC = 10;
        d.Imposto.PIS.pPIS = dec("1.65");
        d.Imposto.PIS.vPIS = dec("0.17");
    }
    if (cofins == TfscCstCofins::cof01) {
        d.Imposto.COFINS.vBC = 10;
        d.Imposto.COFINS.pCOFINS = dec("7.6");
        d.Imposto.COFINS.vCOFINS = dec("0.76");
    }
}

// One document with 19 items, one for each CST in the list. Each item starts from icmsNormal and
// the switch adds or overrides what its CST needs; PIS, COFINS and IPI keep the NovoItem defaults.
// A CST added to the list without a case falls into the default branch and gets the common amounts
// alone.
std::unique_ptr<TNFe> documentoCST()
{
    auto nfe = DocumentoBase();
    // The base item has to go before the loop: NovoItem numbers by Det.Count(), so with the item
    // left in place the first CST would become item 2.
    nfe->Det.Clear();
    using C = TfscCSTIcms;
    const C csts[] = {C::cst00,    C::cst10, C::cst20, C::cst30, C::cst40,     C::cst41,     C::cst50,
                      C::cst51,    C::cst60, C::cst70, C::cst90, C::cstPart10, C::cstPart90, C::cstRep41,
                      C::cstRep60, C::cst02, C::cst15, C::cst53, C::cst61};
    for (C cst : csts) {
        TDetCollectionItem &d = NovoItem(*nfe);
        TICMS &i = d.Imposto.ICMS;
        icmsNormal(i, cst);
        switch (cst) {
        case C::cst00:
            comFCP(i);
            break;
        case C::cst10:
            comFCP(i);
            comST(i);
            // FCP on the ST base set by comST: 14 at 2% is 0.28.
            i.vBCFCPST = 14;
            i.pFCPST = 2;
            i.vFCPST = dec("0.28");
            break;
        case C::cst20:
            i.pRedBC = dec("33.33");
            comFCP(i);
            i.vICMSDeson = 1;
            i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiOutros;
            i.indDeduzDeson = TIndicadorEx::tieSim;
            break;
        case C::cst30:
            comST(i);
            i.vICMSDeson = 1;
            i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiSuframa;
            break;
        case C::cst40:
            i.vICMSDeson = 2;
            i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiTaxi;
            break;
        case C::cst51:
            // Full deferral: the operation's 1.80 at pDif 100 defers 1.80, so nothing is due.
            // vICMS has to be reset to 0 here because icmsNormal already stored 1.80 in it.
            i.pRedBC = 0;
            i.vICMSOp = dec("1.80");
            i.pDif = 100;
            i.vICMSDif = dec("1.80");
            i.vICMS = 0;
            break;
        case C::cst60:
            // Tax withheld earlier: 10 at 18% is 1.80, split into 1.00 borne by the substitute and
            // 0.80 retained. The FCP part is 10 at 2%, or 0.20.
            i.vBCSTRet = 10;
            i.pST = 18;
            i.vICMSSubstituto = 1;
            i.vICMSSTRet = dec("0.80");
            i.vBCFCPSTRet = 10;
            i.pFCPSTRet = 2;
            i.vFCPSTRet = dec("0.20");
            break;
        case C::cst70:
            i.pRedBC = 10;
            comST(i);
            i.vICMSSTDeson = 1;
            i.motDesICMSST = TfscMotivoDesoneracaoICMS::mdiOutros;
            break;
        case C::cst90:
            comST(i);
            i.pRedBC = 5;
            break;
        case C::cstPart10:
            comST(i);
            i.pRedBC = 5;
            // The shared-ICMS cases name the state that receives the ST and the share of the base
            // that belongs to the operation: 100% here and 50% in cstPart90.
            i.UFST = QStringLiteral("RJ");
            i.pBCOp = 100;
            break;
        case C::cstPart90:
            comST(i);
            i.UFST = QStringLiteral("MG");
            i.pBCOp = 50;
            break;
        // Both transfer cases use the same four amounts, one pair for the state of origin and one
        // for the destination.
        case C::cstRep41:
        case C::cstRep60:
            i.vBCSTRet = 10;
            i.vICMSSTRet = 1;
            i.vBCSTDest = 10;
            i.vICMSSTDest = 1;
            break;
        case C::cst02:
            // Single-phase tax is quantity times a fixed amount per unit, not a percentage: 100 x
            // 1.2571 = 125.71. The percentage fields from icmsNormal stay filled beside these.
            i.qBCMono = 100;
            i.adRemICMS = dec("1.2571");
            i.vICMSMono = dec("125.71");
            break;
        case C::cst15:
            i.qBCMono = 100;
            i.adRemICMS = dec("1.2571");
            i.vICMSMono = dec("125.71");
            // The retained part uses the same rate on 10 units: 12.571, stored as 12.57.
            i.qBCMonoReten = 10;
            i.adRemICMSReten = dec("1.2571");
            i.vICMSMonoReten = dec("12.57");
            i.pRedAdRem = 10;
            i.motRedAdRem = TmotRedAdRem::motOutros;
            break;
        case C::cst53:
            i.qBCMono = 100;
            i.adRemICMS = dec("1.2571");
            i.vICMSMonoOp = dec("125.71");
            // Half of 125.71 is 62.855, which does not fit two decimals. The deferred part takes
            // 62.85 and the part due 62.86, so that the two still add up to 125.71.
            i.pDif = 50;
            i.vICMSMonoDif = dec("62.85");
            i.vICMSMono = dec("62.86");
            break;
        case C::cst61:
            i.qBCMonoRet = 100;
            i.adRemICMSRet = dec("1.2571");
            i.vICMSMonoRet = dec("125.71");
            break;
        // cst41 and cst50 end here and keep just the values from icmsNormal.
        default:
            break;
        }
    }
    return nfe;
}

// One item for each of the ten CSOSN codes, under an issuer of the Simples Nacional regime.
// icmsNormal is not used, so CST is not assigned on these items; the conditions below overlap, and
// csosn900 collects the credit, the ST group and the normal tax together. Codes 102, 103, 300 and
// 400 match none of them and carry just origin and code.
std::unique_ptr<TNFe> documentoCSOSN()
{
    auto nfe = DocumentoBase(55, TfscCRT::crtSimplesNacional);
    nfe->Det.Clear();
    using S = TfscCSOSNIcms;
    for (S csosn : {S::csosn101, S::csosn102, S::csosn103, S::csosn201, S::csosn202, S::csosn203, S::csosn300,
                    S::csosn400, S::csosn500, S::csosn900}) {
        TDetCollectionItem &d = NovoItem(*nfe);
        TICMS &i = d.Imposto.ICMS;
        i.orig = TfscOrigemMercadoria::oeNacional;
        i.CSOSN = csosn;
        if (csosn == S::csosn101 || csosn == S::csosn201 || csosn == S::csosn900) {
            // Credit passed to the buyer: 10 at 2.56% is 0.256, rounded to 0.26.
            i.pCredSN = dec("2.56");
            i.vCredICMSSN = dec("0.26");
        }
        if (csosn == S::csosn201 || csosn == S::csosn202 || csosn == S::csosn203 || csosn == S::csosn900)
            comST(i);
        if (csosn == S::csosn900) {
            i.modBC = TfscDeterminacaoBaseIcms::dbiValorOperacao;
            i.vBC = 10;
            i.pICMS = 18;
            i.vICMS = dec("1.80");
        }
        if (csosn == S::csosn500) {
            i.vBCSTRet = 10;
            i.pST = 18;
            i.vICMSSTRet = dec("1.80");
        }
        // Replaces the code 07 that NovoItem put on both taxes; 99 brings no amounts through
        // pisCofins.
        pisCofins(d, TfscCstPis::pis99, TfscCstCofins::cof99);
    }
    return nfe;
}

// Four items that between them cover the other taxes. The recipient moves to Rio de Janeiro, and
// idDest, the address and the CFOPs starting with 6 have to change together, as all of them state
// that the sale crosses a state border.
std::unique_ptr<TNFe> documentoOutrosImpostos()
{
    auto nfe = DocumentoBase();
    nfe->Ide.idDest = TfscDestinoOperacao::doInterestadual;
    nfe->Dest.EnderDest.UF = QStringLiteral("RJ");
    nfe->Dest.EnderDest.cMun = 3304557;
    nfe->Dest.EnderDest.xMun = QStringLiteral("Rio de Janeiro");
    nfe->Det.Clear();
    // IPI by percentage, IPI by unit, IPI not taxed; PIS/COFINS in each form; ST forms; DIFAL.
    TDetCollectionItem &a = NovoItem(*nfe, QStringLiteral("6102"));
    icmsNormal(a.Imposto.ICMS, TfscCSTIcms::cst00);
    a.Imposto.IPI.CST = TfscCstIpi::ipi50;
    a.Imposto.IPI.vBC = 10;
    a.Imposto.IPI.pIPI = 5;
    a.Imposto.IPI.vIPI = dec("0.50");
    pisCofins(a, TfscCstPis::pis01, TfscCstCofins::cof01);
    a.Imposto.PISST.vBc = 10;
    a.Imposto.PISST.pPis = dec("1.65");
    a.Imposto.PISST.vPIS = dec("0.17");
    a.Imposto.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
    // COFINS ST is given by quantity, 10 x 0.5 = 5, while PIS ST just above is given by
    // percentage, so one item shows both forms.
    a.Imposto.COFINSST.qBCProd = 10;
    a.Imposto.COFINSST.vAliqProd = dec("0.5");
    a.Imposto.COFINSST.vCOFINS = 5;
    // DIFAL: the destination's 20% less the interstate 12% leaves 8%, which on 10 is 0.80. With
    // pICMSInterPart at 100 all of it goes to the destination state, and the 2% FCP adds 0.20. The
    // ICMSTot fields set at the end of this function repeat both amounts.
    TICMSUFDest &u = a.Imposto.ICMSUFDest;
    u.vBCUFDest = 10;
    u.vBCFCPUFDest = 10;
    u.pFCPUFDest = 2;
    u.pICMSUFDest = 20;
    u.pICMSInter = 12;
    u.pICMSInterPart = 100;
    u.vFCPUFDest = dec("0.20");
    u.vICMSUFDest = dec("0.80");

    TDetCollectionItem &b = NovoItem(*nfe, QStringLiteral("6102"));
    icmsNormal(b.Imposto.ICMS, TfscCSTIcms::cst00);
    b.Imposto.IPI.CST = TfscCstIpi::ipi99;
    // IPI by unit: 2 x 0.35 = 0.70, with neither base nor percentage set. PIS and COFINS below are
    // by quantity too, 1 x 0.1 and 1 x 0.2.
    b.Imposto.IPI.qUnid = 2;
    b.Imposto.IPI.vUnid = dec("0.35");
    b.Imposto.IPI.vIPI = dec("0.70");
    b.Imposto.PIS.CST = TfscCstPis::pis03;
    b.Imposto.PIS.qBCProd = 1;
    b.Imposto.PIS.vAliqProd = dec("0.1");
    b.Imposto.PIS.vPIS = dec("0.10");
    b.Imposto.COFINS.CST = TfscCstCofins::cof03;
    b.Imposto.COFINS.qBCProd = 1;
    b.Imposto.COFINS.vAliqProd = dec("0.2");
    b.Imposto.COFINS.vCOFINS = dec("0.20");

    TDetCollectionItem &c = NovoItem(*nfe, QStringLiteral("6102"));
    icmsNormal(c.Imposto.ICMS, TfscCSTIcms::cst00);
    c.Imposto.IPI.CST = TfscCstIpi::ipi53;
    c.Imposto.IPI.cEnq = QStringLiteral("301");
    pisCofins(c, TfscCstPis::pis07, TfscCstCofins::cof07);
    c.pDevol = 100;
    c.vIPIDevol = 0;
    c.obsCont.xCampo = QStringLiteral("Lote");
    c.obsCont.xTexto = QStringLiteral("L123");

    // A service item.
    TDetCollectionItem &s = NovoItem(*nfe, QStringLiteral("6933"));
    // Services have no goods classification, so the NCM from NovoItem is replaced by 00.
    s.Prod.NCM = QStringLiteral("00");
    s.Imposto.ISSQN.vBC = 10;
    s.Imposto.ISSQN.vAliq = 5;
    s.Imposto.ISSQN.vISSQN = dec("0.50");
    s.Imposto.ISSQN.cMunFG = 3550308;
    s.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    s.Imposto.ISSQN.indISS = TfscindISS::iiExigivel;
    s.Imposto.ISSQN.indIncentivo = TfscindIncentivo::iiNao;
    pisCofins(s, TfscCstPis::pis99, TfscCstCofins::cof99);
    // Service totals that mirror the single ISSQN item: 10 at 5% is 0.50. The competence date is
    // the day of emission set in PreencheCabecalho.
    TISSQNtot &t = nfe->Total.ISSQNtot;
    t.vServ = 10;
    t.vBC = 10;
    t.vISS = dec("0.50");
    t.dCompet = data(2024, 5, 10);
    t.cRegTrib = TfscRegTribISSQN::RTISSMEEPP;
    nfe->Total.retTrib.vRetCSLL = dec("0.10");
    nfe->Total.ICMSTot.vFCPUFDest = dec("0.20");
    nfe->Total.ICMSTot.vICMSUFDest = dec("0.80");
    return nfe;
}

// An entry note for goods from abroad. The direction, the destination and a CFOP starting with 3
// must agree, so they change together.
std::unique_ptr<TNFe> documentoImportacao()
{
    auto nfe = DocumentoBase();
    nfe->Ide.tpNF = TfscTipoNFe::tnEntrada;
    nfe->Ide.idDest = TfscDestinoOperacao::doExterior;
    // A foreign party has no CNPJ or CPF; the base document's CPF is emptied and a foreign
    // identification takes its place.
    nfe->Dest.CNPJCPF.clear();
    nfe->Dest.idEstrangeiro = QStringLiteral("ABC12345");
    nfe->Dest.xNome = QStringLiteral("FORNECEDOR DO EXTERIOR");
    nfe->Dest.EnderDest.cPais = 2496;
    nfe->Dest.EnderDest.xPais = QStringLiteral("ESTADOS UNIDOS");
    nfe->Dest.indIEDest = TfscindIEDest::inNaoContribuinte;
    TDetCollectionItem &d = nfe->Det.Items(0);
    d.Prod.CFOP = QStringLiteral("3102");
    TDICollectionItem &di = d.Prod.DI.New();
    di.nDi = QStringLiteral("2412345678");
    // Registration on 2 May and clearance on 3 May both come before the emission on 10 May; keep
    // that order when moving dates.
    di.dDi = data(2024, 5, 2);
    di.xLocDesemb = QStringLiteral("PORTO DE SANTOS");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = data(2024, 5, 3);
    di.tpViaTransp = TfscTipoViaTransp::tvMaritima;
    di.vAFRMM = dec("12.5");
    di.tpIntermedio = TfscTipoIntermedio::tiContaPropria;
    di.cExportador = QStringLiteral("EXP001");
    TAdiCollectionItem &adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = QStringLiteral("FAB01");
    d.Imposto.II.vBc = 10;
    d.Imposto.II.vII = 1;
    // Matches the vII of the one item; nothing adds it up automatically.
    nfe->Total.ICMSTot.vII = 1;
    return nfe;
}

// An exit note to another country: CFOP starting with 7, recipient without CNPJ or CPF, and the
// shipping place in the exporta group.
std::unique_ptr<TNFe> documentoExportacao()
{
    auto nfe = DocumentoBase();
    nfe->Ide.idDest = TfscDestinoOperacao::doExterior;
    nfe->Dest.CNPJCPF.clear();
    nfe->Dest.xNome = QStringLiteral("CLIENTE NO EXTERIOR");
    nfe->Dest.EnderDest.cPais = 1600;
    nfe->Dest.EnderDest.xPais = QStringLiteral("CHINA");
    nfe->Dest.indIEDest = TfscindIEDest::inNaoContribuinte;
    TDetCollectionItem &d = nfe->Det.Items(0);
    d.Prod.CFOP = QStringLiteral("7101");
    // Replaces the taxed cst00 of the base item; the base, rate and amount from icmsNormal remain
    // on the object.
    d.Imposto.ICMS.CST = TfscCSTIcms::cst41;
    TdetExportCollectionItem &e = d.Prod.detExport.New();
    e.nRE = QStringLiteral("000000000000");
    // The key of a different note: number 77 from April 2024, whereas this document is number 123
    // from May. Building it with MontaChaveAcesso avoids a hand-typed key.
    e.chNFe = MontaChaveAcesso(35, TDateTime::fromDate(QDate(2024, 4, 2)), QStringLiteral("11222333000181"),
                               55, 1, 77, 1, 12345678);
    e.qExport = 1;
    nfe->exporta.UFSaidaPais = QStringLiteral("SP");
    nfe->exporta.xLocExporta = QStringLiteral("PORTO DE SANTOS");
    nfe->exporta.xLocDespacho = QStringLiteral("RECINTO ALFANDEGADO");
    return nfe;
}

std::unique_ptr<TNFe> documentoVeiculo()
{
    auto nfe = DocumentoBase();
    PreencheVeiculo(nfe->Det.Items(0).Prod.veicProd);
    return nfe;
}

// Covers two product-specific groups in one document: lot tracing and medicine on the base item, a
// weapon on a second item added by NovoItem.
std::unique_ptr<TNFe> documentoMedicamento()
{
    auto nfe = DocumentoBase();
    TProd &p = nfe->Det.Items(0).Prod;
    TRastroCollectionItem &r = p.Rastro.New();
    r.nLote = QStringLiteral("LOTE01");
    // The lot quantity equals the item's own quantity of 1.
    r.qLote = 1;
    r.dFab = data(2024, 1, 10);
    r.dVal = data(2026, 1, 10);
    TmedCollectionItem &m = p.med.New();
    m.cProdANVISA = QStringLiteral("1234567890123");
    m.vPMC = dec("25.90");
    TarmaCollectionItem &a = NovoItem(*nfe).Prod.arma.New();
    a.tpArma = TfscTipoArma::taUsoRestrito;
    a.nSerie = QStringLiteral("SER123");
    a.nCano = QStringLiteral("CANO123");
    a.descr = QStringLiteral("PISTOLA CALIBRE 9MM");
    return nfe;
}

// An NFC-e, so DocumentoBase leaves the recipient empty. The first item is petrol with the pump
// readings, the second LPG with its composition.
std::unique_ptr<TNFe> documentoCombustivel()
{
    auto nfe = DocumentoBase(65);
    TDetCollectionItem &d = nfe->Det.Items(0);
    d.Prod.CFOP = QStringLiteral("5656");
    d.Prod.NCM = QStringLiteral("27101259");
    d.Prod.uCom = d.Prod.uTrib = QStringLiteral("L");
    TComb &c = d.Prod.comb;
    c.cProdANP = 320102001;
    c.descANP = QStringLiteral("GASOLINA C COMUM");
    c.UFcons = QStringLiteral("SP");
    c.CIDE.qBCProd = 1;
    c.CIDE.vAliqProd = dec("0.1");
    c.CIDE.vCIDE = dec("0.10");
    c.encerrante.nBico = 1;
    c.encerrante.nTanque = 2;
    // The meter moves from 1000.5 to 1001.5, which is the 1 litre sold on the item.
    c.encerrante.vEncIni = dec("1000.5");
    c.encerrante.vEncFin = dec("1001.5");
    TorigCombCollectionItem &o = c.origComb.New();
    o.indImport = TindImport::iiNacional;
    o.cUFOrig = 35;
    o.pOrig = 100;
    TDetCollectionItem &g = NovoItem(*nfe, QStringLiteral("5656"));
    g.Prod.comb.cProdANP = 210203001;
    g.Prod.comb.descANP = QStringLiteral("GLP");
    g.Prod.comb.pGLP = 100;
    g.Prod.comb.vPart = dec("5.5");
    g.Prod.comb.UFcons = QStringLiteral("SP");
    return nfe;
}

// Fills freight, billing and payment on one document. The billing figures agree among themselves:
// three instalments of 10 make the invoice's 30, and the payments less change also come to 30.
std::unique_ptr<TNFe> documentoTransporteCobrancaPagamento()
{
    auto nfe = DocumentoBase();
    TTransp &t = nfe->Transp;
    t.modFrete = TfscModalidadeFrete::mfContaEmitente;
    // Written with punctuation, whereas the schema takes bare digits, so valid output depends on
    // the writer removing it. The state registration below is punctuated too.
    t.Transporta.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t.Transporta.xNome = QStringLiteral("TRANSPORTADORA TESTE LTDA");
    t.Transporta.IE = QStringLiteral("110.042.490.114");
    t.Transporta.xEnder = QStringLiteral("RUA DAS CARGAS 10");
    t.Transporta.xMun = QStringLiteral("SAO PAULO");
    t.Transporta.UF = QStringLiteral("SP");
    t.veicTransp.placa = QStringLiteral("ABC1D23");
    t.veicTransp.UF = QStringLiteral("SP");
    TreboqueCollectionItem &r = t.Reboque.New();
    r.placa = QStringLiteral("XYZ9876");
    r.UF = QStringLiteral("PR");
    for (int i = 1; i <= 2; ++i) {
        TVolCollectionItem &v = t.Vol.New();
        v.qVol = i;
        v.esp = QStringLiteral("CAIXA");
        v.marca = QStringLiteral("TAVIL");
        v.nVol = QString::number(i);
        v.pesoL = dec("1.5");
        v.pesoB = dec("2.25");
        // Two seals per volume: L1A and L1B, then L2A and L2B. A letter must follow the
        // placeholder, since Qt would read a digit there as part of its number.
        v.Lacres.New().nLacre = QStringLiteral("L%1A").arg(i);
        v.Lacres.New().nLacre = QStringLiteral("L%1B").arg(i);
    }
    nfe->Cobr.Fat.nFat = QStringLiteral("123");
    nfe->Cobr.Fat.vOrig = 30;
    nfe->Cobr.Fat.vLiq = 30;
    for (int i = 1; i <= 3; ++i) {
        TDupCollectionItem &d = nfe->Cobr.Dup.New();
        // Zero-padded to three digits: 001, 002, 003. The due dates fall on the 10th of June, July
        // and August; because the month is computed as 5 + i, more than seven instalments would
        // run past December.
        d.nDup = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        d.dVenc = data(2024, 5 + i, 10);
        d.vDup = 10;
    }
    // Drops the cash payment of 10 that DocumentoBase added; otherwise it would count on top of
    // the three below.
    nfe->pag.Clear();
    TpagCollectionItem &p1 = nfe->pag.New();
    p1.indPag = TfscIndicadorPagamento::ipPrazo;
    p1.tPag = TfscFormaPagamento::fpCartaoCredito;
    p1.vPag = 20;
    p1.tpIntegra = TtpIntegra::tiPagIntegrado;
    p1.CNPJ = QStringLiteral("01425787000104");
    p1.tBand = TfscBandeiraCartao::bcMasterCard;
    p1.cAut = QStringLiteral("AUT123456");
    TpagCollectionItem &p2 = nfe->pag.New();
    p2.tPag = TfscFormaPagamento::fpCartaoDebito;
    p2.vPag = 5;
    // A payment not integrated with the till carries no acquirer CNPJ or authorisation code here,
    // unlike the integrated one above.
    p2.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    p2.tBand = TfscBandeiraCartao::bcVisa;
    TpagCollectionItem &p3 = nfe->pag.New();
    p3.tPag = TfscFormaPagamento::fpDinheiro;
    p3.vPag = 10;
    // 20 + 5 + 10 is 35 paid, so 5 of change brings it back to 30.
    nfe->pag.vTroco = 5;
    return nfe;
}

// Collects the optional groups around the items: intermediary, additional information, purchase
// order, pickup and delivery places, XML access, a referenced note and sugar cane supply.
std::unique_ptr<TNFe> documentoIntermediadorFechamento()
{
    auto nfe = DocumentoBase();
    nfe->Ide.indPres = TfscPresencaComprador::pcInternet;
    // Overrides the base's "no intermediary" value and belongs with the infIntermed group filled
    // just below.
    nfe->Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    nfe->infIntermed.CNPJ = QStringLiteral("11222333000181");
    nfe->infIntermed.idCadIntTran = QStringLiteral("LOJA-TAVIL");
    // The text contains a line break, so this case also covers how the writer treats multi-line
    // text.
    nfe->InfAdic.infCpl = QStringLiteral("Pedido 55\nEntrega agendada");
    // Values are given by position, name first and text second; procRef and deduc below depend on
    // the order of their members in the same way.
    nfe->InfAdic.obsCont.New() = {QStringLiteral("Vendedor"), QStringLiteral("Maria")};
    nfe->InfAdic.procRef.New() = {QStringLiteral("PROC123"), TfscIndicadorProcesso::ipSEFAZ,
                                  TtpAto::taTermoAcordo};
    nfe->compra.xPed = QStringLiteral("PED-77");
    nfe->Retirada.CNPJCPF = QStringLiteral("11222333000181");
    nfe->Retirada.xLgr = QStringLiteral("RUA DO DEPOSITO");
    nfe->Retirada.nro = QStringLiteral("5");
    nfe->Retirada.xBairro = QStringLiteral("CENTRO");
    nfe->Retirada.cMun = 3550308;
    nfe->Retirada.xMun = QStringLiteral("SAO PAULO");
    nfe->Retirada.UF = QStringLiteral("SP");
    // Has to come after the pickup fields are filled, as it takes them over as they stand; the
    // delivery place then gets its own CPF and registration.
    nfe->Entrega = nfe->Retirada;
    nfe->Entrega.CNPJCPF = QStringLiteral("12345678909");
    nfe->Entrega.IE = QStringLiteral("ISENTO");
    nfe->autXML.New().CNPJCPF = QStringLiteral("11222333000181");
    TNFrefCollectionItem &ref = nfe->Ide.NFref.New();
    ref.refNFe = MontaChaveAcesso(35, TDateTime::fromDate(QDate(2024, 4, 2)),
                                  QStringLiteral("11222333000181"), 55, 1, 78, 1, 23456789);
    TCana &c = nfe->cana;
    c.safra = QStringLiteral("2023/2024");
    c.ref = QStringLiteral("05/2024");
    TForDiaCollectionItem &f = c.fordia.New();
    f.dia = 1;
    // 10.5 is exact in binary, so it needs no dec. With one day of supply, the month total and the
    // general total are the same 10.5.
    f.qtde = 10.5;
    c.qTotMes = 10.5;
    c.qTotGer = 10.5;
    c.deduc.New() = {QStringLiteral("TAXA"), dec("1.5")};
    c.vFor = 100;
    c.vTotDed = dec("1.5");
    // 100 of supply less the single deduction of 1.5 gives 98.5.
    c.vLiqFor = dec("98.5");
    return nfe;
}

} // namespace

// Assigns fields without reading any, so it can be applied to a new or an already filled group.
// Weights, power and displacement are text here, while the years, type, species, seating and
// restriction are numbers.
void PreencheVeiculo(TveicProd &v)
{
    v.tpOP = TfscTipoOperacao::toVendaConcessionaria;
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.cCor = QStringLiteral("1");
    v.xCor = QStringLiteral("PRATA");
    v.pot = QStringLiteral("110");
    v.Cilin = QStringLiteral("1598");
    v.pesoL = QStringLiteral("1100");
    v.pesoB = QStringLiteral("1500");
    v.nSerie = QStringLiteral("123456789");
    v.tpComb = QStringLiteral("16");
    v.nMotor = QStringLiteral("MOTOR123");
    v.CMT = QStringLiteral("1.6");
    v.dist = QStringLiteral("2600");
    v.anoMod = 2024;
    v.anoFab = 2024;
    v.tpPint = QStringLiteral("M");
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = QStringLiteral("N");
    v.condVeic = TfscCondicaoVeiculo::cvAcabado;
    v.cMod = QStringLiteral("123456");
    v.cCorDENATRAN = QStringLiteral("10");
    v.lota = 5;
    v.tpRest = 0;
}

// Fills just the header and issuer, leaving recipient, items, totals and payment to the caller.
// The model decides two things: 55 gets an exit time, and 65 gets the NFC-e print format while
// other values get portrait.
void PreencheCabecalho(TNFe &nfe, int modelo, TfscCRT crt)
{
    nfe.infNFe.Versao = 4.00;
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    // Part of the access key along with the emission month, series and number, so changing any of
    // these changes the key of the documents built on this header.
    ide.cNF = 12345678;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 123;
    ide.dEmi = data(2024, 5, 10, 10, 30, 0);
    // Exit is half an hour after emission; an NFC-e has no exit time, so it stays unset there.
    if (modelo == 55)
        ide.dSaiEnt = data(2024, 5, 10, 11, 0, 0);
    ide.tpNF = TfscTipoNFe::tnSaida;
    ide.idDest = TfscDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = modelo == 65 ? TfscTipoImpressao::tiNFCe : TfscTipoImpressao::tiRetrato;
    ide.tpEmis = TfscTipoEmissao::teNormal;
    ide.tpAmb = TfscTipoAmbiente::taHomologacao;
    ide.finNFe = TfscFinalidadeNFe::fnNormal;
    ide.indFinal = TfscConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TfscPresencaComprador::pcPresencial;
    ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Tavil 1.0");

    TEmit &e = nfe.Emit;
    e.CNPJCPF = QStringLiteral("11222333000181");
    e.xNome = QStringLiteral("EMPRESA DE TESTE LTDA");
    e.xFant = QStringLiteral("TESTE");
    e.EnderEmit.xLgr = QStringLiteral("AVENIDA PAULISTA");
    e.EnderEmit.nro = QStringLiteral("1000");
    e.EnderEmit.xBairro = QStringLiteral("BELA VISTA");
    e.EnderEmit.cMun = 3550308;
    // Accented, unlike the other city names, so non-ASCII text goes through the writer in each
    // document built on this header. The source has to stay UTF-8.
    e.EnderEmit.xMun = QStringLiteral("São Paulo");
    e.EnderEmit.UF = QStringLiteral("SP");
    // A number loses the leading zero of the eight-digit postal code 01310100, so the zero must be
    // restored on output. The recipient's CEP is in the same position.
    e.EnderEmit.CEP = 1310100;
    e.EnderEmit.cPais = 1058;
    e.EnderEmit.xPais = QStringLiteral("BRASIL");
    e.EnderEmit.fone = QStringLiteral("(11) 3333-4444");
    e.IE = QStringLiteral("110.042.490.114");
    e.CRT = crt;
}

// The caller owns the returned tree. Builders rely on there being exactly one item and one payment
// in it: they edit Det.Items(0), or clear the list and start again.
std::unique_ptr<TNFe> DocumentoBase(int modelo, TfscCRT crt)
{
    auto nfe = std::make_unique<TNFe>();
    PreencheCabecalho(*nfe, modelo, crt);

    // Just model 55 gets a recipient; an NFC-e may go to an unidentified consumer.
    if (modelo == 55) {
        TDest &d = nfe->Dest;
        d.CNPJCPF = QStringLiteral("123.456.789-09");
        d.xNome = QStringLiteral("CLIENTE DE TESTE");
        d.EnderDest.xLgr = QStringLiteral("RUA DAS FLORES");
        d.EnderDest.nro = QStringLiteral("12");
        d.EnderDest.xBairro = QStringLiteral("JARDIM");
        d.EnderDest.cMun = 3550308;
        d.EnderDest.xMun = QStringLiteral("SAO PAULO");
        d.EnderDest.UF = QStringLiteral("SP");
        d.EnderDest.CEP = 1234000;
        d.EnderDest.cPais = 1058;
        d.EnderDest.xPais = QStringLiteral("BRASIL");
        d.indIEDest = TfscindIEDest::inNaoContribuinte;
        d.email = QStringLiteral("cliente@exemplo.com.br");
    }

    TDetCollectionItem &item = NovoItem(*nfe);
    icmsNormal(item.Imposto.ICMS, TfscCSTIcms::cst00);
    if (crt == TfscCRT::crtSimplesNacional) {
        // The CST from icmsNormal stays beside the CSOSN, so the ICMS group alone does not say
        // which applies; the issuer's CRT does.
        item.Imposto.ICMS.CSOSN = TfscCSOSNIcms::csosn102;
        pisCofins(item, TfscCstPis::pis99, TfscCstCofins::cof99);
    } else {
        pisCofins(item, TfscCstPis::pis01, TfscCstCofins::cof01);
    }

    // Totals for the single normal-regime item: 1.80 ICMS, 0.17 PIS and 0.76 COFINS add up to the
    // 2.73 in vTotTrib. The payment of 10 below equals vNF.
    TICMSTot &t = nfe->Total.ICMSTot;
    t.vBC = 10;
    t.vICMS = dec("1.80");
    t.vProd = 10;
    t.vPIS = dec("0.17");
    t.vCOFINS = dec("0.76");
    t.vNF = 10;
    t.vTotTrib = dec("2.73");
    nfe->Transp.modFrete = TfscModalidadeFrete::mfSemFrete;
    TpagCollectionItem &p = nfe->pag.New();
    p.tPag = TfscFormaPagamento::fpDinheiro;
    p.vPag = 10;
    nfe->infRespTec.CNPJ = QStringLiteral("11222333000181");
    nfe->infRespTec.xContato = QStringLiteral("Suporte Tavil");
    nfe->infRespTec.email = QStringLiteral("suporte@tavil.com.br");
    nfe->infRespTec.fone = QStringLiteral("1133334444");
    return nfe;
}

// Returns a reference to the item inside the document so that the caller can go on filling it. It
// does not touch the totals and leaves the ICMS code to the caller.
TDetCollectionItem &NovoItem(TNFe &nfe, const QString &cfop)
{
    TDetCollectionItem &d = nfe.Det.New();
    TProd &p = d.Prod;
    // Read after New(), so the count already includes this item and numbering starts at 1. The
    // code built from it is padded to four digits, P0001 for the first.
    p.nItem = nfe.Det.Count();
    p.cProd = QStringLiteral("P%1").arg(p.nItem, 4, 10, QLatin1Char('0'));
    p.xProd = QStringLiteral("PRODUTO DE TESTE %1").arg(p.nItem);
    p.NCM = QStringLiteral("94036000");
    p.CFOP = cfop;
    p.uCom = p.uTrib = QStringLiteral("UN");
    p.qCom = p.qTrib = 1;
    p.vUnCom = p.vUnTrib = 10;
    p.vProd = 10;
    p.IndTot = TfscIndicadorTotal::itSomaTotalNFe;
    d.Imposto.ICMS.orig = TfscOrigemMercadoria::oeNacional;
    // Starting codes that let an item stand without PIS, COFINS or IPI amounts; callers testing
    // those taxes overwrite them.
    d.Imposto.PIS.CST = TfscCstPis::pis07;
    d.Imposto.COFINS.CST = TfscCstCofins::cof07;
    d.Imposto.IPI.CST = TfscCstIpi::ipi00;
    return d;
}

// The list holds functions, not documents: a tree is built when monta is called, and each call
// makes a new one. A new builder takes part once it has an entry here. DocumentoBase is wrapped in
// lambdas because default arguments are lost when a function is stored as a callable without
// parameters.
QList<CasoDocumento> DocumentosValidos()
{
    return {
        {QStringLiteral("nfe_crt3"), [] { return DocumentoBase(); }},
        {QStringLiteral("nfce"), [] { return DocumentoBase(65); }},
        {QStringLiteral("icms_cada_cst"), documentoCST},
        {QStringLiteral("icms_cada_csosn"), documentoCSOSN},
        {QStringLiteral("ipi_pis_cofins_st_difal_issqn"), documentoOutrosImpostos},
        {QStringLiteral("importacao"), documentoImportacao},
        {QStringLiteral("exportacao"), documentoExportacao},
        {QStringLiteral("veiculo"), documentoVeiculo},
        {QStringLiteral("medicamento_arma"), documentoMedicamento},
        {QStringLiteral("combustivel_nfce"), documentoCombustivel},
        {QStringLiteral("transporte_cobranca_pagamentos"), documentoTransporteCobrancaPagamento},
        {QStringLiteral("intermediador_fechamento"), documentoIntermediadorFechamento},
    };
}

} // namespace tavil::testes::nfe
