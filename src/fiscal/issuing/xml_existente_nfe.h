#pragma once

#include <QString>

#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

// What an XML file of an access key already on disk says: the status of its protocol (0 when none) and
// whether that protocol belongs to the very document signed in the file (its digest is the signature's).
struct TXMLExistenteNFe
{
    int status = 0;
    bool protocoloProprio = false;
};

// Looks for "<key>-nfe.xml" in the log folder under the XML folder and then in the component's save
// folder; a later file overrides an earlier one, a file that cannot be read is ignored.
TXMLExistenteNFe VerificaXMLExistenteNFe(const QString &chave, TfscModeloDF modelo,
                                         platform::db::Connection &conexao);

} // namespace tavil::fiscal
