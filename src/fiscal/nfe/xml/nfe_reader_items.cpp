// The item step of the NF-e reader: each det with its product, product groups and taxes.
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/xml/nfe_reader.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

void TNFeR::LerItens()
{
    TDetCollection &det = m_nfe->Det;
    det.Clear();
    // Items lie before the totals: a text without a total group holds no item.
    if (!Grupo(1, QStringLiteral("total")))
        return;
    for (int i = 1; Grupo(1, QStringLiteral("det"), i); ++i) {
        const QString numero = m_leitor.rAtributo(QStringLiteral("nItem=")).toString().trimmed();
        bool ok = false;
        const int nItem = numero.toInt(&ok);
        if (!ok)
            throw EConversaoErro(QStringLiteral("'%1' não é um número de item válido").arg(numero));
        TDetCollectionItem &item = det.New();
        item.Prod.nItem = nItem;
        item.infAdProd = Texto(QStringLiteral("infAdProd"));
        LerProd(item);
        Grupo(1, QStringLiteral("det"), i);
        LerImposto(item);
        Grupo(1, QStringLiteral("det"), i);
        LerDevolEObs(item);
        // The next item is searched from the whole document again.
        Grupo(1, QStringLiteral("det"), i);
    }
}

void TNFeR::LerProd(TDetCollectionItem &item)
{
    TProd &p = item.Prod;
    if (!Grupo(2, QStringLiteral("prod")))
        return;
    p.cProd = Texto(QStringLiteral("cProd"));
    p.cEAN = Texto(QStringLiteral("cEAN"));
    p.cBarra = Texto(QStringLiteral("cBarra"));
    p.xProd = Texto(QStringLiteral("xProd"));
    p.NCM = Texto(QStringLiteral("NCM"));
    p.CEST = Texto(QStringLiteral("CEST"));
    if (aPartirDe(4)) {
        p.indEscala = Codigo(StrToIndEscala, QStringLiteral("indEscala"));
        p.CNPJFab = Texto(QStringLiteral("CNPJFab"));
        p.cBenef = Texto(QStringLiteral("cBenef"));
        p.CredPresumido.Clear();
        // The n-th gCred takes the n-th presumed-credit rate and value of the item.
        QList<QString> codigos;
        for (int i = 1; Grupo(2, QStringLiteral("gCred"), i); ++i)
            codigos.append(Texto(QStringLiteral("cCredPresumido")));
        for (int i = 0; i < codigos.size(); ++i) {
            TCredPresumidoCollectionItem &c = p.CredPresumido.New();
            c.cCredPresumido = codigos.at(i);
            if (Grupo(2, QStringLiteral("pCredPresumido"), i + 1))
                c.pCredPresumido = Decimal(T::tcDe2, QStringLiteral("pCredPresumido"));
            if (Grupo(2, QStringLiteral("vCredPresumido"), i + 1))
                c.vCredPresumido = Decimal(T::tcDe2, QStringLiteral("vCredPresumido"));
        }
    }
    Grupo(2, QStringLiteral("prod"));
    p.EXTIPI = Texto(QStringLiteral("EXTIPI"));
    p.CFOP = Esp(QStringLiteral("CFOP"));
    p.uCom = Texto(QStringLiteral("uCom"));
    p.qCom = Decimal(T::tcDe4, QStringLiteral("qCom"));
    p.vUnCom = Real(T::tcDe10, QStringLiteral("vUnCom"));
    p.vProd = Decimal(T::tcDe2, QStringLiteral("vProd"));
    p.cEANTrib = Texto(QStringLiteral("cEANTrib"));
    p.cBarraTrib = Texto(QStringLiteral("cBarraTrib"));
    p.uTrib = Texto(QStringLiteral("uTrib"));
    p.qTrib = Decimal(T::tcDe4, QStringLiteral("qTrib"));
    p.vUnTrib = Real(T::tcDe10, QStringLiteral("vUnTrib"));
    p.vFrete = Decimal(T::tcDe2, QStringLiteral("vFrete"));
    p.vSeg = Decimal(T::tcDe2, QStringLiteral("vSeg"));
    p.vDesc = Decimal(T::tcDe2, QStringLiteral("vDesc"));
    p.vOutro = Decimal(T::tcDe2, QStringLiteral("vOutro"));
    bool ok = false;
    p.IndTot = StrToIndicadorTotal(ok, QString::number(Real(T::tcDe2, QStringLiteral("indTot"))));
    p.xPed = Texto(QStringLiteral("xPed"));
    p.nItemPed = Texto(QStringLiteral("nItemPed"));
    p.nRECOPI = Texto(QStringLiteral("nRECOPI"));
    p.nFCI = Texto(QStringLiteral("nFCI"));
    LerSubgruposProd(p);
}

