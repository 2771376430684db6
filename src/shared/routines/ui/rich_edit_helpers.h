#pragma once

#include <QString>

class QTextEdit;

// Rich edits holding an invoice's additional information. Searches ignore case and match parts of
// words.
namespace tavil::shared {

// Replaces every occurrence of `antigo` by `novo` through the edit's selection (an ordinary edit of the
// control); the search goes on after the inserted text, so a new text holding the old one is replaced
// once. True when the old text was found at least once.
bool SubstituiTextoRichEdit(QTextEdit *edit, const QString &antigo, const QString &novo);

// Whether the text occurs anywhere in the content (at the very beginning included).
bool RichEditContemTexto(const QTextEdit *edit, const QString &texto);

// The index of the line that holds the first occurrence of the text, selecting from the occurrence on as
// many characters as that line has; -1 (and nothing selected) when the text does not occur.
int SelecionaLinhaRichEdit(QTextEdit *edit, const QString &texto);

} // namespace tavil::shared
