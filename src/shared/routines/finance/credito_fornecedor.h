#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The credit the store holds with its suppliers (advances paid before the goods): the ledger
// TB_CRED_FORNEC, its balance V_CRED_FORNEC, and the manual advance and its reversal that the supplier
// credit window offers.
namespace tavil::shared {

// Writes one supplier-credit posting in the caller's transaction (never committed or rolled back here)
// and reads a supplier's balance.
class TCredFornecGravacao
{
public:
    int id_cred_fornec = 0; // 0: a new posting (a key from GEN_TB_CRED_FORNEC_ID, kept here)
    int id_fornec = 0;
    platform::Currency vlr_credito;
    platform::Currency vlr_debito;
    QDate data; // kept in the object only: DATA is the moment of the write
    QString obs;
    int id_ctapag = 0; // the payable that paid the advance; 0 is stored as null
    platform::db::Transaction *transacao = nullptr;

    // Writes the posting (update or insert by ID_CRED_FORNEC, dated now) and answers its key. Without a
    // transaction the write is refused (ECredito); database errors reach the caller.
    int GravaDadosCredFornec();

    // The supplier's balance (0 when not above 0 or without postings); a failed read raises ECredito
    // "Não foi possível consultar o crédito com fornecedor.".
    static platform::Currency SaldoFornec(int idFornec, platform::db::Connection &conexao,
                                          platform::db::Transaction *transacao = nullptr);
    // The same balance as "###,##0.00" ("0,00" when not above 0).
    static QString GetSaldoFornec(int idFornec, platform::db::Connection &conexao);
    // The balance where it is spent or taken back: the supplier's row locked first in the caller's
    // transaction (TB_FORNECEDOR, select ... with lock), then the balance read in it, so that two stations
    // spending the same credit take turns and the second one reads what the first one left.
    static platform::Currency SaldoFornecTravado(int idFornec, platform::db::Transaction &transacao);
};

// The advance typed in the supplier credit window.
struct AdiantamentoFornecedor
{
    int idFornecedor = 0;
    QString fornecedor;          // the supplier's name (histories)
    int idConta = 0;             // the bank account that pays it; 0: the cash account
    platform::Currency valor;    // the amount typed (the credit posting)
    platform::Currency valorPre; // an amount preset by the opener (the payable and its payment); 0: none
    QString obs;
};

// The refusal of an advance before anything is asked: "Informe um valor de crédito." for an amount of 0
// or less, "Informe uma observação para o lançamento do crédito." for a blank observation; empty when it
// may go on.
QString ValidaAdiantamentoFornecedor(const AdiantamentoFornecedor &adiantamento);

// Writes the advance in one transaction of its own: the payable (document "C" + key in six digits +
// "-01") settled at once, the money leaving the bank account (a bank movement of -V) or the cash account
// (a credit on CTA_CAIXA), and the credit posting. Answers the credit's key; 0 after the message of the
// step that refused (a database error: "Não foi possível gravar o crédito com o fornecedor." and its
// text), with nothing written.
int GravaAdiantamentoFornecedor(platform::db::Connection &conexao,
                                const AdiantamentoFornecedor &adiantamento);

// Asks for the supervisor's password; true when it was given.
using SenhaSupervisorCredito = std::function<bool()>;

// Reverses a manual advance (posting `idCredFornec`): refuses a debit or a posting without payable
// ("É permitido estornar apenas Créditos cadastrados manualmente!"), a payable already reversed
// ("Crédito já estornado!") and a credit above the balance ("O valor a ser estornado é maior do que o
// saldo disponível!"); then asks "Tem certeza que deseja estornar o crédito \"<obs>\"?" and the supervisor's
// password (`senha`). The payable's payments are reversed and the debit
// "Estorno de crédito \"<obs>\"" written in one transaction, with the payable locked and both checks made
// again inside it, so that two stations cannot reverse one credit twice. True when it was reversed.
bool EstornaCreditoFornecedor(platform::db::Connection &conexao, int idCredFornec,
                              const SenhaSupervisorCredito &senha);

} // namespace tavil::shared
