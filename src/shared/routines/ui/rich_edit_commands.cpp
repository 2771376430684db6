/*
 * Applies font, colour and justification to a text editor passed as a plain QWidget, and sizes a
 * combo box's drop-down list. Each editor command casts its control first and returns on null or
 * another type; the font and colour commands also change nothing when their dialog is cancelled.
 */
#include "shared/routines/ui/rich_edit_commands.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QTextCursor>
#include <QTextEdit>

namespace tavil::shared {

void EscolheFonteRichEdit(QWidget *controle)
{
    auto *edit = qobject_cast<QTextEdit *>(controle);
    if (!edit)
        return;
    bool confirmado = false;
    const QFont fonte = QFontDialog::getFont(&confirmado, edit->currentCharFormat().font(), edit);
    if (!confirmado)
        return;
    // Holds font properties and nothing else, so the merge leaves the text's colour alone.
    QTextCharFormat formato;
    formato.setFont(fonte);
    edit->mergeCurrentCharFormat(formato);
}

void EscolheCorRichEdit(QWidget *controle)
{
    auto *edit = qobject_cast<QTextEdit *>(controle);
    if (!edit)
        return;
    const QColor cor = QColorDialog::getColor(edit->palette().color(QPalette::Base), edit);
    if (cor.isValid())
        edit->setTextColor(cor);
}

void JustificaRichEdit(QWidget *controle, bool todoTexto)
{
    auto *edit = qobject_cast<QTextEdit *>(controle);
    if (!edit)
        return;
    // setAlignment works on the editor's own cursor, so the whole text has to be selected for a
    // moment; without this copy it would stay selected.
    const QTextCursor anterior = edit->textCursor();
    if (todoTexto) {
        QTextCursor tudo(edit->document());
        tudo.select(QTextCursor::Document);
        edit->setTextCursor(tudo);
    }
    edit->setAlignment(Qt::AlignJustify);
    edit->setTextCursor(anterior);
}

void AjustaLarguraListaCombo(QComboBox *combo)
{
    if (!combo)
        return;
    const QFontMetrics medidas(combo->font());
    int largura = 0;
    for (int i = 0; i < combo->count(); ++i)
        largura = qMax(largura, medidas.horizontalAdvance(combo->itemText(i)));
    // A widest text of 120 pixels gives a minimum of 124; an empty combo gives 4.
    combo->view()->setMinimumWidth(largura + 4);
}

} // namespace tavil::shared
