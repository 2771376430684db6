/*
 * Spends supplier credit on payables and gives it back, always in the caller's transaction and
 * without committing. A spend writes a ledger debit and a daily movement, then stamps the
 * movement's key on the settlement rows. CreditoFornecedorLancado looks for that stamp, and the
 * give-back chooses its movement by the `lancado` argument. Ask for the stamp before the
 * settlements are cancelled, since rows of type "C" are ignored.
 */
#include "shared/routines/finance/credito_fornecedor_gasto.h"

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"

namespace tavil::shared {

using platform::Currency;
using platform::TDateTime;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Posts one daily movement inside `t`, with the history cut to 60 characters; 0 means it was not
// posted.
int lanca(Transaction &t, int conta, const QString &tipo, Currency valor, const QString &historico)
{
    auto &conexao = t.connection();
    return LancaMovimentoDiario(conexao, conta, TDateTime(), financeiro::HoraServidor(t), historico.left(60),
                                tipo, valor, -1, QString(), QString(), QString(), &t);
}

} // namespace

QString MensagemCreditoFornecedorMenor(Currency saldo)
{
    return QStringLiteral(
               "O crédito com o fornecedor na loja é menor que o indicado para o pagamento.\rCrédito "
               "na loja: ") +
           platform::FormatFloat(QStringLiteral("0.00"), saldo);
}

int LancaCreditoFornecedorGasto(Transaction &t, int idFornecedor, int idContaPagar,
                                const std::vector<int> &idsContas, Currency valor, const QString &historico,
                                const QString &obs)
{
    auto &conexao = t.connection();
    const Currency saldo = TCredFornecGravacao::SaldoFornecTravado(idFornecedor, t);
    if (saldo < valor) {
        DefineUltimoErroFinanceiro(MensagemCreditoFornecedorMenor(saldo));
        return kRecusaCreditoFornecedor;
    }
    // One debit and one movement cover the whole payment, however many payables it settles: 300.00
    // over three payables is one debit of 300.00 naming `idContaPagar`, and one movement key
    // stamped on the rows of all three.
    TCredFornecGravacao credito;
    credito.id_fornec = idFornecedor;
    credito.vlr_debito = valor;
    credito.data = financeiro::DataServidor(t);
    credito.obs = obs;
    credito.id_ctapag = idContaPagar;
    credito.transacao = &t;
    credito.GravaDadosCredFornec();
    const int movimento = lanca(t, financeiro::ContaDoParametro(t, QStringLiteral("CTA_CTAS_PAGAR")),
                                QStringLiteral("C"), valor, historico);
    // The debit is already written at this point, so on 0 the caller must roll back;
    // kRecusaCreditoFornecedor comes before any write.
    if (movimento == 0)
        return 0;
    for (const int id : idsContas) {
        // Cancelled settlements keep the stamp they had. Without coalesce a null TIP_PAGTO would
        // compare as unknown and its row would be skipped.
        Query q(
            conexao,
            QStringLiteral("update TB_CTAPAG_BAIXA set ID_MOVDIARIO_CRED = :MOV where ID_CTAPAG = :ID and "
                           "coalesce(TIP_PAGTO, '') <> 'C'"),
            &t);
        q.param(QStringLiteral("MOV")).setInteger(movimento);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    }
    return movimento;
}

bool CreditoFornecedorLancado(Transaction &t, int idContaPagar)
{
    Query q(
        t.connection(),
        QStringLiteral("select first 1 1 from TB_CTAPAG_BAIXA where ID_CTAPAG = :ID and ID_MOVDIARIO_CRED "
                       "is not null and coalesce(TIP_PAGTO, '') <> 'C'"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    q.open();
    return !q.eof();
}

bool DevolveCreditoFornecedorGasto(Transaction &t, int idContaPagar, int idFornecedor, Currency valor,
                                   const QString &documento, bool lancado)
{
    const QString historico = QStringLiteral("Estorno pagto. crédito fornecedor doc: ") + documento;
    // A stamped spend is mirrored on the account it used, "D" against its "C", and a zero amount
    // posts nothing. Otherwise a zero-value "D" goes to CTA_ADIANT_FORNEC whatever `valor` is. A
    // failed movement returns before the ledger is touched.
    if (lancado) {
        if (valor > Currency() && lanca(t, financeiro::ContaDoParametro(t, QStringLiteral("CTA_CTAS_PAGAR")),
                                        QStringLiteral("D"), valor, historico) == 0)
            return false;
    } else if (lanca(t, financeiro::ContaDoParametro(t, QStringLiteral("CTA_ADIANT_FORNEC")),
                     QStringLiteral("D"), Currency(), historico) == 0) {
        return false;
    }
    if (valor <= Currency())
        return true;
    // The credit offsets the spend's debit: 80.00 spent and 80.00 returned restore the balance.
    // With nothing to return, the check above has already answered true without a ledger row.
    TCredFornecGravacao gravacao;
    gravacao.id_fornec = idFornecedor;
    gravacao.vlr_credito = valor;
    gravacao.id_ctapag = idContaPagar;
    gravacao.data = financeiro::DataServidor(t);
    gravacao.obs = QStringLiteral("Estorno de crédito fornecedor doc: ") + documento;
    gravacao.transacao = &t;
    gravacao.GravaDadosCredFornec();
    return true;
}

} // namespace tavil::shared
