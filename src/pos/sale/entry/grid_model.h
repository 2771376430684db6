#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

#include "pos/sale/entry/grid_line.h"

namespace tavil::pos {
struct TItensVendaAberta;
struct TItemVendaPdv;
} // namespace tavil::pos

// The sale grid as a model over the open sale's items: one 113-character row per line, each made from the
// item when it is asked for. An item gives its line and, when it carries a discount, the discount's line; a
// cancelled item keeps its lines where it was rung up and gives, after the item rung up last before its
// cancellation, the given-back discount's line (when there was one) and the cancellation's line. The
// screen's view draws each row with the sale-line delegate.
namespace tavil::pos {

class TModeloCupom : public QAbstractListModel
{
public:
    explicit TModeloCupom(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    // Roles beyond DisplayRole (the whole line): the fields of TLinhaCupom.
    enum Papel { PapelItem = Qt::UserRole + 1, PapelEspecial };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The items the grid shows (not owned; null: none) with the quantity's and the price's decimals.
    void Mostra(const TItensVendaAberta *itens, int casasQtd, int casasPreco);
    // The rows again after the items changed (new rows are inserted, anything else resets the view).
    void Atualiza();
    // No items shown.
    void Limpa();
    // Every row's text, in order.
    QStringList linhas() const;

private:
    enum class TipoLinha { Item, Desconto, Estorno, Cancelamento };
    struct TLinha
    {
        TipoLinha tipo = TipoLinha::Item;
        int numero = 0;     // the item's number
        int cancelado = -1; // its place among the cancelled items; -1: an item of the sale
    };
    std::vector<TLinha> montaLinhas() const;
    const TItemVendaPdv *item(const TLinha &l) const;
    QString texto(const TLinha &l) const;

    const TItensVendaAberta *m_itens = nullptr;
    int m_casasQtd = 2;
    int m_casasPreco = 2;
    std::vector<TLinha> m_linhas;
};

} // namespace tavil::pos
