#pragma once

#include <QString>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/model/nfe_colecao.h"
#include "fiscal/nfe/model/nfe_enums.h"

// Item groups of the NF-e document tree: the product with its specific groups, and the item's taxes.
// Decimal values are Currency (four places); the unit values vUnCom and vUnTrib, which the layout
// carries with up to ten decimals, are double.
namespace tavil::fiscal {

struct TobsItem
{
    QString xCampo;
    QString xTexto;
    TAVIL_GRUPO_NFE(TobsItem)
};

struct TCredPresumidoCollectionItem
{
    QString cCredPresumido;
    Currency pCredPresumido;
    Currency vCredPresumido;
    TAVIL_GRUPO_NFE(TCredPresumidoCollectionItem)
};
using TCredPresumidoCollection = TFscColecao<TCredPresumidoCollectionItem>;

struct TAdiCollectionItem
{
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    Currency vDescDI;
    QString nDraw;
    TAVIL_GRUPO_NFE(TAdiCollectionItem)
};
using TAdiCollection = TFscColecao<TAdiCollectionItem>;

// Import declaration.
struct TDICollectionItem
{
    QString nDi;
    TDateTime dDi;
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb;
    TfscTipoViaTransp tpViaTransp{};
    Currency vAFRMM;
    TfscTipoIntermedio tpIntermedio{};
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
    TAVIL_GRUPO_NFE(TDICollectionItem)
};
using TDICollection = TFscColecao<TDICollectionItem>;

struct TdetExportCollectionItem
{
    QString nDraw;
    QString nRE;
    QString chNFe;
    Currency qExport;
    TAVIL_GRUPO_NFE(TdetExportCollectionItem)
};
using TdetExportCollection = TFscColecao<TdetExportCollectionItem>;

// Traceability (batch).
struct TRastroCollectionItem
{
    QString nLote;
    Currency qLote;
    TDateTime dFab;
    TDateTime dVal;
    QString cAgreg;
    TAVIL_GRUPO_NFE(TRastroCollectionItem)
};
using TRastroCollection = TFscColecao<TRastroCollectionItem>;

// New vehicle.
struct TveicProd
{
    TfscTipoOperacao tpOP{};
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TfscCondicaoVeiculo condVeic{};
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;

