#include "pos/sale/entry/grid_model.h"

namespace tavil::pos {

int TModeloCupom::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant TModeloCupom::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const QString &linha = m_linhas.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return linha;
    case PapelItem:
        return LeLinhaCupom(linha).item;
    case PapelEspecial:
        return LeLinhaCupom(linha).especial();
    default:
        return {};
    }
}

void TModeloCupom::RolaCupom(const QString &sItem, const QString &sCodigo, const QString &sTotal,
                             const QString &sUnitario, const QString &sMedida, const QString &sQuantidade,
                             const QString &sDescricao)
{
    const int n = int(m_linhas.size());
    beginInsertRows({}, n, n);
    m_linhas << MontaLinhaCupom(sItem, sCodigo, sTotal, sUnitario, sMedida, sQuantidade, sDescricao);
    endInsertRows();
}

void TModeloCupom::Limpa()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

void TModeloCupom::Corta(int linhas)
{
    if (linhas < 0 || linhas >= m_linhas.size())
        return;
    beginRemoveRows({}, linhas, int(m_linhas.size()) - 1);
    m_linhas.erase(m_linhas.begin() + linhas, m_linhas.end());
    endRemoveRows();
}

} // namespace tavil::pos
