/*
 * Moves the item list of an NF-e between the document tree and numbered INI sections, with
 * lerItens and escreverItens as the two entry points. Both go item by item and hand the item
 * number to helpers, which build section names from it and, for repeated groups, from a second or
 * third counter. Reading has no stored counts: a list ends at the first section whose key value is
 * missing, so numbering has to be contiguous from 1. Several fields take their default from fields
 * read earlier, and some sections override values already read, so the order of the reading calls
 * matters. Taxes are delegated to lerImpostos and escreverImpostos with the same item number.
 */
#include "fiscal/nfe/ini/nfe_ini_internal.h"

// NF-e INI document: the items and their product groups (presumed credit, NVE codes, traceability,
// import declarations, export details, returned tax, new vehicle, medicines, weapons, fuel and the
// item's observations).
namespace tavil::fiscal::ini {

namespace {

// Fills the product fields from the item's main section s, which lerItens has already chosen and
// checked. Where two key names are listed, the first one present wins, so the order inside the
// braces is a priority. Besides Prod it also sets fields of the item itself and vTotTrib inside
// Imposto.
void lerProduto(const Leitor &l, const QString &s, TDetCollectionItem &det)
{
    TProd &p = det.Prod;
    det.infAdProd = l.str(s, {"infAdProd"});
    p.cProd = l.str(s, {"cProd", "Codigo"});
    const QString cEAN = l.str(s, {"cEAN", "EAN"});
    // Assigned only when there is text, so an absent or empty key leaves the value the new item
    // started with instead of blanking it. The taxable-unit code cEANTrib below follows the same
    // rule.
    if (!cEAN.isEmpty())
        p.cEAN = cEAN;
    p.cBarra = l.str(s, {"cBarra"});
    p.xProd = l.str(s, {"xProd", "Descricao"});
    p.NCM = l.str(s, {"NCM"});
    p.CEST = l.str(s, {"CEST"});
    // The default is an empty text, so the converter decides what an absent key means. The ok flag
    // is discarded inside codigo, so a code that is not recognised raises no error here and the
    // converter's result is stored as it is.
    p.indEscala = l.codigo(StrToIndEscala, s, {"indEscala"}, QString());
    p.CNPJFab = l.str(s, {"CNPJFab"});
    p.cBenef = l.str(s, {"cBenef"});
    p.EXTIPI = l.str(s, {"EXTIPI"});
    p.CFOP = l.str(s, {"CFOP"});
    p.uCom = l.str(s, {"uCom", "Unidade"});
    p.qCom = l.dec(s, {"qCom", "Quantidade"});
    p.vUnCom = l.dbl(s, {"vUnCom", "ValorUnitario"});
    p.vProd = l.dec(s, {"vProd", "ValorTotal"});
    const QString cEANTrib = l.str(s, {"cEANTrib"});
    if (!cEANTrib.isEmpty())
        p.cEANTrib = cEANTrib;
    p.cBarraTrib = l.str(s, {"cBarraTrib"});
    // The taxable unit, quantity and price fall back to the commercial ones, so uCom, qCom and
    // vUnCom must be read before these three lines. With qCom=10, vUnCom=2.5 and no qTrib or
    // vUnTrib, the item gets qTrib 10 and vUnTrib 2.5; a section that gives only qTrib=20 still
    // takes its price from vUnCom.
    p.uTrib = l.str(s, {"uTrib"}, p.uCom);
    p.qTrib = l.dec(s, {"qTrib"}, p.qCom);
    p.vUnTrib = l.dbl(s, {"vUnTrib"}, p.vUnCom);
    p.vFrete = l.dec(s, {"vFrete"});
    p.vSeg = l.dec(s, {"vSeg"});
    p.vDesc = l.dec(s, {"vDesc", "ValorDesconto"});
    p.vOutro = l.dec(s, {"vOutro"});
    p.IndTot = l.codigo(StrToIndicadorTotal, s, {"indTot"}, QStringLiteral("1"));
    p.xPed = l.str(s, {"xPed"});
    p.nItemPed = l.str(s, {"nItemPed"});
    p.nFCI = l.str(s, {"nFCI"});
    p.nRECOPI = l.str(s, {"nRECOPI"});
    // These two are provisional: when the item has an impostoDevol section with pDevol, lerItens
    // replaces both after this method returns.
    det.pDevol = l.dec(s, {"pDevol"});
    det.vIPIDevol = l.dec(s, {"vIPIDevol"});
    det.Imposto.vTotTrib = l.dec(s, {"vTotTrib"});
}

// Writes the main section of one item, using the first key name of those that lerProduto accepts.
// Fields are written without conditions here; the optional groups with their own sections are left
// to escreverGruposProduto.
void escreverProduto(Escritor &e, const QString &s, const TDetCollectionItem &det)
{
    const TProd &p = det.Prod;
    // The number comes from the model, while the section name comes from the item's position in
    // the list. The reader takes the position: an item with nItem 5 that stands first is written
    // to the first Produto section, and lerItens gives it nItem 1.
    e.inteiro(s, "nItem", p.nItem);
    e.str(s, "infAdProd", det.infAdProd);
    e.str(s, "cProd", p.cProd);
    e.str(s, "cEAN", p.cEAN);
    e.str(s, "cBarra", p.cBarra);
    e.str(s, "xProd", p.xProd);
    e.str(s, "NCM", p.NCM);
    e.str(s, "CEST", p.CEST);
    e.codigo(IndEscalaToStr, s, "indEscala", p.indEscala);
    e.str(s, "CNPJFab", p.CNPJFab);
    e.str(s, "cBenef", p.cBenef);
    e.str(s, "EXTIPI", p.EXTIPI);
    e.str(s, "CFOP", p.CFOP);
    e.str(s, "uCom", p.uCom);
    e.dec(s, "qCom", p.qCom);
    e.dbl(s, "vUnCom", p.vUnCom);
    e.dec(s, "vProd", p.vProd);
    e.str(s, "cEANTrib", p.cEANTrib);
    e.str(s, "cBarraTrib", p.cBarraTrib);
    e.str(s, "uTrib", p.uTrib);
    e.dec(s, "qTrib", p.qTrib);
    e.dbl(s, "vUnTrib", p.vUnTrib);
    e.dec(s, "vFrete", p.vFrete);
    e.dec(s, "vSeg", p.vSeg);
    e.dec(s, "vDesc", p.vDesc);
    e.dec(s, "vOutro", p.vOutro);
    e.codigo(IndicadorTotalToStr, s, "IndTot", p.IndTot);
    e.str(s, "xPed", p.xPed);
    e.str(s, "nItemPed", p.nItemPed);
    e.str(s, "nFCI", p.nFCI);
    e.str(s, "nRECOPI", p.nRECOPI);
    e.dec(s, "pDevol", det.pDevol);
    e.dec(s, "vIPIDevol", det.vIPIDevol);
    e.dec(s, "vTotTrib", det.Imposto.vTotTrib);
}

// Repeated groups whose presence key needs only be non-empty ("FIM" does not end them).
bool preenchido(const Leitor &l, const QString &s, Chaves chaves)
{
    return !l.str(s, chaves).isEmpty();
}

// Reads the additions of import declaration k of the given item into lista. The section name
// carries three counters, item, declaration and addition, and is put together by hand because
// secao takes at most two. Either prefix is accepted, and the choice is made anew for each
// addition.
void lerAdicoes(const Leitor &l, int item, int k, TAdiCollection &lista)
{
    for (int a = 1; a <= IniContadorMaximo(3); ++a) {
        const QString sufixo = IniContador(item, 3) + IniContador(k, 3) + IniContador(a, 3);
        const QString s = l.escolher(QStringLiteral("LADI") + sufixo, QStringLiteral("adi") + sufixo);
        // The first addition without a number, or with "FIM", ends the list. With additions 1, 2
        // and 4 in the file, only 1 and 2 are read.
        if (!l.presente(s, {"nAdicao", "NumeroAdicao"}))
            return;
        TAdiCollectionItem &adi = lista.New();
        adi.nAdicao = l.inteiroEstrito(s, {"nAdicao", "NumeroAdicao"});
        // Without its own key the sequence is the position in the list, so the third addition gets
        // nSeqAdi 3.
        adi.nSeqAdi = l.inteiro(s, {"nSeqAdi"}, a);
        adi.cFabricante = l.str(s, {"cFabricante", "CodigoFabricante"});
        adi.vDescDI = l.dec(s, {"vDescDI", "DescontoADI"});
        adi.nDraw = l.str(s, {"nDraw"});
    }
}

// Reads five independent lists of the product, each from its own family of numbered sections.
// Every loop ends at its first section without a key value, and ending one list does not affect
// the next. The entry is created only after that test, so the end of a list leaves no blank entry
// behind.
void lerGruposRepetidos(const Leitor &l, int item, TProd &p)
{
    // The credit counter is one character wide, unlike the three of the other groups here. The
    // bound and the width given to secao must agree with each other and with
    // escreverGruposProduto, or the section names no longer match.
    for (int k = 1; k <= IniContadorMaximo(1); ++k) {
        const QString s = secao("gCred", item, k, 1);
        if (!preenchido(l, s, {"cCredPresumido"}))
            break;
        TCredPresumidoCollectionItem &cred = p.CredPresumido.New();
        cred.cCredPresumido = l.str(s, {"cCredPresumido"});
        cred.pCredPresumido = l.dec(s, {"pCredPresumido"});
        cred.vCredPresumido = l.dec(s, {"vCredPresumido"});
    }
    for (int k = 1; k <= IniContadorMaximo(3); ++k) {
        const QString s = secao("NVE", item, k, 3);
        if (!preenchido(l, s, {"NVE"}))
            break;
        p.NVE.New().NVE = l.str(s, {"NVE"});
    }
    for (int k = 1; k <= IniContadorMaximo(3); ++k) {
        const QString s = secao("rastro", item, k, 3);
        if (!preenchido(l, s, {"nLote"}))
            break;
        TRastroCollectionItem &r = p.Rastro.New();
        r.nLote = l.str(s, {"nLote"});
        r.qLote = l.dec(s, {"qLote"});
        r.dFab = l.data(s, {"dFab"});
        r.dVal = l.data(s, {"dVal"});
        r.cAgreg = l.str(s, {"cAgreg"});
    }
    for (int k = 1; k <= IniContadorMaximo(3); ++k) {
        const QString s = secao("DI", item, k, 3);
        // Tests the same names in the same order as the assignment to nDi below, so the value that
        // proves the declaration exists is also the one stored.
        if (!preenchido(l, s, {"NumeroDI", "nDi"}))
            break;
        TDICollectionItem &di = p.DI.New();
        di.nDi = l.str(s, {"NumeroDI", "nDi"});
        di.dDi = l.data(s, {"dDi", "DataRegistroDI"});
        di.xLocDesemb = l.str(s, {"xLocDesemb", "LocalDesembaraco"});
        di.UFDesemb = l.str(s, {"UFDesemb", "UFDesembaraco"});
        di.dDesemb = l.data(s, {"dDesemb", "DataDesembaraco"});
        di.tpViaTransp = l.codigo(StrToTipoViaTransp, s, {"tpViaTransp"}, QString());
        di.vAFRMM = l.dec(s, {"vAFRMM"});
        di.tpIntermedio = l.codigo(StrToTipoIntermedio, s, {"tpIntermedio"}, QString());
        di.CNPJ = l.str(s, {"CNPJ"});
        di.UFTerceiro = l.str(s, {"UFTerceiro"});
        di.cExportador = l.str(s, {"cExportador", "CodigoExportador"});
        // Needs k as well as the item number, because addition sections are named after the
        // declaration they belong to.
        lerAdicoes(l, item, k, di.adi);
    }
    for (int k = 1; k <= IniContadorMaximo(3); ++k) {
        const QString s = secao("detExport", item, k, 3);
        // An export detail has no single mandatory key: one of the three is enough to keep it. A
        // section with only chNFe is read, with nDraw and nRE left empty, and the list ends when
        // all three are absent, empty or "FIM".
        if (!l.presente(s, {"nRE"}) && !l.presente(s, {"chNFe"}) && !l.presente(s, {"nDraw"}))
            break;
        TdetExportCollectionItem &exp = p.detExport.New();
        exp.nDraw = l.str(s, {"nDraw"});
        exp.nRE = l.str(s, {"nRE"});
        exp.chNFe = l.str(s, {"chNFe"});
        exp.qExport = l.dec(s, {"qExport"});
    }
}

// Reads the vehicle group, at most one per item, and leaves v untouched when there is no chassis.
// The section is chosen by existence alone: if Veiculo exists without Chassi, veicProd is not
// tried and no vehicle is read.
void lerVeiculo(const Leitor &l, int item, TveicProd &v)
{
    const QString s = l.escolher(secao("Veiculo", item), secao("veicProd", item));
    if (!l.presente(s, {"Chassi"}))
        return;
    v.tpOP = l.codigo(StrToTipoOperacao, s, {"tpOP"}, QStringLiteral("0"));
    v.chassi = l.str(s, {"Chassi"});
    v.cCor = l.str(s, {"cCor"});
    v.xCor = l.str(s, {"xCor"});
    v.pot = l.str(s, {"pot"});
    v.Cilin = l.str(s, {"Cilin", "CM3"});
    v.pesoL = l.str(s, {"pesoL"});
    v.pesoB = l.str(s, {"pesoB"});
    v.nSerie = l.str(s, {"nSerie"});
    v.tpComb = l.str(s, {"tpComb"});
    v.nMotor = l.str(s, {"nMotor"});
    v.CMT = l.str(s, {"CMT", "CMKG"});
    v.dist = l.str(s, {"dist"});
    v.anoMod = l.inteiro(s, {"anoMod"});
    v.anoFab = l.inteiro(s, {"anoFab"});
    v.tpPint = l.str(s, {"tpPint"});
    v.tpVeic = l.inteiro(s, {"tpVeic"});
    v.espVeic = l.inteiro(s, {"espVeic"});
    v.VIN = l.str(s, {"VIN"});
    v.condVeic = l.codigo(StrToCondicaoVeiculo, s, {"condVeic"}, QStringLiteral("1"));
    v.cMod = l.str(s, {"cMod"});
    v.cCorDENATRAN = l.str(s, {"cCorDENATRAN"});
    v.lota = l.inteiro(s, {"lota"});
    v.tpRest = l.inteiro(s, {"tpRest"});
}

// The chassis decides whether the group is written, just as it decides in lerVeiculo whether it is
// read, so an item without a vehicle produces no section.
void escreverVeiculo(Escritor &e, int item, const TveicProd &v)
{
    if (v.chassi.isEmpty())
        return;
    const QString s = secao("Veiculo", item);
    e.codigo(TipoOperacaoToStr, s, "tpOP", v.tpOP);
    e.str(s, "Chassi", v.chassi);
    e.str(s, "cCor", v.cCor);
    e.str(s, "xCor", v.xCor);
    e.str(s, "pot", v.pot);
    e.str(s, "Cilin", v.Cilin);
    e.str(s, "pesoL", v.pesoL);
    e.str(s, "pesoB", v.pesoB);
    e.str(s, "nSerie", v.nSerie);
    e.str(s, "tpComb", v.tpComb);
    e.str(s, "nMotor", v.nMotor);
    e.str(s, "CMT", v.CMT);
    e.str(s, "dist", v.dist);
    e.inteiro(s, "anoMod", v.anoMod);
    e.inteiro(s, "anoFab", v.anoFab);
    e.str(s, "tpPint", v.tpPint);
    e.inteiro(s, "tpVeic", v.tpVeic);
    e.inteiro(s, "espVeic", v.espVeic);
    e.str(s, "VIN", v.VIN);
    e.codigo(CondicaoVeiculoToStr, s, "condVeic", v.condVeic);
    e.str(s, "cMod", v.cMod);
    e.str(s, "cCorDENATRAN", v.cCorDENATRAN);
    e.inteiro(s, "lota", v.lota);
    e.inteiro(s, "tpRest", v.tpRest);
}

// Reads the medicine and weapon lists. A medicine needs cProdANVISA and a weapon needs nSerie, and
// the first section without that key ends its list. Medicine keys of both layouts are read
// whatever the document version, so keys the file does not have just give empty values.
void lerMedicamentosArmas(const Leitor &l, int item, TProd &p)
{
    for (int k = 1; k <= IniContadorMaximo(3); ++k) {
        const QString s = l.escolher(secao("Medicamento", item, k, 3), secao("med", item, k, 3));
        if (!l.presente(s, {"cProdANVISA"}))
            break;
        TmedCollectionItem &med = p.med.New();
        med.nLote = l.str(s, {"nLote"});
        med.cProdANVISA = l.str(s, {"cProdANVISA"});
        med.xMotivoIsencao = l.str(s, {"xMotivoIsencao"});
        med.qLote = l.dec(s, {"qLote"});
        med.dFab = l.data(s, {"dFab"});
        med.dVal = l.data(s, {"dVal"});
        med.vPMC = l.dec(s, {"vPMC"});
    }
    for (int k = 1; k <= IniContadorMaximo(3); ++k) {
        const QString s = secao("Arma", item, k, 3);
        if (!l.presente(s, {"nSerie"}))
            break;
        TarmaCollectionItem &arma = p.arma.New();
        arma.tpArma = l.codigo(StrToTipoArma, s, {"tpArma"}, QStringLiteral("0"));
        arma.nSerie = l.str(s, {"nSerie"});
        arma.nCano = l.str(s, {"nCano"});
        arma.descr = l.str(s, {"descr"});
    }
}

// Reads the fuel group and its satellite sections. All of them hang on cProdANP in the main
// section: without it the method returns first, so a CIDE or encerrante section alone has no
// effect.
void lerCombustivel(const Leitor &l, int item, TComb &c)
{
    const QString s = l.escolher(secao("Combustivel", item), secao("comb", item));
    if (!l.presente(s, {"cProdANP"}))
        return;
    c.cProdANP = l.inteiro(s, {"cProdANP"});
    c.pMixGN = l.dec(s, {"pMixGN"});
    c.descANP = l.str(s, {"descANP"});
    c.pGLP = l.dec(s, {"pGLP"});
    c.pGNn = l.dec(s, {"pGNn"});
    c.pGNi = l.dec(s, {"pGNi"});
    c.vPart = l.dec(s, {"vPart"});
    c.CODIF = l.str(s, {"CODIF"});
    c.qTemp = l.dec(s, {"qTemp"});
    c.UFcons = l.str(s, {"UFCons"});
    c.pBio = l.dec(s, {"pBio"});
    // Origins use a counter two characters wide, and escreverCombustivel must keep that width. The
    // first section without cUFOrig ends the list.
    for (int k = 1; k <= IniContadorMaximo(2); ++k) {
        const QString so = secao("origComb", item, k, 2);
        if (!l.presente(so, {"cUFOrig"}))
            break;
        TorigCombCollectionItem &orig = c.origComb.New();
        orig.indImport = l.codigo(StrToIndImport, so, {"indImport"}, QStringLiteral("0"));
        orig.cUFOrig = l.inteiro(so, {"cUFOrig"});
        orig.pOrig = l.dec(so, {"pOrig"});
    }
    // CIDE, encerrante and ICMSComb are read without a presence test; absent sections simply give
    // the zero defaults. ICMSInter and ICMSCons further down are touched only when their base key
    // is present, and otherwise keep what the model holds.
    const QString sc = secao("CIDE", item);
    c.CIDE.qBCProd = l.dec(sc, {"qBCprod"});
    c.CIDE.vAliqProd = l.dec(sc, {"vAliqProd"});
    c.CIDE.vCIDE = l.dec(sc, {"vCIDE"});
    const QString se = secao("encerrante", item);
    c.encerrante.nBico = l.inteiro(se, {"nBico"});
    c.encerrante.nBomba = l.inteiro(se, {"nBomba"});
    c.encerrante.nTanque = l.inteiro(se, {"nTanque"});
    c.encerrante.vEncIni = l.dec(se, {"vEncIni"});
    c.encerrante.vEncFin = l.dec(se, {"vEncFin"});
    const QString si = secao("ICMSComb", item);
    c.ICMS.vBCICMS = l.dec(si, {"vBCICMS"});
    c.ICMS.vICMS = l.dec(si, {"vICMS"});
    c.ICMS.vBCICMSST = l.dec(si, {"vBCICMSST"});
    c.ICMS.vICMSST = l.dec(si, {"vICMSST"});
    const QString sd = secao("ICMSInter", item);
    if (l.presente(sd, {"vBCICMSSTDest"})) {
        c.ICMSInter.vBCICMSSTDest = l.dec(sd, {"vBCICMSSTDest"});
        c.ICMSInter.vICMSSTDest = l.dec(sd, {"vICMSSTDest"});
    }
    const QString sk = secao("ICMSCons", item);
    if (l.presente(sk, {"vBCICMSSTCons"})) {
        c.ICMSCons.vBCICMSSTCons = l.dec(sk, {"vBCICMSSTCons"});
        c.ICMSCons.vICMSSTCons = l.dec(sk, {"vICMSSTCons"});
        c.ICMSCons.UFcons = l.str(sk, {"UFCons"});
    }
}

// Writes nothing unless the product code is positive, since 0 is what an item without fuel holds.
// The satellite sections are therefore written only together with the main one.
void escreverCombustivel(Escritor &e, int item, const TComb &c)
{
    if (c.cProdANP <= 0)
        return;
    const QString s = secao("Combustivel", item);
    e.inteiro(s, "cProdANP", c.cProdANP);
    e.dec(s, "pMixGN", c.pMixGN);
    e.str(s, "descANP", c.descANP);
    e.dec(s, "pGLP", c.pGLP);
    e.dec(s, "pGNn", c.pGNn);
    e.dec(s, "pGNi", c.pGNi);
    e.dec(s, "vPart", c.vPart);
    e.str(s, "CODIF", c.CODIF);
    e.dec(s, "qTemp", c.qTemp);
    e.str(s, "UFCons", c.UFcons);
    e.dec(s, "pBio", c.pBio);
    int k = 0;
    for (const TorigCombCollectionItem &orig : c.origComb) {
        const QString so = secao("origComb", item, ++k, 2);
        e.codigo(IndImportToStr, so, "indImport", orig.indImport);
        e.inteiro(so, "cUFOrig", orig.cUFOrig);
        e.dec(so, "pOrig", orig.pOrig);
    }
    const QString sc = secao("CIDE", item);
    e.dec(sc, "qBCprod", c.CIDE.qBCProd);
    e.dec(sc, "vAliqProd", c.CIDE.vAliqProd);
    e.dec(sc, "vCIDE", c.CIDE.vCIDE);
    const QString se = secao("encerrante", item);
    e.inteiro(se, "nBico", c.encerrante.nBico);
    e.inteiro(se, "nBomba", c.encerrante.nBomba);
    e.inteiro(se, "nTanque", c.encerrante.nTanque);
    e.dec(se, "vEncIni", c.encerrante.vEncIni);
    e.dec(se, "vEncFin", c.encerrante.vEncFin);
    const QString si = secao("ICMSComb", item);
    e.dec(si, "vBCICMS", c.ICMS.vBCICMS);
    e.dec(si, "vICMS", c.ICMS.vICMS);
    e.dec(si, "vBCICMSST", c.ICMS.vBCICMSST);
    e.dec(si, "vICMSST", c.ICMS.vICMSST);
    // The interstate and consumption groups are written only with a base above zero; a base of 0
    // leaves the section out, even if the tax value beside it is filled.
    if (c.ICMSInter.vBCICMSSTDest > 0) {
        const QString sd = secao("ICMSInter", item);
        e.dec(sd, "vBCICMSSTDest", c.ICMSInter.vBCICMSSTDest);
        e.dec(sd, "vICMSSTDest", c.ICMSInter.vICMSSTDest);
    }
    if (c.ICMSCons.vBCICMSSTCons > 0) {
        const QString sk = secao("ICMSCons", item);
        e.dec(sk, "vBCICMSSTCons", c.ICMSCons.vBCICMSSTCons);
        e.dec(sk, "vICMSSTCons", c.ICMSCons.vICMSSTCons);
        e.str(sk, "UFCons", c.ICMSCons.UFcons);
    }
}

// Writes the import declarations with their additions. An empty number ends the whole list, not
// just that entry, so of numbers A, empty, C only A is written. This mirrors the reader, which
// stops at the first declaration without a number.
void escreverDI(Escritor &e, int item, const TDICollection &lista)
{
    int k = 0;
    for (const TDICollectionItem &di : lista) {
        if (di.nDi.isEmpty())
            return;
        const QString s = secao("DI", item, ++k, 3);
        e.str(s, "nDi", di.nDi);
        e.data(s, "dDi", di.dDi);
        e.str(s, "xLocDesemb", di.xLocDesemb);
        e.str(s, "UFDesemb", di.UFDesemb);
        e.data(s, "dDesemb", di.dDesemb);
        e.str(s, "cExportador", di.cExportador);
        const QString via = TipoViaTranspToStr(di.tpViaTransp);
        // The code is written only if it has a text form. The AFRMM value depends on it in turn
        // and goes out for sea transport only, so a value left in the model with another means of
        // transport is not written.
        if (!via.isEmpty()) {
            e.str(s, "tpViaTransp", via);
            if (di.tpViaTransp == TfscTipoViaTransp::tvMaritima)
                e.dec(s, "vAFRMM", di.vAFRMM);
        }
        const QString intermedio = TipoIntermedioToStr(di.tpIntermedio);
        if (!intermedio.isEmpty()) {
            e.str(s, "tpIntermedio", intermedio);
            // The third party's CNPJ and state apply only when the import is not on the importer's
            // own account, so for tiContaPropria they are dropped even if filled.
            if (di.tpIntermedio != TfscTipoIntermedio::tiContaPropria) {
                e.str(s, "CNPJ", di.CNPJ);
                e.str(s, "UFTerceiro", di.UFTerceiro);
            }
        }
        // Restarts for each declaration; k in the name keeps the first addition of declaration 2
        // apart from the first of declaration 1.
        int a = 0;
        for (const TAdiCollectionItem &adi : di.adi) {
            const QString sa =
                QStringLiteral("LADI") + IniContador(item, 3) + IniContador(k, 3) + IniContador(++a, 3);
            e.inteiro(sa, "nAdicao", adi.nAdicao);
            e.inteiro(sa, "nSeqAdi", adi.nSeqAdi);
            e.str(sa, "cFabricante", adi.cFabricante);
            e.dec(sa, "vDescDI", adi.vDescDI);
            e.str(sa, "nDraw", adi.nDraw);
        }
    }
}

// Writes the optional groups of one item, each in its own section. The counter k is reset before
// each list because every family of sections numbers from 1. The version is passed in because the
// medicine group depends on it.
void escreverGruposProduto(Escritor &e, int item, const TDetCollectionItem &det, double versao)
{
    const TProd &p = det.Prod;
    int k = 0;
    for (const TNVECollectionItem &nve : p.NVE) {
        // Ends the list instead of skipping the entry, because the reader would stop at a section
        // without a code anyway. The lot list below does the same with nLote.
        if (nve.NVE.isEmpty())
            break;
        e.str(secao("NVE", item, ++k, 3), "NVE", nve.NVE);
    }
    k = 0;
    for (const TRastroCollectionItem &r : p.Rastro) {
        if (r.nLote.isEmpty())
            break;
        const QString s = secao("Rastro", item, ++k, 3);
        e.str(s, "nLote", r.nLote);
        e.dec(s, "qLote", r.qLote);
        e.dataHora(s, "dFab", r.dFab);
        e.dataHora(s, "dVal", r.dVal);
        e.str(s, "cAgreg", r.cAgreg);
    }
    escreverDI(e, item, p.DI);
    k = 0;
    for (const TdetExportCollectionItem &exp : p.detExport) {
        ++k;
        if (exp.nDraw.isEmpty())
            continue;
        const QString s = secao("detExport", item, k, 3);
        e.str(s, "nDraw", exp.nDraw);
        e.str(s, "nRe", exp.nRE);
        e.str(s, "chNFe", exp.chNFe);
        e.dec(s, "qExport", exp.qExport);
    }
    // The returned-tax values are also in the main section; this extra section appears only for a
    // percentage above zero, and on reading it takes precedence.
    if (det.pDevol > 0) {
        const QString s = secao("impostoDevol", item);
        e.dec(s, "pDevol", det.pDevol);
        e.dec(s, "vIPIDevol", det.vIPIDevol);
    }
    escreverVeiculo(e, item, p.veicProd);
    k = 0;
    for (const TmedCollectionItem &med : p.med) {
        const QString s = secao("Medicamento", item, ++k, 3);
        // From layout 4.0 on a medicine carries its ANVISA code and exemption reason; lower
        // versions carry lot, quantity and dates instead. The maximum price is written in both
        // cases.
        if (versao >= 4.0) {
            e.str(s, "cProdANVISA", med.cProdANVISA);
            e.str(s, "xMotivoIsencao", med.xMotivoIsencao);
        } else {
            e.str(s, "nLote", med.nLote);
            e.dec(s, "qLote", med.qLote);
            e.data(s, "dFab", med.dFab);
            e.data(s, "dVal", med.dVal);
        }
        e.dec(s, "vPMC", med.vPMC);
    }
    k = 0;
    for (const TarmaCollectionItem &arma : p.arma) {
        const QString s = secao("Arma", item, ++k, 3);
        e.codigo(TipoArmaToStr, s, "tpArma", arma.tpArma);
        e.str(s, "nSerie", arma.nSerie);
        e.str(s, "nCano", arma.nCano);
        e.str(s, "descr", arma.descr);
    }
    escreverCombustivel(e, item, p.comb);
    k = 0;
    for (const TCredPresumidoCollectionItem &cred : p.CredPresumido) {
        // The counter is cut to one character, so a credit beyond the largest one-digit number
        // could land in the section of an earlier one. The surplus is left out of the file.
        if (++k > IniContadorMaximo(1))
            break;
        const QString s = secao("gCred", item, k, 1);
        e.str(s, "cCredPresumido", cred.cCredPresumido);
        e.dec(s, "pCredPresumido", cred.pCredPresumido);
        e.dec(s, "vCredPresumido", cred.vCredPresumido);
    }
}

void lerObservacao(const Leitor &l, const QString &s, TobsItem &obs)
{
    obs.xCampo = l.str(s, {"xCampo"});
    obs.xTexto = l.str(s, {"xTexto"});
}

// The text decides: an observation with a field name but no text is not written. Reading has no
// such test, so a missing section just gives two empty strings.
void escreverObservacao(Escritor &e, const QString &s, const TobsItem &obs)
{
    if (obs.xTexto.isEmpty())
        return;
    e.str(s, "xCampo", obs.xCampo);
    e.str(s, "xTexto", obs.xTexto);
}

} // namespace

// Appends one item to nfe.Det for each numbered product section, stopping at the first number
// without a product code. Items already in the list are kept, as nothing is cleared here.
void lerItens(const Leitor &l, TNFe &nfe)
{
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString s = l.escolher(secao("Produto", n), secao("det", n));
        // "FIM" is also the default, so a missing section and an explicit end mark stop the loop
        // through the same comparison. With sections 1, 2 and 4, item 4 is never reached.
        if (l.str(s, {"Codigo", "cProd"}, QStringLiteral("FIM")) == QLatin1String("FIM"))
            return;
        TDetCollectionItem &det = nfe.Det.New();
        det.Prod.nItem = n;
        lerProduto(l, s, det);
        lerGruposRepetidos(l, n, det.Prod);
        const QString sd = secao("impostoDevol", n);
        // Must stay after lerProduto, which sets the same two fields from the main section. With
        // pDevol=10 there and pDevol=20 here, the item ends with 20; without this section it keeps
        // 10.
        if (l.presente(sd, {"pDevol"})) {
            det.pDevol = l.dec(sd, {"pDevol"});
            det.vIPIDevol = l.dec(sd, {"vIPIDevol"});
        }
        lerVeiculo(l, n, det.Prod.veicProd);
        lerMedicamentosArmas(l, n, det.Prod);
        lerCombustivel(l, n, det.Prod.comb);
        // Runs once the product data is in place, and lerProduto has by then already put vTotTrib
        // into det.Imposto.
        lerImpostos(l, det, n);
        lerObservacao(l, secao("obsContItem", n), det.obsCont);
        lerObservacao(l, secao("obsFiscoItem", n), det.obsFisco);
    }
}

// Writes the items in list order, numbering them by position, so gaps or repeats in the model's
// nItem do not affect section names.
void escreverItens(Escritor &e, const TNFe &nfe)
{
    int n = 0;
    for (const TDetCollectionItem &det : nfe.Det) {
        // Stops when the number no longer fits the three-character counter; a cut number could
        // repeat the section name of an earlier item and mix the two.
        if (++n > IniContadorMaximo(3))
            break;
        escreverProduto(e, secao("Produto", n), det);
        escreverGruposProduto(e, n, det, nfe.infNFe.Versao);
        escreverImpostos(e, det, n);
        escreverObservacao(e, secao("obsContItem", n), det.obsCont);
        escreverObservacao(e, secao("obsFiscoItem", n), det.obsFisco);
    }
}

} // namespace tavil::fiscal::ini
