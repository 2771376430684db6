#pragma once

#include <QStyledItemDelegate>

namespace tavil::backoffice {

// The typed cells of the add-on and product candidates: the maximum quantity takes at most 3 digits, the
// promotional price at most 10 characters with two decimals (the decimal key filter).
class TEditorCelulasCandidatos : public QStyledItemDelegate
{
public:
    static constexpr int kColunaQtdMaxima = 2;
    static constexpr int kColunaPrecoPromocional = 4;
    static constexpr int kTamanhoQtdMaxima = 3;
    static constexpr int kTamanhoPrecoPromocional = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override;
};

} // namespace tavil::backoffice
