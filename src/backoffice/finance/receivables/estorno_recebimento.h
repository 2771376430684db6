#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/estorno_contas.h"

namespace tavil::platform::db {
class Connection;
}

// The reversal of one receipt of a receivable without widgets ("Estorno de Recebimento"): the search of the
// received receivables of a document with its checks, the difference the receipt posted, and the reversal
// itself in ONE transaction: the money back out of the cash, the customer's store credit or the bank account
// it went into, the settlement's postings undone by SP_ESTORNA_RECEBIMENTO, the interest, addition and
// discount counter-posted, the open complements removed, the receivable open again. After a receipt and its
// reversal every chart account, bank balance and the customer's credit are as before the receipt; only the
// reversal's own rows remain as history.
namespace tavil::backoffice::contas {

// A received receivable of the document (V_CONTAS_RECEBER with its latest settlement's difference entry).
struct TRecebimentoFeito
{
    int idContaReceber = 0;
    QString documento;
    QString historico;
    QDate vencimento;
    QString nome;
    int idCliente = 0;
    platform::Currency valor;
    platform::Currency valorRecebido;
    QString tipoRecebimento;
    int idNFVenda = 0;
    QString referencia; // INV_REFERENCIA, trimmed
    int idContaPlano = 0; // the chart account the money went to
    int idMovimentoDiferenca = 0;
};

// The received receivables (amount received above 0, the latest settlement neither "C" nor "B") whose
// document is `documento`, in id order.
std::vector<TRecebimentoFeito> ContasRecebidasDoDocumento(platform::db::Connection &conexao,
                                                       const QString &documento);

// Whether the receivable is an instalment of a sale paid in cash or cheque (its document ending in "01" and
// a payment form of the sale of kind 1 or 2 with an instalment plan): "Não é permitido estornar um
// lançamento à vista.".
bool LancamentoAVista(platform::db::Connection &conexao, const TRecebimentoFeito &conta);

// The complement checks, as the message the form shows (empty when it may be reversed): a parent (reference
// of up to 17 characters) with a received complement, or a complement with a later received one.
QString RecusaEstornoRecebimento(platform::db::Connection &conexao, const TRecebimentoFeito &conta);

using TDiferencaRecebimento = shared::estorno::TDiferenca;
TDiferencaRecebimento DiferencaDoRecebimento(platform::db::Connection &conexao, const TRecebimentoFeito &conta);

struct TDadosEstornoRecebimento
{
    int idContaReceber = 0;
    QString documento;       // as typed
    QString destino;         // the text of the destination choice
    int idContaBancaria = 0; // its code for a bank account
    TDiferencaRecebimento diferenca;
    bool estornaDiferenca = false; // the answer to the difference question
    int idFuncionario = 0;
};

// Runs the reversal in a transaction of its own, the whole run tried again after a deadlock (50 ms apart, up
// to 200 times). True after the commit and "Dados gravados com sucesso."; false after a rollback with
// "Não foi possível gravar os dados." and the detail, nothing written.
bool EstornaRecebimento(platform::db::Connection &conexao, const TDadosEstornoRecebimento &dados);

} // namespace tavil::backoffice::contas
