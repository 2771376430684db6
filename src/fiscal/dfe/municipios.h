#pragma once

#include <QString>

// Municipality look-ups of the address adjustment the fiscal writers share: the municipality file of
// a folder (municipios.txt), one municipality per line, "code;name;state".

namespace tavil::fiscal {

struct TLocalidade
{
    QString UF;
    QString xMun;
    int cMun = 0;
};

// The code of the municipality of that name (accents and case ignored) in that state; 0 when not found.
// Throws EFscException when the file cannot be read.
int CodigoMunicipioArquivo(const QString &pasta, const QString &xMun, const QString &UF);
// The name and state of the municipality of that code; empty when not found. Throws EFscException
// when the file cannot be read.
TLocalidade MunicipioArquivoPorCodigo(const QString &pasta, int cMun);

} // namespace tavil::fiscal
