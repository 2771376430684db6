/*
 * Moves cheques between states by checking each step against a fixed table and appending a
 * movement through a stored procedure. The public functions that move cheques all end in
 * `movimenta`, which expects a cheque already locked and read by LeSituacaoCheque. Reversals also
 * look at the movement before the newest one, because the table alone cannot tell where the cheque
 * came from. Everything runs in the caller's transaction and nothing here commits it. A refusal is
 * thrown as ERecusaCheque, possibly after other cheques of the same call were moved, so the caller
 * has to roll back.
 */
#include "shared/routines/finance/movimenta_cheque.h"

#include <functional>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared {

using platform::db::Query;
using platform::db::Transaction;

namespace {

using E = TEstadoCheque;
using P = TPassoCheque;

// One allowed step: from a state to the next.
struct TRegraCheque
{
    // `passo` and `de` together are the key: the lookup stops at the first match, so a second row
    // with the same pair would never be used.
    P passo;
    E de;
    E para;
};

// Every step each state allows; a pair not listed is refused. The reversal of a return goes back to the
// deposit before it (a first or a second one), read from the cheque's history.
constexpr TRegraCheque kRegras[] = {
    {P::Deposito, E::Recebido, E::Depositado},
    {P::Deposito, E::Devolvido, E::Reapresentado},
    {P::Devolucao, E::Depositado, E::Devolvido},
    {P::Devolucao, E::Reapresentado, E::Devolvido},
    {P::LiquidacaoCaixa, E::Recebido, E::LiquidadoCaixa},
    {P::Repasse, E::Recebido, E::LiquidadoCaixa},
    {P::Repasse, E::Devolvido, E::LiquidadoCaixa},
    {P::EnvioCobranca, E::Recebido, E::EmCobranca},
    {P::EnvioCobranca, E::Devolvido, E::EmCobranca},
    {P::EnvioCobranca, E::EmCobranca, E::EmCobranca}, // sent again, after the window's question
    {P::Compensacao, E::Depositado, E::Compensado},
    {P::Compensacao, E::Reapresentado, E::Compensado},
    {P::EstornoDeposito, E::Depositado, E::Recebido},
    {P::EstornoDeposito, E::Reapresentado, E::Devolvido},
    {P::EstornoDevolucao, E::Devolvido, E::Depositado},
    {P::DevolucaoCliente, E::Recebido, E::DevolvidoCliente},
    {P::DevolucaoCliente, E::Devolvido, E::DevolvidoCliente},
    {P::Cancelamento, E::Recebido, E::Cancelado},
    {P::Cancelamento, E::Devolvido, E::Cancelado},
    {P::EstornoRepasse, E::LiquidadoCaixa, E::Recebido},
    {P::Baixa, E::EmCobranca, E::Compensado},
};

// The phrase that completes "não pode ..." in the refusal messages, so each one starts with an
// infinitive. A new step needs its own case, or the message ends without a verb.
QString verbo(P passo)
{
    switch (passo) {
    case P::Deposito:
        return QStringLiteral("ser depositado");
    case P::Devolucao:
        return QStringLiteral("ser devolvido pelo banco");
    case P::LiquidacaoCaixa:
        return QStringLiteral("ser liquidado em caixa");
    case P::Repasse:
        return QStringLiteral("ser repassado em pagamento");
    case P::EnvioCobranca:
        return QStringLiteral("ser enviado para cobrança");
    case P::Compensacao:
        return QStringLiteral("ser compensado");
    case P::EstornoDeposito:
        return QStringLiteral("ter o depósito estornado");
    case P::EstornoDevolucao:
        return QStringLiteral("ter a devolução estornada");
    case P::DevolucaoCliente:
        return QStringLiteral("ser devolvido ao cliente");
    case P::Cancelamento:
        return QStringLiteral("ser cancelado");
    case P::EstornoRepasse:
        return QStringLiteral("ter o repasse estornado");
    case P::Baixa:
        return QStringLiteral("ser baixado");
    }
    return {};
}

// What to do first, where the store can.
QString antes(P passo, int estado)
{
    // Both kinds of deposit, the first and the one after a return, count as being at the bank. The
    // hints start with a space because they are appended right after the message's full stop.
    const bool depositado = estado == int(E::Depositado) || estado == int(E::Reapresentado);
    if (passo == P::DevolucaoCliente && depositado)
        return QStringLiteral(" Registre antes a devolução do cheque pelo banco ou estorne o depósito no "
                              "movimento bancário.");
    // Tested before the general hint below, which would otherwise also catch this case and not say
    // that the return has to be reversed first.
    if (passo == P::EstornoDeposito && estado == int(E::Devolvido))
        return QStringLiteral(" Estorne antes a devolução no movimento bancário.");
    if (passo == P::EstornoDeposito || passo == P::EstornoDevolucao)
        return QStringLiteral(" O movimento bancário não é o último do cheque.");
    return {};
}

// Appends one movement with the state the cheque is to have from now on. It checks nothing itself:
// `movimenta` has already tested the step.
void geraMovimento(Transaction &t, const QDate &data, int estado, int idCheque, const QString &descricao,
                   int conta, int idMovBco)
{
    Query q(t.connection(), QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (:D, :S, :ID, :H, :C, :MB)"),
            &t);
    q.param(QStringLiteral("D")).setDate(data);
    q.param(QStringLiteral("S")).setInteger(estado);
    q.param(QStringLiteral("ID")).setInteger(idCheque);
    q.param(QStringLiteral("H")).setString(descricao.left(100));
    // 0 stands for "none" in this code and goes to the procedure as NULL; the readers below turn
    // NULL back into 0.
    if (conta > 0)
        q.param(QStringLiteral("C")).setInteger(conta);
    else
        q.param(QStringLiteral("C")).setNull();
    if (idMovBco > 0)
        q.param(QStringLiteral("MB")).setInteger(idMovBco);
    else
        q.param(QStringLiteral("MB")).setNull();
    q.execute();
}

// The movement before the newest one: where the reversal of a deposit or a return takes the cheque back.
struct TMovimentoAnterior
{
    int estado = 0, conta = 0, movBco = 0;
};

// Has to run before the new movement is appended, which would shift the rows by one. With the
// history Recebido, Depositado, Devolvido it answers the Depositado row with its account and bank
// movement; with fewer than two movements all three values stay 0.
TMovimentoAnterior movimentoAnterior(Transaction &t, int idCheque)
{
    Query q(t.connection(),
            QStringLiteral(
                "select ID_STATUS, ID_CONTA, ID_MOVBCO from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = :ID "
                "order by ID_MOVTO_CHEQUE desc rows 2 to 2"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idCheque);
    q.open();
    TMovimentoAnterior a;
    if (q.eof())
        return a;
    const auto inteiro = [&](int i) { return q.field(i).isNull() ? 0 : q.field(i).asInteger(); };
    a.estado = inteiro(0);
    a.conta = inteiro(1);
    a.movBco = inteiro(2);
    return a;
}

// The step of MovimentaCheque on the cheque `s` already locked and read in `t`.
int movimenta(Transaction &t, const TSituacaoCheque &s, P passo, const QDate &data, const QString &descricao,
              int idConta = 0, int idMovBco = 0)
{
    // Only a cheque that was not found has state 0, so it is refused here, before a message would
    // be built with an empty number.
    if (s.estado == 0)
        throw ERecusaCheque(QStringLiteral("Este cheque não está cadastrado."));
    const QString recusa = RecusaPassoCheque(passo, s.numero, s.estado);
    if (!recusa.isEmpty())
        throw ERecusaCheque(recusa);
    int novo = EstadoAposPasso(passo, s.estado);
    if (passo == P::EstornoDeposito || passo == P::EstornoDevolucao) {
        // back to the movement before: its state (a first or a second deposit), account and bank movement
        const TMovimentoAnterior a = movimentoAnterior(t, s.id);
        // The table answers Depositado for this step. After Recebido, Depositado, Devolvido,
        // Reapresentado, Devolvido the row before the newest is Reapresentado, so 7 is written
        // instead of 2.
        if (passo == P::EstornoDevolucao && a.estado == int(E::Reapresentado))
            novo = int(E::Reapresentado);
        // The caller's account and bank movement are replaced by the earlier ones. If deposit 10
        // was followed by return 11, reversing 11 appends a Depositado row carrying 10 again, and
        // that is what lets EstornaChequesDoMovimento accept the reversal of 10 afterwards.
        idConta = a.conta;
        idMovBco = a.movBco;
    } else if (passo == P::EstornoRepasse) {
        // back to where it was before it was passed on: open, or returned by the bank (with that return)
        const TMovimentoAnterior a = movimentoAnterior(t, s.id);
        // Any other earlier state keeps the table's answer, Recebido, with the account and bank
        // movement the caller gave.
        if (a.estado == int(E::Devolvido)) {
            novo = int(E::Devolvido);
            idConta = a.conta;
            idMovBco = a.movBco;
        }
    }
    geraMovimento(t, data, novo, s.id, descricao, idConta, idMovBco);
    return novo;
}

// Collects the first column of a query. `liga` sets the parameters before the query opens, and the
// whole list is read before the callers start moving cheques.
std::vector<int> ids(Transaction &t, const QString &sql, const std::function<void(Query &)> &liga)
{
    Query q(t.connection(), sql, &t);
    liga(q);
    std::vector<int> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(q.field(0).asInteger());
    return r;
}

void devolve(Transaction &t, const std::vector<int> &cheques, P passo, const QDate &data)
{
    const QString descricao = passo == P::Cancelamento
                                  ? QStringLiteral("Cancelamento da venda")
                                  : QStringLiteral("Devolução ao cliente (estorno do recebimento)");
    for (const int id : cheques) {
        const TSituacaoCheque s = LeSituacaoCheque(t, id);
        // No second movement is written for these, so repeating the reversal does not refuse them
        // or lengthen their history.
        if (s.estado == int(E::DevolvidoCliente) || s.estado == int(E::Cancelado))
            continue;
        // A sale's cancellation is the books recording what the authority already accepted: a cheque no
        // longer in the store's hands (deposited, cleared, passed on, in collection) stays where it is and
        // follows its own life; the receipt's reversal gives the customer the money back.
        if (passo == P::Cancelamento && EstadoAposPasso(passo, s.estado) == 0)
            continue;
        // For DevolucaoCliente a cheque in a state such as Depositado throws here and ends the
        // loop, with the movements of the earlier cheques still pending in `t`.
        movimenta(t, s, passo, data, descricao);
    }
}

} // namespace

// The text is kept twice: as UTF-8 bytes for what() and as a QString for the windows to show.
ERecusaCheque::ERecusaCheque(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}

// Any number can be cast to the enum, whose underlying type is int; one without a case falls
// through to the last line, so 12 reads "de estado 12". Compensado is shown as "LIQUIDADO", not to
// be confused with LiquidadoCaixa.
QString NomeEstadoCheque(int estado)
{
    switch (E(estado)) {
    case E::Recebido:
        return QStringLiteral("EM ABERTO");
    case E::Depositado:
        return QStringLiteral("DEPOSITADO");
    case E::LiquidadoCaixa:
        return QStringLiteral("LIQUIDADO EM CAIXA");
    case E::Devolvido:
        return QStringLiteral("DEVOLVIDO");
    case E::EmCobranca:
        return QStringLiteral("EM COBRANÇA");
    case E::Compensado:
        return QStringLiteral("LIQUIDADO");
    case E::Reapresentado:
        return QStringLiteral("REAPRESENTADO");
    case E::DevolvidoCliente:
        return QStringLiteral("DEVOLVIDO AO CLIENTE");
    case E::Cancelado:
        return QStringLiteral("CANCELADO");
    }
    return QStringLiteral("de estado %1").arg(estado);
}

// 0 can mean "not allowed" because the states start at 1. The answer ignores the cheque's history:
// for EstornoDevolucao from 4 it is 2, although `movimenta` may write 7.
int EstadoAposPasso(TPassoCheque passo, int estado)
{
    for (const auto &r : kRegras)
        if (r.passo == passo && int(r.de) == estado)
            return int(r.para);
    return 0;
}

QString RecusaPassoCheque(TPassoCheque passo, const QString &numero, int estado)
{
    if (EstadoAposPasso(passo, estado) != 0)
        return {};
    // All four texts are replaced in one arg() call, so a percent sign inside the number is not
    // taken for a placeholder. Cheque 123 in state 6 with Deposito gives "O cheque nº 123 está
    // LIQUIDADO e não pode ser depositado."
    return QStringLiteral("O cheque nº %1 está %2 e não pode %3.%4")
        .arg(numero.trimmed(), NomeEstadoCheque(estado), verbo(passo), antes(passo, estado));
}

// The row is locked first and the state read afterwards, so another station that goes through here
// cannot move the cheque between this reading and the step that relies on it.
TSituacaoCheque LeSituacaoCheque(Transaction &t, int idCheque)
{
    TSituacaoCheque s;
    {
        Query trava(t.connection(),
                    QStringLiteral("select ID_CHEQUE, NUM_CHEQUE from TB_CTAREC_CHEQUE where ID_CHEQUE = :ID "
                                   "with lock"),
                    &t);
        trava.param(QStringLiteral("ID")).setInteger(idCheque);
        trava.open();
        if (trava.eof())
            return s;
        s.id = idCheque;
        s.numero = trava.field(1).asString().trimmed();
    }
    Query q(
        t.connection(),
        QStringLiteral("select V.ID_STATUS, V.ID_CONTA, (select first 1 M.ID_MOVBCO from "
                       "TB_CTAREC_CHEQUE_MOVTO M where M.ID_CHEQUE = V.ID_CHEQUE order by M.ID_MOVTO_CHEQUE "
                       "desc) from V_CHEQUESPRE_BROWSE V where V.ID_CHEQUE = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idCheque);
    q.open();
    // A cheque that exists but has no stored state counts as Recebido; 0 is left to mean that the
    // cheque was not found.
    s.estado = q.eof() || q.field(0).isNull() ? int(E::Recebido) : q.field(0).asInteger();
    s.idConta = q.eof() || q.field(1).isNull() ? 0 : q.field(1).asInteger();
    s.idMovBco = q.eof() || q.field(2).isNull() ? 0 : q.field(2).asInteger();
    return s;
}

// The account and bank movement given here are not used for EstornoDeposito and EstornoDevolucao,
// which take them from the cheque's history.
int MovimentaCheque(Transaction &t, int idCheque, TPassoCheque passo, const QDate &data,
                    const QString &descricao, int idConta, int idMovBco)
{
    return movimenta(t, LeSituacaoCheque(t, idCheque), passo, data, descricao, idConta, idMovBco);
}

// The cheques are taken in ascending key order, so two stations reversing the same ones lock them
// in the same order.
void DevolveChequesDaConta(Transaction &t, int idContaReceber, TPassoCheque passo, const QDate &data)
{
    devolve(
        t,
        ids(t,
            QStringLiteral("select ID_CHEQUE from TB_CTAREC_CHEQUE where ID_CTAREC = :C order by ID_CHEQUE"),
            [&](Query &q) { q.param(QStringLiteral("C")).setInteger(idContaReceber); }),
        passo, data);
}

void DevolveChequesDaReferencia(Transaction &t, const QString &referencia, TPassoCheque passo,
                                const QDate &data)
{
    // In SQL every non-null reference starts with an empty text, so without this test the cheques
    // of all those receivables would be moved.
    if (referencia.trimmed().isEmpty())
        return;
    // The match is by prefix and the text is passed untrimmed: "A1" would also find "A10", so the
    // reference has to be complete enough to single out one sale.
    devolve(t,
            ids(t,
                QStringLiteral(
                    "select Q.ID_CHEQUE from TB_CTAREC_CHEQUE Q join TB_CONTA_RECEBER R on R.ID_CTAREC = "
                    "Q.ID_CTAREC where R.INV_REFERENCIA starting with :REF order by Q.ID_CHEQUE"),
                [&](Query &q) { q.param(QStringLiteral("REF")).setString(referencia); }),
            passo, data);
}

std::vector<int> DevolveChequesDoPagamento(Transaction &t, int idContaPagar, const QDate &data)
{
    // A cheque linked to several settlements of the payable must come only once: after the first
    // pass it is no longer LiquidadoCaixa, and a second EstornoRepasse would be refused.
    const std::vector<int> cheques = ids(
        t,
        QStringLiteral("select distinct CP.ID_CHEQUE from TB_CTAREC_CHEQUE_CP CP join TB_CTAPAG_BAIXA B on "
                       "B.ID_BAIXA = CP.ID_BAIXA where B.ID_CTAPAG = :P order by 1"),
        [&](Query &q) { q.param(QStringLiteral("P")).setInteger(idContaPagar); });
    for (const int id : cheques) {
        movimenta(t, LeSituacaoCheque(t, id), P::EstornoRepasse, data,
                  QStringLiteral("Estorno do pagamento (cheque de volta ao caixa)"));
        // Removes all of the cheque's links to this payable's settlements at once; its links to
        // other payables stay.
        Query apaga(
            t.connection(),
            QStringLiteral("delete from TB_CTAREC_CHEQUE_CP where ID_CHEQUE = :C and ID_BAIXA in (select "
                           "ID_BAIXA from TB_CTAPAG_BAIXA where ID_CTAPAG = :P)"),
            &t);
        apaga.param(QStringLiteral("C")).setInteger(id);
        apaga.param(QStringLiteral("P")).setInteger(idContaPagar);
        apaga.execute();
    }
    return cheques;
}

std::vector<int> EstornaChequesDoMovimento(Transaction &t, int idMovBco, const QDate &data)
{
    struct Levado
    {
        int cheque, estado;
    };
    std::vector<Levado> levados;
    {
        // A cheque may have several movements with the same bank movement, since reversals write
        // the earlier number again; the grouping reverses it once. The highest state tells the
        // kind: 2 or 7 for a deposit, 4 for a return.
        Query q(
            t.connection(),
            QStringLiteral("select ID_CHEQUE, max(ID_STATUS) from TB_CTAREC_CHEQUE_MOVTO where ID_MOVBCO = "
                           ":M group by ID_CHEQUE order by ID_CHEQUE"),
            &t);
        q.param(QStringLiteral("M")).setInteger(idMovBco);
        for (q.open(); !q.eof(); q.next())
            levados.push_back({q.field(0).asInteger(), q.field(1).asInteger()});
    }
    std::vector<int> movidos;
    for (const Levado &l : levados) {
        const bool deposito = l.estado != int(E::Devolvido);
        const P passo = deposito ? P::EstornoDeposito : P::EstornoDevolucao;
        const TSituacaoCheque s = LeSituacaoCheque(t, l.cheque);
        // the movement must be the cheque's newest: a cheque that moved on is refused with its state
        if (s.idMovBco != idMovBco) {
            // -1 marks a step that the current state would allow, for which RecusaPassoCheque
            // would answer an empty text. A cheque deposited by 10, returned, then presented again
            // by 12 is in state 7: reversing 10 gets the "outro movimento" message. Had it stayed
            // returned, the usual refusal would ask for the return to be reversed first.
            const int estado = EstadoAposPasso(passo, s.estado) != 0 ? -1 : s.estado;
            throw ERecusaCheque(estado < 0
                                    ? QStringLiteral("O cheque nº %1 está %2 por outro movimento bancário e "
                                                     "não pode %3 por este.")
                                          .arg(s.numero, NomeEstadoCheque(s.estado), verbo(passo))
                                    : RecusaPassoCheque(passo, s.numero, s.estado));
        }
        // Uses the situation read under the lock above, so the state tested is the one whose bank
        // movement was just compared.
        movimenta(t, s, passo, data,
                  deposito ? QStringLiteral("Estorno do depósito") : QStringLiteral("Estorno da devolução"));
        movidos.push_back(l.cheque);
    }
    return movidos;
}

} // namespace tavil::shared
