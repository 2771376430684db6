/*
 * Holds the closing groups of the document tree as plain values, nested by value up to TTotal,
 * TTransp, TCobr and the other groups that TNFe owns. The structs compute and check nothing;
 * whoever fills them must keep related amounts consistent. TAVIL_GRUPO_NFE gives each struct a
 * whole-object Assign and a defaulted comparison, so a new field joins both without further code.
 * TpagCollection writes the same pair by hand because it is a list with a field of its own.
 */
#pragma once

#include <QString>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/model/nfe_colecao.h"
#include "fiscal/nfe/model/nfe_enums.h"

// Groups after the items in the NF-e document tree: totals, transport, billing, payments,
// intermediary, additional information, export, purchase, sugar cane, technical responsible and the
// NFC-e supplement.
namespace tavil::fiscal {

// Totals are stored, not summed: changing an item in Det leaves vNF, vProd and the others as they
// were until the caller sets them again.
struct TICMSTot
{
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;
    Currency vICMSMono;
    Currency vICMSMonoReten;
    Currency vICMSMonoRet;
    // The quantities use Currency like the amounts, so they keep four decimals, unlike the double
    // quantities of TCana.
    Currency qBCMono;
    Currency qBCMonoReten;
    Currency qBCMonoRet;
    TAVIL_GRUPO_NFE(TICMSTot)
};

// vBC, vPIS, vCOFINS and vOutro also exist in TICMSTot; the two sets are independent, so take care
// which group of TTotal is being filled.
struct TISSQNtot
{
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    TDateTime dCompet;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    // The braces give the enum its zero value; without them it would start indeterminate, and
    // copying or comparing a fresh group would read it.
    TfscRegTribISSQN cRegTrib{};
    TAVIL_GRUPO_NFE(TISSQNtot)
};

// Withheld taxes.
struct TretTrib
{
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;
    TAVIL_GRUPO_NFE(TretTrib)
};

struct TTotal
{
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TAVIL_GRUPO_NFE(TTotal)
};

struct TTransporta
{
    // One text field serves both kinds of number; as text it keeps leading zeros.
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
    TAVIL_GRUPO_NFE(TTransporta)
};

// ICMS withheld on the transport.
struct TretTransp
{
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    int cMunFG = 0;
    TAVIL_GRUPO_NFE(TretTransp)
};

// A vehicle or a trailer.
struct TVeiculo
{
    // The towing vehicle and the trailers are aliases of this one type, so a field added here
    // appears in both.
    QString placa;
    QString UF;
    QString RNTC;
    TAVIL_GRUPO_NFE(TVeiculo)
};
using TveicTransp = TVeiculo;
using TreboqueCollectionItem = TVeiculo;
using TreboqueCollection = TFscColecao<TreboqueCollectionItem>;

struct TLacresCollectionItem
{
    QString nLacre;
    TAVIL_GRUPO_NFE(TLacresCollectionItem)
};
using TLacresCollection = TFscColecao<TLacresCollectionItem>;

struct TVolCollectionItem
{
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;
    TAVIL_GRUPO_NFE(TVolCollectionItem)
};
using TVolCollection = TFscColecao<TVolCollectionItem>;

// Holds one veicTransp but a list of Reboque. The groups exist even when nothing was filled in, so
// only their contents can tell whether one was given.
struct TTransp
{
    TfscModalidadeFrete modFrete{};
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TreboqueCollection Reboque;
    QString vagao;
    QString balsa;
    TAVIL_GRUPO_NFE(TTransp)
};

struct TFat
{
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    // Not derived from the two fields above: setting vOrig to 100 and vDesc to 10 does not make
    // this 90.
    Currency vLiq;
    TAVIL_GRUPO_NFE(TFat)
};

// One instalment.
struct TDupCollectionItem
{
    QString nDup;
    // Left unset this is the empty date, which IniTextoData writes as 30/12/1899 and not as a
    // blank.
    TDateTime dVenc;
    Currency vDup;
    TAVIL_GRUPO_NFE(TDupCollectionItem)
};
using TDupCollection = TFscColecao<TDupCollectionItem>;

struct TCobr
{
    TFat Fat;
    TDupCollection Dup;
    TAVIL_GRUPO_NFE(TCobr)
};

// One payment.
struct TpagCollectionItem
{
    TfscFormaPagamento tPag{};
    QString xPag;
    Currency vPag;
    TtpIntegra tpIntegra{};
    QString CNPJ;
    TfscBandeiraCartao tBand = TfscBandeiraCartao::bcNaoInformado; // 255: no brand given
    QString cAut;
    // Starts at an explicit "none" value, as tBand does, while tPag and tpIntegra start at the
    // zero value of their enums.
    TfscIndicadorPagamento indPag = TfscIndicadorPagamento::ipNenhum;
    TDateTime dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJReceb;
    QString idTermPag;
    TAVIL_GRUPO_NFE(TpagCollectionItem)
};

// The payments and the change.
class TpagCollection : public TFscColecao<TpagCollectionItem>
{
public:
    // Belongs to the whole list, not to one payment. Copying the list into a plain TFscColecao
    // would drop it.
    Currency vTroco;

