/*
 * Supplies the INI tests with three ready documents, a converter that rewrites an INI text with
 * its older names, and a line-by-line comparison for failure messages. The builders follow one
 * order: the header comes first, then the items, then totais, which sums those items, and chave
 * last, because the key is computed from header fields. Shared defaults come from cabecalho and
 * itemSimples, and a builder overrides what it needs afterwards. documentosTeste pairs a name with
 * each builder, so a test can loop over them.
 */
#pragma once

#include <functional>
#include <vector>

#include <QRegularExpression>

#include "fiscal/dfe/access_key.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "nfe_writer_docs.h"

// Documents of the NF-e INI tests: each one carries every field the INI document writes with values
// that read back unchanged (fields the INI does not carry keep the reader's defaults).
namespace testes {

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

// Takes the amount in ten-thousandths, so D(15000) is 1.5 and D(187500) is 18.75. Whole numbers
// avoid the rounding of a double on the way in.
inline Currency D(long long raw)
{
    return Currency::fromRaw(raw);
}

// Without a time the moment is midnight, which suits the fields that carry just a date, such as
// dFab or dVenc.
inline TDateTime momento(int a, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return TDateTime::fromDateTime(QDate(a, m, d), QTime(h, min, s));
}

// Run this last: the ID is built from the state, issue date, issuer, model, series, number and cNF
// as they stand now. Changing one of them later leaves a key that no longer matches the document.
inline void chave(TNFe &n)
{
    n.infNFe.ID =
        QStringLiteral("NFe") + MontaChaveAcesso(n.Ide.cUF, n.Ide.dEmi, n.Emit.CNPJCPF, n.Ide.modelo,
                                                 n.Ide.serie, n.Ide.nNF, 1, n.Ide.cNF);
}

// The header of the writer's base document, with a recipient who pays no ICMS and no freight.
inline void cabecalho(TNFe &n, int modelo)
{
    // The shared header has to be filled before the two lines below, which replace values in it.
    // nfeCompleta later replaces both again.
    tavil::testes::nfe::PreencheCabecalho(n, modelo, TfscCRT::crtRegimeNormal);
    n.Dest.indIEDest = TfscindIEDest::inNaoContribuinte;
    n.Transp.modFrete = TfscModalidadeFrete::mfSemFrete;
}

// Appends one item with consistent figures: 1.5 units at 12.50 make 18.75, and ICMS at 18% of that
// is 3.375. The returned reference points into the list of n, so callers change the item in place.
inline TDetCollectionItem &itemSimples(TNFe &n)
{
    TDetCollectionItem &det = tavil::testes::nfe::NovoItem(n);
    TProd &p = det.Prod;
    p.cProd = QStringLiteral("7891");
    p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
    p.xProd = QStringLiteral("CAFE TORRADO 500G");
    p.NCM = QStringLiteral("09012100");
    p.qCom = p.qTrib = D(15000);
    // Unit values are doubles, not Currency, because they may need up to ten decimals.
    p.vUnCom = p.vUnTrib = 12.5;
    p.vProd = D(187500);
    TICMS &icms = det.Imposto.ICMS;
    icms.CST = TfscCSTIcms::cst00;
    icms.modBC = TfscDeterminacaoBaseIcms::dbiValorOperacao;
    icms.vBC = D(187500);
    icms.pICMS = D(180000);
    icms.vICMS = D(33750);
    det.Imposto.PIS.CST = TfscCstPis::pis01;
    det.Imposto.PIS.vBC = D(187500);
    det.Imposto.PIS.pPIS = D(16500);
    // 1.65% of 18.75 is 0.309375, stored as 0.3094 because Currency keeps four places. COFINS
    // below needs no rounding: 7.6% of 18.75 is 1.425.
    det.Imposto.PIS.vPIS = D(3094);
    det.Imposto.COFINS.CST = TfscCstCofins::cof01;
    det.Imposto.COFINS.vBC = D(187500);
    det.Imposto.COFINS.pCOFINS = D(76000);
    det.Imposto.COFINS.vCOFINS = D(14250);
    det.Imposto.vTotTrib = D(50000);
    return det;
}

// Adds to the totals already present, so call it once per document, after the last item exists. An
// item appended later is not counted, and a second call would double the sums. With no items the
// totals stay as they were.
inline void totais(TNFe &n)
{
    TICMSTot &t = n.Total.ICMSTot;
    for (const TDetCollectionItem &d : n.Det) {
        t.vBC += d.Imposto.ICMS.vBC;
        t.vICMS += d.Imposto.ICMS.vICMS;
        t.vProd += d.Prod.vProd;
        t.vPIS += d.Imposto.PIS.vPIS;
        t.vCOFINS += d.Imposto.COFINS.vCOFINS;
        t.vTotTrib += d.Imposto.vTotTrib;
    }
    // Starts the document value from the products alone. A builder with freight, discounts or
    // further taxes sets vNF itself after this call.
    t.vNF = t.vProd;
}

// An NFC-e with one item, one payment and no optional group.
inline TNFe nfceSimples()
{
    TNFe n;
    cabecalho(n, 65);
    itemSimples(n);
    totais(n);
    TpagCollectionItem &pag = n.pag.New();
    pag.tPag = TfscFormaPagamento::fpDinheiro;
    pag.vPag = D(200000);
    // 20.00 paid for goods worth 18.75 leaves 1.25 in change.
    n.pag.vTroco = D(12500);
    chave(n);
    return n;
}

// An NF-e with recipient, references, places, downloads, several items with their product groups and
// taxes, transport, billing, two payments and the closing groups.
inline TNFe nfeCompleta()
{
    TNFe n;
    cabecalho(n, 55);
    n.Ide.indFinal = TfscConsumidorFinal::cfNao;
    n.Ide.dSaiEnt = momento(2024, 3, 15, 14, 0);
    n.Ide.indPag = TfscIndicadorPagamento::ipPrazo;
    {
        // Five references follow, and each fills a different kind: an NF-e key, a paper invoice, a
        // producer's invoice, a CT-e key and a receipt printer coupon. Keeping one kind per entry
        // lets a reader tell from the filled group which kind it has.
        TNFrefCollectionItem &r = n.Ide.NFref.New();
        r.refNFe = QStringLiteral("35240311222333000181550010000001001102030405");
        TNFrefCollectionItem &nf = n.Ide.NFref.New();
        nf.RefNF.cUF = 35;
        nf.RefNF.AAMM = QStringLiteral("2402");
        nf.RefNF.CNPJ = QStringLiteral("11222333000181");
        nf.RefNF.modelo = 1;
        nf.RefNF.serie = 2;
        nf.RefNF.nNF = 77;
        TNFrefCollectionItem &nfp = n.Ide.NFref.New();
        nfp.RefNFP.cUF = 31;
        nfp.RefNFP.AAMM = QStringLiteral("2401");
        nfp.RefNFP.CNPJCPF = QStringLiteral("52998224725");
        nfp.RefNFP.IE = QStringLiteral("ISENTO");
        nfp.RefNFP.modelo = QStringLiteral("04");
        nfp.RefNFP.serie = 3;
        nfp.RefNFP.nNF = 9;
        n.Ide.NFref.New().refCTe = QStringLiteral("35240311222333000181570010000000011102030405");
        TNFrefCollectionItem &ecf = n.Ide.NFref.New();
        ecf.RefECF.modelo = TfscECFModRef::ECFModRef2D;
        ecf.RefECF.nECF = QStringLiteral("001");
        ecf.RefECF.nCOO = QStringLiteral("000123");
    }
    n.Emit.IM = QStringLiteral("12345");
    n.Emit.CNAE = QStringLiteral("4711302");
    n.Emit.IEST = QStringLiteral("ST123");
    n.Emit.EnderEmit.xCpl = QStringLiteral("SALA 2");
    TDest &d = n.Dest;
    d.CNPJCPF = QStringLiteral("11444777000161");
    d.xNome = QStringLiteral("CLIENTE COMPRADOR S/A");
    // Replaces the non-contributor set by cabecalho, since this recipient has a state
    // registration, filled in on the next line.
    d.indIEDest = TfscindIEDest::inContribuinte;
    d.IE = QStringLiteral("114814878119");
    d.ISUF = QStringLiteral("123456789");
    d.IM = QStringLiteral("999");
    d.email = QStringLiteral("compras@cliente.com.br");
    d.EnderDest.xLgr = QStringLiteral("AVENIDA BRASIL");
    d.EnderDest.nro = QStringLiteral("2000");
    d.EnderDest.xCpl = QStringLiteral("BLOCO B");
    d.EnderDest.xBairro = QStringLiteral("JARDIM");
    d.EnderDest.cMun = 3509502;
    d.EnderDest.xMun = QStringLiteral("CAMPINAS");
    d.EnderDest.UF = QStringLiteral("SP");
    d.EnderDest.CEP = 13010000;
    d.EnderDest.fone = QStringLiteral("1932323232");
    // Both places get the same address through one loop over pointers, which edits the members of
    // n directly. The country is set by hand because a new TLocal starts with cPais 0, unlike the
    // issuer and recipient addresses.
    for (TLocal *l : {&n.Retirada, &n.Entrega}) {
        l->CNPJCPF = QStringLiteral("11444777000161");
        l->xLgr = QStringLiteral("RUA DO DEPOSITO");
        l->nro = QStringLiteral("5");
        l->xCpl = QStringLiteral("GALPAO");
        l->xBairro = QStringLiteral("INDUSTRIAL");
        l->cMun = 3509502;
        l->xMun = QStringLiteral("CAMPINAS");
        l->UF = QStringLiteral("SP");
        l->cPais = 1058;
        l->xPais = QStringLiteral("BRASIL");
    }
    n.autXML.New().CNPJCPF = QStringLiteral("11222333000181");
    n.autXML.New().CNPJCPF = QStringLiteral("52998224725");

    // Starts from the simple item, so fields not mentioned below keep its values, among them
    // quantity 1.5 and product value 18.75.
    TDetCollectionItem &i1 = itemSimples(n);
    i1.infAdProd = QStringLiteral("LOTE ESPECIAL");
    i1.Prod.cEAN = i1.Prod.cEANTrib = QStringLiteral("7891000315507");
    i1.Prod.CEST = QStringLiteral("1700100");
    i1.Prod.indEscala = TfscIndEscala::ieRelevante;
    i1.Prod.cBenef = QStringLiteral("SP000001");
    i1.Prod.EXTIPI = QStringLiteral("01");
    i1.Prod.vFrete = D(10000);
    i1.Prod.vSeg = D(5000);
    i1.Prod.vDesc = D(2500);
    i1.Prod.vOutro = D(1000);
    i1.Prod.xPed = QStringLiteral("PED-1");
    i1.Prod.nItemPed = QStringLiteral("1");
    i1.Prod.nFCI = QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE");
    i1.Prod.NVE.New().NVE = QStringLiteral("AA0001");
    {
        TRastroCollectionItem &r = i1.Prod.Rastro.New();
        r.nLote = QStringLiteral("L-10");
        r.qLote = D(15000);
        r.dFab = momento(2024, 1, 10);
        r.dVal = momento(2025, 1, 10);
        r.cAgreg = QStringLiteral("AG1");
    }
    {
        // An import declaration owns its own list of additions, giving a list inside a list inside
        // an item; the INI has to keep all three levels apart.
        TDICollectionItem &di = i1.Prod.DI.New();
        di.nDi = QStringLiteral("2412345678");
        di.dDi = momento(2024, 2, 1);
        di.xLocDesemb = QStringLiteral("SANTOS");
        di.UFDesemb = QStringLiteral("SP");
        di.dDesemb = momento(2024, 2, 5);
        di.tpViaTransp = TfscTipoViaTransp::tvMaritima;
        di.vAFRMM = D(150000);
        di.tpIntermedio = TfscTipoIntermedio::tiContaOrdem;
        di.CNPJ = QStringLiteral("11444777000161");
        di.UFTerceiro = QStringLiteral("RJ");
        di.cExportador = QStringLiteral("EXP01");
        TAdiCollectionItem &a = di.adi.New();
        a.nAdicao = 1;
        a.nSeqAdi = 1;
        a.cFabricante = QStringLiteral("FAB01");
        a.vDescDI = D(12300);
        a.nDraw = QStringLiteral("20240000001");
    }
    {
        TdetExportCollectionItem &x = i1.Prod.detExport.New();
        x.nDraw = QStringLiteral("20240000002");
        x.nRE = QStringLiteral("240000000001");
        x.chNFe = QStringLiteral("35240311222333000181550010000001001102030405");
        x.qExport = D(10000);
    }
    // Brace lists like this one assign members by position. Inserting or moving a member in the
    // struct shifts the values, often without a compile error when the types agree.
    i1.Prod.CredPresumido.New() = {QStringLiteral("SP1234"), D(15000), D(2800)};
    i1.pDevol = D(500000);
    i1.vIPIDevol = D(1000);
    // On an item, obsCont and obsFisco are single pairs that are assigned whole. The members of
    // the same names in InfAdic are lists and grow with New().
    i1.obsCont = {QStringLiteral("CAMPO1"), QStringLiteral("TEXTO DO CONTRIBUINTE")};
    i1.obsFisco = {QStringLiteral("CAMPO2"), QStringLiteral("TEXTO DO FISCO")};
    TICMS &icms = i1.Imposto.ICMS;
    // The base, rate and tax from itemSimples stay, and the substitution fields come on top. 18.75
    // plus the 40% margin is 26.25; 18% of that is 4.725, and less the 3.375 of ordinary ICMS it
    // leaves 1.35.
    icms.CST = TfscCSTIcms::cst10;
    icms.modBCST = TfscDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    icms.pMVAST = D(400000);
    icms.vBCST = D(262500);
    icms.pICMSST = D(180000);
    icms.vICMSST = D(13500);
    // 2% of the 18.75 base gives 0.375.
    icms.vBCFCP = D(187500);
    icms.pFCP = D(20000);
    icms.vFCP = D(3750);
    icms.motDesICMS = TfscMotivoDesoneracaoICMS::mdiOutros;
    icms.indDeduzDeson = TIndicadorEx::tieSim;
    // The rate difference of 18% less 12% is 6%, which on 18.75 gives 1.125. The share of 100%
    // leaves the whole amount to the destination state.
    TICMSUFDest &uf = i1.Imposto.ICMSUFDest;
    uf.vBCUFDest = D(187500);
    uf.pICMSUFDest = D(180000);
    uf.pICMSInter = D(120000);
    uf.pICMSInterPart = D(1000000);
    uf.vICMSUFDest = D(11250);
    TIPI &ipi = i1.Imposto.IPI;
    // 5% of 18.75 is 0.9375, repeated in the document totals as vIPI.
    ipi.CST = TfscCstIpi::ipi50;
    ipi.cEnq = QStringLiteral("999");
    ipi.vBC = D(187500);
    ipi.pIPI = D(50000);
    ipi.vIPI = D(9375);
    i1.Imposto.II = {D(100000), D(2000), D(3000), D(400)};
    // A base of 1.00 keeps the figures small: 1.65% is 0.0165 here, and 7.6% is 0.076 for COFINSST
    // below. One of the two is marked as part of the total and the other as not, so both settings
    // get written.
    i1.Imposto.PISST.vBc = D(10000);
    i1.Imposto.PISST.pPis = D(16500);
    i1.Imposto.PISST.vPIS = D(165);
    i1.Imposto.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
    // Switches the item to cof99 and adds quantity and value per unit. The percentage fields from
    // itemSimples remain, so both sets are present.
    i1.Imposto.COFINS.CST = TfscCstCofins::cof99;
    i1.Imposto.COFINS.qBCProd = D(15000);
    i1.Imposto.COFINS.vAliqProd = D(1000);
    i1.Imposto.COFINSST.vBC = D(10000);
    i1.Imposto.COFINSST.pCOFINS = D(76000);
    i1.Imposto.COFINSST.vCOFINS = D(760);
    i1.Imposto.COFINSST.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTNaoCompoe;

    TDetCollectionItem &i2 = itemSimples(n);
    i2.Prod.cProd = QStringLiteral("SERV1");
    i2.Prod.xProd = QStringLiteral("INSTALACAO");
    i2.Prod.NCM = QStringLiteral("00");
    i2.Prod.IndTot = TfscIndicadorTotal::itNaoSomaTotalNFe;
    // Clears the ICMS group that itemSimples filled. It must come before the CSOSN is set, and it
    // leaves a base of 0, so this item adds nothing to vBC and vICMS in totais.
    i2.Imposto.ICMS = TICMS();
    i2.Imposto.ICMS.CSOSN = TfscCSOSNIcms::csosn102;
    // Emptied explicitly, so that CSOSN is the one code this item carries.
    i2.Imposto.ICMS.CST = TfscCSTIcms::cstVazio;
    TISSQN &iss = i2.Imposto.ISSQN;
    // 5% of the 18.75 base is 0.9375, the same figure that returns in ISSQNtot.
    iss.vBC = D(187500);
    iss.vAliq = D(50000);
    iss.vISSQN = D(9375);
    iss.cMunFG = 3550308;
    iss.cListServ = QStringLiteral("14.01");
    iss.indISS = TfscindISS::iiExigivel;
    iss.cServico = QStringLiteral("1401");
    iss.cMun = 3550308;
    iss.cPais = 1058;
    iss.indIncentivo = TfscindIncentivo::iiNao;

    // Fuel, vehicle, medicine and weapon groups all sit on this one item. The tree lets them stand
    // together, so a single item covers their sections.
    TDetCollectionItem &i3 = itemSimples(n);
    i3.Prod.cProd = QStringLiteral("GLP13");
    i3.Prod.uTrib = QStringLiteral("KG");
    TComb &c = i3.Prod.comb;
    c.cProdANP = 210203001;
    c.descANP = QStringLiteral("GLP");
    // The three shares, 60, 30 and 10, add up to 100%.
    c.pGLP = D(600000);
    c.pGNn = D(300000);
    c.pGNi = D(100000);
    c.vPart = D(1000000);
    c.UFcons = QStringLiteral("SP");
    TorigCombCollectionItem &o = c.origComb.New();
    o.indImport = TindImport::iiNacional;
    o.cUFOrig = 35;
    o.pOrig = D(1000000);
    c.encerrante = {1, 2, 3, D(10000000), D(10150000)};
    c.CIDE = {D(15000), D(1000), D(15)};
    c.ICMSInter = {D(187500), D(33750)};
    c.ICMSCons = {D(187500), D(33750), QStringLiteral("RJ")};
    tavil::testes::nfe::PreencheVeiculo(i3.Prod.veicProd);
    TmedCollectionItem &m = i3.Prod.med.New();
    m.cProdANVISA = QStringLiteral("1234567890123");
    m.xMotivoIsencao = QStringLiteral("");
    m.vPMC = D(99900);
    TarmaCollectionItem &a = i3.Prod.arma.New();
    a.tpArma = TfscTipoArma::taUsoRestrito;
    a.nSerie = QStringLiteral("A1");
    a.nCano = QStringLiteral("C1");
    a.descr = QStringLiteral("ARMA DE TESTE");

    // Runs after the third item, so vProd becomes 3 times 18.75, or 56.25, while vBC is 37.50
    // because the second item has no ICMS. The assignments below fill totals that totais does not
    // sum, mostly repeating figures of the first item.
    totais(n);
    TICMSTot &t = n.Total.ICMSTot;
    t.vBCST = D(262500);
    t.vST = D(13500);
    t.vFCP = D(3750);
    t.vFrete = D(10000);
    t.vSeg = D(5000);
    t.vDesc = D(2500);
    t.vOutro = D(1000);
    t.vII = D(3000);
    t.vIPI = D(9375);
    t.vIPIDevol = D(1000);
    t.vICMSUFDest = D(11250);
    // Replaces the 56.25 that totais stored. The invoice, its two instalments of 30.00 and the
    // payments of 50.00 and 10.00 below all come to this 60.00, so change them together.
    t.vNF = D(600000);
    // The empty braces hold the places of amounts left at their default. Without them the tax
    // regime at the end would not line up with its member.
    n.Total.ISSQNtot = {
        D(187500), D(187500), D(9375), D(3094), D(14250), momento(2024, 3, 15),
        {},        {},        {},      {},      {},       TfscRegTribISSQN::RTISSMicroempresaMunicipal};
    // Seven different amounts, 0.01 to 0.07, so that two fields swapped in writing or reading show
    // up as a difference.
    n.Total.retTrib = {D(100), D(200), D(300), D(400), D(500), D(600), D(700)};

    TTransp &tr = n.Transp;
    // Replaces the no-freight setting from cabecalho, as this document names a carrier, vehicle,
    // trailer and volumes.
    tr.modFrete = TfscModalidadeFrete::mfContaEmitente;
    tr.Transporta = {QStringLiteral("11444777000161"), QStringLiteral("TRANSPORTES RAPIDOS"),
                     QStringLiteral("114814878119"),   QStringLiteral("RUA DA CARGA, 1"),
                     QStringLiteral("SAO PAULO"),      QStringLiteral("SP")};
    tr.retTransp = {D(1000000), D(1000000), D(120000), D(120000), QStringLiteral("5353"), 3550308};
    tr.veicTransp = {QStringLiteral("ABC1D23"), QStringLiteral("SP"), QStringLiteral("RNTC1")};
    tr.Reboque.New() = {QStringLiteral("XYZ9A87"), QStringLiteral("SP"), QStringLiteral("RNTC2")};
    TVolCollectionItem &vol = tr.Vol.New();
    vol.qVol = 3;
    vol.esp = QStringLiteral("CAIXA");
    vol.marca = QStringLiteral("MARCA");
    vol.nVol = QStringLiteral("1-3");
    vol.pesoL = D(105000);
    vol.pesoB = D(120000);
    vol.Lacres.New().nLacre = QStringLiteral("LACRE1");
    vol.Lacres.New().nLacre = QStringLiteral("LACRE2");

    n.Cobr.Fat = {QStringLiteral("FAT1"), D(600000), D(0), D(600000)};
    n.Cobr.Dup.New() = {QStringLiteral("001"), momento(2024, 4, 15), D(300000)};
    n.Cobr.Dup.New() = {QStringLiteral("002"), momento(2024, 5, 15), D(300000)};
    TpagCollectionItem &p1 = n.pag.New();
    p1.indPag = TfscIndicadorPagamento::ipPrazo;
    p1.tPag = TfscFormaPagamento::fpBoletoBancario;
    p1.vPag = D(500000);
    // The first payment states indPag, while this one leaves it at ipNenhum, the default of a new
    // payment; the INI must keep the two apart. The card fields are filled here alone.
    TpagCollectionItem &p2 = n.pag.New();
    p2.tPag = TfscFormaPagamento::fpCartaoCredito;
    p2.vPag = D(100000);
    p2.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    p2.CNPJ = QStringLiteral("11222333000181");
    p2.tBand = TfscBandeiraCartao::bcVisa;
    p2.cAut = QStringLiteral("AUT123");
    n.infIntermed = {QStringLiteral("11444777000161"), QStringLiteral("LOJA123")};
    n.InfAdic.infAdFisco = QStringLiteral("INFORMACAO AO FISCO");
    n.InfAdic.infCpl = QStringLiteral("INFORMACAO COMPLEMENTAR");
    n.InfAdic.obsCont.New() = {QStringLiteral("PEDIDO"), QStringLiteral("123")};
    n.InfAdic.obsFisco.New() = {QStringLiteral("PROCESSO"), QStringLiteral("456")};
    n.InfAdic.procRef.New() = {QStringLiteral("PROC1"), TfscIndicadorProcesso::ipSEFAZ,
                               TtpAto::taTermoAcordo};
    n.exporta = {QStringLiteral("SP"), QStringLiteral("PORTO DE SANTOS"), QStringLiteral("SP"),
                 QStringLiteral("SANTOS"), QStringLiteral("RECINTO")};
    n.compra = {QStringLiteral("EMP1"), QStringLiteral("PED1"), QStringLiteral("CONT1")};
    n.infRespTec.CNPJ = QStringLiteral("11222333000181");
    n.infRespTec.xContato = QStringLiteral("SUPORTE");
    n.infRespTec.email = QStringLiteral("suporte@empresa.com.br");
    n.infRespTec.fone = QStringLiteral("1140040000");
    chave(n);
    return n;
}

// An NF-e of sugar-cane purchase with a tax-office issue and a contingency entry.
inline TNFe nfeCanaAvulsa()
{
    TNFe n;
    cabecalho(n, 55);
    n.Ide.tpNF = TfscTipoNFe::tnEntrada;
    // The moment of entering contingency and its justification belong together, so both are set.
    n.Ide.dhCont = momento(2024, 3, 14, 23, 0);
    n.Ide.xJust = QStringLiteral("FALHA DE COMUNICACAO COM A SEFAZ");
    n.Avulsa = {QStringLiteral("46377222000129"),
                QStringLiteral("SEFAZ"),
                QStringLiteral("123"),
                QStringLiteral("AGENTE"),
                QStringLiteral("1100000000"),
                QStringLiteral("SP"),
                QStringLiteral("DAR1"),
                momento(2024, 3, 10),
                D(12345),
                QStringLiteral("REP"),
                momento(2024, 3, 11)};
    n.Dest.CNPJCPF = QStringLiteral("52998224725");
    n.Dest.xNome = QStringLiteral("PRODUTOR RURAL");
    n.Dest.idEstrangeiro = QStringLiteral("EST1");
    // The tenth decimal shows whether the unit value survives the text form at full precision.
    // vProd can stay at 18.75, since 1.5 times this price differs from it far beyond the fourth
    // place.
    itemSimples(n).Prod.vUnCom = 12.5000000001;
    totais(n);
    n.cana.safra = QStringLiteral("2023/2024");
    n.cana.ref = QStringLiteral("03/2024");
    n.cana.fordia.New() = {1, 10.1234567891};
    n.cana.fordia.New() = {2, 20.5};
    // The two daily amounts, 10.1234567891 and 20.5, add up to this figure, and with the earlier
    // 100 they give qTotGer, 130.6234567891. These are doubles, so the ten decimals are kept.
    n.cana.qTotMes = 30.6234567891;
    n.cana.qTotAnt = 100;
    n.cana.qTotGer = 130.6234567891;
    n.cana.vFor = D(1000000);
    n.cana.deduc.New() = {QStringLiteral("TAXA"), D(5000)};
    n.cana.vTotDed = D(5000);
    // 100.00 less the single deduction of 0.50 leaves 99.50.
    n.cana.vLiqFor = D(995000);
    // Even without payment the document has one payment entry; its vPag stays at zero.
    n.pag.New().tPag = TfscFormaPagamento::fpSemPagamento;
    chave(n);
    return n;
}

// The same document in the older forms: decimal points and the alternative names of sections and keys.
inline QString formasAntigas(const QString &texto)
{
    // Sections: the name the writer writes (or its start, for numbered ones) and the older name.
    static const std::pair<const char *, const char *> kSecoes[] = {{"Identificacao", "ide"},
                                                                    {"Emitente", "emit"},
                                                                    {"Destinatario", "dest"},
                                                                    {"Produto", "det"},
                                                                    {"Veiculo", "veicProd"},
                                                                    {"Medicamento", "med"},
                                                                    {"Combustivel", "comb"},
                                                                    {"Transportador", "transp"},
                                                                    {"Volume", "vol"},
                                                                    {"Lacre", "lacres"},
                                                                    {"Fatura", "fat"},
                                                                    {"Duplicata", "dup"},
                                                                    {"DadosAdicionais", "infAdic"},
                                                                    {"InfAdic", "obsCont"},
                                                                    {"LADI", "adi"}};
    // Keys: the section (as the writer names it, or its start), the key and its older name.
    struct Chave
    {
        // Compared as a prefix, so one row serves all numbered sections of a kind; nova below must
        // match the whole key.
        const char *secao;
        const char *nova;
        const char *antiga;
    };
    // The section decides which row applies. "Numero" is the older name of nNF in the header and
    // of nDup in an instalment, and vProd becomes ValorTotal in an item but ValorProduto in the
    // totals. "ICMS0" matches numbered sections such as ICMS001 and leaves ICMSUFDest alone.
    static const Chave kChaves[] = {{"Identificacao", "natOp", "NaturezaOperacao"},
                                    {"Identificacao", "nNF", "Numero"},
                                    {"Identificacao", "dhEmi", "Emissao"},
                                    {"Identificacao", "finNFe", "Finalidade"},
                                    {"Emitente", "xNome", "Razao"},
                                    {"Emitente", "xFant", "Fantasia"},
                                    {"Emitente", "xLgr", "Logradouro"},
                                    {"Destinatario", "xNome", "NomeRazao"},
                                    {"Destinatario", "cMun", "CidadeCod"},
                                    {"Produto", "xProd", "Descricao"},
                                    {"Produto", "uCom", "Unidade"},
                                    {"Produto", "qCom", "Quantidade"},
                                    {"Produto", "vUnCom", "ValorUnitario"},
                                    {"Produto", "vProd", "ValorTotal"},
                                    {"ICMS0", "vBC", "ValorBase"},
                                    {"ICMS0", "pICMS", "Aliquota"},
                                    {"Total", "vProd", "ValorProduto"},
                                    {"Total", "vNF", "ValorNota"},
                                    {"Transportador", "modFrete", "FretePorConta"},
                                    {"Duplicata", "nDup", "Numero"},
                                    {"Duplicata", "dVenc", "DataVencimento"},
                                    {"DadosAdicionais", "infCpl", "Complemento"},
                                    {"DI", "nDi", "NumeroDI"},
                                    {"LADI", "nAdicao", "NumeroAdicao"}};
    // Anchored at both ends, so the whole value has to be a number: "12,5" becomes "12.5", while
    // an address such as "RUA DA CARGA, 1" keeps its comma.
    static const QRegularExpression decimal(QStringLiteral("^(-?\\d+),(\\d+)$"));
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    QString secao;
    for (QString &linha : linhas) {
        if (linha.startsWith(u'[')) {
            // secao keeps the writer's name even when the line itself is renamed below, because
            // kChaves is keyed by the writer's names. Cutting two characters removes the brackets
            // and relies on "]" being the last one.
            secao = linha.mid(1, linha.size() - 2);
            for (const auto &[nova, antiga] : kSecoes) {
                if (secao.startsWith(QLatin1String(nova))) {
                    // The rest after the matched start is kept, so Produto001 becomes det001 and
                    // the numbering still links items to their groups.
                    linha =
                        QLatin1Char('[') + QLatin1String(antiga) + secao.mid(qsizetype(strlen(nova))) + u']';
                    // The first matching row wins. Stopping here also keeps a renamed line from
                    // being built again by a later row.
                    break;
                }
            }
            continue;
        }
        // Splits at the first "=", so a value that contains the sign stays whole. Lines without
        // one, such as blank lines, are left as they are.
        const qsizetype igual = linha.indexOf(u'=');
        if (igual < 0)
            continue;
        QString chave = linha.left(igual);
        QString valor = linha.mid(igual + 1);
        // Runs through the table without stopping, which is harmless as long as no older name is
        // also a newer key of the same section; otherwise a key could be renamed twice.
        for (const Chave &c : kChaves) {
            if (secao.startsWith(QLatin1String(c.secao)) && chave == QLatin1String(c.nova))
                chave = QLatin1String(c.antiga);
        }
        valor.replace(decimal, QStringLiteral("\\1.\\2"));
        // linha is a reference, so this writes into linhas, which is joined again below with the
        // same line ends. Empty lines survive the split and the join.
        linha = chave + u'=' + valor;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

// The lines where two INI texts differ, "expected | obtained", for a failure message.
inline std::string diferencas(const QString &esperado, const QString &obtido)
{
    const QStringList a = esperado.split(QStringLiteral("\r\n"));
    const QStringList b = obtido.split(QStringLiteral("\r\n"));
    QStringList r;
    // Runs to the end of the longer text; past the end of the shorter one the missing line counts
    // as empty. Positions are printed from 1.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString la = i < a.size() ? a[i] : QString();
        const QString lb = i < b.size() ? b[i] : QString();
        if (la != lb)
            r << QString::number(i + 1) + QStringLiteral(": ") + la + QStringLiteral(" | ") + lb;
    }
    return r.join(u'\n').toStdString();
}

// Holds a function that builds the document rather than a finished one, so each call gives a fresh
// tree that a test may change freely. nome is not copied and must point to text that outlives the
// entry, as a literal does.
struct DocumentoTeste
{
    const char *nome;
    std::function<TNFe()> montar;
};

// A new builder has to be listed here to reach tests that loop over the documents; its name is
// there to identify it in a failure message.
inline std::vector<DocumentoTeste> documentosTeste()
{
    return {{"nfceSimples", nfceSimples}, {"nfeCompleta", nfeCompleta}, {"nfeCanaAvulsa", nfeCanaAvulsa}};
}

} // namespace testes
