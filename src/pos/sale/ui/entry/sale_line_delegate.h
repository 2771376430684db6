#pragma once

#include <QStyledItemDelegate>

// Draws one line of the sale grid on two text rows: the item number at the left, the description above,
// the bar code, quantity, unit and unit price below and the line total at the right; discount and
// cancellation lines show only their description and total. Colours of the screen's scheme.
namespace tavil::pos {

class TDelegateLinhaCupom : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tavil::pos
