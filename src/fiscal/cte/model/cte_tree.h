#pragma once

// The in-memory form of one transport document: CT-e (57), GTV-e (64) or CT-e OS (67), layouts 2.00,
// 3.00 and 4.00. One tree holds the union of their groups; the model, the version and the selector
// fields say which a document carries. Every group is a plain value owned by its parent and exists
// from the tree's creation on; every collection owns its items. A new tree is zeroed: texts empty,
// numbers 0, codes at their first value, except ide.indGlobalizado and infCteSub.indAlteraToma (tiNao).
// Money is Currency (four places), dates and times TDateTime.

#include <QString>

#include "fiscal/cte/model/cte_normal.h"
#include "fiscal/cte/model/cte_proc.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"

namespace tavil::fiscal::cte {

// The attributes of infCte.
struct TInfCTe
{
    QString Id;        // "CTe" + the 44-digit access key
    double versao = 0; // 2, 3 or 4
};

// Addresses of the parties and takers.
struct TEndereco
{
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
    QString UF;
    int cPais = 0;
    QString xPais;
};

// Address of the emitter and of the GTV-e's origin and destination.
struct TEnderEmit
{
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
    QString UF;
    QString fone;
};

struct TToma03
{
    TpcteTomador Toma = TpcteTomador::tmRemetente; // tag "toma"
};

// A taker who is none of the parties.
struct TToma4
{
    TpcteTomador toma = TpcteTomador::tmRemetente;
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    TEndereco enderToma;
    QString email;
};

struct TinfPercursoCollectionItem
{
    QString UFPer;
};
using TinfPercursoCollection = TFscColecao<TinfPercursoCollectionItem>;

struct TIde
{
    int cUF = 0;
    int cCT = 0;
    int CFOP = 0;
    QString natOp;
    TpcteFormaPagamento forPag = TpcteFormaPagamento::fpPago; // layout 2.00
    int modelo = 0;                                           // tag "mod": 57, 64 or 67
    int serie = 0;
    int nCT = 0;
    TDateTime dhEmi;
    TfscTipoImpressao tpImp = TfscTipoImpressao::tiSemGeracao;
    TfscTipoEmissao tpEmis = TfscTipoEmissao::teNormal;
    int cDV = 0;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    TpcteTipoCTe tpCTe = TpcteTipoCTe::tcNormal;
    TfscProcessoEmissao procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    QString verProc;
    TIndicador indGlobalizado = TIndicador::tiNao;
    QString refCTe; // tag "refCTE"
    int cMunEnv = 0;
    QString xMunEnv;
    QString UFEnv;
    TpcteModal modal = TpcteModal::mdRodoviario;
    TpcteTipoServico tpServ = TpcteTipoServico::tsNormal;
    int cMunIni = 0;
    QString xMunIni;
    QString UFIni;
    int cMunFim = 0;
    QString xMunFim;
    QString UFFim;
    TpcteRetira retira = TpcteRetira::rtSim;
    QString xDetRetira;
    TfscindIEDest indIEToma = TfscindIEDest::inContribuinte;
    TDateTime dhSaidaOrig;
    TDateTime dhChegadaDest;
    TToma03 toma03;
    TToma4 toma4;
    TinfPercursoCollection infPercurso;
    TDateTime dhCont;
    QString xJust;
};

// Complementary data.
struct TPassCollectionItem
{
    QString xPass;
};
using TPassCollection = TFscColecao<TPassCollectionItem>;

struct TFluxo
{
    QString xOrig;
    TPassCollection pass;
    QString xDest;
    QString xRota;
};

struct TSemData
{
    TpcteTipoDataPeriodo tpPer = TpcteTipoDataPeriodo::tdSemData;
};
struct TComData
{
    TpcteTipoDataPeriodo tpPer = TpcteTipoDataPeriodo::tdSemData;
    TDateTime dProg;
};
struct TNoPeriodo
{
    TpcteTipoDataPeriodo tpPer = TpcteTipoDataPeriodo::tdSemData;
    TDateTime dIni;
    TDateTime dFim;
};
// The times below hold only a time of day.
struct TSemHora
{
    TpcteTipoHorarioIntervalo tpHor = TpcteTipoHorarioIntervalo::thSemHorario;
};
struct TComHora
{
    TpcteTipoHorarioIntervalo tpHor = TpcteTipoHorarioIntervalo::thSemHorario;
    TDateTime hProg;
};
struct TNoInter
{
    TpcteTipoHorarioIntervalo tpHor = TpcteTipoHorarioIntervalo::thSemHorario;
    TDateTime hIni;
    TDateTime hFim;
};

// The delivery forecast. TipoData and TipoHora have no tag: they say which date group and which time
// group the document carries (tdNaoInformado / thNaoInformado: no forecast).
struct TEntrega
{
    TpcteTipoDataPeriodo TipoData = TpcteTipoDataPeriodo::tdSemData;
    TpcteTipoHorarioIntervalo TipoHora = TpcteTipoHorarioIntervalo::thSemHorario;
    TSemData semData;
    TComData comData;
    TNoPeriodo noPeriodo;
    TSemHora semHora;
    TComHora comHora;
    TNoInter noInter;
};

struct TObsContCollectionItem
{
    QString xCampo;
    QString xTexto;
};
using TObsContCollection = TFscColecao<TObsContCollectionItem>;

struct TCompl
{
    QString xCaracAd;
    QString xCaracSer;
    QString xEmi;
    TFluxo fluxo;
    TEntrega Entrega;
    QString origCalc;
    QString destCalc;
    QString xObs;
    TObsContCollection ObsCont;
    TObsContCollection ObsFisco;
};

// Parties. CNPJCPF holds either document; the layouts write it as CNPJ or CPF by its content.
struct TEmit
{
    QString CNPJ;
    QString IE;
    QString IEST;
    QString xNome;
    QString xFant;
    TEnderEmit enderEmit;
    TCRT CRT = TCRT::crtNenhum;
};

// The taker of a CT-e OS and a GTV-e.
struct TToma
{
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    TEndereco enderToma;
    QString email;
};

struct TLocColeta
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
};

