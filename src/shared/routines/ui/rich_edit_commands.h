#pragma once

class QComboBox;
class QWidget;

// Commands of the rich-text editors and the drop-down width of combo boxes. A control that is not a rich
// edit (QTextEdit) is ignored.
namespace tavil::shared {

// A font dialog starting with the selection's font; when confirmed its font goes to the selection.
void EscolheFonteRichEdit(QWidget *controle);
// A colour dialog starting with the control's own colour; when confirmed the colour goes to the
// selection's text.
void EscolheCorRichEdit(QWidget *controle);
// Justifies the paragraphs of the selection (or of the whole text with `todoTexto`), then restores the
// selection.
void JustificaRichEdit(QWidget *controle, bool todoTexto);

// Sets the drop-down list's width to the widest item text (in the control's font) plus 4 pixels.
void AjustaLarguraListaCombo(QComboBox *combo);

} // namespace tavil::shared
