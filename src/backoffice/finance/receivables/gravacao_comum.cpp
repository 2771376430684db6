/*
 * Supplies the steps a receivable or payable save is built from. A save opens its transaction,
 * takes the server's clock and runs its statements through it, may call AtualizaMovimentosConta
 * inside it, and hands it to ConcluiGravacao, which ends it. AlteraLimiteLocal stands apart, with
 * a transaction of its own.
 */
#include "backoffice/finance/receivables/gravacao_comum.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/server_dates/server_dates.h"

namespace tavil::backoffice::contas {

using platform::db::DbError;
using platform::db::Query;

TRelogio RelogioServidor(platform::db::Transaction &transacao)
{
    Query q(transacao.connection(), QStringLiteral("select current_date, current_time from rdb$database"),
            &transacao);
    q.open();
    return {q.field(0).asDate(), q.field(1).asTime().toString(QStringLiteral("HH:mm"))};
}

void InteiroOuNulo(Query &q, const QString &nome, int valor)
{
    // Zero and negative ids mean "none" here, so they reach the database as null and not as a key.
    if (valor > 0)
        q.param(nome).setInteger(valor);
    else
        q.param(nome).setNull();
}

void AtualizaMovimentosConta(platform::db::Transaction &transacao, const QString &procedimento, int idConta,
                             int idContaPlano)
{
    const QString ponto = QStringLiteral("SP_MOVTOS_CONTA");
    // The savepoint must come before the call: a failing procedure is undone back to this point
    // only, and the save's earlier statements survive.
    transacao.setSavepoint(ponto);
    try {
        Query q(transacao.connection(), QStringLiteral("execute procedure %1 (:ID, :PLA)").arg(procedimento),
                &transacao);
        q.param(QStringLiteral("ID")).setInteger(idConta);
        q.param(QStringLiteral("PLA")).setInteger(idContaPlano);
        q.execute();
        transacao.releaseSavepoint(ponto);
    } catch (const DbError &) {
        // Only database errors are absorbed. Another exception passes through to the caller with
        // the savepoint still set.
        transacao.rollbackToSavepoint(ponto);
    }
}

bool DataStatusValida(platform::db::Connection &conexao, const QDate &data)
{
    // The validator takes typed text, hence the day-first format; the two 365s are the days
    // allowed on either side.
    return shared::ValidaDataDigitada(conexao, data.toString(QStringLiteral("dd/MM/yyyy")), 365, 365, true);
}

QString TextoDoErro(const std::exception &erro)
{
    const auto *db = dynamic_cast<const DbError *>(&erro);
    return db ? db->message() : QString::fromUtf8(erro.what());
}

bool ConcluiGravacao(platform::db::Transaction &transacao, bool ok, const QString &erro, bool semMensagem,
                     platform::MessageKind tipoFalha)
{
    if (ok) {
        transacao.commit();
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."),
                               platform::MessageKind::Information);
        return true;
    }
    // The rollback comes before the messages, so the transaction is not held open while the user
    // reads them. A failure can show two messages, the general one and then the detail.
    transacao.rollback();
    if (!semMensagem)
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), tipoFalha);
    if (!erro.isEmpty())
        shared::MostraMensagem(erro, platform::MessageKind::Error);
    return false;
}

bool AlteraLimiteLocal(platform::db::Connection &conexao, int idCliente, platform::Currency limite)
{
    try {
        platform::db::Transaction t(conexao);
        Query q(conexao, QStringLiteral("update TB_CLIENTE set LIMITE = :L where ID_CLIENTE = :ID"), &t);
        q.param(QStringLiteral("L")).setCurrency(limite);
        q.param(QStringLiteral("ID")).setInteger(idCliente);
        q.execute();
        t.commit();
        return true;
    } catch (const DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível fazer alteração do limite na base local"),
                               platform::MessageKind::Information);
        return false;
    }
}

} // namespace tavil::backoffice::contas
