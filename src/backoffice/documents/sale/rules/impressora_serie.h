#pragma once

#include <QString>

// The printer of a printed (non-electronic) invoice series, from the user's local settings: sections
// "Nota Fiscal 1" and "Nota Fiscal 2" name a series (`Numero`) and its printer (`Impressora`), whose section
// "Impressora NN" tells its kind (`Tipo`); a printed invoice needs a dot-matrix one.
namespace tavil::backoffice::sale_form {

// The printer number set up for the series (0 when none).
int ImpressoraDaSerie(const QString &arquivoIni, int idSerMod);

// The warning for the series, empty when its printer is a dot-matrix one.
QString AvisoImpressoraSerie(const QString &arquivoIni, int idSerMod);

} // namespace tavil::backoffice::sale_form
