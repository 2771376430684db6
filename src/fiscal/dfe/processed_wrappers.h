#pragma once

#include <functional>

#include <QString>

#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/xml_node_reader.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// Pieces shared by the processed-document wrappers of every document kind ("NFe", "CTe", "CTeOS"...).
// The key of a document: the value of the first Id attribute that begins with `prefixo`, without it.
QString ChaveDoDocumentoDFe(const QString &texto, const QString &prefixo);
// The first element named `tag` as standalone XML with its namespace declared on it (the signed bytes
// as they stand when its start tag declares the namespace); empty when there is none.
QString ElementoDoDocumentoDFe(const QString &texto, const QString &tag);
// The receipt answer's protocol group (`tagProt`, e.g. "protCTe") whose `tagChave` is `chave` and whose
// nProt is not empty, as text; its nProt goes into `nProt`. Each group passed over calls `passado`.
QString ProtocoloDoReciboDFe(const QString &texto, const QString &tagProt, const QString &tagChave,
                             const QString &chave, QString &nProt, const std::function<void()> &passado);

// The authorisation protocol of one NF-e and the processed file nfeProc that joins the signed NF-e
// and its protNFe.
class TProcNFe
{
public:
    TGerador Gerador;
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QString chNFe;
    platform::TDateTime dhRecbto;
    // The offset (±hh:mm) dhRecbto was read with; empty: written with the issuing state's legal one.
    QString dhRecbtoFuso;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    QString Id; // the Id attribute of infProt, when the authority gave one
    int cMsg = 0;
    QString xMsg;
    QString XML_NFe;
    QString XML_prot;
    // XML_NFe is a signer's own output as it gave it (a well-formed NFe element declaring its namespace):
    // it is taken as it stands, without being read again to be checked.
    bool XML_NFeDoAssinador = false;

    // Copies every field but the writer.
    void Assign(const TProcNFe &origem);
    // Writes the wrapper into Gerador.ArquivoFormatoXML; false (and no wrapper) when an alert was raised.
    bool GerarXML();
};

// The same wrapper for any fiscal document kind ("NFe", "CTe", ...); failures raise EFscException.
class TProcDFe
{
public:
    TProcDFe(const QString &AVersao, const QString &AtagGrupo, const QString &ANameSpace);

    QString pVersao;
    QString pNameSpace; // the declaration as written: xmlns="..."
    QString ptagGrupo;
    QString PathDFe;
    QString PathRetConsReciDFe;
    QString PathRetConsSitDFe;
    QString Id;
    TFscTipoAmbiente tpAmb = TFscTipoAmbiente::taProducao;
    QString verAplic;
    QString chDFe;
    platform::TDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XML_DFe;
    QString XML_prot;

    // Copies every field from PathDFe on.
    void Assign(const TProcDFe &origem);
    // The wrapper text; empty when the document or the protocol text is missing.
    QString GerarXML();
};

} // namespace tavil::fiscal
