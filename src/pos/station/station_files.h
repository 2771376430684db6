#pragma once

#include <QString>

// The two settings files of a point-of-sale station, in this user's local folder (PastaLocal, beside
// tavil_local.ini; set by DefineCaminhosLocais, which runs here when it has not run yet):
//   tavilcfe.ini                    the station's settings (sections NFCE, CAIXA, SAT, SUPERVISOR, ...)
//   tavilcfe_<CNPJ digits>.ini      the station's settings for one company (CAIXA/TIPOCFE, SAT, MFE)
namespace tavil::pos {

QString ArquivoIniEstacao();
// `cnpj` as stored; only its digits name the file.
QString ArquivoIniEmpresaEstacao(const QString &cnpj);
// The company's file when it exists, else the general file: a station without a company file keeps the
// company's keys in tavilcfe.ini (read from and written to it).
QString ArquivoIniEmpresaEmUso(const QString &cnpj);

} // namespace tavil::pos
