#pragma once

// A till sale whose cash-back the customer already spent, made through the routines a store uses: the
// programme as its registration saves it, the sale as the closing records it (its cash-back earned), and
// the spend through the cash-back's writer.

#include <QString>

#include "platform/db/connection.h"

namespace tavil::test::nfce {

// A sale of 50,00 (product 1, three of product 2, product 3, at 10,00 each) to customer 1 (living in São
// Paulo: a document naming its customer gives the customer's city), in a new
// cash-back programme of 10 % in money (30 days), paid in cash on register `pdv` and recorded as the closing
// records it for `tipoCFe` ("NFCE", "SAT"): it earns 5,00 of cash-back, which the customer then spends
// elsewhere (a redemption of 5,00 naming no sale), so the balance is 0. The customers' cash-back postings
// are emptied first. Answers the sale.
int VendaComCashbackGasto(platform::db::Connection &c, int pdv, const QString &tipoCFe);

// Customer 1 without a city again when it goes away, as before VendaComCashbackGasto.
class CidadeDoClienteDesfeita
{
public:
    explicit CidadeDoClienteDesfeita(platform::db::Connection &c) : m_c(c) {}
    ~CidadeDoClienteDesfeita();
    CidadeDoClienteDesfeita(const CidadeDoClienteDesfeita &) = delete;
    CidadeDoClienteDesfeita &operator=(const CidadeDoClienteDesfeita &) = delete;

private:
    platform::db::Connection &m_c;
};

} // namespace tavil::test::nfce
