#pragma once

#include <QString>

#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

// Asks the authority for the situation of the NF-e of a recorded invoice and brings the database in line:
// status, reason, protocol and receipt in TB_NFE; a document found authorised gets its stock posted
// (production), its registers and its upload; one found cancelled or denied gets its stock taken back
// (production) and its invoice cancelled in the database. `chave`: the access key (rebuilt from the sale
// when it is not 44 digits); `resultado`: the status found, empty when no query was made. `resposta`, when
// given, gets the authority's answer in words ("<status> - <reason>", then its protocol and time when it
// gives them), empty when no query was made.
void ConsultaSituacaoNFe(platform::db::Connection &conexao, const QString &chave, int id, TfscModeloDF modelo,
                         QString &resultado, QString *resposta = nullptr);

// The receipt number of a saved batch answer: the text between the first "<nRec" tag's ">" and the first
// "</nRec"; empty without it.
QString NumeroReciboDoXML(const QString &xml);

} // namespace tavil::fiscal
