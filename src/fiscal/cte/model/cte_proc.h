#pragma once

#include <QString>

#include "fiscal/dfe/gerador.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal::cte {

// The authorisation protocol of one CT-e, CT-e OS or GTV-e (as CTe.procCTe only these fields are
// used), and the authorised-document file that joins the signed document and its protCTe inside
// cteProc, cteOSProc or GTVeProc.
class TProcCTe
{
public:
    TGerador Gerador;
    QString PathCTe;
    QString PathRetConsReciCTe;
    QString PathRetConsSitCTe;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QString chCTe;
    platform::TDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Id;     // Id of the protocol's infProt
    QString Versao; // versao of the wrapper and of protCTe ("4.00")
    int cMsg = 0;
    QString xMsg;
    QString XML_CTe;
    QString XML_prot;

    // Writes the file into Gerador.ArquivoFormatoXML; true when no alert was raised. Every problem
    // (a missing file, no key, no protocol) is an alert of the generator: nothing is thrown.
    bool GerarXML();
};

} // namespace tavil::fiscal::cte