void TNFeR::LerSubgruposProd(TProd &p)
{
    p.NVE.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("NVE"), i); ++i)
        p.NVE.New().NVE = Texto(QStringLiteral("NVE"));

    p.DI.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("DI"), i); ++i) {
        TDICollectionItem &di = p.DI.New();
        di.nDi = Texto(QStringLiteral("nDI"));
        di.dDi = Data(T::tcDat, QStringLiteral("dDI"));
        di.xLocDesemb = Texto(QStringLiteral("xLocDesemb"));
        di.UFDesemb = Texto(QStringLiteral("UFDesemb"));
        di.dDesemb = Data(T::tcDat, QStringLiteral("dDesemb"));
        bool ok = false;
        di.tpViaTransp = StrToTipoViaTransp(ok, QString::number(Inteiro(QStringLiteral("tpViaTransp"))));
        di.vAFRMM = Decimal(T::tcDe2, QStringLiteral("vAFRMM"));
        di.tpIntermedio = StrToTipoIntermedio(ok, QString::number(Inteiro(QStringLiteral("tpIntermedio"))));
        di.CNPJ = m_leitor.rCampoCNPJCPF();
        di.UFTerceiro = Texto(QStringLiteral("UFTerceiro"));
        di.cExportador = Texto(QStringLiteral("cExportador"));
        di.adi.Clear();
        for (int j = 1; Grupo(4, QStringLiteral("adi"), j); ++j) {
            TAdiCollectionItem &adi = di.adi.New();
            adi.nAdicao = Inteiro(QStringLiteral("nAdicao"));
            adi.nSeqAdi = Inteiro(QStringLiteral("nSeqAdic"));
            adi.cFabricante = Texto(QStringLiteral("cFabricante"));
            adi.vDescDI = Decimal(T::tcDe2, QStringLiteral("vDescDI"));
            adi.nDraw = Texto(QStringLiteral("nDraw"));
        }
    }

    p.detExport.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("detExport"), i); ++i) {
        TdetExportCollectionItem &e = p.detExport.New();
        e.nDraw = Texto(QStringLiteral("nDraw"));
        Grupo(4, QStringLiteral("exportInd"));
        e.nRE = Texto(QStringLiteral("nRE"));
        e.chNFe = Texto(QStringLiteral("chNFe"));
        e.qExport = Decimal(T::tcDe4, QStringLiteral("qExport"));
    }

    p.Rastro.Clear();
    for (int i = 1; Grupo(3, QStringLiteral("rastro"), i); ++i) {
        TRastroCollectionItem &r = p.Rastro.New();
        r.nLote = Texto(QStringLiteral("nLote"));
        r.qLote = Decimal(T::tcDe3, QStringLiteral("qLote"));
        r.dFab = Data(T::tcDat, QStringLiteral("dFab"));
        r.dVal = Data(T::tcDat, QStringLiteral("dVal"));
        r.cAgreg = Texto(QStringLiteral("cAgreg"));
    }

    if (Grupo(3, QStringLiteral("veicProd"))) {
        TveicProd &v = p.veicProd;
        v.tpOP = Codigo(StrToTipoOperacao, QStringLiteral("tpOp"));
        v.chassi = Texto(QStringLiteral("chassi"));
        v.cCor = Texto(QStringLiteral("cCor"));
        v.xCor = Texto(QStringLiteral("xCor"));
        v.pot = Texto(QStringLiteral("pot"));
        v.Cilin = Texto(QStringLiteral("cilin"));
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

    p.med.Clear();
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

    p.arma.Clear();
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
    c.ICMSCons.UFcons = Texto(QStringLiteral("UFCons"));
    c.pBio = Decimal(T::tcDe4, QStringLiteral("pBio"));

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
        c.encerrante.vEncIni = Decimal(T::tcDe3, QStringLiteral("vEncIni"));
        c.encerrante.vEncFin = Decimal(T::tcDe3, QStringLiteral("vEncFin"));
    }
    if (Grupo(4, QStringLiteral("ICMSComb"))) {
        c.ICMS.vBCICMS = Decimal(T::tcDe2, QStringLiteral("vBCICMS"));
        c.ICMS.vICMS = Decimal(T::tcDe2, QStringLiteral("vICMS"));
        c.ICMS.vBCICMSST = Decimal(T::tcDe2, QStringLiteral("vBCICMSST"));
        c.ICMS.vICMSST = Decimal(T::tcDe2, QStringLiteral("vICMSST"));
    }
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

