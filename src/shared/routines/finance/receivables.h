#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Transaction;
}

// Receivables: writing one, settling one with its daily movements (and the complement of a partial
// payment) and the amount due of an overdue one. They run in the caller's transaction (see postings.h).
namespace tavil::shared {

// History of the pair a partial receipt writes (origin "D", receivables "C"), followed by the document;
// linked to the settlement since this version, so receipts stored earlier have it unlinked.
inline const QString kHistoricoEstornoParcial = QStringLiteral("Estorno de pgto parcial ");

// What a receipt's history starts with for the NFC-e payment form `idFormaPagamento` (TB_FORMA_PAGTO_NFCE):
// "Pix - " for "Pagamento Instantâneo (PIX)", "Cartão Créd. - " for code 03, "Cartão Déb. - " for 04, else
// (or for no form, 0 or less) nothing.
QString PrefixoHistoricoFormaPagamento(platform::db::Transaction &transacao, int idFormaPagamento);

// Result senses of LancaBaixaContaReceber and LancaBaixaContaPagar.
inline constexpr int kBaixaTituloFeita = 1;
inline constexpr int kBaixaTituloJaExistente = 0;
inline constexpr int kBaixaTituloFalhou = -1;

// Writes a receivable (a new id from GEN_TB_CTAREC_ID when `idContaReceber` is 0 or less) and, for a sale
// invoice above 0, its TB_NFV_CTAREC link with the payment number. DOCUMENTO keeps 25 characters,
// HISTORICO 100, INV_REFERENCIA 18; empty texts are stored as null; the chart entry of origin, bank
// account, customer type and sale only when above 0. Answers the id, or 0 with nothing written and the
// database's text in UltimoErroFinanceiro ("Erro na gravação da tabela TB_NFV_CTAREC." before it for the
// link): it runs in the caller's transaction, so it shows nothing; the caller tells once the transaction is
// rolled back.
int GravaContaReceber(platform::db::Transaction &transacao, int idContaReceber, int idCliente, int idPortador,
                      int idContaPlanoOrigem, int idVendedor, const QString &documento,
                      const QString &historico, const QString &tipo, const QString &referencia,
                      const QDate &emissao, const QDate &vencimento, platform::Currency valor, int idNFVenda,
                      const QString &nsuCartao, const QString &numeroPagamento, int idConta = 0,
                      const QString &observacao = QString(), int idTipoCliente = 0, int idVenda = 0);

// Settles a receivable: the settlement row (TB_CTAREC_BAIXA), the credit on CTA_CTAS_RECEBER of
// |discount| + received - |addition| - |interest| (the received amount when that is not above 0) linked to
// it, a debit on CTA_DESC_CONC for a discount, a credit on CTA_ACRESC_RECEBIDOS (CTA_JUROS_REC when not
// set) for an addition and on CTA_JUROS_REC for interest, and for the kind "P" the complement receivable
// of what is still owed. Movements carry the server's date and time. The receivable's row is locked
// first: a second station waits for the first one's transaction.
// Answers 1 settled; 0 already settled ("Conta já recebida." in UltimoErroFinanceiro, nothing written);
// -1 receivable missing or failure (the text in UltimoErroFinanceiro, nothing written). With
// `idComplemento`, a settlement answers there the key of the complement it created (0 when none); with
// `idBaixa`, the key of the settlement row it wrote.
int LancaBaixaContaReceber(platform::db::Transaction &transacao, int idContaReceber, const QDate &data,
                           const QString &hora, platform::Currency recebido, platform::Currency juros,
                           platform::Currency desconto, platform::Currency acrescimo, int idContaPlano,
                           platform::Currency taxaCartao, const QString &tipoRecebimento,
                           const QString &numeroPagamento, int idFormaPagamento, int idConta,
                           int *idComplemento = nullptr, int *idBaixa = nullptr);

// What the movements linked to the receivable's settlements (every one but a cancellation "C") moved on the
// chart account `idContaPlano`: debits less credits. SP_ESTORNA_RECEBIMENTO counter-posts them, so a
// reversal takes out of that account only what is left of the amount received (a point-of-sale settlement
// links its cash entry with the receivables one; the other programs link the receivables one alone). The
// pair of a partial receipt answers for its complement and is not counted. With `soDebitos` only the debits
// count: on the receivables account, where a receipt paid with the customer's store credit keeps its money
// side, the linked credit is the receivable's own side, not money taken back.
platform::Currency MovimentoLigadoAsBaixas(platform::db::Transaction &transacao, int idContaReceber,
                                           int idContaPlano, bool soDebitos = false);

// The amount due today (the server's date) of `valor` due on `vencimento`, with the store's fine, daily
// interest and grace days (ValorAtualizadoComJuros), to the cent.
platform::Currency ValorComJuros(platform::db::Transaction &transacao, int idCliente, const QDate &vencimento,
                                 platform::Currency valor);

// The due date of the complement of a partial receipt of a past-due receivable is asked of the user:
// the question starts at `hoje` and may not answer a date before it; true with the date typed, false when
// cancelled (today is kept). The programs install their dialog; without one today is kept.
using PerguntaVencimentoComplemento = std::function<bool(const QDate &hoje, QDate &vencimento)>;
void InstalaPerguntaVencimentoComplemento(PerguntaVencimentoComplemento pergunta);

// Asks now, before the caller's write transaction opens, the due date of the complement a partial receipt
// of `idContaReceber` (due on `vencimento`) would create when it is past due on `hoje`; this thread's
// settlement of that receivable then takes the answer (today when cancelled) instead of asking while its
// rows are locked. EsqueceVencimentosComplemento drops the answers kept.
void AntecipaVencimentoComplemento(int idContaReceber, const QDate &vencimento, const QDate &hoje);
void EsqueceVencimentosComplemento();

} // namespace tavil::shared
