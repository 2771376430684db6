#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include "pos/sale/entry/grid_line.h"

// The sale grid's lines as a model: one row per 113-character line, appended by RolaCupom and emptied
// when a sale opens. The screen's view draws each row with the sale-line delegate.
namespace tavil::pos {

class TModeloCupom : public QAbstractListModel
{
public:
    explicit TModeloCupom(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    // Roles beyond DisplayRole (the whole line): the fields of TLinhaCupom.
    enum Papel { PapelItem = Qt::UserRole + 1, PapelEspecial };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void RolaCupom(const QString &sItem, const QString &sCodigo, const QString &sTotal,
                   const QString &sUnitario, const QString &sMedida, const QString &sQuantidade,
                   const QString &sDescricao);
    void Limpa();
    // Keeps the first `linhas` lines (an import taken out again).
    void Corta(int linhas);
    const QStringList &linhas() const { return m_linhas; }

private:
    QStringList m_linhas;
};

} // namespace tavil::pos
