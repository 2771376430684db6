/*
 * Feeds the hub's grid straight from the open sale's payment rows and keeps no copy of them. Each
 * request of the view reads the vector that TPagamentosFechamento hands out, with the colour
 * worked out anew by corDaLinha. Because nothing is copied, rows added or removed there reach the
 * view only once Recarrega has reset the model.
 */
#include "pos/sale/closing/closing_payments_model.h"

#include <QColor>

#include "platform/core/format.h"
#include "pos/sale/closing/closing_payments.h"

namespace tavil::pos::fechamento {

namespace {

enum TColuna { kForma, kValor, kColunas };

// Later checks override earlier ones. TemChequePre is asked of the payments as a whole, not of
// this row, so one answer colours every row of form 5.
QColor corDaLinha(const TPagamentosFechamento &pag, const TPagamentoAberto &p)
{
    QColor cor = (p.idForma == 3 || p.idForma == 4) ? QColor(Qt::darkGreen) : QColor(Qt::black);
    if (p.idForma == 5 && pag.TemChequePre())
        cor = QColor(0xFF, 0x80, 0x00);
    if (p.descricao == QStringLiteral("Conexão Itaú (PIX)") && p.pagamentoBancoFeito == 1)
        cor = QColor(Qt::darkGreen);
    return cor;
}

} // namespace

TModeloPagamentosFechamento::TModeloPagamentosFechamento(TPagamentosFechamento &pagamentos, QObject *parent)
    : QAbstractTableModel(parent), m_pag(pagamentos)
{
}

int TModeloPagamentosFechamento::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_pag.Pagamentos().size());
}

int TModeloPagamentosFechamento::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColunas;
}

QVariant TModeloPagamentosFechamento::data(const QModelIndex &index, int role) const
{
    const std::vector<TPagamentoAberto> &linhas = m_pag.Pagamentos();
    // An index kept from before a removal can lie past the end; it gets an empty value instead of
    // a read beyond the vector.
    if (!index.isValid() || index.row() >= int(linhas.size()))
        return {};
    const TPagamentoAberto &p = linhas[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == kForma ? p.descricao
                                        : platform::FormatFloat(QStringLiteral("###,##0.00"), p.valor);
    case Qt::ForegroundRole:
        return corDaLinha(m_pag, p);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() == kValor ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant TModeloPagamentosFechamento::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == kForma ? QStringLiteral("Forma") : QStringLiteral("Valor");
}

void TModeloPagamentosFechamento::Recarrega()
{
    // There is nothing to reload between the two calls: the reset alone makes the view drop its
    // indexes and ask for the row count again.
    beginResetModel();
    endResetModel();
}

} // namespace tavil::pos::fechamento
