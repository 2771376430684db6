#pragma once

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The stock of the inventory tests, saved by the product registration: 60 products (identifiers 1001 to
// 1060 on stock rows 1 to 60, "PRODUTO 01" to "PRODUTO 60") with quantity i, last-purchase cost 10 + i,
// average cost 5 + i and sale price 20 + i (i = 1..60); CST "000", "020", "060" by i % 3 (0, 1, 2), origin
// 0, and item type "00 - MERCADORIA PARA REVENDA" for odd i, "04 - PRODUTO ACABADO" for even i; two products
// with zero stock (1061, 1062), two with negative stock (1063 "PRODUTO NEGATIVO A" -3, 1064 "PRODUTO NEGATIVO
// B" -1,5) and the municipal service (1065, a service product: no stock). The issuer "Loja Modelo Ltda" (IE
// 123456789, CNPJ 12.345.678/0001-95).
namespace tavil::testes::estoque {

// Sums over the 60 products (sum of i = 1830, sum of i * i = 73810): the quantity, and the register's total
// by each cost basis, sum(i * (cost of i)).
inline constexpr double kQuantidade = 1830;
inline constexpr double kTotalUltimaCompra = 92110; // 10 * 1830 + 73810
inline constexpr double kTotalCustoMedio = 82960;   // 5 * 1830 + 73810
inline constexpr double kTotalPrecoVenda = 110410;  // 20 * 1830 + 73810

// The test database's connection, and a statement run on it.
platform::db::Connection &conexao();
void exec(const QString &sql);

// The employee of that name, saved by the employee registration when there is none; its id.
int Funcionario(platform::db::Connection &conexao, const QString &nome);

void CarregaEstoque(platform::db::Connection &conexao);

// The same products as an earlier installation left them: rows with no registration date and no log of the
// stock, which therefore has no date of entry. The registration logs the stock typed in with the day it is
// saved (today), so a position at a past date needs these.
void CarregaEstoqueDeInstalacaoAnterior(platform::db::Connection &conexao);

// The stock and, for the purchase forecast, March 2024's sales (30 days), NF-e numbers 1 to 6 of series 1
// recorded by the sale invoice's save to customer "CLIENTE BALCAO" and not sent (so their stock has not
// moved): 1001 (3 in stock: 1 and the two bought) sold 30 in two invoices; 1010 (10) 3; 1003 (3) 6, and 2 in
// a sale paid "Condicional"; 1004 50 in April. Suppliers, saved by the supplier registration, 7
// "DISTRIBUIDORA SUL LTDA" (preferred of 1001 in its registration; phone 4733221100; 1001 bought from it
// twice, 1010 on a cancelled invoice, each of one unit recorded by the purchase's save on 10/02/2024), 8
// "ATACADO NORTE" (preferred of 1010) and the inactive 9 "ATACADO INATIVO".
void CarregaVendasCompras(platform::db::Connection &conexao);

// The stock and, for the purchases report, the entry natures 5 "COMPRA" (1102), 6 "COMPRA ST" (1403), 7
// "BONIFICACAO" (1910) and the sale nature 8; supplier 7. The purchases, recorded by the purchase's save:
// invoice 501 (nature 5, issued 01/03/2024, entered 05/03) has a 1102 line of 100 (ICMS 12) and a 1403 line
// of 50 with ST 5 (ICMS 6); 502, cancelled by the cancellation routine, and the voided 503 would add 1,000
// each; 504 (nature 6) was issued on 28/03 and entered on 02/04. Every line has quantity 2 and a conversion
// factor 12 (multiplied).
void CarregaCompras(platform::db::Connection &conexao);

// The stock and compositions 1 "KIT A" (makes 1010 from 2 x 1001 and 1 x 1002) and 2 "KIT B" (makes 1020 from
// 3 x 1003, inactive). Orders of March 2024: 1 assembles 2 of 1010 (uses 4 x 1001 at cost 11 / price 21 and 2
// x 1002 at 12 / 22), 2 takes 1 of 1020 apart (uses 3 x 1003 at 13 / 23), 3 is not processed (1 x 1001).
void CarregaOrdensProducao(platform::db::Connection &conexao);

// The stock and the imported orders of March 2024. Sale orders (customer 501 "CLIENTE DAV"): 1 (finished,
// total 62) has 1001 (2, cost 11, 42 less 2 discount) and 1002 (1, cost 12, 22) taken over by coupon COO 555
// (12/03) and 1001 also by invoice 77 (model 55, 15/03), plus a cancelled 1003 line; 2 (finished, 72) has 1004
// (3, cost 14) in an NFC-e numbered 0 (id 2, 20/03); 3 is open (coupon 556) and 4's coupon is of April.
// Service orders (customer 502 "CLIENTE OS"): 7 (status 12) has 1006 (1, cost 16, 26 less 1) and 1007 (2,
// cost 17, 54) in coupon COO 600 (18/03); 8 (status 9) has 1008 (1, cost 18, 28) in invoice 91 (22/03); 9
// (status 3) has a coupon too.
void CarregaDocImportados(platform::db::Connection &conexao);

// The orders of CarregaOrdensProducao with lots: order 1 wrote off lots "MP-A" of 1001 (4) and "MP-B" of 1002
// (2) and made lot "PA-1" of 1010; order 2 wrote off "MP-C" of 1003 (3) and made none; order 4 (08/03) made
// "PA-1" of 1010 again from 1 of "MP-A".
void CarregaLotesComposicao(platform::db::Connection &conexao);

// The orders of CarregaOrdensProducao and composition 3 "KIT PERCENTUAL" (by percentage) of 1030 (30 in
// stock, typed in its registration), which gives 40 % to 1004 (4 in stock) and 60 % to 1061 (none).
void CarregaComposicaoPercentual(platform::db::Connection &conexao);

} // namespace tavil::testes::estoque