    void Assign(const TpagCollection &origem) { *this = origem; }
    // Compares the items through the base class and then vTroco, so equal payments with different
    // change are not equal.
    bool operator==(const TpagCollection &) const = default;
};

struct TinfIntermed
{
    QString CNPJ;
    QString idCadIntTran;
    TAVIL_GRUPO_NFE(TinfIntermed)
};

// A note for the taxpayer or for the tax authority.
struct TobsCollectionItem
{
    // The aliases below make both kinds of note, and both list types, the same type. The compiler
    // will not notice a mix-up; only the members obsCont and obsFisco of TInfAdic keep them apart.
    QString xCampo;
    QString xTexto;
    TAVIL_GRUPO_NFE(TobsCollectionItem)
};
using TobsContCollectionItem = TobsCollectionItem;
using TobsFiscoCollectionItem = TobsCollectionItem;
using TobsContCollection = TFscColecao<TobsContCollectionItem>;
using TobsFiscoCollection = TFscColecao<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem
{
    QString nProc;
    TfscIndicadorProcesso indProc{};
    TtpAto tpAto{};
    TAVIL_GRUPO_NFE(TprocRefCollectionItem)
};
using TprocRefCollection = TFscColecao<TprocRefCollectionItem>;

struct TInfAdic
{
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
    TAVIL_GRUPO_NFE(TInfAdic)
};

struct TExporta
{
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
    TAVIL_GRUPO_NFE(TExporta)
};

struct TCompra
{
    QString xNEmp;
    QString xPed;
    QString xCont;
    TAVIL_GRUPO_NFE(TCompra)
};

// Daily supply of sugar cane; the layout carries the quantity with up to ten decimals.
struct TForDiaCollectionItem
{
    int dia = 0;
    // A Currency would round 0.1234567891 to 0.1235.
    double qtde = 0;
    TAVIL_GRUPO_NFE(TForDiaCollectionItem)
};
using TForDiaCollection = TFscColecao<TForDiaCollectionItem>;

struct TDeducCollectionItem
{
    QString xDed;
    Currency vDed;
    TAVIL_GRUPO_NFE(TDeducCollectionItem)
};
using TDeducCollection = TFscColecao<TDeducCollectionItem>;

// Sugar-cane supply; the quantities carry up to ten decimals in the layout.
struct TCana
{
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    // The comparison of doubles is exact, with no tolerance: a total summed as 0.1 + 0.2 does not
    // equal one read as 0.3.
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;
    TAVIL_GRUPO_NFE(TCana)
};

// Technical responsible for the issuing system.
struct TinfRespTec
{
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    // As an int it drops leading zeros: 01 is held as 1, so a writer needing a fixed width must
    // pad it.
    int idCSRT = 0;
    QString hashCSRT;
    TAVIL_GRUPO_NFE(TinfRespTec)
};

// NFC-e supplement.
struct TinfNFeSupl
{
    // Both texts are kept as given and not rebuilt from the tree, so later changes to the document
    // do not reach them.
    QString qrCode;
    QString urlChave;
    TAVIL_GRUPO_NFE(TinfNFeSupl)
};

} // namespace tavil::fiscal
