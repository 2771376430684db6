#pragma once

#include <QAbstractListModel>
#include <QRect>
#include <QStyledItemDelegate>

#include "backoffice/finance/cards/card_recon_engine.h"

// The rows of the card reconciliation window's sales and receipts views and their painted panels.
namespace tavil::backoffice {

// The rows a view shows (indexes into the engine's rows for the loaded day).
class ModeloConciliacaoCartao : public QAbstractListModel
{
public:
    ModeloConciliacaoCartao(MotorConciliacaoCartao &motor, AbaConciliacao aba, QObject *parent);
    void filtra();
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    LinhaConciliacaoCartao &linha(int visivel) const { return m_motor.linhas()[m_indices[visivel]]; }
    AbaConciliacao aba() const { return m_aba; }
    const MotorConciliacaoCartao &motor() const { return m_motor; }
    void atualizaLinha(int visivel) { Q_EMIT dataChanged(index(visivel), index(visivel)); }

private:
    MotorConciliacaoCartao &m_motor;
    AbaConciliacao m_aba;
    QList<int> m_indices;
};

// The areas of a panel a click acts on.
struct AreasPainel
{
    QRect status; // the status colour: the explanation
    QRect marca;  // receipts: the write-off check box
    QRect taxa;   // receipts: the fee, its detail
};
AreasPainel AreasDoPainel(const QRect &painel, AbaConciliacao aba);
inline constexpr int kAlturaPainel = 40;

// One row as a panel: status colour, texts and marks of the view (sales or receipts).
class PainelConciliacao : public QStyledItemDelegate
{
public:
    PainelConciliacao(ModeloConciliacaoCartao *modelo, QObject *parent);
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override;
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;

private:
    void pintaVenda(QPainter *p, const QStyleOptionViewItem &opt, const LinhaConciliacaoCartao &r) const;
    void pintaRecebimento(QPainter *p, const QStyleOptionViewItem &opt, const LinhaConciliacaoCartao &r) const;
    ModeloConciliacaoCartao *m_modelo;
};

} // namespace tavil::backoffice
