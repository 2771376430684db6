#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// What the browse window's menus and detail panes read beside the list: an invoice's carrier, whether the
// similar-items view exists, a receivable's remark, and the statement of the purchase orders' list.
namespace tavil::backoffice {

class TConsultasBrowse
{
public:
    explicit TConsultasBrowse(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The carrier of the sale invoice's transport record; 0 when it has none.
    int TransportadorDaNota(int idNFVenda) const;
    // Whether the database has the view V_ESTOQUE_SIMILARES (false when that cannot be read).
    bool ExistemSimilares() const;
    // The receivable's remark; empty when there is none or it cannot be read.
    QString ObservacaoContaReceber(int idCtaRec) const;

    // V_PED_COMPRA_ORDEM filtered by every condition given (joined by "and") and ordered by `ordem` when it
    // is only names of the list, each with an optional DESC (any other order is left out).
    static QString OrdensCompra(const QStringList &condicoes, const QString &ordem);

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
