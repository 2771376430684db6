#pragma once

#include <QDate>

#include "finance_fixtures.h"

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

// The listings' rows, on top of CarregaPlanoContasMes:
//  - customers born 25/12/1980 (31 NATAL), 05/01/1990 (32 JANEIRO CINCO), 15/01/1970 (33 JANEIRO QUINZE),
//    10/03/2000 (34 MARCO DEZ) and 35 SEM NASCIMENTO without a birth date; city 1 BLUMENAU/SC for 31;
//  - employees 1 ANA VENDEDORA (salary 2 000, extra 100: discounts 150 on 01/03 and 50 on 31/03, one of
//    300 on 01/04 and an entry "E" of 999 on 10/03), 2 BRUNO CAIXA (salary 1 500, only an entry "E" on
//    15/03), 3 CARLA INATIVA (inactive, a discount of 10 on 05/03);
//  - price changes of CAMISETA (10): 20→25 on 05/03 10:00 and 25→30 on 05/03 09:00 by "ANA", of BONE (11)
//    5→6 on 04/03, one of 10/04; CNPJ "98765432000110";
//  - partial receipts: receivable 40 (DOC40, MARIA SILVA, 300) received 100 on 10/03 as type "P" with a
//    renegotiated remainder of 200 into 41 (DOC40, 200, received 50 on 20/03); receivable 42 (DOC42, JOAO
//    SOUZA, 80) received "P" on 10/02 with a remainder (outside March) and 30 on 15/03 as type "N".
void CarregaListagensMes(platform::db::Connection &conexao);

// The cost centres of March 2024, on top of CarregaPlanoContasMes:
//  centres 1 "01 ADM", 2 "02 LOJA", 3 "03 INATIVO" (inactive), 4 "04 VAZIO", 5 "05 DEVOLUCOES"; tied to the
//  accounts (905, 1), (905, 2), (901, 2), (905, 5).
//  purchase 50 (entry 05/03): item 501 (account 905, 10 x = 1 000,00), shares 1: 600, 2: 400; 5 of the 10
//    returned; payables 60 (400: paid 200 on 10/03 and 200 on 15/03) and 61 (600, open);
//  purchase 51 (06/03): item 511 (905, 2 x = 150,00), shares 2: 100, 3: 50; both returned; payable 62 (100)
//    paid on 04/04;
//  purchase 52 (12/03): item 521 (905, 1 x = 500,00), share 5: 100; returned whole;
//  purchase 53 (07/03, cancelled): share 1: 999;
//  payables typed by hand: 63 (08/03, account 901, centre 2: 70,00, paid 20/03), 64 (type "E", centre 1:
//  55,00), 65 (not typed by hand, centre 1: 44,00).
// By entry date: 1 = 600 − 300 = 300,00; 2 = 400 − 200 + 100 − 100 + 70 = 270,00; 4 = 0; 5 = 100 − 500 =
// −400,00. By payment date: 1 = 600 × 400/1000 = 240,00; 2 = 160 + 70 = 230,00; 4 and 5 = 0.
// Detailed by entry date: (905, 1) 300,00, (905, 2) 200,00, (901, 2) 70,00, (905, 5) −400,00.
void CarregaCentrosCustoMes(platform::db::Connection &conexao);

// The revenues, expenses and open payables of March 2024, on top of CarregaPlanoContasMes:
//  accounts 911 "3.09.01.01.91" RECEITA TESTE, 912 "4.09.01.01.91" DESPESA TESTE, 913 "1.09.01.01.91"
//  ATIVO TESTE; movements 911 C 300 "VENDA BALCAO" (10/03), 911 D 20 "ESTORNO MANUAL" (11/03), 912 D 120
//  "ALUGUEL" (12/03), 911 C 50 "Venda NF 15" (13/03), 912 D 80 "PGTO FORNEC" (14/03, tied to payable 1), 913
//  D 500 "APORTE" (15/03), 5 D 10 "TROCO" (15/03).
//  By the procedure: RECEITA TESTE 330,00 (ENTRADAS), DESPESA TESTE 200,00 (SAIDAS). Typed by hand:
//  ENTRADAS RECEITA TESTE 300,00 "Receita"; SAIDAS RECEITA TESTE 20,00, DESPESA TESTE 120,00 "Despesa",
//  ATIVO TESTE 500,00 "Ativo".
//  Supplier 2 ALFA FORNECEDOR (CNPJ "11.222.333/0001-81", RUA DAS PALMEIRAS without number, blank
//  complement, BLUMENAU/SC) with open payables 30 (ALFA30, 60,00, due 18/03) and 31 (ALFA31, 40,00, due
//  10/03); supplier 1 FORNECEDOR UM has no city.
void CarregaResumoPlanoMes(platform::db::Connection &conexao);