struct TRem
{
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    TEndereco enderReme;
    QString email;
    TLocColeta locColeta;
};

struct TExped
{
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    TEndereco enderExped;
    QString email;
};

struct TReceb
{
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    TEndereco enderReceb;
    QString email;
};

using TLocEnt = TLocColeta;

struct TDest
{
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    QString ISUF;
    TEndereco enderDest;
    QString email;
    TLocEnt locEnt;
};

// Service value and taxes.
struct TCompCollectionItem
{
    QString xNome;
    Currency vComp;
};
using TCompCollection = TFscColecao<TCompCollectionItem>;

struct TVPrest
{
    Currency vTPrest;
    Currency vRec;
    TCompCollection Comp;
};

struct TCST00
{
    TfscCSTIcms CST = TfscCSTIcms::cst00;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
};

struct TCST20
{
    TfscCSTIcms CST = TfscCSTIcms::cst00;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    double vICMSDeson = 0;
    QString cBenef;
};

struct TCST45
{
    TfscCSTIcms CST = TfscCSTIcms::cst00;
    double vICMSDeson = 0;
    QString cBenef;
};

struct TCST60
{
    TfscCSTIcms CST = TfscCSTIcms::cst00;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    Currency pICMSSTRet;
    Currency vCred;
    double vICMSDeson = 0;
    QString cBenef;
};

struct TCST90
{
    TfscCSTIcms CST = TfscCSTIcms::cst00;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    Currency vCred;
    double vICMSDeson = 0;
    QString cBenef;
};

