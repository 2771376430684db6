#pragma once

namespace tavil::platform::db {
class Connection;
}

// The commission cases on top of the store month (CarregaMesLoja), worked by hand. Salespeople (role 1):
// 1 "ANA VENDEDORA", 2 "BRUNO SEM VENDAS" (no sale), 3 a name of 60 characters (the longest a name holds)
// starting "CARLOS". Nature 1 carries a commission base (BASE_COMISSAO 1), nature 2 none.
//
//  doc  model number date   seller  items (commission %)                              money
//   20  55    5001   06/03  1       1 000,00 P100 at 5 %; 300,00 P110 CFOP 5929 at 5 %   receivable 1 000,00
//   due
//                                                                                       20/03, 400,00
//                                                                                       received 15/03
//   21  GR    21     08/03  1       200,00 P110 at 10 %                                paid 150,00 cash +
//   50,00
//                                                                                       "Condicional" (0,25)
//   22  77    22     09/03  1       60,00 P100 at 10 %                                 paid wholly
//   "Condicional" 23  55    5002   12/03  1       80,00 P110 at 5 %; 40,00 of it returned 26/03 (NF 88)
//    2  65    2001   10/03  1       (store month) 50,00 P100 at 2 %                    paid 30,00 + 20,00
//    cash 6  55    1002   20/03  1       (store month, cancelled) 150,00 P100 at 5 %
//   24  55    5003   14/03  3       100,00 P100 at 3 % (nature 2: no commission base)
// coupon 30 COO 700 11/03 seller 1, plan 1 "A VISTA" (no instalments): 2 x 50,00 P100 at 4 %, 20,00 P110 at 4
// %
//   (returned 27/03, NF 89).
//
// Base "Comissões", "Todas as contas", seller 1: NF 5001 1 000,00/50,00; Venda Ger. 21 150,00/15,00 (the 77
// dropped); NF 5002 80,00/4,00; NF 2001 50,00/1,00; CUPOM 700 120,00/4,80; Dev. NF 88 -40,00/-2,00;
// Dev. CF 89 -20,00/-0,80. "Contas Recebidas": NF 5001 400,00/20,00, NF 2001 50,00/1,00 and
// CUPOM 700 100,00/4,00 (its returned cap taken out). "Contas Não Recebidas": NF 5001 600,00/30,00.
namespace tavil::testes::relatorios {

void CarregaComissoesMes(platform::db::Connection &conexao);

} // namespace tavil::testes::relatorios
