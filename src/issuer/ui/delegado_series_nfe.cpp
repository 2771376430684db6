#include "issuer/ui/delegado_series_nfe.h"

#include <QAbstractItemView>

namespace tavil::issuer {

QColor TDelegadoSeriesNFe::CorTexto(bool inativa, bool selecionada)
{
    if (inativa)
        return selecionada ? QColor(128, 128, 128) : QColor(192, 192, 192);
    return QColor(0, 128, 0);
}

QColor TDelegadoSeriesNFe::CorFundoSelecionada()
{
    return QColor(192, 192, 192);
}

QStyleOptionViewItem TDelegadoSeriesNFe::Estilo(const QModelIndex &indice, bool selecionada) const
{
    QStyleOptionViewItem opcao;
    if (const auto *vista = qobject_cast<const QAbstractItemView *>(parent()))
        opcao.initFrom(vista);
    if (selecionada)
        opcao.state |= QStyle::State_Selected;
    initStyleOption(&opcao, indice);
    return opcao;
}

void TDelegadoSeriesNFe::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const bool inativa = indice.data(Qt::UserRole).toString().trimmed() == QLatin1String("I");
    const bool selecionada = opcao->state & QStyle::State_Selected;
    const QColor texto = CorTexto(inativa, selecionada);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        opcao->palette.setColor(g, QPalette::Text, texto);
        opcao->palette.setColor(g, QPalette::HighlightedText, texto);
        opcao->palette.setColor(g, QPalette::Highlight, CorFundoSelecionada());
    }
    if (selecionada) {
        opcao->font.setBold(true);
        opcao->backgroundBrush = CorFundoSelecionada();
    }
}

} // namespace tavil::issuer