void TNFeR::LerImposto(TDetCollectionItem &item)
{
    TImposto &imp = item.Imposto;
    if (!Grupo(2, QStringLiteral("imposto")))
        return;
    imp.vTotTrib = Decimal(T::tcDe2, QStringLiteral("vTotTrib"));

    if (Grupo(3, QStringLiteral("ICMS")))
        LerICMS(imp.ICMS);

    if (Grupo(3, QStringLiteral("ICMSUFDest"))) {
        TICMSUFDest &u = imp.ICMSUFDest;
        u.vBCUFDest = Decimal(T::tcDe2, QStringLiteral("vBCUFDest"));
        u.vBCFCPUFDest = Decimal(T::tcDe2, QStringLiteral("vBCFCPUFDest"));
        u.pFCPUFDest = Decimal(T::tcDe2, QStringLiteral("pFCPUFDest"));
        u.pICMSUFDest = Decimal(T::tcDe2, QStringLiteral("pICMSUFDest"));
        u.pICMSInter = Decimal(T::tcDe2, QStringLiteral("pICMSInter"));
        u.pICMSInterPart = Decimal(T::tcDe2, QStringLiteral("pICMSInterPart"));
        u.vFCPUFDest = Decimal(T::tcDe2, QStringLiteral("vFCPUFDest"));
        u.vICMSUFDest = Decimal(T::tcDe2, QStringLiteral("vICMSUFDest"));
        u.vICMSUFRemet = Decimal(T::tcDe2, QStringLiteral("vICMSUFRemet"));
    }

    if (Grupo(3, QStringLiteral("IPI"))) {
        TIPI &ipi = imp.IPI;
        ipi.clEnq = Texto(QStringLiteral("clEnq"));
        ipi.CNPJProd = Texto(QStringLiteral("CNPJProd"));
        ipi.cSelo = Texto(QStringLiteral("cSelo"));
        ipi.qSelo = Inteiro(QStringLiteral("qSelo"));
        ipi.cEnq = Texto(QStringLiteral("cEnq"));
        if (m_nfe->Ide.tpNF == TfscTipoNFe::tnEntrada)
            ipi.CST = TfscCstIpi::ipi53;
        else if (m_nfe->Ide.tpNF == TfscTipoNFe::tnSaida)
            ipi.CST = TfscCstIpi::ipi03;
        if (Grupo(3, QStringLiteral("IPITrib"))) {
            ipi.CST = Codigo(StrToCstIpi, QStringLiteral("CST"));
            ipi.vBC = Decimal(T::tcDe2, QStringLiteral("vBC"));
            ipi.qUnid = Decimal(T::tcDe4, QStringLiteral("qUnid"));
            ipi.vUnid = Decimal(T::tcDe4, QStringLiteral("vUnid"));
            ipi.pIPI = Decimal(T::tcDe2, QStringLiteral("pIPI"));
            ipi.vIPI = Decimal(T::tcDe2, QStringLiteral("vIPI"));
        }
        if (Grupo(3, QStringLiteral("IPINT")))
            ipi.CST = Codigo(StrToCstIpi, QStringLiteral("CST"));
    }

    if (Grupo(3, QStringLiteral("II"))) {
        imp.II.vBc = Decimal(T::tcDe2, QStringLiteral("vBC"));
        imp.II.vDespAdu = Decimal(T::tcDe2, QStringLiteral("vDespAdu"));
        imp.II.vII = Decimal(T::tcDe2, QStringLiteral("vII"));
        imp.II.vIOF = Decimal(T::tcDe2, QStringLiteral("vIOF"));
    }

    if (Grupo(3, QStringLiteral("PIS"))) {
        imp.PIS.CST = Codigo(StrToCstPis, QStringLiteral("CST"));
        imp.PIS.vBC = Decimal(T::tcDe2, QStringLiteral("vBC"));
        imp.PIS.pPIS = Decimal(T::tcDe2, QStringLiteral("pPIS"));
        imp.PIS.vPIS = Decimal(T::tcDe2, QStringLiteral("vPIS"));
        imp.PIS.qBCProd = Decimal(T::tcDe4, QStringLiteral("qBCProd"));
        imp.PIS.vAliqProd = Decimal(T::tcDe4, QStringLiteral("vAliqProd"));
    }

    if (Grupo(3, QStringLiteral("PISST"))) {
        imp.PISST.vBc = Decimal(T::tcDe2, QStringLiteral("vBC"));
        imp.PISST.pPis = Decimal(T::tcDe2, QStringLiteral("pPIS"));
        imp.PISST.qBCProd = Decimal(T::tcDe4, QStringLiteral("qBCProd"));
        imp.PISST.vAliqProd = Decimal(T::tcDe4, QStringLiteral("vAliqProd"));
        imp.PISST.vPIS = Decimal(T::tcDe2, QStringLiteral("vPIS"));
        imp.PISST.indSomaPISST = Codigo(StrToIndSomaPISST, QStringLiteral("indSomaPISST"));
    }

    if (Grupo(3, QStringLiteral("COFINS"))) {
        imp.COFINS.CST = Codigo(StrToCstCofins, QStringLiteral("CST"));
        imp.COFINS.vBC = Decimal(T::tcDe2, QStringLiteral("vBC"));
        imp.COFINS.pCOFINS = Decimal(T::tcDe2, QStringLiteral("pCOFINS"));
        imp.COFINS.qBCProd = Decimal(T::tcDe4, QStringLiteral("qBCProd"));
        imp.COFINS.vAliqProd = Decimal(T::tcDe4, QStringLiteral("vAliqProd"));
        imp.COFINS.vCOFINS = Decimal(T::tcDe2, QStringLiteral("vCOFINS"));
    }

    if (Grupo(3, QStringLiteral("COFINSST"))) {
        imp.COFINSST.vBC = Decimal(T::tcDe2, QStringLiteral("vBC"));
        imp.COFINSST.pCOFINS = Decimal(T::tcDe2, QStringLiteral("pCOFINS"));
        imp.COFINSST.qBCProd = Decimal(T::tcDe4, QStringLiteral("qBCProd"));
        imp.COFINSST.vAliqProd = Decimal(T::tcDe4, QStringLiteral("vAliqProd"));
        imp.COFINSST.vCOFINS = Decimal(T::tcDe2, QStringLiteral("vCOFINS"));
        imp.COFINSST.indSomaCOFINSST = Codigo(StrToIndSomaCOFINSST, QStringLiteral("indSomaCOFINSST"));
    }

    if (Grupo(3, QStringLiteral("ISSQN"))) {
        TISSQN &s = imp.ISSQN;
        s.vBC = Decimal(T::tcDe2, QStringLiteral("vBC"));
        s.vAliq = Decimal(T::tcDe2, QStringLiteral("vAliq"));
        s.vISSQN = Decimal(T::tcDe2, QStringLiteral("vISSQN"));
        s.cMunFG = Inteiro(QStringLiteral("cMunFG"));
        s.cListServ = Texto(QStringLiteral("cListServ"));
        s.cSitTrib = Codigo(StrToISSQNcSitTrib, QStringLiteral("cSitTrib"));
        s.vDeducao = Decimal(T::tcDe2, QStringLiteral("vDeducao"));
        s.vOutro = Decimal(T::tcDe2, QStringLiteral("vOutro"));
        s.vDescIncond = Decimal(T::tcDe2, QStringLiteral("vDescIncond"));
        s.vDescCond = Decimal(T::tcDe2, QStringLiteral("vDescCond"));
        s.vISSRet = Decimal(T::tcDe2, QStringLiteral("vISSRet"));
        s.indISS = Codigo(StrToIndISS, QStringLiteral("indISS"));
        s.cServico = Texto(QStringLiteral("cServico"));
        s.cMun = Inteiro(QStringLiteral("cMun"));
        s.cPais = Inteiro(QStringLiteral("cPais"));
        s.nProcesso = Texto(QStringLiteral("nProcesso"));
        s.indIncentivo = Codigo(StrToIndIncentivo, QStringLiteral("indIncentivo"));
    }
}

