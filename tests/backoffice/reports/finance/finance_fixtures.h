#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The receivables and payables of March 2024 for the finance report tests, on top of the store month
// (store_month_fixture.h: invoice 6 is cancelled, customers 1 MARIA SILVA and 2 JOAO SOUZA), worked by hand
// for "today" 20/03/2024 with 3 grace days:
//
//  receivable  bearer      value  due    receipts                         state on 20/03
//   1          1 CARTEIRA  100    05/03  100 on 06/03                     received
//   2          1 CARTEIRA  200    10/03  50 on 08/03, 30 on 12/03         partly received (80)
//   3          2 BANCO     150    10/03  -                                overdue
//   4          2 BANCO      60    18/03  -                                in grace (17/03 to 19/03)
//   5          1 CARTEIRA   80    25/03  -                                to receive
//   6          1 CARTEIRA  300    15/03  300 on 15/03                     of cancelled invoice 6: never
//   received 7          2 BANCO      40    10/04  -                                after the period 8 2 BANCO
//   70    02/03  70 on 03/03, type "C"            cancelled receipt: neither 9          1 CARTEIRA   25 16/03
//   -                                overdue
//  10          1 CARTEIRA  500    15/02  -                                before the period
//  11          1 CARTEIRA   90    28/03  90 on 02/04                      paid after the period
// Bearer 3 "SEM CONTAS" has none.
//
// All bearers in March: to receive 315,00 (3, 4, 5, 9), in grace 60,00 (4), received 180,00 of a face value
// of 300,00 (1, 2), overdue 175,00 (3, 9); with 0 grace days nothing in grace and overdue 235,00 (3, 4, 9).
// Per bearer: CARTEIRA 105 / 0 / 180 / 25, BANCO 210 / 60 / 0 / 150 (to receive, grace, received, overdue).
//
//  payable  value  due    payments                 state
//   1       400    05/03  400 on 05/03             paid
//   2       250    12/03  100 on 10/03, 50 on 15/03 partly paid (150)
//   3       120    15/03  -                        overdue
//   4        90    25/03  -                        to pay
//   5       500    08/03  500 on 08/03             of cancelled purchase invoice 1: never paid
//  fixed bill 3 (a model of bill), 999 due 20/03: never counted
// March: to pay 210,00, paid 550,00 of a face value of 650,00, overdue 120,00.
namespace tavil::testes::relatorios {

inline const QDate kHojeContas{2024, 3, 20};

// The counter-entry of the rows a loader seeds on their own: when the daily movements do not balance, one
// movement "CONTRAPARTIDA" of the difference on chart entry kContaContrapartida (an entry no report lists),
// dated kDiaContrapartida (before every period the reports read), so the books balance as postings always
// leave them. Every loader ends with it.
inline constexpr int kContaContrapartida = 9999;
inline const QDate kDiaContrapartida{2000, 1, 1};
void ContrapartidaDosAvulsos(platform::db::Connection &conexao);
// A movement a loader or a test seeds on its own, posted with its counter-entry "CONTRAPARTIDA" on
// kContaContrapartida at kDiaContrapartida as one posting through the daily writer
// (test::LancaNoLivro); answers the movement's key.
int LancaAvulso(platform::db::Connection &conexao, int conta, const char *tipo, platform::Currency valor,
                const QString &historico, const QDate &dia, const QString &hora);
// A loader's statement: an "insert into TB_MOVDIARIO (<columns>) values (<values>)" of the columns ID_MOVTO,
// HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO, DT_MOVTO_REAL and DEP_NAO_IDENTIFICADO is
// posted through the daily writer with its key and its counter-entry (LancaAvulso's, keyed above 900000);
// any other runs as it is.
void ExecutaNoLivro(platform::db::Connection &conexao, const QString &sql);
inline constexpr int kCarenciaContas = 3;

// Empties the receivable and payable tables and loads the accounts above (and the store month).
void CarregaContasMes(platform::db::Connection &conexao);

// The day 20/03/2024 of the management report, on top of CarregaContasMes:
//  - receivables due that day: 20 (45,00, MARIA SILVA) open, 21 (55,00) of cancelled invoice 6, 22 (35,00)
//    received; payables: 20 (75,00) open, 21 (65,00) paid;
//  - cheques: 1 (200,00, status 1, good for that day), 2 (100,00, status 4, good for 25/03), 3 (500,00,
//    deposited, good for that day): 300,00 in hand, cheque 1 listed;
//  - till account kContaCaixa: debit 1 200,00 on 01/03, credit 200,00 on 10/03, debit 999,00 on 25/03 (after
//    the day): a balance of 1 000,00, of which 700,00 money;
//  - contacts scheduled that day: 10:30 MARIA SILVA by e-mail "COBRANCA"; 09:00 one already made; one of
//    21/03; birthdays: customer JOAO SOUZA and employee ANA VENDEDORA (20/03), MARIA SILVA on 21/03.
inline constexpr int kContaCaixa = 5;
void CarregaDiaGerencial(platform::db::Connection &conexao);

// On top of CarregaContasMes: customers 3, 7, 9, 10, 11, 12 ("CLIENTE 07", ...) each with a credit of its id
// on 10/03/2024; MARIA SILVA a credit of returned invoice 1 (100,00 on 05/03) and a debit of 30,00 (08/03);
// JOAO SOUZA credits of returned invoice 2 (50,00 on 25/03, 20,00 on 02/04).
void CarregaCreditos();
// Programme 1 money, 2 points; MARIA SILVA has both (money 50,00 valid to 10/03/2024 with 20,00 used and a
// debit of 20,00; 300 points without expiry), JOAO SOUZA 15,00 valid to 31/12/2024.
void CarregaCashback();
// Renegotiation 1 (10/03/2024, ANA VENDEDORA) closed receivable 2 (two write-offs) and made 10; 2 (12/03)
// closed receivable 3 of JOAO SOUZA; 3 (15/03) closed payable 2 (two payments); 4 (01/02) is before March.
void CarregaRenegociacoes();

// The customer ledger on top of CarregaContasMes: MARIA SILVA with CPF 529.982.247-25 received 100,00 of
// receivable 10 on 20/02/2024 (account 5 "CAIXA GERAL": a previous balance of -100,00) and had receivable 4
// (60,00) written off as uncollectable on 18/03; JOAO SOUZA with CNPJ 11.222.333/0001-81; CLIENTE 03 moved
// only in February (receivable 30 of 40,00 received, no sale: a previous balance of -40,00). Sale 1 (MARIA
// SILVA) is tied to receivable 1, whose cash posting is on account 5. By hand for March: MARIA SILVA 130,00 +
// 45,00 + 25,00 of sales, 50,00 + 30,00 + 300,00 received, 60,00 written off: -100 + 200 - 440 = -340,00;
// JOAO SOUZA 50 + 60 + 80 + 100 of sales less 100,00 received = 190,00.
void CarregaRazao();

// The point-of-sale registers on top of CarregaContasMes, as the point of sale writes them (employee 1 ANA
// VENDEDORA opens every register movement):
//  - movement 10 of register 1, 10/03/2024 08:00 to 18:00, moving the general cash ("S"): opening 100,00,
//    supply 50,00 ("TROCO INICIAL"), bleed 30,00 ("DEPOSITO NO COFRE"); sale 50 (authorised) in cash 650,00
//    and credit card 200,00 with 5,00 of change as store credit; sale 51 cancelled (cash 999,00) and sale
//    52 denied (NF-e 110, cash 888,00), neither counts; a receipt of 40,00 settled on store credit
//    (account 76); typed at the blind closing: "DINHEIRO" 805,00 and "CARTÃO DE CRÉDITO" 200,00. By hand:
//    cash expected 650 + 100 + 50 - 30 + 40 + 5 = 815,00 (10,00 short), the card exact; "Total na Gaveta"
//    775,00, "Total Geral" 975,00, "Total de Entrada no Caixa Geral" 775,00;
//  - movement 11 of register 2, opened 11/03 22:00 and closed 12/03 02:00: opening 20,00; sale 53 in cash
//    70,00 and PIX 30,00; sale 55 by cheque 15,00 not yet authorised (NF-e without status);
//  - movement 12 of register 1, opened 12/03 and still open: never listed;
//  - sale 54 of the NFC-e app on register 3, 10/03, cash 25,00.
void CarregaFechamentosPdv(platform::db::Connection &conexao);

// The agreements on top of CarregaContasMes: MARIA SILVA in 1 "EMPRESA ALFA", JOAO SOUZA in 2 "SINDICATO";
// receivable 12 (MARIA SILVA, 70,00 due 20/03) of the cancelled invoice 6; coupon 60 (COO 600, 07/03, MARIA
// SILVA) sold 1 "PULSEIRA" for 20,00, the cancelled coupon 61 a "BRINCO" for 30,00. By hand for March: EMPRESA
// ALFA receivable 4 (60,00), items of invoices 1, 4, 5 and coupon 60: 220,00; SINDICATO receivables 3, 9 and 5
// (255,00), items of invoices 2, 3, 7 (status X, not cancelled), 8 and 9: 330,00.
void CarregaConvenios();

} // namespace tavil::testes::relatorios