    // Description of tpComb taken as a number ("02 - GASOLINA"); tpComb itself when unknown.
    QString GetCombDescricao() const;
    TAVIL_GRUPO_NFE(TveicProd)
};

struct TmedCollectionItem
{
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    Currency qLote;
    TDateTime dFab;
    TDateTime dVal;
    Currency vPMC;
    TAVIL_GRUPO_NFE(TmedCollectionItem)
};
using TmedCollection = TFscColecao<TmedCollectionItem>;

struct TarmaCollectionItem
{
    TfscTipoArma tpArma{};
    QString nSerie;
    QString nCano;
    QString descr;
    TAVIL_GRUPO_NFE(TarmaCollectionItem)
};
using TarmaCollection = TFscColecao<TarmaCollectionItem>;

struct TNVECollectionItem
{
    QString NVE;
    TAVIL_GRUPO_NFE(TNVECollectionItem)
};
using TNVECollection = TFscColecao<TNVECollectionItem>;

struct TCIDE
{
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
    TAVIL_GRUPO_NFE(TCIDE)
};

struct TICMSComb
{
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
    TAVIL_GRUPO_NFE(TICMSComb)
};

struct TICMSInter
{
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
    TAVIL_GRUPO_NFE(TICMSInter)
};

struct TICMSCons
{
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    QString UFcons;
    TAVIL_GRUPO_NFE(TICMSCons)
};

// Pump meter readings.
struct Tencerrante
{
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;
    TAVIL_GRUPO_NFE(Tencerrante)
};

struct TorigCombCollectionItem
{
    TindImport indImport{};
    int cUFOrig = 0;
    Currency pOrig;
    TAVIL_GRUPO_NFE(TorigCombCollectionItem)
};
using TorigCombCollection = TFscColecao<TorigCombCollectionItem>;

// Fuel.
struct TComb
{
    int cProdANP = 0;
    Currency pMixGN;
    QString descANP;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    QString CODIF;
    Currency qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Currency pBio;
    TorigCombCollection origComb;
    TAVIL_GRUPO_NFE(TComb)
};

struct TProd
{
    QString cProd;
    int nItem = 0;
    QString cEAN;
    QString xProd;
    QString NCM;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom;
    double vUnCom = 0;
    Currency vProd;
    QString cEANTrib;
    QString uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    TfscIndicadorTotal IndTot{};
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TRastroCollection Rastro;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    TNVECollection NVE;
    QString CEST;
    TfscIndEscala indEscala = TfscIndEscala::ieNenhum;
    QString CNPJFab;
    QString cBenef;
    QString cBarra;
    QString cBarraTrib;
    TCredPresumidoCollection CredPresumido;
    TAVIL_GRUPO_NFE(TProd)
};

// One group with the fields of every ICMS situation; CST (or CSOSN) tells the writer which form the
// document's group.
struct TICMS
{
    TfscOrigemMercadoria orig{};
    TfscCSTIcms CST{};
    TfscCSOSNIcms CSOSN = TfscCSOSNIcms::csosnVazio;
    TfscDeterminacaoBaseIcms modBC{};
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TfscDeterminacaoBaseIcmsST modBCST{};
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    TfscMotivoDesoneracaoICMS motDesICMS{};
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
    Currency vICMSSTDeson;
    TfscMotivoDesoneracaoICMS motDesICMSST{};
    Currency vFCPDif;
    Currency vFCPEfet;
    Currency pFCPDif;
    Currency adRemICMS;
    Currency vICMSMono;
    Currency adRemICMSReten;
    Currency vICMSMonoReten;
    Currency vICMSMonoDif;
    Currency adRemICMSRet;
    Currency vICMSMonoRet;
    Currency qBCMono;
    Currency qBCMonoReten;
    Currency pRedAdRem;
    TmotRedAdRem motRedAdRem{};
    Currency vICMSMonoOp;
    Currency qBCMonoRet;
    TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
    QString cBenefRBC;
    TAVIL_GRUPO_NFE(TICMS)
};

struct TIPI
{
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TfscCstIpi CST{};
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;
    TAVIL_GRUPO_NFE(TIPI)
};

struct TII
{
    Currency vBc;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
    TAVIL_GRUPO_NFE(TII)
};

struct TPIS
{
    TfscCstPis CST{};
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;
    TAVIL_GRUPO_NFE(TPIS)
};

struct TPISST
{
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
    TIndSomaPISST indSomaPISST{};
    TAVIL_GRUPO_NFE(TPISST)
};

struct TCOFINS
{
    TfscCstCofins CST{};
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vBCProd;
    Currency vAliqProd;
    Currency qBCProd;
    TAVIL_GRUPO_NFE(TCOFINS)
};

struct TCOFINSST
{
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST{};
    TAVIL_GRUPO_NFE(TCOFINSST)
};

// Service tax.
struct TISSQN
{
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    TfscISSQNcSitTrib cSitTrib{};
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TfscindISSRet indISSRet{};
    Currency vISSRet;
    TfscindISS indISS{};
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TfscindIncentivo indIncentivo{};
    TAVIL_GRUPO_NFE(TISSQN)
};

// ICMS shared with the destination state.
struct TICMSUFDest
{
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    TAVIL_GRUPO_NFE(TICMSUFDest)
};

struct TImposto
{
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TAVIL_GRUPO_NFE(TImposto)
};

// One document line.
struct TDetCollectionItem
{
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;
    Currency vIPIDevol;
    QString infAdProd;
    TobsItem obsCont;
    TobsItem obsFisco;
    TAVIL_GRUPO_NFE(TDetCollectionItem)
};
using TDetCollection = TFscColecao<TDetCollectionItem>;

} // namespace tavil::fiscal
