#pragma once

// The items of the sale being rung up, as the sale screen, the imports and the closing build them and the
// recording writes them: each one is the recorded item's value (`TItemVendaPdv`) without its taxes yet, with
// what only the open sale keeps of it in its `aberto` part (the product's rates and codes the recording's tax
// rules start from).

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "pos/sale_data/dados_venda_pdv.h"
#include "pos/sale_data/produto_venda.h"

namespace tavil::pos {

// The item of the product at the quantity and unit price its line settled: the product's identifier, stock,
// item type, reference, unit, CST, cost and average cost, its bar code on 14 digits (the identifier when it
// has none), and the description and unit the grid shows.
TItemVendaPdv ItemDoProduto(const TProdutoVenda &produto, Currency quantidade, Currency unitario,
                            const QString &descricao, const QString &medida);

// An item cancelled at the counter, as it stood when cancelled: it is no longer sold, the grid still shows
// it.
struct TItemCanceladoAberto
{
    TItemVendaPdv item;
    std::optional<Currency> estorno; // the manual discount given back with it
    int aposItem = 0;                // the number of the last item rung up when it was cancelled

    bool operator==(const TItemCanceladoAberto &) const = default;
};

// The items in the order of their numbers, with the routines their callers ask of them, and the items
// cancelled, in the order cancelled.
struct TItensVendaAberta
{
    std::vector<TItemVendaPdv> linhas;
    std::vector<TItemCanceladoAberto> cancelados;

    bool vazia() const { return linhas.empty(); }
    int quantidade() const { return int(linhas.size()); }
    // The item of that number; null when none.
    TItemVendaPdv *Item(int numero);
    const TItemVendaPdv *Item(int numero) const;
    // The item's place (1 the first); 0 when none has that number.
    int Posicao(int numero) const;
    // Puts the item in its number's place; returns it there.
    TItemVendaPdv &Acrescenta(TItemVendaPdv item);
    // The item leaves with its lots and serials, with no trace; false when none has that number.
    bool Retira(int numero);
    // The item leaves the sale as cancelled (`cancelado`: how it stood): its lots and serials with it.
    void Cancela(TItemCanceladoAberto cancelado);
    // Every serial the items take, in their order.
    QList<int> Seriais() const;
    // What the items take of the lot.
    Currency QuantidadeDoLote(int idLote) const;
    // The quantity of the product the items hold.
    Currency QuantidadeDoProduto(int idIdentificador) const;
    // An item is a CFOP 5949 shipment with the NFC-e decree's benefit.
    bool TemRemessa5949Beneficiada() const;

    bool operator==(const TItensVendaAberta &) const = default;
};

} // namespace tavil::pos
