#pragma once

#include <QString>

namespace tavil::shared {

// The plain text of a rich-text (RTF) document: paragraphs become line breaks ("\r\n"), formatting,
// font and colour tables, pictures and hidden destinations are dropped, "\'hh" is read as Windows-1252
// and "\uN" as Unicode. A text that is not RTF is returned unchanged.
QString rtfToPlainText(const QString &rtf);

// The plain text of a rich-text field's value, trimmed. With `achata` every carriage return and line feed
// becomes a blank; with `tamanhoMaximo` above 0 the text is trimmed again and cut to that many characters.
QString LeTextoCampoRTF(const QString &valorCampo, bool achata, int tamanhoMaximo = 0);

} // namespace tavil::shared
