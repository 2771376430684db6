#pragma once

#include <QString>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/model/nfe_colecao.h"
#include "fiscal/nfe/model/nfe_enums.h"

// Header groups of the NF-e document tree: identification, referenced documents, issuer, issuing
// authority, recipient, pick-up and delivery places and the authorised downloaders. Field names are the
// layout's element names.
namespace tavil::fiscal {

struct TInfNFe
{
    QString ID;        // "NFe" followed by the 44-digit access key (set by the writer)
    double Versao = 0; // layout version (4.00)
    TAVIL_GRUPO_NFE(TInfNFe)
};

// A referenced paper invoice (models 1 and 1A).
struct TRefNF
{
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    TAVIL_GRUPO_NFE(TRefNF)
};

// A referenced producer's invoice.
struct TRefNFP
{
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo; // as written, such as "04"
    int serie = 0;
    int nNF = 0;
    TAVIL_GRUPO_NFE(TRefNFP)
};

// A referenced fiscal-printer receipt.
struct TRefECF
{
    TfscECFModRef modelo{};
    QString nECF;
    QString nCOO;
    TAVIL_GRUPO_NFE(TRefECF)
};

struct TNFrefCollectionItem
{
    QString refNFe;
    QString refNFeSig;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
    TAVIL_GRUPO_NFE(TNFrefCollectionItem)
};
using TNFrefCollection = TFscColecao<TNFrefCollectionItem>;

struct TIde
{
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TfscIndicadorPagamento indPag{};
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    TDateTime dEmi;
    TDateTime dSaiEnt;
    TDateTime hSaiEnt;
    TfscTipoNFe tpNF{};
    TfscDestinoOperacao idDest{};
    int cMunFG = 0;
    TNFrefCollection NFref;
    TfscTipoImpressao tpImp{};
    TfscTipoEmissao tpEmis{};
    int cDV = 0;
    TfscTipoAmbiente tpAmb{};
    TfscFinalidadeNFe finNFe{};
    TfscConsumidorFinal indFinal{};
    TfscPresencaComprador indPres{};
    TindIntermed indIntermed{};
    TfscProcessoEmissao procEmi{};
    QString verProc;
    TDateTime dhCont;
    QString xJust;
    // The offsets (±hh:mm) dhEmi, dhSaiEnt and dhCont were read with; empty: written with the issuing
    // state's legal offset for that moment.
    QString dEmiFuso;
    QString dSaiEntFuso;
    QString dhContFuso;
    TAVIL_GRUPO_NFE(TIde)
};

// Address of the issuer and of the recipient (the same fields in the same order).
struct TEndereco
{
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
    TAVIL_GRUPO_NFE(TEndereco)
};
using TenderEmit = TEndereco;
using TenderDest = TEndereco;

struct TEmit
{
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TfscCRT CRT = TfscCRT::crtRegimeNormal;
    TAVIL_GRUPO_NFE(TEmit)
};

// Issue by the tax authority itself.
struct TAvulsa
{
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    TDateTime dEmi;
    Currency vDAR;
    QString repEmi;
    TDateTime dPag;
    TAVIL_GRUPO_NFE(TAvulsa)
};

struct TDest
{
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TenderDest EnderDest;
    TfscindIEDest indIEDest{};
    QString IE;
    QString ISUF;
    QString IM;
    QString email;
    TAVIL_GRUPO_NFE(TDest)
};

// Place of pick-up or of delivery (the same fields in the same order).
struct TLocal
{
    QString CNPJCPF;
    QString xNome;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
    QString email;
    QString IE;
    TAVIL_GRUPO_NFE(TLocal)
};
using TRetirada = TLocal;
using TEntrega = TLocal;

// One person authorised to download the document's XML.
struct TautXMLCollectionItem
{
    QString CNPJCPF;
    TAVIL_GRUPO_NFE(TautXMLCollectionItem)
};
using TautXMLCollection = TFscColecao<TautXMLCollectionItem>;

} // namespace tavil::fiscal
