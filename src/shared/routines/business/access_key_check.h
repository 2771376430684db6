#pragma once

#include <QString>

namespace tavil::shared {

// Whether a 44-digit access key of an electronic fiscal document is well formed: year 10 to 50, month 1 to
// 12, a valid CNPJ in positions 7-20 (or CPF in 10-20), model 55, 57, 67, 65, 59 or 66 and the modulo-11
// check digit. Never raises; callers show "Chave de acesso NFe/CT-e inválida" on false.
bool ValidaChaveAcesso(const QString &chave);

// The key as it may go into a file name or a search pattern of the XML folder: its 44 digits (a CF-e key
// may come with its "CFe" prefix, an NF-e or CT-e one with "NFe" or "CTe"); empty for anything else.
QString ChaveNomeArquivo(const QString &chave);

} // namespace tavil::shared
