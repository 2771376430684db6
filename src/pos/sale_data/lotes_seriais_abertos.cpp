/*
 * Keeps two flat lists, lots and serials, tied to the sale's items by item number alone. Additions
 * go at the end and nothing is merged or checked for duplicates, so the readers filter by a linear
 * pass and answer copies in the order taken.
 */
#include "pos/sale_data/lotes_seriais_abertos.h"

#include <algorithm>

namespace tavil::pos {

void TLotesSeriaisAbertos::AcrescentaLote(int numeroItem, int idLote, Currency quantidade)
{
    lotes.push_back({numeroItem, {idLote, quantidade}});
}

void TLotesSeriaisAbertos::AcrescentaSerial(int numeroItem, int idSerial)
{
    seriais.push_back({numeroItem, idSerial});
}

std::vector<TLoteItemVendaPdv> TLotesSeriaisAbertos::LotesDoItem(int numeroItem) const
{
    std::vector<TLoteItemVendaPdv> r;
    for (const TLoteVendaAberta &l : lotes)
        if (l.numeroItem == numeroItem)
            r.push_back(l.lote);
    return r;
}

QList<int> TLotesSeriaisAbertos::SeriaisDoItem(int numeroItem) const
{
    QList<int> r;
    for (const TSerialVendaAberta &s : seriais)
        if (s.numeroItem == numeroItem)
            r << s.idSerial;
    return r;
}

QList<int> TLotesSeriaisAbertos::Seriais() const
{
    QList<int> r;
    for (const TSerialVendaAberta &s : seriais)
        r << s.idSerial;
    return r;
}

// Adds across items and repeated rows: 2 of the lot on item 1 and 3 on item 4 give 5.
Currency TLotesSeriaisAbertos::QuantidadeDoLote(int idLote) const
{
    Currency soma;
    for (const TLoteVendaAberta &l : lotes)
        if (l.lote.idLote == idLote)
            soma += l.lote.quantidade;
    return soma;
}

// Both lists must be cleared together. The other items keep their numbers; nothing is renumbered.
void TLotesSeriaisAbertos::RetiraDoItem(int numeroItem)
{
    std::erase_if(lotes, [&](const TLoteVendaAberta &l) { return l.numeroItem == numeroItem; });
    std::erase_if(seriais, [&](const TSerialVendaAberta &s) { return s.numeroItem == numeroItem; });
}

} // namespace tavil::pos
