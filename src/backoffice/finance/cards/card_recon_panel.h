#pragma once

#include <QString>

#include "backoffice/finance/cards/card_recon_rules.h"

// The texts of a row's panel in the card reconciliation window, without widgets.
namespace tavil::backoffice {

// "Stone ID: <key>" and/or "Aut.: <authorisation>" (joined by ", ").
QString MontaTextoIdentificacao(const LinhaConciliacaoCartao &r);
// The cancellation dates as dd/mm/yy joined by ", " with " e " before the last.
QString DatasCancelamento(const LinhaConciliacaoCartao &r);
// "Ag. <branch> Conta <account> (<code> - <bank>)".
QString TextoBancoPagamento(const LinhaConciliacaoCartao &r);
// "Pago Adm: " for a reconciled day, "Prev. Adm: " after the last reconciled day.
QString RotuloPagoAdm(const EstadoConciliacaoDia &e);
// A forecast for a day not yet reconciled: receipt status 0, not cancelled at the acquirer, due on the day.
bool PrevisaoPagamentoDia(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);
// The cancellation mark of the sales panel (padded with a blank each side; empty when none).
QString TextoCancelamentoVenda(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);
// The cancellation mark of the receipts panel ("Cancelada" for a receivable cancelled in the system).
QString TextoCancelamentoRecebimento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);
// " Antecipado do dia dd/mm/yy " for an advanced payment, else empty.
QString TextoAntecipacao(const LinhaConciliacaoCartao &r);

} // namespace tavil::backoffice
