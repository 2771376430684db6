#pragma once

#include <span>

#include <QString>

#include "backoffice/finance/boleto/engine/campos_registro.h"

// What every CNAB 400 file of the engine opens and closes with, written once (the layout base's default
// header and trailer and the layouts that write their own records) from the standard CNAB 400 records
// (banks/febraban400.h): the header's opening "01REMESSA01" and "COBRANCA" (positions 1 to 26)
// before the bank's own fields, and the trailer of a bank that writes no totals ("9", blanks, the record's
// sequence at 395-400).
namespace tavil::backoffice::boleto {

// The header: its opening and `corpo` from position 27.
QString Header400(std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto);
QString Trailer400(const TContextoRegistro &contexto);

} // namespace tavil::backoffice::boleto
