#pragma once

// The modal groups of a normal CT-e: road (CT-e and CT-e OS), air, waterway, rail, pipeline and
// multimodal. All seven exist in every tree; ide.modal and the model say which one a document carries.

#include <QString>

#include "fiscal/cte/model/cte_conversao.h"
#include "fiscal/dfe/fsc_colecao.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal::cte {

using platform::Currency;
using platform::TDateTime;

// A seal (of a transport unit, a cargo unit, the road modal or a container).
struct TLacreCollectionItem
{
    QString nLacre;
};
using TLacreCollection = TFscColecao<TLacreCollectionItem>;

// Road, CT-e.
struct TEmiOCC
{
    QString CNPJ;
    QString cInt;
    QString IE;
    QString UF;
    QString fone;
};

struct TOccCollectionItem
{
    QString serie;
    int nOcc = 0;
    TDateTime dEmi;
    TEmiOCC emiOcc;
};
using TOccCollection = TFscColecao<TOccCollectionItem>;

struct TValePedCollectionItem
{
    QString CNPJForn;
    QString nCompra;
    QString CNPJPg;
    Currency vValePed;
};
using TValePedCollection = TFscColecao<TValePedCollectionItem>;

// The owner of a vehicle the carrier does not own (tag "prop").
struct TProp
{
    QString CNPJCPF;
    QString RNTRC;
    QString xNome;
    QString IE;
    QString UF;
    TpcteProp tpProp = TpcteProp::tpTACAgregado;
};

struct TVeicCollectionItem
{
    QString cInt;
    QString RENAVAM;
    QString placa;
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    TpcteTipoPropriedade tpProp = TpcteTipoPropriedade::tpProprio;
    TpcteTipoVeiculo tpVeic = TpcteTipoVeiculo::tvTracao;
    TpcteTipoRodado tpRod = TpcteTipoRodado::trNaoAplicavel;
    TpcteTipoCarroceria tpCar = TpcteTipoCarroceria::tcNaoAplicavel;
    QString UF;
    TProp Prop;
};
using TVeicCollection = TFscColecao<TVeicCollectionItem>;

struct TMotoCollectionItem
{
    QString xNome;
    QString CPF;
};
using TMotoCollection = TFscColecao<TMotoCollectionItem>;

struct TRodo
{
    QString RNTRC;
    TDateTime dPrev;
    TpcteLotacao lota = TpcteLotacao::ltNao;
    QString CIOT;
    TOccCollection occ;
    TValePedCollection valePed;
    TVeicCollection veic;
    TLacreCollection lacRodo;
    TMotoCollection moto;
};

// Road, CT-e OS.
struct TPropOS
{
    QString CNPJCPF;
    QString TAF;
    QString NroRegEstadual;
    QString xNome;
    QString IE;
    QString UF;
    TpcteProp tpProp = TpcteProp::tpTACAgregado;
};

struct TVeicOS
{
    QString placa;
    QString RENAVAM;
    TPropOS prop;
    QString UF;
};

struct TinfFretamento
{
    TtpFretamento tpFretamento = TtpFretamento::tfNenhum;
    TDateTime dhViagem;
};

struct TRodoOS
{
    QString TAF;
    QString NroRegEstadual;
    TVeicOS veic;
    TinfFretamento infFretamento;
};

// Air.
struct TTarifa
{
    QString CL;
    QString cTar;
    Currency vTar;
};

struct TpInfManuCollectionItem
{
    TpInfManu nInfManu = TpInfManu::imCEEAV;
};
using TpInfManuCollection = TFscColecao<TpInfManuCollectionItem>;

struct TNatCarga
{
    QString xDime;
    TpInfManuCollection cinfManu; // tag "cInfManu", one element per item
    QString cIMP;
};

struct TAereo
{
    int nMinu = 0;
    QString nOCA;
    TDateTime dPrevAereo;
    QString xLAgEmi;
    QString IdT;
    TTarifa tarifa;
    TNatCarga natCarga;
};

// Waterway.
struct TBalsaCollectionItem
{
    QString xBalsa;
};
using TBalsaCollection = TFscColecao<TBalsaCollectionItem>;

struct TInfNFAquavCollectionItem
{
    QString serie;
    QString nDoc;
    double unidRat = 0;
};
using TInfNFAquavCollection = TFscColecao<TInfNFAquavCollectionItem>;

struct TInfNFeAquavCollectionItem
{
    QString chave;
    double unidRat = 0;
};
using TInfNFeAquavCollection = TFscColecao<TInfNFeAquavCollectionItem>;

struct TInfDocAquav
{
    TInfNFAquavCollection infNF;
    TInfNFeAquavCollection infNFe;
};

struct TdetContCollectionItem
{
    QString nCont;
    TLacreCollection Lacre; // tag "lacre"
    TInfDocAquav infDoc;
};
using TdetContCollection = TFscColecao<TdetContCollectionItem>;

struct TAquav
{
    Currency vPrest;
    Currency vAFRMM;
    QString nBooking;
    QString nCtrl;
    QString xNavio;
    TBalsaCollection balsa;
    QString nViag;
    TpcteDirecao direc = TpcteDirecao::drNorte;
    QString prtEmb;
    QString prtTrans;
    QString prtDest;
    TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
    QString irin;
    TdetContCollection detCont;
};

// Rail.
struct TTrafMut
{
    TpcteTrafegoMutuo respFat = TpcteTrafegoMutuo::tmOrigem;
    TpcteTrafegoMutuo ferrEmi = TpcteTrafegoMutuo::tmOrigem;
    QString chCTeFerroOrigem;
};

struct TEnderFerro
{
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
    QString UF;
};

struct TFerroEnvCollectionItem
{
    QString CNPJ;
    QString cInt;
    QString IE;
    QString xNome;
    TEnderFerro enderFerro;
};
using TFerroEnvCollection = TFscColecao<TFerroEnvCollectionItem>;

struct TDetVagCollectionItem
{
    int nVag = 0;
    Currency cap;
    QString tpVag;
    Currency pesoR;
    Currency pesoBC;
};
using TDetVagCollection = TFscColecao<TDetVagCollectionItem>;

struct TFerrov
{
    TpcteTipoTrafego tpTraf = TpcteTipoTrafego::ttProprio;
    TTrafMut trafMut;
    QString fluxo;
    QString idTrem;
    Currency vFrete;
    TFerroEnvCollection ferroEnv;
    TDetVagCollection detVag;
};

// Pipeline and multimodal.
struct TDuto
{
    Currency vTar;
    TDateTime dIni;
    TDateTime dFim;
};

struct TMultimodal
{
    QString COTM;
    TfscindNegociavel indNegociavel = TfscindNegociavel::inNaoNegociavel;
    QString xSeg;
    QString CNPJ;
    QString nApol;
    QString nAver;
};

} // namespace tavil::fiscal::cte
