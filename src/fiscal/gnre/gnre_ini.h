#pragma once

#include <QString>

// The INI form of one GNRE guide (sections "Emitente", "Complemento", "Referencia", "Destinatario" and
// "CampoExtra1", "CampoExtra2", ...).
namespace tavil::fiscal::gnre {

class TGNRE;

// The guide as INI text, one line per key, without empty lines. "referenciaParcela", "MultaFECP" and
// the control number are not part of the form.
QString GerarGNReIni(const TGNRE &guia);
// Fills the guide from an INI text or the name of a file holding one; a missing section leaves its
// fields as they were. Raises EFscException with "String INI informada não é válida." or
// "Arquivo: <name> não encontrado." before changing anything, and platform::EConvertError for a date
// that does not read.
void LerGNReIni(TGNRE &guia, const QString &AIniString);

} // namespace tavil::fiscal::gnre
