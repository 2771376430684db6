#pragma once

#include <stdexcept>
#include <vector>

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

// A customer's cheque through its life (TB_CTAREC_CHEQUE): its states, the steps each state allows and the
// one routine every window moves a cheque with. A cheque's state is its newest movement in
// TB_CTAREC_CHEQUE_MOVTO (a cheque without one is open); the state numbers are the ones stored since the
// first installations, the later ones added after them.
namespace tavil::shared {

enum class TEstadoCheque : int {
    Recebido = 1,         // "EM ABERTO": in the store's hands
    Depositado = 2,       // "DEPOSITADO"
    LiquidadoCaixa = 3,   // "LIQUIDADO EM CAIXA": settled in cash or passed on in a payment
    Devolvido = 4,        // "DEVOLVIDO": returned unpaid by the bank
    EmCobranca = 5,       // "EM COBRANÇA": turned into a receivable of its own
    Compensado = 6,       // "LIQUIDADO": cleared by the bank
    Reapresentado = 7,    // "REAPRESENTADO": a returned cheque deposited again
    DevolvidoCliente = 8, // "DEVOLVIDO AO CLIENTE": the receipt it paid was reversed
    Cancelado = 9,        // "CANCELADO": the sale it paid was cancelled
};

enum class TPassoCheque {
    Deposito,         // into a bank account: open -> deposited, returned -> presented again
    Devolucao,        // returned by the bank: deposited or presented again -> returned
    LiquidacaoCaixa,  // settled in cash: open -> settled in cash
    Repasse,          // passed on in a payables payment: open or returned -> settled in cash
    EnvioCobranca,    // sent to collection: open, returned or in collection -> in collection
    Compensacao,      // cleared: deposited or presented again -> cleared
    EstornoDeposito,  // the deposit's bank movement reversed: deposited -> open, presented again -> returned
    EstornoDevolucao, // the return's bank movement reversed: returned -> the deposit before it
    DevolucaoCliente, // the receipt it paid reversed: open or returned -> given back to the customer
    Cancelamento,     // the sale it paid cancelled: open or returned -> cancelled
    EstornoRepasse,   // the payment it was passed on in reversed: settled in cash -> the state before it
    Baixa,            // written off from collection ("Baixar este Cheque"): in collection -> cleared
};

// The state's name as the store sees it ("EM ABERTO", "DEPOSITADO"...).
QString NomeEstadoCheque(int estado);

// The state a step leads to from `estado`; 0 when the state does not allow the step.
int EstadoAposPasso(TPassoCheque passo, int estado);

// Why the cheque numbered `numero`, in `estado`, cannot take the step (empty: it can): the message names
// the cheque, its state and, where there is one, what to do first.
QString RecusaPassoCheque(TPassoCheque passo, const QString &numero, int estado);

// A step refused: the transaction that asked must be rolled back and the message shown after it.
class ERecusaCheque : public std::runtime_error
{
public:
    explicit ERecusaCheque(const QString &mensagem);
    QString mensagem;
};

// A cheque as the steps read it.
struct TSituacaoCheque
{
    int id = 0;
    QString numero;
    int estado = 0;   // 0: no such cheque
    int idMovBco = 0; // the bank movement of its newest movement
    int idConta = 0;  // the bank account of its newest deposit
};

// The cheque locked in `transacao` (a second station moving it waits) and read.
TSituacaoCheque LeSituacaoCheque(platform::db::Transaction &transacao, int idCheque);

// Moves the cheque one step in `transacao`: locked, its state read again and the step checked against it
// (ERecusaCheque when refused: nothing written), then its movement appended (SP_GERA_MOV_CHEQUE) with the
// date, the description, the bank account of a deposit and the bank movement of a deposit or a return.
// Answers the new state.
int MovimentaCheque(platform::db::Transaction &transacao, int idCheque, TPassoCheque passo, const QDate &data,
                    const QString &descricao, int idConta = 0, int idMovBco = 0);

// The cheques that paid the receivables whose reference starts with `referencia` (a sale's), or the one
// receivable `idContaReceber`, given back (DevolucaoCliente) or cancelled (Cancelamento) with what they
// paid, in `transacao`; a cheque already given back or cancelled stays so. A cheque in a state that does
// not allow it refuses the whole reversal (ERecusaCheque); a sale's cancellation (which records what the
// authority accepted) is never refused: a cheque that left the store's hands stays where it is.
void DevolveChequesDaConta(platform::db::Transaction &transacao, int idContaReceber, TPassoCheque passo,
                           const QDate &data);
void DevolveChequesDaReferencia(platform::db::Transaction &transacao, const QString &referencia,
                                TPassoCheque passo, const QDate &data);

// The cheques passed on in the payment of the payable `idContaPagar` (TB_CTAREC_CHEQUE_CP, by its
// settlements; read before they are undone) taken back by the payment's reversal in `transacao`
// (EstornoRepasse): each goes back to the state it had before (open or returned by the bank, in the cash,
// to be deposited or passed on again) and leaves the payment. A cheque no longer settled in cash refuses
// the reversal (ERecusaCheque). Answers the cheques moved.
std::vector<int> DevolveChequesDoPagamento(platform::db::Transaction &transacao, int idContaPagar,
                                           const QDate &data);

// The cheques a deposit or return bank movement carried, moved back by its reversal in `transacao`
// (EstornoDeposito or EstornoDevolucao by the movement's sign): each must still be where that movement left
// it, or the reversal is refused naming the cheque and its state. Answers the cheques moved (none: the
// movement carried no cheque).
std::vector<int> EstornaChequesDoMovimento(platform::db::Transaction &transacao, int idMovBco,
                                           const QDate &data);

} // namespace tavil::shared