struct TICMSOutraUF
{
    TfscCSTIcms CST = TfscCSTIcms::cst00;
    Currency pRedBCOutraUF;
    Currency vBCOutraUF;
    Currency pICMSOutraUF;
    Currency vICMSOutraUF;
    double vICMSDeson = 0;
    QString cBenef;
};

struct TICMSSN
{
    TfscCSTIcms CST = TfscCSTIcms::cst00;
    int indSN = 0;
};

// All seven situation groups exist at once; SituTrib (no tag) says which one the document carries.
struct TICMS
{
    TfscCSTIcms SituTrib = TfscCSTIcms::cst00;
    TCST00 ICMS00;
    TCST20 ICMS20;
    TCST45 ICMS45;
    TCST60 ICMS60;
    TCST90 ICMS90;
    TICMSOutraUF ICMSOutraUF;
    TICMSSN ICMSSN;
};

struct TICMSUFFim
{
    Currency vBCUFFim;
    Currency pFCPUFFim;
    Currency pICMSUFFim;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFFim;
    Currency vICMSUFFim;
    Currency vICMSUFIni;
};

struct TinfTribFed
{
    Currency vPIS;
    Currency vCOFINS;
    Currency vIR;
    Currency vINSS;
    Currency vCSLL;
};

struct TImp
{
    TICMS ICMS;
    Currency vTotTrib;
    QString infAdFisco;
    TICMSUFFim ICMSUFFim;
    TinfTribFed infTribFed;
};

// References, downloaders, technical responsible, supplement.
struct TInfCteComp
{
    QString chave; // layouts 2.00 and 3.00
};

struct TInfCteCompCollectionItem
{
    QString chCTe; // layout 4.00, at most ten
};
using TInfCteCompCollection = TFscColecao<TInfCteCompCollectionItem>;

struct TInfCteAnu
{
    QString chCTe;
    TDateTime dEmi;
};

struct TautXMLCollectionItem
{
    QString CNPJCPF;
};
using TautXMLCollection = TFscColecao<TautXMLCollectionItem>;

struct TinfRespTec
{
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;
};

struct TinfCTeSupl
{
    QString qrCodCTe;
};

// GTV-e detail.
struct TinfEspecieCollectionItem
{
    TEspecie tpEspecie = TEspecie::teNumerario;
    double vEspecie = 0;
    TtpNumerario tpNumerario = TtpNumerario::tnNacional;
    QString xMoedaEstr;
};
using TinfEspecieCollection = TFscColecao<TinfEspecieCollectionItem>;

struct TinfVeiculoCollectionItem
{
    QString placa;
    QString UF;
    QString RNTRC;
};
using TinfVeiculoCollection = TFscColecao<TinfVeiculoCollectionItem>;

struct TdetGTV
{
    TinfEspecieCollection infEspecie;
    double qCarga = 0;
    TinfVeiculoCollection infVeiculo;
};

// The document root. procCTe and signature are not body data: they hold what the authorisation and
// the signing attach.
class TCTe
{
public:
    TInfCTe infCTe;
    TIde ide;
    TCompl Compl; // tag "compl" (a reserved word of C++)
    TEmit emit;
    TToma toma; // the taker of a CT-e OS (layouts 3.00 and 4.00)
    TRem rem;
    TExped exped;
    TReceb receb;
    TDest dest;
    TVPrest vPrest;
    TImp imp;
    TInfCTeNorm infCTeNorm;
    TInfCteComp infCteComp;             // the complemented CT-e of layouts 2.00 and 3.00
    TInfCteCompCollection infCteComp10; // the complemented CT-e of layout 4.00
    TInfCteAnu infCteAnu;
    TautXMLCollection autXML;
    TinfRespTec infRespTec;
    TinfCTeSupl infCTeSupl;
    TEnderEmit origem;  // GTV-e
    TEnderEmit destino; // GTV-e
    TdetGTV detGTV;
    TProcCTe procCTe;
    TSignature signature; // tag "Signature"
};

} // namespace tavil::fiscal::cte
