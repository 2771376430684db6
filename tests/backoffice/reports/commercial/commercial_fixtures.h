#pragma once

// Orders of March on top of the store month (module 4 unless said), server date 15/03/2024:
//  40 status 1, 05/03, valid to 2099, MARIA SILVA, plan "A VISTA": CAMISETA 2 x 50 less 10 (delivery 10/03),
//     BONE 1 x 30 (delivery 20/03); CAMISETA weighs 0,5
//  41 status 2, 06/03 (never listed); 42 status 9, 07/03; 43 status 1, 08/03, valid to 09/03 (expired);
//  44 status 1, 09/03, no item; 45 a quotation (module 17) of 10/03: CAMISETA 1 x 50.
namespace tavil::testes::relatorios {

void CarregaPedidosMes();

// The store month with a coupon COO 700 of 11/03 to MARIA SILVA on plan 1 "A VISTA" (no instalments): 2 x
// 50,00 CAMISETA less a 10,00 coupon discount spread over it; sale 9 (NF-e 1004) without a customer.
void CarregaVendasClienteMes();

// Carriers 50 "TRANSPORTES RAPIDO" (phone 47 33331111) and 51 "TRANSPORTES SEM FONE" on top of the store
// month; carrier 50 takes NF-e 1001 (MARIA SILVA, delivered to her delivery address "RUA ENTREGA, 5", left
// 05/03), CF-e 3001 (MARIA SILVA, no delivery address: her main one "AV PRINCIPAL, 100"; issued 15/03, left
// 16/03) and the cancelled NF-e 1002. Batches of CAMISETA: line 1 (2 units) in L-A 1 and L-B 1, line 5 (3001)
// in L-A 1, the cancelled line 7 in L-B 3.
void CarregaEntregasMes();

// Pre-sales of March on top of the store month: sellers 1 ANA VENDEDORA and 2 BRUNO ATENDENTE, deliverers 7
// CARLOS ENTREGA and 8 DIANA ENTREGA, payment form 1 "DINHEIRO NFCE".
//  60 05/03 10:00 open, ANA, 100,00, 2 occupants, fee 10, "MESA 1", CARLOS, "CENTRO": CAMISETA 2 for 100,00
//  and a
//     cancelled BONE 1 x 30,00
//  61 06/03 11:00 closed, BRUNO, 50,00, fee 5, DIANA, no neighbourhood: BONE 2 for 50,00 less 10,00
//  62 05/03 open, ANA, total 0 (never listed): CAMISETA 1 for 0
//  63 07/03 open, BRUNO, 30,00, 1 occupant, fee 3, CARLOS, "CENTRO", advances 20,00 and 10,00: CAMISETA 0 for
//  30 64 08/03 open, no seller (never listed), 40,00 65 05/03 open, ANA, 20,00, fee 2, CARLOS, "JARDIM": BONE
//  1 x 20,00
void CarregaPreVendasMes();

} // namespace tavil::testes::relatorios
