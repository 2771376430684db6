/*
 * Turns the open sale into a flat list of rows for the view. montaLinhas works out which rows
 * exist and keeps just their identity; texto goes back to the sale through item whenever a row's
 * text is wanted. Changed amounts are therefore read afresh, but the view has to be told through
 * Atualiza. The sale is read through a borrowed pointer, which must stay valid until Mostra or
 * Limpa replaces it.
 */
#include "pos/sale/entry/grid_model.h"

#include <algorithm>

#include "pos/sale/entry/command_parser.h"
#include "pos/sale/promotions/closing_prices.h"
#include "pos/sale_data/itens_venda_aberta.h"

namespace tavil::pos {

int TModeloCupom::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant TModeloCupom::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const QString linha = texto(m_linhas[std::size_t(index.row())]);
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

void TModeloCupom::Mostra(const TItensVendaAberta *itens, int casasQtd, int casasPreco)
{
    beginResetModel();
    m_itens = itens;
    m_casasQtd = casasQtd;
    m_casasPreco = casasPreco;
    // Built after m_itens is set, since montaLinhas reads the sale through it.
    m_linhas = montaLinhas();
    endResetModel();
}

void TModeloCupom::Limpa()
{
    Mostra(nullptr, m_casasQtd, m_casasPreco);
}

void TModeloCupom::Atualiza()
{
    std::vector<TLinha> novas = montaLinhas();
    // Rows are compared by identity, not by text. Cancelling an item changes its cancelado from -1
    // to a place in the cancelled list, so its row no longer matches and the view is reset.
    const auto igual = [](const TLinha &a, const TLinha &b) {
        return a.tipo == b.tipo && a.numero == b.numero && a.cancelado == b.cancelado;
    };
    // The size test must come first, because this form of std::equal reads as many elements of
    // novas as m_linhas has.
    const bool acrescimo =
        novas.size() >= m_linhas.size() && std::equal(m_linhas.begin(), m_linhas.end(), novas.begin(), igual);
    if (!acrescimo) {
        beginResetModel();
        m_linhas = std::move(novas);
        endResetModel();
        return;
    }
    if (novas.size() == m_linhas.size()) {
        // The rows are the same but their amounts may differ, so the view is told to ask for the
        // texts again.
        if (!m_linhas.empty())
            dataChanged(index(0), index(int(m_linhas.size()) - 1));
        return;
    }
    // Both ends are inclusive: growing from 3 rows to 5 announces rows 3 to 4.
    beginInsertRows({}, int(m_linhas.size()), int(novas.size()) - 1);
    m_linhas = std::move(novas);
    endInsertRows();
}

QStringList TModeloCupom::linhas() const
{
    QStringList r;
    for (const TLinha &l : m_linhas)
        r << texto(l);
    return r;
}

// The items in the order of their numbers, the sale's and the cancelled ones together; after each, the
// cancellations made when it was the last one rung up.
std::vector<TModeloCupom::TLinha> TModeloCupom::montaLinhas() const
{
    std::vector<TLinha> r;
    if (!m_itens)
        return r;
    std::vector<std::pair<int, int>> itens; // number, place among the cancelled (-1: the sale's)
    for (const TItemVendaPdv &i : m_itens->linhas)
        itens.emplace_back(i.numero, -1);
    for (std::size_t c = 0; c < m_itens->cancelados.size(); ++c)
        itens.emplace_back(m_itens->cancelados[c].item.numero, int(c));
    // Live items 1 and 3 with a cancelled 2 come out as 1, 2, 3, so a cancelled item keeps its
    // place.
    std::stable_sort(itens.begin(), itens.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[numero, cancelado] : itens) {
        const TLinha linha{TipoLinha::Item, numero, cancelado};
        r.push_back(linha);
        if (item(linha)->descontoItem > Currency())
            r.push_back({TipoLinha::Desconto, numero, cancelado});
        // With items 1, 2 and 3 rung up and 2 then cancelled, aposItem is 3 and the cancellation's
        // rows follow item 3. A cancellation whose aposItem matches no listed number gets no row.
        for (std::size_t c = 0; c < m_itens->cancelados.size(); ++c) {
            const TItemCanceladoAberto &k = m_itens->cancelados[c];
            if (k.aposItem != numero)
                continue;
            if (k.estorno)
                r.push_back({TipoLinha::Estorno, k.item.numero, int(c)});
            r.push_back({TipoLinha::Cancelamento, k.item.numero, int(c)});
        }
    }
    return r;
}

const TItemVendaPdv *TModeloCupom::item(const TLinha &l) const
{
    if (!m_itens)
        return nullptr;
    // cancelado is a place in the cancelled list, not an item number; a place past the end gives
    // null, which texto turns into an empty text.
    if (l.cancelado >= 0)
        return std::size_t(l.cancelado) < m_itens->cancelados.size()
                   ? &m_itens->cancelados[std::size_t(l.cancelado)].item
                   : nullptr;
    return m_itens->Item(l.numero);
}

QString TModeloCupom::texto(const TLinha &l) const
{
    const TItemVendaPdv *i = item(l);
    if (!i)
        return {};
    switch (l.tipo) {
    case TipoLinha::Item:
        return MontaLinhaCupom(NumeroItemCupom(i->numero), i->aberto.codigoBarras,
                               FormataNumero(i->TotalBruto()), FormataNumero(i->unitario, m_casasPreco),
                               i->aberto.medidaCupom, FormataNumero(i->quantidade, m_casasQtd),
                               i->aberto.descricaoCupom);
    // The discount is held as a positive amount and shown negated: 5 reads -5,00.
    case TipoLinha::Desconto:
        return MontaLinhaCupom(QString(), QString(), FormataNumero(-i->descontoItem), QString(), QString(),
                               QString(), QString::fromUtf8(kDescricaoDescontoItem));
    case TipoLinha::Estorno:
        return MontaLinhaCupom(
            QString(), QString(),
            FormataNumero(m_itens->cancelados[std::size_t(l.cancelado)].estorno.value_or(Currency())),
            QString(), QString(), QString(), QString::fromUtf8(promocoes::kDescricaoEstornoDesconto));
    case TipoLinha::Cancelamento:
        return MontaLinhaCupom(QString(), QString(), FormataNumero(-i->TotalBruto()), QString(), QString(),
                               QString(), DescricaoCancelamento(NumeroItemCupom(i->numero)));
    }
    return {};
}

} // namespace tavil::pos
