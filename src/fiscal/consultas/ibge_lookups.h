#pragma once

#include <QString>

#include "fiscal/consultas/fsc_ibge.h"

// The fiscal documents' look-ups of states and municipalities by IBGE code or name, on one IBGE locality
// client kept for the whole program (the CT-e and NF-e writers share them).
namespace tavil::fiscal {

// The program's client, made on first use. On every call its cache file goes to `pastaCache` (the program's
// folder when empty) under the cache file's current name ("FscIBGE.txt" when it has none).
TFscIBGE &ObtemClienteIBGE(const QString &pastaCache = QString());

// The state abbreviation and name of the municipality of that code; both emptied first, and left empty when
// the code's first two digits are not a state's code or nothing is found. An error of the client is
// dropped, or raised again as EFscException with its message when `levantaErro`.
void BuscaMunicipioPorCodigo(int codigoMunicipio, const QString &pastaCache, bool levantaErro, QString &uf,
                             QString &municipio);
// The code of the first municipality of the state whose name begins as `municipio`, or 0. The client's
// errors (an empty name, an unknown state) rise.
int BuscaCodigoMunicipio(const QString &municipio, const QString &uf, const QString &pastaCache = QString());
// The state's IBGE code, 0 when the abbreviation is unknown.
int BuscaCodigoUF(const QString &uf, const QString &pastaCache = QString());

} // namespace tavil::fiscal
