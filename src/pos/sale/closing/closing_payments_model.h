#pragma once

#include <QAbstractTableModel>

namespace tavil::pos::fechamento {

class TPagamentosFechamento;

// The hub's payment grid over the open sale's payment rows: "Forma" (the form's name) and "Valor" (the
// amount, "###,##0.00"), one line per row in the rows' order. A card taken (credit or debit) and a paid bank
// PIX are shown green, a term row with pre-dated cheques orange, the others black. The rows are the
// payments' own: `Recarrega` is called when they change, and the view is told.
class TModeloPagamentosFechamento : public QAbstractTableModel
{
public:
    explicit TModeloPagamentosFechamento(TPagamentosFechamento &pagamentos, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rows changed: the view shows them anew.
    void Recarrega();

private:
    TPagamentosFechamento &m_pag;
};

} // namespace tavil::pos::fechamento
