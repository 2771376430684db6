#pragma once

#include <QString>

#include "backoffice/finance/bank/bank_movements.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The bank movements' "Excluir": a movement is never deleted, it is reversed by a counter-movement with its
// two daily-ledger postings, all in one transaction.
namespace tavil::backoffice {

// The chart accounts whose bank movements belong to a document: the receivables and payables integration
// (CTA_CTAS_RECEBER, CTA_CTAS_PAGAR) and the customers' and suppliers' advances (CTA_ADIANT_CLIENTE,
// CTA_ADIANT_FORNEC).
struct TContasDocumentos
{
    int receber = 0;
    int pagar = 0;
    int adiantamentoCliente = 0;
    int adiantamentoFornecedor = 0;
};

// Why the stored movement may not be reversed here (empty: it may): a reversal or a cleared movement, or a
// receipt's credit ("R") or payment's debit ("P") against one of `contas`, which only its document reverses.
QString RecusaEstornoMovimento(const TMovimentoBancario &movimento, const TContasDocumentos &contas);

// Why the stored movement has no reversal left (empty: none was made): it was reversed already, here or by
// the daily movement's reversal of the pair it belongs to; the message names that reversal.
QString MovimentoJaEstornado(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                             int idMovimento);

inline const QString kPerguntaEstornoMovimento =
    QStringLiteral("O sistema não permite excluir lançamentos.\nO lançamento será estornado.\nProsseguir?");
inline const QString kRegistroEstornado = QStringLiteral("Registro estornado.");

struct TEstornoMovimento
{
    bool estornado = false;
    QString mensagem; // "Registro estornado." or why nothing was kept
    int idContra = 0; // the counter-movement (0 for a transfer, whose procedure writes both legs)
};

// Reverses the movement in ONE transaction: a transfer through SP_ESTORNO_TRANSFERENCIA (both legs); any
// other kind is marked "E" and gets a counter-movement "E" (opposite sign and letter, history "Estorno de
// <date>-<history>", the server's date as its receipt/payment date) and a credit and a debit daily row
// linked to it: the credit on the counterpart and the debit on the bank's chart account for money that went
// out, the other way round for money that came in; the movement names its reversal, and the cheques of a
// cheque deposit or return go back where they were (shared::EstornaChequesDoMovimento: a cheque that moved
// on since refuses the reversal with its state). A movement reversed already is refused naming its
// reversal. Any failure rolls everything back.
TEstornoMovimento EstornaMovimentoBancario(platform::db::Connection &conexao, int idMovimento);

} // namespace tavil::backoffice
