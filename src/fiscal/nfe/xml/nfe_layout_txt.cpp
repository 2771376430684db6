/*
 * Supplies the record templates of the NF-e text layout for versions 1.10, 2.00, 3.10 and 4.00. A
 * private table, built once and never changed afterwards, maps the version to its ordered list of
 * lines. LinhasLayoutTXTNFe looks up the version and returns an upper case copy of its lines;
 * LayoutTXTNFe joins that same copy into a single text. Neither function reports an unknown
 * version as an error: the first gives an empty list and the second an empty string.
 */
#include "fiscal/nfe/xml/nfe_layout_txt.h"

#include <map>

namespace tavil::fiscal {

namespace {

// The records of each version as stored (the writer's templates are matched in upper case).
const std::map<QString, QStringList> &layouts()
{
    // A record line has a group mark in angle brackets, padding, the record identifier and then
    // its fields, separated by "|" and each closed by "¨". The padding makes the identifier end in
    // column 11 and the first "|" fall in column 12: "<C01>     C|" and "<C01>  C02a|" line up.
    // Keep this when adding a record; only the NOTA FISCAL heading departs from it. Each version
    // carries its full list and nothing is inherited, so a field that belongs to several versions
    // has to be added to each of them.
    static const std::map<QString, QStringList> tabela = {
        {QStringLiteral("1.10"),
         {QStringLiteral("<B01>       NOTA FISCAL|1"),
          QStringLiteral("<B01>     A|1.10|^id^"),
          QStringLiteral("<B01>     "
                         "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|tpNF¨|cMunFG¨|tpImp¨|"
                         "tpEmis¨|CDV¨|tpAmb¨|finNFe¨|procEmi¨|verProc¨"),
          QStringLiteral("<B12a>  B13|refNFe¨"),
          QStringLiteral("<B14>   B14|cUF¨|AAMM¨|CNPJ¨|mod¨|serie¨|nNF¨"),
          QStringLiteral("<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨"),
          QStringLiteral("<C01>   C02|CNPJ¨"),
          QStringLiteral("<C01>  C02a|CPF¨"),
          QStringLiteral("<C05>   C05|XLgr¨|Nro¨|Cpl¨|Bairro¨|CMun¨|XMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<D01>     D|CNPJ¨|xOrgao¨|matr¨|xAgente¨|fone¨|UF¨|nDAR¨|dEmi¨|vDAR¨|repEmi¨|dPag¨"),
          QStringLiteral("<E01>     E|xNome¨|indIEDest¨|IE¨|ISUF¨|IM¨|email¨"),
          QStringLiteral("<E01>   E02|CNPJ¨"),
          QStringLiteral("<E01>   E03|CPF¨"),
          QStringLiteral("<E05>   E05|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<F01>     F|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral(
              "<G01>     G|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral("<G01>  GA02|CNPJ¨"),
          QStringLiteral("<G01>  GA03|CPF¨"),
          QStringLiteral("<H01>     H|nItem¨|infAdProd¨"),
          QStringLiteral(
              "<I01>     "
              "I|cProd¨|cEAN¨|xProd¨|NCM¨|cBenef¨|EXTIPI¨|CFOP¨|uCom¨|qCom¨|vUnCom¨|vProd¨|cEANTrib¨|uTrib¨|"
              "qTrib¨|vUnTrib¨|vFrete¨|vSeg¨|vDesc¨|vOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨"),
          QStringLiteral("<I18>   "
                         "I18|nDI¨|dDI¨|xLocDesemb¨|UFDesemb¨|dDesemb¨|tpViaTransp¨|vAFRMM¨|tpIntermedio¨|"
                         "CNPJ¨|UFTerceiro¨|cExportador¨"),
          QStringLiteral("<I25>   I25|nAdicao¨|nSeqAdic¨|cFabricante¨|vDescDI¨|nDraw¨"),
          QStringLiteral(
              "<J01>     "
              "J|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|cilin¨|pesoL¨|pesoB¨|nSerie¨|tpComb¨|nMotor¨|CMT¨|dist¨|"
              "anoMod¨|anoFab¨|tpPint¨|tpVeic¨|espVeic¨|VIN¨|condVeic¨|cMod¨|cCorDENATRAN¨|lota¨|tpRest¨"),
          QStringLiteral("<K01>     K|cProdANVISA¨|xMotivoIsencao¨|vPMC¨"),
          QStringLiteral("<L01>     L|tpArma¨|nSerie¨|nCano¨|descr¨"),
          QStringLiteral("<M01>     M|vTotTrib¨"),
          QStringLiteral("<N01>     N|"),
          QStringLiteral("<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|pFCP¨|vFCP¨"),
          QStringLiteral("<N03>   "
                         "N03|orig¨|CST¨|modBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
                         "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨"),
          QStringLiteral(
              "<N04>   "
              "N04|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N05>   "
                         "N05|orig¨|CST¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N06>   N06|orig¨|CST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N07>   "
                         "N07|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMSOp¨|pDif¨|vICMSDif¨|vICMS¨|vBCFCP¨|"
                         "pFCP¨|vFCP¨"),
          QStringLiteral("<N08>   "
                         "N08|orig¨|CST¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|"
                         "vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨"),
          QStringLiteral(
              "<N09>   "
              "N09|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral(
              "<N10>   "
              "N10|orig¨|CST¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<O01>     O|CNPJProd¨|cSelo¨|qSelo¨|cEnq¨"),
          QStringLiteral("<O07>   O07|CST¨|vIPI¨"),
          QStringLiteral("<O07>   O10|vBC¨|pIPI¨"),
          QStringLiteral("<O07>   O11|qUnid¨|vUnid¨"),
          QStringLiteral("<O08>   O08|CST¨"),
          QStringLiteral("<P01>     P|vBC¨|vDespAdu¨|vII¨|vIOF¨"),
          QStringLiteral("<Q01>     Q|"),
          QStringLiteral("<Q02>   Q02|CST¨|vBC¨|pPIS¨|vPIS¨"),
          QStringLiteral("<Q03>   Q03|CST¨|qBCProd¨|vAliqProd¨|vPIS¨"),
          QStringLiteral("<Q04>   Q04|CST¨"),
          QStringLiteral("<Q05>   Q05|CST¨|vPIS¨"),
          QStringLiteral("<Q05>   Q07|vBC¨|pPIS¨"),
          QStringLiteral("<Q05>   Q10|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<R01>     R|vPIS¨|indSomaPISST¨"),
          QStringLiteral("<R01>   R02|vBC¨|pPIS¨"),
          QStringLiteral("<R01>   R04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<S01>     S|"),
          QStringLiteral("<S02>   S02|CST¨|vBC¨|pCOFINS¨|vCOFINS¨"),
          QStringLiteral("<S03>   S03|CST¨|qBCProd¨|vAliqProd¨|vCOFINS¨"),
          QStringLiteral("<S04>   S04|CST¨"),
          QStringLiteral("<S05>   S05|CST¨|vCOFINS¨"),
          QStringLiteral("<S05>   S07|vBC¨|pCOFINS¨"),
          QStringLiteral("<S05>   S09|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<T01>     T|vCOFINS¨|indSomaCOFINSST¨"),
          QStringLiteral("<T01>   T02|vBC¨|pCOFINS¨"),
          QStringLiteral("<T01>   T04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<U01>     "
                         "U|vBC¨|vAliq¨|vISSQN¨|cMunFG¨|cListServ¨|vDeducao¨|vOutro¨|vDescIncond¨|vDescCond¨|"
                         "vISSRet¨|indISS¨|cServico¨|cMun¨|cPais¨|nProcesso¨|indIncentivo¨"),
          QStringLiteral("<U50>    UA|pDevol¨"),
          QStringLiteral("<W01>     W|"),
          QStringLiteral("<W02>   "
                         "W02|vBC¨|vICMS¨|vICMSDeson¨|vFCP¨|vBCST¨|vST¨|vFCPST¨|vFCPSTRet¨|vProd¨|vFrete¨|"
                         "vSeg¨|vDesc¨|vII¨|vIPI¨|vIPIDevol¨|vPIS¨|vCOFINS¨|vOutro¨|vNF¨|vTotTrib¨"),
          QStringLiteral("<W17>   "
                         "W17|vServ¨|vBC¨|vISS¨|vPIS¨|vCOFINS¨|dCompet¨|vDeducao¨|vOutro¨|vDescIncond¨|"
                         "vDescCond¨|vISSRet¨|cRegTrib¨"),
          QStringLiteral("<W23>   W23|vRetPIS¨|vRetCOFINS¨|vRetCSLL¨|vBCIRRF¨|vIRRF¨|vBCRetPrev¨|vRetPrev¨"),
          QStringLiteral("<X01>     X|modFrete¨"),
          QStringLiteral("<X03>   X03|xNome¨|IE¨|xEnder¨|xMun¨|UF¨"),
          QStringLiteral("<X03>   X04|CNPJ¨"),
          QStringLiteral("<X03>   X05|CPF¨"),
          QStringLiteral("<X11>   X11|vServ¨|vBCRet¨|pICMSRet¨|vICMSRet¨|CFOP¨|cMunFG¨"),
          QStringLiteral("<X18>   X18|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X22>   X22|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X26>   X26|qVol¨|esp¨|marca¨|nVol¨|pesoL¨|pesoB¨"),
          QStringLiteral("<X26>   X33|nLacre¨"),
          QStringLiteral("<Y01>     Y|"),
          QStringLiteral("<Y02>   Y02|nFat¨|vOrig¨|vDesc¨|vLiq¨"),
          QStringLiteral("<Y07>   Y07|nDup¨|dVenc¨|vDup¨"),
          QStringLiteral("<YA>     YA|tPag¨|vPag¨"),
          QStringLiteral("<Z01>     Z|infAdFisco¨|infCpl¨"),
          QStringLiteral("<Z04>   Z04|xCampo¨|xTexto¨"),
          QStringLiteral("<Z10>   Z10|nProc¨|indProc¨"),
          QStringLiteral("<ZA>     ZA|UFSaidaPais¨|xLocExporta¨|xLocDespacho¨"),
          QStringLiteral("<ZB>     ZB|xNEmp¨|xPed¨|xCont¨"),
          QStringLiteral("<ZC>     ZC|safra¨|ref¨|qTotMes¨|qTotAnt¨|qTotGer¨|vFor¨|vTotDed¨|vLiqFor¨")}},
        {QStringLiteral("2.00"),
         {QStringLiteral("<B01>       NOTA FISCAL|1"),
          QStringLiteral("<B01>     A|2.00|^id^"),
          QStringLiteral("<B01>     "
                         "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|hSaiEnt¨|tpNF¨|cMunFG¨|"
                         "tpImp¨|tpEmis¨|CDV¨|tpAmb¨|finNFe¨|procEmi¨|verProc¨|dhCont¨|xJust¨"),
          QStringLiteral("<B12a>  B13|refNFe¨"),
          QStringLiteral("<B14>   B14|cUF¨|AAMM¨|CNPJ¨|mod¨|serie¨|nNF¨"),
          QStringLiteral("<B20a> B20a|cUF¨|AAMM¨|IE¨|mod¨|serie¨|nNF¨|refCTe¨"),
          QStringLiteral("<B20d> B20d|CNPJ¨"),
          QStringLiteral("<B20e> B20e|CPF¨"),
          QStringLiteral("<B20j> B20j|mod¨|nECF¨|nCOO¨"),
          QStringLiteral("<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨"),
          QStringLiteral("<C01>   C02|CNPJ¨"),
          QStringLiteral("<C01>  C02a|CPF¨"),
          QStringLiteral("<C05>   C05|XLgr¨|Nro¨|Cpl¨|Bairro¨|CMun¨|XMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<D01>     D|CNPJ¨|xOrgao¨|matr¨|xAgente¨|fone¨|UF¨|nDAR¨|dEmi¨|vDAR¨|repEmi¨|dPag¨"),
          QStringLiteral("<E01>     E|xNome¨|indIEDest¨|IE¨|ISUF¨|IM¨|email¨"),
          QStringLiteral("<E01>   E02|CNPJ¨"),
          QStringLiteral("<E01>   E03|CPF¨"),
          QStringLiteral("<E01>  E03a|idEstrangeiro¨"),
          QStringLiteral("<E05>   E05|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<F01>     F|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral("<F01>   F02|CNPJ¨"),
          QStringLiteral("<F01>  F02a|CPF¨"),
          QStringLiteral(
              "<G01>     G|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral("<G01>   G02|CNPJ¨"),
          QStringLiteral("<G01>  G02a|CPF¨"),
          QStringLiteral("<G01>  GA02|CNPJ¨"),
          QStringLiteral("<G01>  GA03|CPF¨"),
          QStringLiteral("<H01>     H|nItem¨|infAdProd¨"),
          QStringLiteral(
              "<I01>     "
              "I|cProd¨|cEAN¨|xProd¨|NCM¨|cBenef¨|EXTIPI¨|CFOP¨|uCom¨|qCom¨|vUnCom¨|vProd¨|cEANTrib¨|uTrib¨|"
              "qTrib¨|vUnTrib¨|vFrete¨|vSeg¨|vDesc¨|vOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨"),
          QStringLiteral("<I18>   "
                         "I18|nDI¨|dDI¨|xLocDesemb¨|UFDesemb¨|dDesemb¨|tpViaTransp¨|vAFRMM¨|tpIntermedio¨|"
                         "CNPJ¨|UFTerceiro¨|cExportador¨"),
          QStringLiteral("<I25>   I25|nAdicao¨|nSeqAdic¨|cFabricante¨|vDescDI¨|nDraw¨"),
          QStringLiteral(
              "<J01>     "
              "J|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|cilin¨|pesoL¨|pesoB¨|nSerie¨|tpComb¨|nMotor¨|CMT¨|dist¨|"
              "anoMod¨|anoFab¨|tpPint¨|tpVeic¨|espVeic¨|VIN¨|condVeic¨|cMod¨|cCorDENATRAN¨|lota¨|tpRest¨"),
          QStringLiteral("<K01>     K|cProdANVISA¨|xMotivoIsencao¨|vPMC¨"),
          QStringLiteral("<L01>     L|tpArma¨|nSerie¨|nCano¨|descr¨"),
          QStringLiteral("<M01>     M|vTotTrib¨"),
          QStringLiteral("<N01>     N|"),
          QStringLiteral("<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|pFCP¨|vFCP¨"),
          QStringLiteral("<N03>   "
                         "N03|orig¨|CST¨|modBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
                         "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨"),
          QStringLiteral(
              "<N04>   "
              "N04|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N05>   "
                         "N05|orig¨|CST¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N06>   N06|orig¨|CST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N07>   "
                         "N07|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMSOp¨|pDif¨|vICMSDif¨|vICMS¨|vBCFCP¨|"
                         "pFCP¨|vFCP¨"),
          QStringLiteral("<N08>   "
                         "N08|orig¨|CST¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|"
                         "vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨"),
          QStringLiteral(
              "<N09>   "
              "N09|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral(
              "<N10>   "
              "N10|orig¨|CST¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N10a> "
                         "N10a|orig¨|CST¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|"
                         "vBCST¨|pICMSST¨|vICMSST¨|pBCOp¨|UFST¨"),
          QStringLiteral("<N10b> N10b|orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨"),
          QStringLiteral("<N10c> N10c|orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<N10d> N10d|orig¨|CSOSN¨"),
          QStringLiteral("<N10e> "
                         "N10e|orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<N10f> "
                         "N10f|orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨"),
          QStringLiteral("<N10g> "
                         "N10g|orig¨|CSOSN¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|"
                         "pFCPSTRet¨|vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨"),
          QStringLiteral("<N10h> "
                         "N10h|orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|"
                         "vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<O01>     O|CNPJProd¨|cSelo¨|qSelo¨|cEnq¨"),
          QStringLiteral("<O07>   O07|CST¨|vIPI¨"),
          QStringLiteral("<O07>   O10|vBC¨|pIPI¨"),
          QStringLiteral("<O07>   O11|qUnid¨|vUnid¨"),
          QStringLiteral("<O08>   O08|CST¨"),
          QStringLiteral("<P01>     P|vBC¨|vDespAdu¨|vII¨|vIOF¨"),
          QStringLiteral("<Q01>     Q|"),
          QStringLiteral("<Q02>   Q02|CST¨|vBC¨|pPIS¨|vPIS¨"),
          QStringLiteral("<Q03>   Q03|CST¨|qBCProd¨|vAliqProd¨|vPIS¨"),
          QStringLiteral("<Q04>   Q04|CST¨"),
          QStringLiteral("<Q05>   Q05|CST¨|vPIS¨"),
          QStringLiteral("<Q05>   Q07|vBC¨|pPIS¨"),
          QStringLiteral("<Q05>   Q10|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<R01>     R|vPIS¨|indSomaPISST¨"),
          QStringLiteral("<R01>   R02|vBC¨|pPIS¨"),
          QStringLiteral("<R01>   R04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<S01>     S|"),
          QStringLiteral("<S02>   S02|CST¨|vBC¨|pCOFINS¨|vCOFINS¨"),
          QStringLiteral("<S03>   S03|CST¨|qBCProd¨|vAliqProd¨|vCOFINS¨"),
          QStringLiteral("<S04>   S04|CST¨"),
          QStringLiteral("<S05>   S05|CST¨|vCOFINS¨"),
          QStringLiteral("<S05>   S07|vBC¨|pCOFINS¨"),
          QStringLiteral("<S05>   S09|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<T01>     T|vCOFINS¨|indSomaCOFINSST¨"),
          QStringLiteral("<T01>   T02|vBC¨|pCOFINS¨"),
          QStringLiteral("<T01>   T04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<U01>     "
                         "U|vBC¨|vAliq¨|vISSQN¨|cMunFG¨|cListServ¨|vDeducao¨|vOutro¨|vDescIncond¨|vDescCond¨|"
                         "vISSRet¨|indISS¨|cServico¨|cMun¨|cPais¨|nProcesso¨|indIncentivo¨"),
          QStringLiteral("<U50>    UA|pDevol¨"),
          QStringLiteral("<W01>     W|"),
          QStringLiteral("<W02>   "
                         "W02|vBC¨|vICMS¨|vICMSDeson¨|vFCP¨|vBCST¨|vST¨|vFCPST¨|vFCPSTRet¨|vProd¨|vFrete¨|"
                         "vSeg¨|vDesc¨|vII¨|vIPI¨|vIPIDevol¨|vPIS¨|vCOFINS¨|vOutro¨|vNF¨|vTotTrib¨"),
          QStringLiteral("<W17>   "
                         "W17|vServ¨|vBC¨|vISS¨|vPIS¨|vCOFINS¨|dCompet¨|vDeducao¨|vOutro¨|vDescIncond¨|"
                         "vDescCond¨|vISSRet¨|cRegTrib¨"),
          QStringLiteral("<W23>   W23|vRetPIS¨|vRetCOFINS¨|vRetCSLL¨|vBCIRRF¨|vIRRF¨|vBCRetPrev¨|vRetPrev¨"),
          QStringLiteral("<X01>     X|modFrete¨"),
          QStringLiteral("<X03>   X03|xNome¨|IE¨|xEnder¨|xMun¨|UF¨"),
          QStringLiteral("<X03>   X04|CNPJ¨"),
          QStringLiteral("<X03>   X05|CPF¨"),
          QStringLiteral("<X11>   X11|vServ¨|vBCRet¨|pICMSRet¨|vICMSRet¨|CFOP¨|cMunFG¨"),
          QStringLiteral("<X18>   X18|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X22>   X22|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X26>   X26|qVol¨|esp¨|marca¨|nVol¨|pesoL¨|pesoB¨"),
          QStringLiteral("<X26>   X33|nLacre¨"),
          QStringLiteral("<Y01>     Y|"),
          QStringLiteral("<Y02>   Y02|nFat¨|vOrig¨|vDesc¨|vLiq¨"),
          QStringLiteral("<Y07>   Y07|nDup¨|dVenc¨|vDup¨"),
          QStringLiteral("<YA>     YA|tPag¨|vPag¨"),
          QStringLiteral("<Z01>     Z|infAdFisco¨|infCpl¨"),
          QStringLiteral("<Z04>   Z04|xCampo¨|xTexto¨"),
          QStringLiteral("<Z07>   Z07|xCampo¨|xTexto¨"),
          QStringLiteral("<Z10>   Z10|nProc¨|indProc¨"),
          QStringLiteral("<ZA>     ZA|UFSaidaPais¨|xLocExporta¨|xLocDespacho¨"),
          QStringLiteral("<ZB>     ZB|xNEmp¨|xPed¨|xCont¨"),
          QStringLiteral("<ZC>     ZC|safra¨|ref¨|qTotMes¨|qTotAnt¨|qTotGer¨|vFor¨|vTotDed¨|vLiqFor¨")}},
        {QStringLiteral("3.10"),
         {QStringLiteral("<B>       NOTA FISCAL|1"),
          QStringLiteral("<B01>     A|3.10|^id^"),
          QStringLiteral(
              "<B01>     "
              "B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dhEmi¨|dhSaiEnt¨|tpNF¨|idDest¨|cMunFG¨|tpImp¨|"
              "tpEmis¨|CDV¨|tpAmb¨|finNFe¨|indFinal¨|indPres¨|procEmi¨|verProc¨|dhCont¨|xJust¨"),
          QStringLiteral("<BA>   BA02|refNFe¨"),
          QStringLiteral("<BA03> BA03|cUF¨|AAMM¨|CNPJ¨|mod¨|serie¨|nNF¨"),
          QStringLiteral("<BA10> BA10|cUF¨|AAMM¨|IE¨|mod¨|serie¨|nNF¨|refCTe¨"),
          QStringLiteral("<BA13> BA13|CNPJ¨"),
          QStringLiteral("<BA14> BA14|CPF¨"),
          QStringLiteral("<BA20> BA20|mod¨|nECF¨|nCOO¨"),
          QStringLiteral("<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨"),
          QStringLiteral("<C01>   C02|CNPJ¨"),
          QStringLiteral("<C01>  C02a|CPF¨"),
          QStringLiteral("<C05>   C05|XLgr¨|Nro¨|Cpl¨|Bairro¨|CMun¨|XMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<D01>     D|CNPJ¨|xOrgao¨|matr¨|xAgente¨|fone¨|UF¨|nDAR¨|dEmi¨|vDAR¨|repEmi¨|dPag¨"),
          QStringLiteral("<E01>     E|xNome¨|indIEDest¨|IE¨|ISUF¨|IM¨|email¨"),
          QStringLiteral("<E01>   E02|CNPJ¨"),
          QStringLiteral("<E01>   E03|CPF¨"),
          QStringLiteral("<E01>  E03a|idEstrangeiro¨"),
          QStringLiteral("<E05>   E05|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<F01>     F|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral("<F01>   F02|CNPJ¨"),
          QStringLiteral("<F01>  F02a|CPF¨"),
          QStringLiteral(
              "<G01>     G|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral("<G01>   G02|CNPJ¨"),
          QStringLiteral("<G01>  G02a|CPF¨"),
          QStringLiteral("<G01>  GA02|CNPJ¨"),
          QStringLiteral("<G01>  GA03|CPF¨"),
          QStringLiteral("<H01>     H|nItem¨|infAdProd¨"),
          QStringLiteral(
              "<I01>     "
              "I|cProd¨|cEAN¨|xProd¨|NCM¨|cBenef¨|EXTIPI¨|CFOP¨|uCom¨|qCom¨|vUnCom¨|vProd¨|cEANTrib¨|uTrib¨|"
              "qTrib¨|vUnTrib¨|vFrete¨|vSeg¨|vDesc¨|vOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨"),
          QStringLiteral("<I05A> I05A|NVE¨"),
          QStringLiteral("<I05c> I05C|CEST¨|indEscala¨|CNPJFab¨"),
          QStringLiteral("<I18>   "
                         "I18|nDI¨|dDI¨|xLocDesemb¨|UFDesemb¨|dDesemb¨|tpViaTransp¨|vAFRMM¨|tpIntermedio¨|"
                         "CNPJ¨|UFTerceiro¨|cExportador¨"),
          QStringLiteral("<I25>   I25|nAdicao¨|nSeqAdic¨|cFabricante¨|vDescDI¨|nDraw¨"),
          QStringLiteral("<I50>   I50|nDraw¨"),
          QStringLiteral("<I52>   I52|nRE¨|chNFe¨|qExport¨"),
          QStringLiteral(
              "<J01>     "
              "J|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|cilin¨|pesoL¨|pesoB¨|nSerie¨|tpComb¨|nMotor¨|CMT¨|dist¨|"
              "anoMod¨|anoFab¨|tpPint¨|tpVeic¨|espVeic¨|VIN¨|condVeic¨|cMod¨|cCorDENATRAN¨|lota¨|tpRest¨"),
          QStringLiteral("<K01>     K|cProdANVISA¨|xMotivoIsencao¨|vPMC¨"),
          QStringLiteral("<L01>     L|tpArma¨|nSerie¨|nCano¨|descr¨"),
          QStringLiteral("<LA>     LA|cProdANP¨|descANP¨|pGLP¨|pGNn¨|pGNi¨|vPart¨|CODIF¨|qTemp¨|UFCons¨"),
          QStringLiteral("<LA07> LA07|qBCProd¨|vAliqProd¨|vCIDE¨"),
          QStringLiteral("<LB>     LB|nRECOPI¨"),
          QStringLiteral("<M01>     M|vTotTrib¨"),
          QStringLiteral("<N01>     N|"),
          QStringLiteral("<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|pFCP¨|vFCP¨"),
          QStringLiteral("<N03>   "
                         "N03|orig¨|CST¨|modBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
                         "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨"),
          QStringLiteral(
              "<N04>   "
              "N04|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N05>   "
                         "N05|orig¨|CST¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N06>   N06|orig¨|CST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N07>   "
                         "N07|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMSOp¨|pDif¨|vICMSDif¨|vICMS¨|vBCFCP¨|"
                         "pFCP¨|vFCP¨"),
          QStringLiteral("<N08>   "
                         "N08|orig¨|CST¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|"
                         "vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨"),
          QStringLiteral(
              "<N09>   "
              "N09|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral(
              "<N10>   "
              "N10|orig¨|CST¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N10a> "
                         "N10a|orig¨|CST¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|"
                         "vBCST¨|pICMSST¨|vICMSST¨|pBCOp¨|UFST¨"),
          QStringLiteral("<N10b> N10b|orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨"),
          QStringLiteral("<N10c> N10c|orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<N10d> N10d|orig¨|CSOSN¨"),
          QStringLiteral("<N10e> "
                         "N10e|orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<N10f> "
                         "N10f|orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨"),
          QStringLiteral("<N10g> "
                         "N10g|orig¨|CSOSN¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|"
                         "pFCPSTRet¨|vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨"),
          QStringLiteral("<N10h> "
                         "N10h|orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|"
                         "vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<NA>     "
                         "NA|vBCUFDest¨|vBCFCPUFDest¨|pFCPUFDest¨|pICMSUFDest¨|pICMSInter¨|pICMSInterPart¨|"
                         "vFCPUFDest¨|vICMSUFDest¨|vICMSUFRemet¨"),
          QStringLiteral("<O01>     O|CNPJProd¨|cSelo¨|qSelo¨|cEnq¨"),
          QStringLiteral("<O07>   O07|CST¨|vIPI¨"),
          QStringLiteral("<O07>   O10|vBC¨|pIPI¨"),
          QStringLiteral("<O07>   O11|qUnid¨|vUnid¨"),
          QStringLiteral("<O08>   O08|CST¨"),
          QStringLiteral("<P01>     P|vBC¨|vDespAdu¨|vII¨|vIOF¨"),
          QStringLiteral("<Q01>     Q|"),
          QStringLiteral("<Q02>   Q02|CST¨|vBC¨|pPIS¨|vPIS¨"),
          QStringLiteral("<Q03>   Q03|CST¨|qBCProd¨|vAliqProd¨|vPIS¨"),
          QStringLiteral("<Q04>   Q04|CST¨"),
          QStringLiteral("<Q05>   Q05|CST¨|vPIS¨"),
          QStringLiteral("<Q05>   Q07|vBC¨|pPIS¨"),
          QStringLiteral("<Q05>   Q10|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<R01>     R|vPIS¨|indSomaPISST¨"),
          QStringLiteral("<R01>   R02|vBC¨|pPIS¨"),
          QStringLiteral("<R01>   R04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<S01>     S|"),
          QStringLiteral("<S02>   S02|CST¨|vBC¨|pCOFINS¨|vCOFINS¨"),
          QStringLiteral("<S03>   S03|CST¨|qBCProd¨|vAliqProd¨|vCOFINS¨"),
          QStringLiteral("<S04>   S04|CST¨"),
          QStringLiteral("<S05>   S05|CST¨|vCOFINS¨"),
          QStringLiteral("<S05>   S07|vBC¨|pCOFINS¨"),
          QStringLiteral("<S05>   S09|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<T01>     T|vCOFINS¨|indSomaCOFINSST¨"),
          QStringLiteral("<T01>   T02|vBC¨|pCOFINS¨"),
          QStringLiteral("<T01>   T04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<U01>     "
                         "U|vBC¨|vAliq¨|vISSQN¨|cMunFG¨|cListServ¨|vDeducao¨|vOutro¨|vDescIncond¨|vDescCond¨|"
                         "vISSRet¨|indISS¨|cServico¨|cMun¨|cPais¨|nProcesso¨|indIncentivo¨"),
          QStringLiteral("<U50>    UA|pDevol¨"),
          QStringLiteral("<W01>     W|"),
          QStringLiteral("<W02>   "
                         "W02|vBC¨|vICMS¨|vICMSDeson¨|vFCP¨|vBCST¨|vST¨|vFCPST¨|vFCPSTRet¨|vProd¨|vFrete¨|"
                         "vSeg¨|vDesc¨|vII¨|vIPI¨|vIPIDevol¨|vPIS¨|vCOFINS¨|vOutro¨|vNF¨|vTotTrib¨"),
          QStringLiteral("<W04c> W04c|vFCPUFDest¨"),
          QStringLiteral("<W04e> W04e|vICMSUFDest¨"),
          QStringLiteral("<W04g> W04g|vICMSUFRemet¨"),
          QStringLiteral("<W17>   "
                         "W17|vServ¨|vBC¨|vISS¨|vPIS¨|vCOFINS¨|dCompet¨|vDeducao¨|vOutro¨|vDescIncond¨|"
                         "vDescCond¨|vISSRet¨|cRegTrib¨"),
          QStringLiteral("<W23>   W23|vRetPIS¨|vRetCOFINS¨|vRetCSLL¨|vBCIRRF¨|vIRRF¨|vBCRetPrev¨|vRetPrev¨"),
          QStringLiteral("<X01>     X|modFrete¨"),
          QStringLiteral("<X03>   X03|xNome¨|IE¨|xEnder¨|xMun¨|UF¨"),
          QStringLiteral("<X03>   X04|CNPJ¨"),
          QStringLiteral("<X03>   X05|CPF¨"),
          QStringLiteral("<X11>   X11|vServ¨|vBCRet¨|pICMSRet¨|vICMSRet¨|CFOP¨|cMunFG¨"),
          QStringLiteral("<X18>   X18|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X22>   X22|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X26>   X26|qVol¨|esp¨|marca¨|nVol¨|pesoL¨|pesoB¨"),
          QStringLiteral("<X26>   X33|nLacre¨"),
          QStringLiteral("<Y01>     Y|"),
          QStringLiteral("<Y02>   Y02|nFat¨|vOrig¨|vDesc¨|vLiq¨"),
          QStringLiteral("<Y07>   Y07|nDup¨|dVenc¨|vDup¨"),
          QStringLiteral("<YA>     YA|tPag¨|vPag¨"),
          QStringLiteral("<Z01>     Z|infAdFisco¨|infCpl¨"),
          QStringLiteral("<Z04>   Z04|xCampo¨|xTexto¨"),
          QStringLiteral("<Z07>   Z07|xCampo¨|xTexto¨"),
          QStringLiteral("<Z10>   Z10|nProc¨|indProc¨"),
          QStringLiteral("<ZA>     ZA|UFSaidaPais¨|xLocExporta¨|xLocDespacho¨"),
          QStringLiteral("<ZB>     ZB|xNEmp¨|xPed¨|xCont¨"),
          QStringLiteral("<ZC>     ZC|safra¨|ref¨|qTotMes¨|qTotAnt¨|qTotGer¨|vFor¨|vTotDed¨|vLiqFor¨"),
          QStringLiteral("<ZC04> ZC04|dia¨|qtde¨"),
          QStringLiteral("<ZC10> ZC10|xDed¨|vDed¨")}},
        {QStringLiteral("4.00"),
         {QStringLiteral("<B>       NOTA FISCAL|1"),
          QStringLiteral("<B01>     A|4.00|^id^"),
          QStringLiteral("<B01>     "
                         "B|cUF¨|cNF¨|NatOp¨|mod¨|serie¨|nNF¨|dhEmi¨|dhSaiEnt¨|tpNF¨|idDest¨|cMunFG¨|tpImp¨|"
                         "tpEmis¨|CDV¨|tpAmb¨|finNFe¨|indFinal¨|indPres¨|procEmi¨|verProc¨|dhCont¨|xJust¨"),
          QStringLiteral("<BA>   BA02|refNFe¨"),
          QStringLiteral("<BA03> BA03|cUF¨|AAMM¨|CNPJ¨|mod¨|serie¨|nNF¨"),
          QStringLiteral("<BA10> BA10|cUF¨|AAMM¨|IE¨|mod¨|serie¨|nNF¨|refCTe¨"),
          QStringLiteral("<BA13> BA13|CNPJ¨"),
          QStringLiteral("<BA14> BA14|CPF¨"),
          QStringLiteral("<BA20> BA20|mod¨|nECF¨|nCOO¨"),
          QStringLiteral("<C01>     C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨"),
          QStringLiteral("<C01>   C02|CNPJ¨"),
          QStringLiteral("<C01>  C02a|CPF¨"),
          QStringLiteral("<C05>   C05|XLgr¨|Nro¨|Cpl¨|Bairro¨|CMun¨|XMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<D01>     D|CNPJ¨|xOrgao¨|matr¨|xAgente¨|fone¨|UF¨|nDAR¨|dEmi¨|vDAR¨|repEmi¨|dPag¨"),
          QStringLiteral("<E01>     E|xNome¨|indIEDest¨|IE¨|ISUF¨|IM¨|email¨"),
          QStringLiteral("<E01>   E02|CNPJ¨"),
          QStringLiteral("<E01>   E03|CPF¨"),
          QStringLiteral("<E01>  E03a|idEstrangeiro¨"),
          QStringLiteral("<E05>   E05|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨"),
          QStringLiteral(
              "<F01>     F|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral("<F01>   F02|CNPJ¨"),
          QStringLiteral("<F01>  F02a|CPF¨"),
          QStringLiteral("<F01>  F02b|xNome¨"),
          QStringLiteral(
              "<G01>     G|xLgr¨|nro¨|xCpl¨|xBairro¨|cMun¨|xMun¨|UF¨|CEP¨|cPais¨|xPais¨|fone¨|email¨|IE¨"),
          QStringLiteral("<G01>   G02|CNPJ¨"),
          QStringLiteral("<G01>  G02a|CPF¨"),
          QStringLiteral("<G01>  G02b|xNome¨"),
          QStringLiteral("<G01>  GA02|CNPJ¨"),
          QStringLiteral("<G01>  GA03|CPF¨"),
          QStringLiteral("<H01>     H|nItem¨|infAdProd¨"),
          QStringLiteral(
              "<I01>     "
              "I|cProd¨|cEAN¨|xProd¨|NCM¨|cBenef¨|EXTIPI¨|CFOP¨|uCom¨|qCom¨|vUnCom¨|vProd¨|cEANTrib¨|uTrib¨|"
              "qTrib¨|vUnTrib¨|vFrete¨|vSeg¨|vDesc¨|vOutro¨|indTot¨|xPed¨|nItemPed¨|nFCI¨"),
          QStringLiteral("<I05A> I05A|NVE¨"),
          QStringLiteral("<I05c> I05C|CEST¨|indEscala¨|CNPJFab¨"),
          QStringLiteral("<I18>   "
                         "I18|nDI¨|dDI¨|xLocDesemb¨|UFDesemb¨|dDesemb¨|tpViaTransp¨|vAFRMM¨|tpIntermedio¨|"
                         "CNPJ¨|UFTerceiro¨|cExportador¨"),
          QStringLiteral("<I25>   I25|nAdicao¨|nSeqAdic¨|cFabricante¨|vDescDI¨|nDraw¨"),
          QStringLiteral("<I50>   I50|nDraw¨"),
          QStringLiteral("<I52>   I52|nRE¨|chNFe¨|qExport¨"),
          QStringLiteral("<I80>   I80|nLote¨|qLote¨|dFab¨|dVal¨|cAgreg¨"),
          QStringLiteral(
              "<J01>     "
              "J|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|cilin¨|pesoL¨|pesoB¨|nSerie¨|tpComb¨|nMotor¨|CMT¨|dist¨|"
              "anoMod¨|anoFab¨|tpPint¨|tpVeic¨|espVeic¨|VIN¨|condVeic¨|cMod¨|cCorDENATRAN¨|lota¨|tpRest¨"),
          QStringLiteral("<K01>     K|cProdANVISA¨|xMotivoIsencao¨|vPMC¨"),
          QStringLiteral("<L01>     L|tpArma¨|nSerie¨|nCano¨|descr¨"),
          QStringLiteral("<LA>     LA|cProdANP¨|descANP¨|pGLP¨|pGNn¨|pGNi¨|vPart¨|CODIF¨|qTemp¨|UFCons¨"),
          QStringLiteral("<LA07> LA07|qBCProd¨|vAliqProd¨|vCIDE¨"),
          QStringLiteral("<LA11> LA11|nBico¨|nBomba¨|nTanque¨|vEncIni¨|vEncFin¨"),
          QStringLiteral("<LB>     LB|nRECOPI¨"),
          QStringLiteral("<M01>     M|vTotTrib¨"),
          QStringLiteral("<N01>     N|"),
          QStringLiteral("<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|pFCP¨|vFCP¨"),
          QStringLiteral("<N03>   "
                         "N03|orig¨|CST¨|modBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
                         "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨"),
          QStringLiteral(
              "<N04>   "
              "N04|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N05>   "
                         "N05|orig¨|CST¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N06>   N06|orig¨|CST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N07>   "
                         "N07|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMSOp¨|pDif¨|vICMSDif¨|vICMS¨|vBCFCP¨|"
                         "pFCP¨|vFCP¨"),
          QStringLiteral("<N08>   "
                         "N08|orig¨|CST¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|pFCPSTRet¨|"
                         "vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨"),
          QStringLiteral(
              "<N09>   "
              "N09|orig¨|CST¨|modBC¨|pRedBC¨|vBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral(
              "<N10>   "
              "N10|orig¨|CST¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|vBCFCP¨|pFCP¨|vFCP¨|modBCST¨|pMVAST¨|"
              "pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|vICMSDeson¨|motDesICMS¨"),
          QStringLiteral("<N10a> "
                         "N10a|orig¨|CST¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|"
                         "vBCST¨|pICMSST¨|vICMSST¨|pBCOp¨|UFST¨"),
          QStringLiteral("<N10b> N10b|orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨"),
          QStringLiteral("<N10c> N10c|orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<N10d> N10d|orig¨|CSOSN¨"),
          QStringLiteral("<N10e> "
                         "N10e|orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<N10f> "
                         "N10f|orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|"
                         "pFCPST¨|vFCPST¨"),
          QStringLiteral("<N10g> "
                         "N10g|orig¨|CSOSN¨|vBCSTRet¨|pST¨|vICMSSubstituto¨|vICMSSTRet¨|vBCFCPSTRet¨|"
                         "pFCPSTRet¨|vFCPSTRet¨|pRedBCEfet¨|vBCEfet¨|pICMSEfet¨|vICMSEfet¨"),
          QStringLiteral("<N10h> "
                         "N10h|orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|"
                         "vBCST¨|pICMSST¨|vICMSST¨|vBCFCPST¨|pFCPST¨|vFCPST¨|pCredSN¨|vCredICMSSN¨"),
          QStringLiteral("<NA>     "
                         "NA|vBCUFDest¨|vBCFCPUFDest¨|pFCPUFDest¨|pICMSUFDest¨|pICMSInter¨|pICMSInterPart¨|"
                         "vFCPUFDest¨|vICMSUFDest¨|vICMSUFRemet¨"),
          QStringLiteral("<O01>     O|CNPJProd¨|cSelo¨|qSelo¨|cEnq¨"),
          QStringLiteral("<O07>   O07|CST¨|vIPI¨"),
          QStringLiteral("<O07>   O10|vBC¨|pIPI¨"),
          QStringLiteral("<O07>   O11|qUnid¨|vUnid¨"),
          QStringLiteral("<O08>   O08|CST¨"),
          QStringLiteral("<P01>     P|vBC¨|vDespAdu¨|vII¨|vIOF¨"),
          QStringLiteral("<Q01>     Q|"),
          QStringLiteral("<Q02>   Q02|CST¨|vBC¨|pPIS¨|vPIS¨"),
          QStringLiteral("<Q03>   Q03|CST¨|qBCProd¨|vAliqProd¨|vPIS¨"),
          QStringLiteral("<Q04>   Q04|CST¨"),
          QStringLiteral("<Q05>   Q05|CST¨|vPIS¨"),
          QStringLiteral("<Q05>   Q07|vBC¨|pPIS¨"),
          QStringLiteral("<Q05>   Q10|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<R01>     R|vPIS¨|indSomaPISST¨"),
          QStringLiteral("<R01>   R02|vBC¨|pPIS¨"),
          QStringLiteral("<R01>   R04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<S01>     S|"),
          QStringLiteral("<S02>   S02|CST¨|vBC¨|pCOFINS¨|vCOFINS¨"),
          QStringLiteral("<S03>   S03|CST¨|qBCProd¨|vAliqProd¨|vCOFINS¨"),
          QStringLiteral("<S04>   S04|CST¨"),
          QStringLiteral("<S05>   S05|CST¨|vCOFINS¨"),
          QStringLiteral("<S05>   S07|vBC¨|pCOFINS¨"),
          QStringLiteral("<S05>   S09|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<T01>     T|vCOFINS¨|indSomaCOFINSST¨"),
          QStringLiteral("<T01>   T02|vBC¨|pCOFINS¨"),
          QStringLiteral("<T01>   T04|qBCProd¨|vAliqProd¨"),
          QStringLiteral("<U01>     "
                         "U|vBC¨|vAliq¨|vISSQN¨|cMunFG¨|cListServ¨|vDeducao¨|vOutro¨|vDescIncond¨|vDescCond¨|"
                         "vISSRet¨|indISS¨|cServico¨|cMun¨|cPais¨|nProcesso¨|indIncentivo¨"),
          QStringLiteral("<U50>    UA|pDevol¨"),
          QStringLiteral("<U60>   UA3|vIPIDevol¨"),
          QStringLiteral("<W01>     W|"),
          QStringLiteral("<W02>   "
                         "W02|vBC¨|vICMS¨|vICMSDeson¨|vFCP¨|vBCST¨|vST¨|vFCPST¨|vFCPSTRet¨|vProd¨|vFrete¨|"
                         "vSeg¨|vDesc¨|vII¨|vIPI¨|vIPIDevol¨|vPIS¨|vCOFINS¨|vOutro¨|vNF¨|vTotTrib¨"),
          QStringLiteral("<W04c> W04c|vFCPUFDest¨"),
          QStringLiteral("<W04e> W04e|vICMSUFDest¨"),
          QStringLiteral("<W04g> W04g|vICMSUFRemet¨"),
          QStringLiteral("<W17>   "
                         "W17|vServ¨|vBC¨|vISS¨|vPIS¨|vCOFINS¨|dCompet¨|vDeducao¨|vOutro¨|vDescIncond¨|"
                         "vDescCond¨|vISSRet¨|cRegTrib¨"),
          QStringLiteral("<W23>   W23|vRetPIS¨|vRetCOFINS¨|vRetCSLL¨|vBCIRRF¨|vIRRF¨|vBCRetPrev¨|vRetPrev¨"),
          QStringLiteral("<X01>     X|modFrete¨"),
          QStringLiteral("<X03>   X03|xNome¨|IE¨|xEnder¨|xMun¨|UF¨"),
          QStringLiteral("<X03>   X04|CNPJ¨"),
          QStringLiteral("<X03>   X05|CPF¨"),
          QStringLiteral("<X11>   X11|vServ¨|vBCRet¨|pICMSRet¨|vICMSRet¨|CFOP¨|cMunFG¨"),
          QStringLiteral("<X18>   X18|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X22>   X22|placa¨|UF¨|RNTC¨"),
          QStringLiteral("<X25a> X25a|vagao¨"),
          QStringLiteral("<X25b> X25b|balsa¨"),
          QStringLiteral("<X26>   X26|qVol¨|esp¨|marca¨|nVol¨|pesoL¨|pesoB¨"),
          QStringLiteral("<X26>   X33|nLacre¨"),
          QStringLiteral("<Y01>     Y|"),
          QStringLiteral("<Y02>   Y02|nFat¨|vOrig¨|vDesc¨|vLiq¨"),
          QStringLiteral("<Y07>   Y07|nDup¨|dVenc¨|vDup¨"),
          QStringLiteral("<YA01>   YA|"),
          QStringLiteral("<YA01a>YA01|indPag¨|tPag¨|vPag¨"),
          QStringLiteral("<YA04> YA04|tpIntegra¨|CNPJ¨|tBand¨|cAut¨"),
          QStringLiteral("<YA09> YA09|vTroco¨"),
          QStringLiteral("<Z01>     Z|infAdFisco¨|infCpl¨"),
          QStringLiteral("<Z04>   Z04|xCampo¨|xTexto¨"),
          QStringLiteral("<Z07>   Z07|xCampo¨|xTexto¨"),
          QStringLiteral("<Z10>   Z10|nProc¨|indProc¨"),
          QStringLiteral("<ZA>     ZA|UFSaidaPais¨|xLocExporta¨|xLocDespacho¨"),
          QStringLiteral("<ZB>     ZB|xNEmp¨|xPed¨|xCont¨"),
          QStringLiteral("<ZC>     ZC|safra¨|ref¨|qTotMes¨|qTotAnt¨|qTotGer¨|vFor¨|vTotDed¨|vLiqFor¨"),
          QStringLiteral("<ZC04> ZC04|dia¨|qtde¨"),
          QStringLiteral("<ZC10> ZC10|xDed¨|vDed¨"),
          QStringLiteral("<ZD01> ZD01|CNPJ¨|xContato¨|email¨|fone¨"),
          QStringLiteral("<ZD07> ZD07|idCSRT¨|hashCSRT¨")}},
    };
    // The table is a function static, so it is built on the first call, with initialization that
    // C++ guarantees to happen once even with several threads, and it lives until the program
    // ends. That is why a reference can be returned and why callers can keep iterators into it.
    // Being const, it can be read from several threads at once. If it were returned by value, the
    // lookup in LinhasLayoutTXTNFe would compare iterators that belong to different maps.
    return tabela;
}

} // namespace

// Returns the lines of one version in table order and in upper case. The order carries meaning,
// because records that complete another come after it, such as C02, C02a and C05 after C. The case
// change also evens out the stored spelling: C05 has "XLgr¨" and E05 has "xLgr¨", and both come
// out as "XLGR¨". Code that searches the result must therefore use upper case names, including
// "^ID^" for the stored "^id^". The list belongs to the caller, and changing it does not touch the
// table.
QStringList LinhasLayoutTXTNFe(const QString &versao)
{
    // The key is matched as exact text: "4.00" is found, while "4.0", "4" or "4.00 " are not. The
    // choice matters because the records are not interchangeable. Version 1.10 has no CSOSN
    // records (N10c to N10h), which start in 2.00. Version 3.10 replaces the issue date dEmi with
    // dhEmi and the reference records B13 and B14 with BA02 and BA03. Version 4.00 moves indPag
    // from record B to the payment record YA01 and adds, among others, I80 for batches and YA09
    // for change.
    const auto it = layouts().find(versao);
    // This test must come before the list is read, since the end iterator may not be dereferenced.
    // An unsupported version gives an empty list, and as the four stored lists all have lines, an
    // empty result can only mean that the version was not found. A caller that needs to tell the
    // user has to test for that itself.
    if (it == layouts().end())
        return {};
    QStringList linhas;
    // The loop adds exactly one line for each stored line, so the final size is known here and the
    // list does not have to grow while it is filled. This affects speed only; the result would be
    // the same without it.
    linhas.reserve(it->second.size());
    // The stored line is read through a const reference, so toUpper yields a new string and the
    // table keeps its mixed case for the next call. Qt converts case without regard to the system
    // locale, so "nItem¨" becomes "NITEM¨" even on a Turkish system, where a locale aware
    // conversion would give a dotted capital I. The "|", "¨" and "^" marks and the digits have no
    // upper case form and stay where they are, which keeps the columns intact.
    for (const QString &linha : it->second)
        linhas.append(linha.toUpper());
    // The upper case copy is made again on every call and nothing is cached, so code that looks up
    // many records of one version does better to keep the list than to ask for it per record.
    return linhas;
}

// Gives the whole layout of a version as one text, built from LinhasLayoutTXTNFe so that both
// functions agree on case, order and supported versions. A line added to the table shows up in
// both without a change here.
QString LayoutTXTNFe(const QString &versao)
{
    // Starts empty and stays so when the version is unknown, because the loop below then has no
    // lines to run over.
    QString texto;
    // Each line, the last one included, is followed by a line feed and then a carriage return, in
    // that order and not the usual CR LF. For 4.00 the text begins with "<B>       NOTA FISCAL|1",
    // LF, CR, "<B01>     A|4.00|^ID^", LF, CR. Code that splits on the line feed alone will find a
    // carriage return at the start of every later piece. The loop may run directly over the
    // returned list because the range-based for keeps that temporary alive until it ends.
    for (const QString &linha : LinhasLayoutTXTNFe(versao))
        texto += linha + QStringLiteral("\n\r");
    // The text ends with the two line end characters, so splitting it on that pair gives one extra
    // empty piece at the end. Code that wants only the records can call LinhasLayoutTXTNFe and
    // avoid the splitting.
    return texto;
}

} // namespace tavil::fiscal
