#pragma once

#include <QStyledItemDelegate>

// How the rows of the settings window's "Séries de NFe" grid are drawn: an inactive series ("I") in silver,
// an active one in green; the selected row bold on a silver background, its text grey when the series is
// inactive and green when active. Each cell carries the row's NF_STATUS under Qt::UserRole.
namespace tavil::issuer {

class TDelegadoSeriesNFe : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor CorTexto(bool inativa, bool selecionada);
    static QColor CorFundoSelecionada();

    // The drawing options of cell `indice`, selected or not (what paint() uses).
    QStyleOptionViewItem Estilo(const QModelIndex &indice, bool selecionada) const;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;
};

} // namespace tavil::issuer
