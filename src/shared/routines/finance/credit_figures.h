#pragma once

#include "platform/core/currency.h"

// A customer's credit figures as the database computes them (SP_VER_LIMITE, V_CLIENTES_RESUMO,
// SP_MEDIA_ATRASO, SP_MEDIA_ATRASO_RECEB_GERAL, V_CLIENTE_EM_ABERTO), read on the main connection. No row
// or a failing query gives 0 (or false); the failure is reported by the shared open routine.
namespace tavil::shared {

// The limit still available: the registered limit less the open receivables (negative past it).
platform::Currency LimiteCreditoAtual(int idCliente);
platform::Currency LimiteDisponivelCliente(int idCliente);
// The registered limit.
platform::Currency LimiteCadastradoCliente(int idCliente);
// Average days late of the paid receivables paid late (the registration and the record sheet show it).
platform::Currency MediaAtrasoPagamentos(int idCliente);
// Average days late of all paid receivables, those paid on time counting 0.
platform::Currency MediaAtrasoCliente(int idCliente);
// Whether the customer has an unpaid receivable.
bool ClienteEmAberto(int idCliente);

} // namespace tavil::shared
