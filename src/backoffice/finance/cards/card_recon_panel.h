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

namespace tavil::backoffice {

// The colours of a panel's texts.
enum class CorTexto { Padrao, Verde, Vermelho, Cinza };

// What the sales panel of a row shows.
struct PainelVenda
{
    QString descricao, parcelamento, vencimento, identificacao, valor, hora;
    CorTexto corValor = CorTexto::Verde;
    bool canceladaSistema = false; // "Cancelada"
    QString cancelamentoStone;     // padded; empty: hidden
    int status = 0;
};
PainelVenda ConteudoPainelVenda(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);

// What the receipts panel of a row shows.
struct PainelRecebimento
{
    QString descricao, emissao, identificacao, valor, liquido, taxa, banco;
    CorTexto corValor = CorTexto::Verde, corLiquido = CorTexto::Verde, corTaxa = CorTexto::Vermelho;
    QString cancelamento; // padded; empty: hidden
    bool baixada = false;  // "Baixada"
    QString antecipacao;   // padded; empty: hidden
    int status = 0;
};
PainelRecebimento ConteudoPainelRecebimento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e);

// The fee detail of a receipt: "Taxa sobre a venda: ..." with the cancellation discount and the advance
// fee when there are, values with six decimals.
QString TextoDetalheTaxa(const LinhaConciliacaoCartao &r);

} // namespace tavil::backoffice
