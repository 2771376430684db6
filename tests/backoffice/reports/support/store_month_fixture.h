#pragma once

#include <QDate>

namespace tavil::platform::db {
class Connection;
}

// A small store month (March 2024) for the report tests, its totals worked by hand:
//
//  id  model  number series nature      date   status    items (id: product x qty = value)       notes
//   1  55     1001   1      1 (5102)    05/03  F         1: P100 x2 = 100 (ICMS 18, CST 000)      NF-e
//   authorised
//                                                       2: P110 x1 =  30 (no CST)
//   2  65     2001   2      1           10/03  F         3: P100 x1 =  50 (CST 060, ST 5)         NFC-e
//   status 100 3  65     2002   2      1           12/03  F         4: P110 x2 =  60 (CST 040) NFC-e status
//   999 4  59     3001   3      1           15/03  F         5: P100 x1 =  45 (CST 000)               CF-e
//   SAT authorised 5  GR     0      1      1           18/03  F         6: P110 x1 =  25 managerial 6  55
//   1002   1      2 (6102)    20/03  C         7: P100 x3 = 150                         cancelled 7  55 1003
//   1      1           21/03  X         8: P100 x1 =  40                         voided 8  65     2003   2 1
//   22/03  F         9: P100 x1 =  80                         paid 40 cash,
//                                                                                                 25 + 15
//                                                                                                 "Condicional"
//   9  55     1004   1      2 (6102)    25/03  F        10: P100 x2 = 100 (CST 000)               NF-e; 1
//   returned (50)
//  10  55     1005   1      1           02/04  F        11: P100 x1 =  70                         next month
//
// Natures: 1 "VENDA DE MERCADORIA" 5102, 2 "VENDA FORA DO ESTADO" 6102, 3 "REMESSA EM BONIFICACAO" 5910
// (no sale), 4 "VENDA INATIVA" 5949 (inactive), 5 "COMPRA" 1102 (an entry). Products: P100 "CAMISETA"
// (stock 10, group 1 "VESTUARIO", cost 20, NCM 61091000), P110 "BONE" (stock 11, no group, cost 5, no NCM).
// Every document leaves (DT_SAIDA) on its issue day at 10:00 and is paid with the system form 1, sold by
// employee 1 "ANA VENDEDORA", to customers 1 "MARIA SILVA" or 2 "JOAO SOUZA". Registers 12 and 1234 of the
// point of sale: NFC-e 2001 was sold on 1234, the register opened by employee 1 (a point-of-sale operator,
// role 4).
//
// Hand sums for the month, all natures ticked, by issue date, without managerial and conditional sales:
// documents 1, 2, 3, 4 and 9; nature 1 = 285,00, nature 2 = 100,00, total 385,00 (5 documents, 6 items);
// with the managerial documents + 25,00; by authorisation documents 1, 2 and 9 (180,00 + 100,00); the
// return takes 50,00 off.
namespace tavil::testes::relatorios {

inline const QDate kInicioMes{2024, 3, 1};
inline const QDate kFimMes{2024, 3, 31};
inline constexpr double kTotalMes = 385.0;
inline constexpr double kNatureza1 = 285.0;
inline constexpr double kNatureza2 = 100.0;
inline constexpr double kGerencial = 25.0;
inline constexpr double kDevolvido = 50.0;
inline constexpr double kCondicional = 40.0; // the conditional payments of sale 8

// Empties the document tables and loads the month.
void CarregaMesLoja(platform::db::Connection &conexao);

// The month's other documents and its payment plans, on top of CarregaMesLoja:
//  - plans 1 "A VISTA" (system form 1 "DINHEIRO") on every sale, 2 "CARTAO 2X" (form 3 "CARTAO CREDITO");
//  - sale 9 (NF-e 1004, 100,00) paid 60,00 in plan 1 and 40,00 in plan 2; SAT 3001 (45,00) paid with two
//    equal payments of 22,50 in plan 1;
//  - fiscal-printer coupon COO 500 of 07/03 (20,00, plan 1; a cancelled one of 30,00 left out);
//  - CT-e 77 of 08/03 taken by JOAO SOUZA (300,00, status 100, plan 2; one at status 101 left out);
//  - rental 1 of 09/03, status 15, 2 x 10,00; rental 2 turned into an NF-e and rental 3 at status 16 left
//  out.
// By issue date without managerial documents: NFe 230,00 (1001 130,00 + 1004), CFe/CF 215,00 (2001 50,00,
// 2002 60,00, 3001, 2003 40,00 without its conditional payments, the coupon), CTe 300,00, Locação 20,00.
void CarregaDocumentosDFe(platform::db::Connection &conexao);
// The fiscal-printer coupons of the month (on top of CarregaMesLoja; empties the coupon tables):
//  COO 900 05/03 register "001", name typed "CONSUMIDOR ANA": CAMISETA 2 x 30 = 60 less 5 (ICMS 18 %),
//      BONE 45 (7 %), a cancelled BONE of 20; paid 60 "DINHEIRO" (first) + 50 "CARTAO CREDITO", change 10;
//  COO 901 06/03 register "002", customer JOAO SOUZA: CAMISETA 40, discount 4 cancelled, surcharge 2 (18 %);
//      paid 50 "DINHEIRO" of which 8 reversed;
//  COO 902 07/03 register "001" cancelled: a cancelled item of 30 and one of 25; COO 903 of April: 70.
// Items sold 142,00 (cost 65,00), cancelled items 50,00; per form "CARTAO CREDITO" 50,00 and "DINHEIRO"
// 92,00; per rate 7 % 45,00 and 18 % 97,00.
void CarregaCuponsECF(platform::db::Connection &conexao);

inline constexpr double kDFeNFe = 230.0;
inline constexpr double kDFeCupons = 215.0;
inline constexpr double kDFeCTe = 300.0;
inline constexpr double kDFeLocacao = 20.0;

} // namespace tavil::testes::relatorios
