/*
 * Holds a cancellation as plain structs under TCFeCanc and declares the writer and the reader that
 * work on it. TCFeCancW and TCFeCancR each keep a reference to the caller's TCFeCanc, so they
 * share its data instead of copying it, and it has to outlive them. TCFeCanc carries the string
 * and file entry points, and keeps the formatting flags and an XML text beside the data.
 */
#pragma once

#include <QString>

#include "fiscal/dfe/fsc_colecao.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/signature_block.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "pos/sat/cfe_data_emissao.h"
#include "pos/sat/cfe_writer.h"

// The cancellation of the last sale ("CFeCanc"): the request the point of sale sends and the signed
// record the device returns. Its classes are apart from the sale document's like-named ones.
namespace tavil::pos::fscCFeCanc {

using platform::Currency;
using platform::TDateTime;

using fscCFe::TDataHoraEmissao;

// Inherits an issue date-time of its own, stored apart from the one in Tide: setting either leaves
// the other as it was.
struct TInfCFe : TDataHoraEmissao
{
    double versao = 0;
    QString ID;
    QString chCanc; // the cancelled CF-e's key as sent, with its "CFe" prefix
};

struct Tide : TDataHoraEmissao
{
    int cUF = 0, cNF = 0, modelo = 0, nserieSAT = 0, nCFe = 0, cDV = 0;
    QString CNPJ, signAC, assinaturaQRCODE;
    int numeroCaixa = 0;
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
};

struct TDest
{
    QString CNPJCPF;
};

struct TTotal
{
    Currency vCFe;
};

struct TobsFiscoCollectionItem
{
    QString xCampo, xTexto;
};
using TobsFiscoCollection = fiscal::TFscColecao<TobsFiscoCollectionItem>;

struct TInfAdic
{
    TobsFiscoCollection obsFisco;
};

class TCFeCanc
{
public:
    TCFeCanc() { Clear(); }

    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest Dest;
    TTotal Total;
    TInfAdic InfAdic;
    fiscal::TSignature signature;
    QString NomeArquivo;

    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;

    // Read access only: m_xmlOriginal is private and the writer and reader are no friends, so just
    // TCFeCanc's own methods can change it.
    const QString &XMLOriginal() const { return m_xmlOriginal; }

    void Clear();
    void ClearSessao();
    QString GerarXML(bool ApenasTagsAplicacao);
    QString GetAsXMLString();
    QString AsXMLString() { return GetAsXMLString(); }
    void SetXMLString(const QString &AValue);
    bool LoadFromFile(const QString &AFileName);
    bool SaveToFile(const QString &AFileName);

private:
    QString m_xmlOriginal;
};

using TLoteCFeCancCollection = fiscal::TFscColecao<TCFeCanc>;

class TCFeCancW
{
public:
    explicit TCFeCancW(TCFeCanc &canc);

    TCFeCanc &CFeCanc;
    fiscal::TGerador Gerador;
    fscCFe::TGeradorOpcoes Opcoes;

    bool GerarXml(bool ApenasTagsAplicacao);
    // The key's digits + "-can-cfe.xml".
    QString ObterNomeArquivo() const;

private:
    void gerarIde(bool full);
    void gerarEmit();
    void gerarInfAdic();
};

class TCFeCancR
{
public:
    // Binding does not clear the target; what canc already holds is still there when LerXml
    // starts.
    explicit TCFeCancR(TCFeCanc &canc) : CFeCanc(canc) {}

    fiscal::TLeitor Leitor;
    TCFeCanc &CFeCanc;

    // Takes no text, and the constructor stores only the target, so the input has to come through
    // the public Leitor beforehand.
    bool LerXml();
};

} // namespace tavil::pos::fscCFeCanc
