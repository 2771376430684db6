#pragma once

#include <QString>

#include "fiscal/dfe/fsc_colecao.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "pos/sat/cfe_codes.h"
#include "pos/sat/cfe_data_emissao.h"

// The sale CF-e (model 59) that a SAT device signs: the point of sale fills it, writes it as the
// device's request and reads the signed answer back into the same tree. Its classes are apart from the
// like-named NF-e classes.
namespace tavil::pos::fscCFe {

using platform::Currency;
using platform::TDateTime;

struct TInfCFe
{
    Currency versao;         // layout of the signed document
    Currency versaoDadosEnt; // layout of the request
    int versaoSB = 0;
    QString ID; // the 44 digits once read
    void Clear() { *this = TInfCFe(); }
};

class Tide : public TDataHoraEmissao
{
public:
    int cUF = 0;
    int cNF = 0;
    int modelo = 0;
    int nserieSAT = 0;
    int nCFe = 0;
    int cDV = 0;
    fiscal::TfscTipoAmbiente tpAmb = fiscal::TfscTipoAmbiente::taHomologacao;
    QString CNPJ; // software house
    QString signAC;
    QString assinaturaQRCODE;
    int numeroCaixa = 0;

    void Clear();
    // Only what changes from sale to sale.
    void ClearSessao();
};

struct TenderEmit
{
    QString xLgr, nro, xCpl, xBairro, xMun;
    int CEP = 0;
};

struct TEmit
{
    QString CNPJ, xNome, xFant;
    TenderEmit EnderEmit;
    QString IE, IM;
    TfscRegTrib cRegTrib = TfscRegTrib::RTSimplesNacional;
    fiscal::TfscRegTribISSQN cRegTribISSQN = fiscal::TfscRegTribISSQN::RTISSNenhum;
    TfscindRatISSQN indRatISSQN = TfscindRatISSQN::irSim;
    void Clear() { *this = TEmit(); }
};

struct TDest
{
    QString CNPJCPF, xNome;
    void Clear() { *this = TDest(); }
};

struct TEntrega
{
    QString xLgr, nro, xCpl, xBairro, xMun, UF;
    void Clear() { *this = TEntrega(); }
    bool vazio() const;
};

struct TobsFiscoDetCollectionItem
{
    QString xCampoDet, xTextoDet;
};
using TobsFiscoDetCollection = fiscal::TFscColecao<TobsFiscoDetCollectionItem>;

struct TProd
{
    QString cProd, cEAN, xProd, NCM, CEST, CFOP, uCom;
    bool EhCombustivel = false;
    Currency qCom;
    double vUnCom = 0;
    Currency vProd;
    TfscindRegra indRegra = TfscindRegra::irArredondamento;
    Currency vDesc, vOutro, vItem, vRatDesc, vRatAcr;
    TobsFiscoDetCollection obsFiscoDet;
    qint64 cANP = 0;
};

struct TICMS
{
    fiscal::TfscOrigemMercadoria orig = fiscal::TfscOrigemMercadoria::oeNacional;
    fiscal::TfscCSTIcms CST = fiscal::TfscCSTIcms::cst00;
    fiscal::TfscCSOSNIcms CSOSN = fiscal::TfscCSOSNIcms::csosnVazio;
    Currency pICMS, vICMS;
};

struct TPIS
{
    fiscal::TfscCstPis CST = fiscal::TfscCstPis::pis01;
    Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

struct TPISST
{
    Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
};

struct TCOFINS
{
    fiscal::TfscCstCofins CST = fiscal::TfscCstCofins::cof01;
    Currency vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
};

struct TCOFINSST
{
    Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
};

struct TISSQN
{
    Currency vDeducISSQN, vBC, vAliq, vISSQN;
    int cMunFG = 0;
    QString cListServ, cServTribMun;
    int cNatOp = 0; // above 0: an ISSQN item
    fiscal::TfscindIncentivo indIncFisc = fiscal::TfscindIncentivo::iiNao;
};

struct TImposto
{
    Currency vItem12741;
    TICMS ICMS;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
};

struct TDetCollectionItem
{
    int nItem = 0;
    TProd Prod;
    TImposto Imposto;
    QString infAdProd;
};
using TDetCollection = fiscal::TFscColecao<TDetCollectionItem>;

struct TICMSTot
{
    Currency vICMS, vProd, vDesc, vPIS, vCOFINS, vPISST, vCOFINSST, vOutro;
};

struct TISSQNtot
{
    Currency vBC, vISS, vPIS, vCOFINS, vPISST, vCOFINSST;
};

struct TDescAcrEntr
{
    Currency vDescSubtot, vAcresSubtot;
};

struct TTotal
{
    TICMSTot ICMSTot;
    Currency vCFe;
    TISSQNtot ISSQNtot;
    TDescAcrEntr DescAcrEntr;
    Currency vCFeLei12741;
    void Clear() { *this = TTotal(); }
};

struct TMPCollectionItem
{
    TfscCodigoMP cMP = TfscCodigoMP::mpDinheiro;
    Currency vMP;
    int cAdmC = 0;
    QString cAut;
};

class TMPCollection : public fiscal::TFscColecao<TMPCollectionItem>
{
public:
    Currency vTroco;
    void Clear()
    {
        fiscal::TFscColecao<TMPCollectionItem>::Clear();
        vTroco = Currency();
    }
};

struct TobsFiscoCollectionItem
{
    QString xCampo, xTexto;
};
using TobsFiscoCollection = fiscal::TFscColecao<TobsFiscoCollectionItem>;

struct TInfAdic
{
    QString infCpl;
    TobsFiscoCollection obsFisco; // up to layout 0.07
    void Clear()
    {
        infCpl.clear();
        obsFisco.Clear();
    }
};

class TCFe
{
public:
    TCFe() { Clear(); }

    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest Dest;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TMPCollection Pagto;
    TInfAdic InfAdic;
    TobsFiscoCollection obsFisco; // layout 0.08 and later
    fiscal::TSignature signature;
    QString NomeArquivo;

    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    bool AjustarTagNro = true;

    // The text last read or generated, as it stood.
    const QString &XMLOriginal() const { return m_xmlOriginal; }

    void Clear();
    // Empties what belongs to one sale; the emitter, versions, key and the station's identification stay.
    void ClearSessao();

    // The request (true) or the full document, with the UTF-8 declaration; kept in XMLOriginal.
    QString GerarXML(bool ApenasTagsAplicacao);
    // The text held when there is one, else the full document.
    QString GetAsXMLString();
    QString AsXMLString() { return GetAsXMLString(); }
    // Reads a text into the document and keeps it; a reading error leaves by exception, nothing kept.
    void SetXMLString(const QString &AValue);

    // Throw fiscal::EFscException when the file cannot be read or written.
    bool LoadFromFile(const QString &AFileName);
    bool SaveToFile(const QString &AFileName);
    // INI text or a local file name; false (and the document cleared) on an error.
    bool LoadFromIni(const QString &IniArquivoOuString);

private:
    QString m_xmlOriginal;
};

// A lot of documents read back.
using TLoteCFeCollection = fiscal::TFscColecao<TCFe>;

// True when the first 50 characters declare UTF-8.
bool DeclaraUtf8(const QString &texto);
// The text without its XML declaration.
QString SemDeclaracaoXml(const QString &texto);

} // namespace tavil::pos::fscCFe
