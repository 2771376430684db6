#pragma once

// "Cancelar CFe SAT" and "Inutilizar CFe SAT" of the issued-sales window: the checks on the row's status,
// then the cancellation through the station's SAT device or the SAT-sharing server (the promotions service
// marks the document again), or the voiding of a CF-e never authorised (the SAT object records it and
// undoes the sale's stock, receivables and postings). The window asks the supervisor between the checks and
// the work.

#include <optional>

#include "pos/documents/actions/envio_documento.h"

namespace tavil::pos {

// A cancelled CF-e ("Cupom fiscal eletrônico já está cancelado.") or one not authorised ("Cupom fiscal
// eletrônico não foi emitido. Não é possível cancelar.").
std::optional<TRecusaAcao> RecusaCancelamentoCFe(const TLinhaDocumento &l);
// True when cancelled; the device's or the server's answer is shown by them. Once cancelled: the receipt
// (ctx.imprimeCancelamentoCFe), the promotions mark, then the ShiPay orders.
bool CancelaCFe(const TLinhaDocumento &l, TContextoAcoes &ctx);

// An authorised or cancelled CF-e (warning).
std::optional<TRecusaAcao> RecusaInutilizacaoCFe(const TLinhaDocumento &l);
// The question, then the voiding; true when voided.
bool InutilizaCFe(const TLinhaDocumento &l, TContextoAcoes &ctx);

} // namespace tavil::pos
