#pragma once

#include <QDate>

namespace tavil::platform::db {
class Connection;
}

// The chart fixture of the chart-of-accounts report tests, on top of the accounts of March 2024
// (finance_fixtures.h: receivables, payables and the store month), worked by hand:
//
//  account  code            status  daily movement in March                 settlements in March
//   901     9.01.01.01.01   A       D 100,00 (05/03), C 250,00 (20/03)      receipts 1 (100,00) and 2 (50,00)
//                                   D 999,00 on 01/04 (after the period)     paid 1 (400,00) and 2 (100,00)
//   902     9.01.01.01.1    A       D 70,00 (12 characters: synthetic)       receipt 3 (30,00)
//   903     9.01.01.01.02   A       -                                         -
//   904     9.01.01.01.03   I       D 10,00 (inactive)                        -
//   905     9.01.01.01.04   A       C 40,00 (10/03)                           -
//
// March by the daily movement: 901 D 100 C 250 = 150,00 "C"; 903 zeros "C"; 905 D 0 C 40 = 40,00 "C".
// Only paid/received: 901 D 150 (receipts) C 500 (payments) = 350,00 "C"; 902 never printed.
namespace tavil::testes::relatorios {

inline constexpr int kContaAnalitica = 901;

void CarregaPlanoContasMes(platform::db::Connection &conexao);

} // namespace tavil::testes::relatorios
