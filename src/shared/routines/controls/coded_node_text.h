#pragma once

#include <QString>

// Texts of tree nodes that carry a seven-digit code and a description: "0000123 - CAIXA". The
// description starts at the eleventh character.
namespace tavil::shared {

// True when the text begins with up to seven characters that are all digits (a shorter text counts
// when all its characters are digits); false for an empty text.
bool NoTemCodigo(const QString &texto);
// The integer in the first seven characters; 0 when they are not a number.
int CodigoDoNo(const QString &texto);
// The text from the eleventh character on, trimmed.
QString DescricaoDoNo(const QString &texto);
// The code as seven digits, " - " and the description when `comCodigo`; else the description alone.
QString TextoNoCodificado(int codigo, bool comCodigo, const QString &descricao);

} // namespace tavil::shared
