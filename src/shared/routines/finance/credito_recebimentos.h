#pragma once

#include <functional>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// What a customer already paid on a document, given back through the books or kept as store credit; the
// question that offers the credit; a customer's credit balance and the integrated PIX account of a
// receivable. The receivables of a document are those whose INV_REFERENCIA starts with the reference
// given (compared as a bound value: "%" and "_" match only themselves).
namespace tavil::shared {

// A store-credit receipt to print (the receipt's data module; see InstalaImpressaoReciboCredito).
struct ReciboCredito
{
    bool reimpressao = false;
    bool NFCompra = false;
    platform::Currency valorcredito;
    platform::Currency valordebito;
    QString cliente;
    QString obs;
};

// The printer of store-credit receipts and the PIX key chooser the routines reach; the programs install
// their forms at start-up, tests scripted ones. Each setter answers the previous one. Without a printer
// nothing is printed; without a chooser the choice is cancelled.
using ImprimeReciboCredito = std::function<void(const ReciboCredito &recibo)>;
ImprimeReciboCredito InstalaImpressaoReciboCredito(ImprimeReciboCredito funcao);
// Shows the PIX keys of the bank account; true with the chosen provider account id, false when cancelled.
using EscolheChavePix = std::function<bool(int idConta, QString &idBankAccount)>;
EscolheChavePix InstalaEscolhaChavePix(EscolheChavePix funcao);

// Gives back, as a credit row of the customer of the debits, the store credit spent on the receivable and not
// yet given back (its debits less its credits, so never twice), in the caller's transaction; answers the
// amount (0: nothing written).
platform::Currency DevolveCreditoGasto(platform::db::Transaction &transacao, int idContaReceber,
                                       const QString &observacao);
// The store credit spent on the receivable and not yet given back (what DevolveCreditoGasto would give).
platform::Currency CreditoGastoNaConta(platform::db::Transaction &transacao, int idContaReceber);
// The same, giving back at most `limite`.
platform::Currency DevolveCreditoGasto(platform::db::Transaction &transacao, int idContaReceber,
                                       const QString &observacao, platform::Currency limite);

// The observation of the store-credit debit a receipt at the receiving window writes (followed by the
// documents), the same since earlier installations.
inline const QString kObsRecebimentoComCredito = QStringLiteral("Pag. Conta com crédito do cliente doc: ");
// Whether the receiving window's receipt spent store credit on the receivable (a debit of that
// observation linked to it, not yet given back); a sale's own debits (the invoice's, the till's) are not.
bool RecebidaComCreditoNaJanela(platform::db::Transaction &transacao, int idContaReceber);

// Undoes the receipts of every receivable of the document `referencia` in the caller's transaction (which
// it never commits or rolls back), a settlement of kind "B" being left alone and a settled one only with
// `processaBaixados`. With `geraCredito` what the customer paid (a card receivable's whole amount) becomes
// store credit, each credit with its receivable "C<credit>-01" settled at 0,00, and the receipts of the
// credits are offered for printing once ("Deseja imprimir o(s) Comprovante(s) de crédito?") after the
// caller's transaction ended (AposTransacao: the caller keeps the messages, commits, then
// shows them; nothing is offered after a rollback). Otherwise the settlement is undone
// (SP_ESTORNA_RECEBIMENTO), what was received leaves the cash or bank account, and store credit spent on the
// receivable comes back. Each receivable is closed by a cancellation settlement ("C"), except a card one
// turned into credit. `idClientePadrao` stands for the customer of a receivable without one. Without
// `anulaVenda` (the title of an advance, never posted as owed) the cancellation settlement posts nothing:
// only the receipt is undone. True when the receivables were processed; false for a document without
// receivables or when a posting was refused, with nothing of the reversal kept.
bool EstornaRecebimentosDaNota(platform::db::Transaction &transacao, const QString &referencia,
                               bool geraCredito, bool processaBaixados, int idClientePadrao,
                               bool anulaVenda = true);

// The same for the one receivable `idContaReceber` and nothing else of its document: its receipt undone
// (a settled one too, none turned into store credit) and it is closed by the cancellation settlement.
bool EstornaRecebimentoDaConta(platform::db::Transaction &transacao, int idContaReceber, int idClientePadrao);

// Offers to keep what was paid on the document as store credit: with a card receivable "Deseja deixar o
// valor das parcelas do cartão referente à venda, como crédito do cliente na loja?", otherwise "Deseja
// deixar o valor de R$ <total>, já pago pelo cliente de crédito na loja?". False without asking when
// nothing was paid; else true exactly when the answer is Yes.
bool ConsultaRecebimentosDaNota(platform::db::Connection &conexao, const QString &referencia,
                                platform::db::Transaction *transacao = nullptr);

// The receivable of a store credit made from a returned document, in the caller's transaction: amount 0,00,
// kind "N", the customer and the sale numbered `numeroNota` (the first one), issued and due today, document
// "C<credit in six digits>-01", history "Ref. crédito gerado da Devolução de nota <documento>", reference the
// credit's document code (origin `origemCodigo`) and "01", the logged-in seller, CTA_ADIANT_CLIENTE, bearer
// 1; settled at once ("T", nothing received, the cash account), a debit of 0,00 on CTA_CAIXA with the same
// history, and the credit row pointed at it. Answers its id, or 0 when a posting was refused.
int GravaContaReceberCreditoDevolucao(platform::db::Transaction &transacao, int idCliente, int idCredito,
                                      int numeroNota, const QString &documento, const QString &origemCodigo);

// The store-credit balance of the customer (id as text) on the main connection: 0 for a customer
// registered without CPF/CNPJ digits, an id that is not above 0 or without postings.
platform::Currency SaldoCreditoDoCliente(const QString &idCliente);

// The integrated PIX provider account of the receivable's bank account: empty without a bank account or
// integrated key; the one key; with several, the one chosen (empty when cancelled).
QString ContaPixIntegradaDoRecebivel(int idContaReceber);

} // namespace tavil::shared
