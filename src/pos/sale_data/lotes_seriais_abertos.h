#pragma once

// The lots and serials the items of the open sale take, each by its item's number, in the order taken.

#include <vector>

#include <QList>

#include "platform/core/currency.h"
#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos {

struct TLoteVendaAberta
{
    int numeroItem = 0;
    TLoteItemVendaPdv lote;

    bool operator==(const TLoteVendaAberta &) const = default;
};

struct TSerialVendaAberta
{
    int numeroItem = 0;
    int idSerial = 0;

    bool operator==(const TSerialVendaAberta &) const = default;
};

struct TLotesSeriaisAbertos
{
    std::vector<TLoteVendaAberta> lotes;
    std::vector<TSerialVendaAberta> seriais;

    void AcrescentaLote(int numeroItem, int idLote, Currency quantidade);
    void AcrescentaSerial(int numeroItem, int idSerial);
    // Of the item with that number, in the order taken.
    std::vector<TLoteItemVendaPdv> LotesDoItem(int numeroItem) const;
    QList<int> SeriaisDoItem(int numeroItem) const;
    // Every serial the sale takes, in the order taken.
    QList<int> Seriais() const;
    // What the sale's items take of the lot.
    Currency QuantidadeDoLote(int idLote) const;
    // The item's lots and serials leave the sale.
    void RetiraDoItem(int numeroItem);

    bool operator==(const TLotesSeriaisAbertos &) const = default;
};

} // namespace tavil::pos
