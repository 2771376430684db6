#pragma once

// What a normal or substitute CT-e and a CT-e OS carry: cargo, transported documents with their
// transport and cargo units, previous documents, insurance, hazardous goods, new vehicles, billing,
// substitution and the CT-e OS service data. Every tree holds one, whatever its type.

#include <QString>

#include "fiscal/cte/model/cte_modais.h"
#include "fiscal/enums/cte_codes.h"

namespace tavil::fiscal::cte {

// Cargo.
struct TInfQCollectionItem
{
    TUnidMed cUnid = TUnidMed::uM3;
    QString tpMed;
    Currency qCarga;
};
using TInfQCollection = TFscColecao<TInfQCollectionItem>;

struct TInfCarga
{
    Currency vCarga;
    QString proPred;
    QString xOutCat;
    TInfQCollection infQ;
    Currency vCargaAverb;
};

// Transport and cargo units. A cargo unit stands either directly under a document or under one of its
// transport units.
struct TinfUnidCargaCollectionItem
{
    TfscUnidCarga tpUnidCarga = TfscUnidCarga::ucContainer;
    QString idUnidCarga;
    TLacreCollection lacUnidCarga;
    double qtdRat = 0;
};
using TinfUnidCargaCollection = TFscColecao<TinfUnidCargaCollectionItem>;

struct TinfUnidTranspCollectionItem
{
    TfscUnidTransp tpUnidTransp = TfscUnidTransp::utRodoTracao;
    QString idUnidTransp;
    TLacreCollection lacUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
    double qtdRat = 0;
};
using TinfUnidTranspNFCollection = TFscColecao<TinfUnidTranspCollectionItem>;
using TinfUnidTranspOutrosCollection = TFscColecao<TinfUnidTranspCollectionItem>;

// Transported documents.
struct TInfNFCollectionItem
{
    QString nRoma;
    QString nPed;
    TpcteModeloNF modelo = TpcteModeloNF::moNF011AAvulsa; // tag "mod"
    QString serie;
    QString nDoc;
    TDateTime dEmi;
    Currency vBC;
    Currency vICMS;
    Currency vBCST;
    Currency vST;
    Currency vProd;
    Currency vNF;
    int nCFOP = 0;
    Currency nPeso;
    QString PIN;
    TDateTime dPrev;
    TinfUnidTranspNFCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfNFCollection = TFscColecao<TInfNFCollectionItem>;

struct TInfNFeCollectionItem
{
    QString chave;
    QString PIN;
    TDateTime dPrev;
    TinfUnidTranspNFCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfNFeCollection = TFscColecao<TInfNFeCollectionItem>;

struct TInfOutrosCollectionItem
{
    TpcteTipoDocumento tpDoc = TpcteTipoDocumento::tdDeclaracao;
    QString descOutros;
    QString nDoc;
    TDateTime dEmi;
    Currency vDocFisc;
    TDateTime dPrev;
    TinfUnidTranspOutrosCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfOutrosCollection = TFscColecao<TInfOutrosCollectionItem>;

struct TInfDoc
{
    TInfNFCollection infNF;
    TInfNFeCollection infNFe;
    TInfOutrosCollection infOutros;
};

// Previous transport documents.
struct TIdDocAntPapCollectionItem
{
    TpcteTipoDocumentoAnterior tpDoc = TpcteTipoDocumentoAnterior::daCTRC;
    QString serie;
    QString subser;
    QString nDoc;
    TDateTime dEmi;
};
using TIdDocAntPapCollection = TFscColecao<TIdDocAntPapCollectionItem>;

struct TIdDocAntEleCollectionItem
{
    QString chave; // layout 2.00
    QString chCTe; // layouts 3.00 and 4.00
};
using TIdDocAntEleCollection = TFscColecao<TIdDocAntEleCollectionItem>;

struct TIdDocAntCollectionItem
{
    TIdDocAntPapCollection idDocAntPap;
    TIdDocAntEleCollection idDocAntEle;
};
using TIdDocAntCollection = TFscColecao<TIdDocAntCollectionItem>;

struct TEmiDocAntCollectionItem
{
    QString CNPJCPF;
    QString IE;
    QString UF;
    QString xNome;
    TIdDocAntCollection idDocAnt;
};
using TEmiDocAntCollection = TFscColecao<TEmiDocAntCollectionItem>;

struct TDocAnt
{
    TEmiDocAntCollection emiDocAnt;
};

// Insurance, hazardous goods, new vehicles, billing.
struct TSegCollectionItem
{
    TpcteRspSeg respSeg = TpcteRspSeg::rsRemetente;
    QString xSeg;
    QString nApol;
    QString nAver;
    Currency vCarga;
};
using TSegCollection = TFscColecao<TSegCollectionItem>;

// The quantities are texts, held as written (unit and decimal comma included).
struct TPeriCollectionItem
{
    QString nONU;
    QString xNomeAE;
    QString xClaRisco;
    QString grEmb;
    QString qTotProd;
    QString qVolTipo;
    QString pontoFulgor;
    QString qTotEmb;
    TpUniMed uniAP = TpUniMed::umKG;
};
using TPeriCollection = TFscColecao<TPeriCollectionItem>;

struct TVeicNovosCollectionItem
{
    QString chassi;
    QString cCor;
    QString xCor;
    QString cMod;
    Currency vUnit;
    Currency vFrete;
};
using TVeicNovosCollection = TFscColecao<TVeicNovosCollectionItem>;

struct TFat
{
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;
};

struct TDupCollectionItem
{
    QString nDup;
    TDateTime dVenc;
    Currency vDup;
};
using TDupCollection = TFscColecao<TDupCollectionItem>;

struct TCobr
{
    TFat fat;
    TDupCollection dup;
};

// Substitution.
struct TRefNF
{
    QString CNPJCPF;
    QString modelo; // tag "mod"
    int serie = 0;
    int subserie = 0;
    int nro = 0;
    Currency valor;
    TDateTime dEmi;
};

struct TTomaICMS
{
    QString refNFe;
    TRefNF refNF;
    QString refCte;
};

struct TTomaNaoICMS
{
    QString refCteAnu;
};

struct TInfCteSub
{
    QString chCte;
    QString refCteAnu;
    TTomaICMS tomaICMS;
    TTomaNaoICMS tomaNaoICMS;
    TIndicador indAlteraToma = TIndicador::tiNao;
};

// Globalised CT-e and linked multimodal services.
struct TinfGlobalizado
{
    QString xObs;
};

struct TinfCTeMultimodalCollectionItem
{
    QString chCTeMultimodal;
};
using TinfCTeMultimodalCollection = TFscColecao<TinfCTeMultimodalCollectionItem>;

struct TinfServVinc
{
    TinfCTeMultimodalCollection infCTeMultimodal;
};

// CT-e OS data.
struct TinfServico
{
    QString xDescServ;
    Currency qCarga;
};

struct TinfDocRefCollectionItem
{
    QString nDoc;
    QString serie;
    QString subserie;
    TDateTime dEmi;
    Currency vDoc;
    QString chBPe;
};
using TinfDocRefCollection = TFscColecao<TinfDocRefCollectionItem>;

struct TinfGTVeCompCollectionItem
{
    TtpComp tpComp = TtpComp::tcCustodia;
    Currency vComp;
    QString xComp;
};
using TinfGTVeCompCollection = TFscColecao<TinfGTVeCompCollectionItem>;

struct TinfGTVeCollectionItem
{
    QString chCTe;
    TinfGTVeCompCollection Comp;
};
using TinfGTVeCollection = TFscColecao<TinfGTVeCollectionItem>;

struct TInfCTeNorm
{
    TInfCarga infCarga;
    TInfDoc infDoc;
    TDocAnt docAnt;
    TSegCollection seg;
    TRodo rodo;
    TRodoOS rodoOS;
    TAereo aereo;
    TAquav aquav;
    TFerrov ferrov;
    TDuto duto;
    TMultimodal multimodal;
    TPeriCollection peri;
    TVeicNovosCollection veicNovos;
    TCobr cobr;
    TInfCteSub infCteSub;
    TinfGlobalizado infGlobalizado;
    TinfServVinc infServVinc;
    // Groups of the CT-e OS.
    TinfServico infServico;
    TinfDocRefCollection infDocRef;
    QString refCTeCanc;
    TinfGTVeCollection infGTVe;
};

} // namespace tavil::fiscal::cte
