#pragma once

// The writer of a till sale's items: each item of the value with its tax rows (ICMS, poverty fund,
// substitution, PIS, COFINS, ISS, the internal fund's share), its note, commission and wholesale price, the
// lots it took (the lot's stock goes down), the serials it sold (marked sold) and its links to the order,
// pre-sale and service order items it came from, in the caller's transaction. The statements are prepared
// once and run for every item.

#include <memory>

#include <QDate>

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

class TGravaItensVenda
{
public:
    // `dataBaixa`: the day the lots and serials leave stock (the recording's day).
    TGravaItensVenda(platform::db::Transaction &transacao, int idNFVenda, QDate dataBaixa);
    ~TGravaItensVenda();
    TGravaItensVenda(const TGravaItensVenda &) = delete;
    TGravaItensVenda &operator=(const TGravaItensVenda &) = delete;

    // Writes the item under a new ID_NFVITEM (its `id` is not read) and returns that key.
    int Grava(const TItemVendaPdv &item);

private:
    struct Comandos;
    platform::db::Transaction &m_transacao;
    int m_idNFVenda;
    QDate m_dataBaixa;
    std::unique_ptr<Comandos> m_comandos;
};

} // namespace tavil::pos