// The purchase invoice sheet's invoice, on top of CarregaListagensMes: purchase 70 (NF 4455 series 1 model 55,
// issued 09/01/2023, entered 10/01/2023, freight kind "1") of supplier 1, bought by 1 ANA VENDEDORA: item 701
// CAMISETA 3 x 20,00 (ICMS 10,20) with the serials SN-C1, SN-C2, SN-C3; item 702 BONE 4 x 5,00 (ICMS 3,40) with
// batch L-90 (4, valid 30/06/2025); carrier 79 TRANSPORTES SUL (plate ABC1D23/SC); payables 790 "4455/1" and
// 791 "4455/2" of 40,00 (due 09/02 and 11/03/2023); the additional data "PEDIDO 321", "ENTREGA NO DEPOSITO".
void CarregaFichaNFCompra(platform::db::Connection &conexao);
// Removes those rows.
void LimpaFichaNFCompra(platform::db::Connection &conexao);

// The accountant's June 2022, on top of CarregaPlanoContasMes, worked by hand (no other fixture reaches back
// so far):
//  sales: 8801 term 82 (3 instalments) 100 + freight 10 − discount 5 and 50 = 155; 8802 term 81 (cash) 200 +
//   insurance 2 + expenses 3 = 205; 8803 term 1 of operation 2 = 40 (credit terms); 8804 cancelled 999;
//   8805 on 01/07 → credit terms 195,00, cash 205,00;
//  receipts in June: 8812 110 (interest 8, surcharge 2), 8813 100 of 250, 8817 70 without kinds; 8814
//   cancelled ("C") and 8815 of a reversal receivable ("E") left out → received 280,00, instalments 75,00;
//  open at 31/05: 8811 300, 8812 100, 8815 80, 8816 40 (two receipts in July, counted once) = 520,00;
//   at 30/06: 8811 300 and 8816 40 = 340,00;
//  card fees (account 172): american 12,50, Visa 7,00, cielo 3,00, BNDES 1,50 = 24,00 (a Visa fee of July
//   and one of another account left out);
//  payables: FORNECEDOR UM due 500, paid 450; 88 ZETA DISTRIBUIDORA due 200 and paid 300 (of a payable
//   due in May) → 700,00 and 750,00.
void CarregaMovimentoJunho2022(platform::db::Connection &conexao);

// The payment mode's year of "Relatório de Resultados", on top of
// CarregaPlanoContasMes (amounts worked by hand):
//  revenue 931 "RECEITA RECEBIDA": C 300 on 10/02 opening receivable 9311, received 100 on 05/03 and 200 on
//   07/04 (a cancelled receipt of 50 on 08/04 left out; the receipt's own booking of 100 on 05/03 on the
//   account never counts); typed by hand C 40 on 20/05 and D 15 on 21/05;
//  expense 932 "DESPESA PAGA": D 500 on 15/01 opening payable 9321, paid 200 on 10/02 and twice 150 on 10/06
//   (a cancelled payment of 300 on 11/06 left out; the payment's own booking of 200 on 10/02 never counts);
//   D 70 on 01/03 opening payable 9322 of type "E", paid 70 on 02/03 (left out); typed by hand D 60 on 01/07
//   and D 99 "Pgto doc. 123" on 02/07 (a payment's history: left out);
//  asset 933 "ATIVO DO ANO": D 1 000 on 01/03 (no amounts in the payment mode).
void CarregaPagamentosResultados(platform::db::Connection &conexao);

} // namespace tavil::testes::relatorios
