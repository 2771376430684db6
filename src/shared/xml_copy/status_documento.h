#pragma once

#include <QString>

namespace tavil::shared {

// The status of a fiscal document as the XML copy's summary lists it: the code, " - " and its meaning
// (without the code and " - " when the code is empty), padded with blanks and cut to exactly 30
// characters. Model "55" (NF-e, NFC-e and CT-e rows): "100", "150" "Autorizado"; "101", "151", "155", "135"
// "Cancelado"; "102", "110", "301", "302", "303" "Inutilizado/Denegado"; empty "Pendente". Model "59"
// (CF-e SAT): "06000" "Autorizado", "07000" "Cancelado", "00000" "Pendente". Anything else "Outros". Codes
// are compared after trimming and upper-casing.
QString DescricaoStatusDocumento(const QString &status, const QString &modelo);

} // namespace tavil::shared