void TNFeR::LerICMS(TICMS &i)
{
    auto de2 = [this](const char *tag) { return Decimal(T::tcDe2, QString::fromLatin1(tag)); };
    auto de4 = [this](const char *tag) { return Decimal(T::tcDe4, QString::fromLatin1(tag)); };
    i.orig = Codigo(StrToOrigemMercadoria, QStringLiteral("orig"));
    i.CST = Codigo(StrToCSTIcms, QStringLiteral("CST"));
    bool ok = false;
    i.CSOSN = StrToCSOSNIcms(ok, QString::number(Inteiro(QStringLiteral("CSOSN"))));
    i.modBC = Codigo(StrToDeterminacaoBaseIcms, QStringLiteral("modBC"));
    i.pRedBC = de2("pRedBC");
    i.vBC = de2("vBC");
    i.pICMS = de2("pICMS");
    i.vICMSOp = de2("vICMSOp");
    i.pDif = de4("pDif");
    i.vICMSDif = de2("vICMSDif");
    i.vICMS = de2("vICMS");
    i.vBCFCP = de2("vBCFCP");
    i.pFCP = de4("pFCP");
    i.vFCP = de2("vFCP");
    i.modBCST = Codigo(StrToDeterminacaoBaseIcmsST, QStringLiteral("modBCST"));
    i.pMVAST = de2("pMVAST");
    i.pRedBCST = de2("pRedBCST");
    i.vBCST = de2("vBCST");
    i.pICMSST = de2("pICMSST");
    i.vICMSST = de2("vICMSST");
    i.vBCFCPST = de2("vBCFCPST");
    i.pFCPST = de4("pFCPST");
    i.vFCPST = de2("vFCPST");
    i.UFST = Texto(QStringLiteral("UFST"));
    i.pBCOp = de2("pBCOp");
    i.vBCSTRet = de2("vBCSTRet");
    i.vICMSSTRet = de2("vICMSSTRet");
    i.vICMSDeson = de2("vICMSDeson");
    i.vBCFCPSTRet = de2("vBCFCPSTRet");
    i.pFCPSTRet = de4("pFCPSTRet");
    i.vFCPSTRet = de2("vFCPSTRet");
    i.pST = de4("pST");
    i.motDesICMS = Codigo(StrToMotivoDesoneracaoICMS, QStringLiteral("motDesICMS"));
    i.pCredSN = de2("pCredSN");
    i.vCredICMSSN = de2("vCredICMSSN");
    i.vBCSTDest = de2("vBCSTDest");
    i.vICMSSTDest = de2("vICMSSTDest");
    i.pRedBCEfet = de4("pRedBCEfet");
    i.vBCEfet = de2("vBCEfet");
    i.pICMSEfet = de4("pICMSEfet");
    i.vICMSEfet = de2("vICMSEfet");
    i.vICMSSTDeson = de2("vICMSSTDeson");
    i.motDesICMSST = Codigo(StrToMotivoDesoneracaoICMS, QStringLiteral("motDesICMSST"));
    i.pFCPDif = de4("pFCPDif");
    i.vFCPDif = de2("vFCPDif");
    i.vFCPEfet = de2("vFCPEfet");
    i.adRemICMS = de4("adRemICMS");
    i.vICMSMono = de2("vICMSMono");
    i.adRemICMSReten = de4("adRemICMSReten");
    i.vICMSMonoReten = de2("vICMSMonoReten");
    i.vICMSMonoDif = de2("vICMSMonoDif");
    i.adRemICMSRet = de4("adRemICMSRet");
    i.vICMSMonoRet = de2("vICMSMonoRet");
    i.qBCMono = de4("qBCMono");
    i.qBCMonoReten = de4("qBCMonoReten");
    i.pRedAdRem = de4("pRedAdRem");
    if (i.pRedAdRem != Currency())
        i.motRedAdRem = Codigo(StrToMotRedAdRem, QStringLiteral("motRedAdRem"));
    i.qBCMonoRet = de4("qBCMonoRet");
    i.vICMSMonoOp = de2("vICMSMonoOp");
    i.vICMSSubstituto = de2("vICMSSubstituto");
    const QString deduz = Texto(QStringLiteral("indDeduzDeson"));
    i.indDeduzDeson = deduz == QLatin1String("1")   ? TIndicadorEx::tieSim
                      : deduz == QLatin1String("0") ? TIndicadorEx::tieNao
                                                    : TIndicadorEx::tieNenhum;
    i.cBenefRBC = Texto(QStringLiteral("cBenefRBC"));

    // The variant group tells a shared-operation or retained-ST situation from the plain CST.
    if (Grupo(4, QStringLiteral("ICMSPart"))) {
        if (i.CST == TfscCSTIcms::cst10)
            i.CST = TfscCSTIcms::cstPart10;
        else if (i.CST == TfscCSTIcms::cst90)
            i.CST = TfscCSTIcms::cstPart90;
    } else if (Grupo(4, QStringLiteral("ICMSST"))) {
        if (i.CST == TfscCSTIcms::cst41)
            i.CST = TfscCSTIcms::cstRep41;
        else if (i.CST == TfscCSTIcms::cst60)
            i.CST = TfscCSTIcms::cstRep60;
    }
}

void TNFeR::LerDevolEObs(TDetCollectionItem &item)
{
    if (Grupo(2, QStringLiteral("impostoDevol"))) {
        item.pDevol = Decimal(T::tcDe2, QStringLiteral("pDevol"));
        if (Grupo(3, QStringLiteral("IPI")))
            item.vIPIDevol = Decimal(T::tcDe2, QStringLiteral("vIPIDevol"));
    }
    if (Grupo(2, QStringLiteral("obsItem"))) {
        if (Grupo(3, QStringLiteral("obsCont")))
            LerObs(item.obsCont);
        if (Grupo(3, QStringLiteral("obsFisco")))
            LerObs(item.obsFisco);
    }
}

} // namespace tavil::fiscal
