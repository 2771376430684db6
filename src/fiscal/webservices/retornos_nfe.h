#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include <libxml/tree.h>

#include "fiscal/dfe/processed_wrappers.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/evento_nfe_modelo.h"
#include "platform/core/datetime.h"

// Readers of the authorities' answers to the authorisation services: the batch-send answer
// (retEnviNFe), the batch-receipt answer (retConsReciNFe) and the situation answer (retConsSitNFe)
// with the events registered for the document. Every reader works on the parsed tree (elements by
// local name, any prefix) and never raises: a text that cannot be read gives false.
namespace tavil::fiscal {

// "yyyy-mm-ddThh:nn:ss" with or without offset, as the wall-clock value written; the offset (±hh:mm)
// goes to `fuso` when asked. Zero when empty or not a date-time.
platform::TDateTime LeDataHoraRetorno(const QString &texto, QString *fuso = nullptr);

struct TInfREC
{
    QString nRec;
    platform::TDateTime dhRecbto;
    int tMed = 0;
};

// The answer to the sending of a batch.
class TretEnvNFe
{
public:
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    TInfREC infRec;
    // The text to read (the reader's Arquivo).
    QString Arquivo;

    bool LerXml();
};

// One protocol of a processed batch.
struct TProtDFeCollectionItem
{
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    QString chDFe;
    platform::TDateTime dhRecbto;
    QString dhRecbtoFuso;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    // The whole protocol element, as received (made self-contained: its namespace declared on it).
    QString XMLprotDFe;
    int cMSg = 0;
    QString xMsg;
};

// The answer to a batch-receipt query; the element names carry the group suffix ("NFe").
class TRetConsReciDFe
{
public:
    explicit TRetConsReciDFe(const QString &tagGrupoMsg) : m_tagGrupoMsg(tagGrupoMsg) {}

    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    QString nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int cMsg = 0;
    QString xMsg;
    std::vector<TProtDFeCollectionItem> ProtDFe;
    QString Arquivo;

    bool LerXML();

private:
    QString m_tagGrupoMsg;
};

// Old-style cancellation result of a situation answer.
struct TRetCancNFe
{
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    platform::TDateTime dhRecbto;
    int cStat = 0;
    int cUF = 0;
    QString chNFE;
    QString verAplic;
    QString nProt;
    QString xMotivo;
};

// One event result (retEvento/infEvento).
struct TRetInfEvento
{
    QString Id;
    // The file under which a caller saved the result.
    QString NomeArquivo;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    TfscTpEvento tpEvento = TfscTpEvento::teCCe;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    platform::TDateTime dhRegEvento;
    QString nProt;
    // Keys of NF-e still pending, listed in the answer (EPEC).
    QStringList chNFePend;
    QString XML;
};

// One retEvento's infEvento as the answers and the stored events hold it (NF-e event codes, chNFe).
TRetInfEvento LeRetInfEvento(xmlNode *inf);

// A stored event with its result (procEventoNFe) or an event batch answer (retEnvEvento).
class TRetEventoNFe
{
public:
    qint64 idLote = 0;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cOrgao = 0;
    QString xMotivo;
    std::vector<TRetInfEvento> retEvento;
    TInfEvento InfEvento;
    // The signature of a bare signed evento root (empty for the other forms).
    TSignature signature;
    QString XML;
    QString XmlRetorno;

    bool LerXml();
};

// The answer to the situation (protocol) query of one NF-e.
class TRetConsSitNFe
{
public:
    explicit TRetConsSitNFe(const QString &versao);

    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    platform::TDateTime dhRecbto;
    QString chNfe;
    TProcDFe protNFe;
    TRetCancNFe retCancNFe;
    QString nRec;
    QString XMLprotNFe;
    std::vector<TRetEventoNFe> procEventoNFe;
    QString XmlRetorno;

    bool LerXml();
};

} // namespace tavil::fiscal
