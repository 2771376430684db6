#pragma once

#include <QString>

namespace tavil::backoffice {

// The plain text of a rich-text (RTF) document: paragraphs become line breaks ("\r\n"), formatting,
// font and colour tables, pictures and hidden destinations are dropped, "\'hh" is read as Windows-1252
// and "\uN" as Unicode. A text that is not RTF is returned unchanged.
QString rtfToPlainText(const QString &rtf);

} // namespace tavil::backoffice
