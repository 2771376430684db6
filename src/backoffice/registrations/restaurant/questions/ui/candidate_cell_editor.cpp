/*
 * Creates the in-cell editor for the candidates grid and, by column, limits its length and filters
 * its keys before they reach the text.
 */
#include "backoffice/registrations/restaurant/questions/ui/candidate_cell_editor.h"

#include <QLineEdit>

#include "shared/routines/controls/input_filters.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

QWidget *TEditorCelulasCandidatos::createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                                                const QModelIndex &indice) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    auto *edit = qobject_cast<QLineEdit *>(editor);
    // The default delegate may return something other than a line edit, or nothing; that editor
    // goes back unrestricted.
    if (!edit)
        return editor;
    if (indice.column() == kColunaQtdMaxima) {
        edit->setMaxLength(kTamanhoQtdMaxima);
        shared::InstalaFiltroTecla(edit, [](const QLineEdit &, QChar &tecla) {
            // A null character drops the key. Backspace is let through so that typed digits can
            // still be erased.
            if (!tecla.isDigit() && tecla != shared::kTeclaBackspace)
                tecla = QChar();
        });
    } else if (indice.column() == kColunaPrecoPromocional) {
        edit->setMaxLength(kTamanhoPrecoPromocional);
        shared::InstalaFiltroTecla(edit, [](const QLineEdit &e, QChar &tecla) {
            shared::FiltraTeclaDecimal(e.text(), tecla, 2, e.maxLength());
        });
    }
    return editor;
}

} // namespace tavil::backoffice
