/*
 * Writes audit rows and builds the warning shown when saving fails. Both writers share one insert
 * statement and one parameter filler, and report failure by returning false. They differ in that
 * one can own its transaction and sends an error report, while the other works in the transaction
 * it is given and stays silent. The failure warning uses the first, so that its audit row is
 * committed on its own.
 */
#include "shared/routines/db/audit.h"

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

const QString kInsercao =
    QStringLiteral("insert into TB_FUNC_AUDITORIA_SIS (DESCRICAO, ID_AUDTIPO, ID_FUNCIONARIO, BUILD) "
                   "values (:DESCRICAO, :ID_AUDTIPO, :ID_FUNCIONARIO, :BUILD)");

void preenche(platform::db::Query &q, const QString &descricao, const QString &build, int tipo,
              qint16 funcionario)
{
    q.param(QStringLiteral("DESCRICAO")).setString(descricao);
    // Type 0 stands for the default audit type.
    q.param(QStringLiteral("ID_AUDTIPO")).setInteger(tipo == 0 ? kAuditoriaPadrao : tipo);
    q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(funcionario);
    q.param(QStringLiteral("BUILD")).setString(build);
}

} // namespace

bool RegistraAuditoria(platform::db::Connection &conexao, const QString &descricao, const QString &build,
                       int tipoAuditoria, qint16 idFuncionario, bool transacaoPropria)
{
    // Declared outside the try so that the handler can still read the query's name and roll the
    // transaction back.
    std::unique_ptr<NamedQuery> q;
    std::unique_ptr<platform::db::Transaction> transacao;
    try {
        if (transacaoPropria)
            transacao = std::make_unique<platform::db::Transaction>(conexao);
        // Without a transaction of its own the pointer passed is null, and the commit below is
        // skipped.
        q = std::make_unique<NamedQuery>(conexao, kInsercao, transacao.get());
        NomeiaQueryUnico(*q, QString::fromLatin1(kPrefixoNovaQuery));
        preenche(*q, descricao.left(300), build, tipoAuditoria, idFuncionario);
        q->execute();
        if (transacao)
            transacao->commit();
        return true;
    } catch (const std::exception &e) {
        const QString erro = dynamic_cast<const platform::db::DbError *>(&e)
                                 ? static_cast<const platform::db::DbError &>(e).message()
                                 : QString::fromUtf8(e.what());
        // The name is copied before the query is destroyed, and the query goes before the rollback
        // of the transaction it ran in. The name is empty when the failure came before the query
        // existed, as when starting the transaction.
        const QString nome = q ? q->name() : QString();
        q.reset();
        // A failing rollback is swallowed so that the first error is still reported and the caller
        // gets false, not an exception.
        try {
            if (transacao)
                transacao->rollback();
        } catch (...) {
        }
        EnviaRelatorioErro(QStringLiteral("%1 - %2 - %3").arg(nome, kInsercao, erro), QStringLiteral("error"),
                           &conexao);
        return false;
    }
}

bool GravaAuditoria(platform::db::Connection &conexao, const QString &descricao, const QString &build,
                    int tipoAuditoria, qint16 idFuncionario, platform::db::Transaction *transacao)
{
    try {
        NamedQuery q(conexao, kInsercao, transacao);
        NomeiaQueryUnico(q, QString::fromLatin1(kPrefixoCriaQuery));
        // The text is cut at 150 characters here, against 300 in RegistraAuditoria. Nothing is
        // committed: the row's fate follows the caller's transaction.
        preenche(q, descricao.left(150), build, tipoAuditoria, idFuncionario);
        q.execute();
        return true;
    } catch (...) {
        return false;
    }
}

void RelataFalhaGravacao(platform::db::Connection &conexao, const QString &erroBanco, const QString &build,
                         qint16 idFuncionario)
{
    // The tests run left to right, so the insert is tried only with an error text and an open
    // connection. With an empty erroBanco no row is written and the warning is just its first
    // sentence.
    const bool auditada = !erroBanco.isEmpty() && conexao.isConnected() &&
                          RegistraAuditoria(conexao, erroBanco, build, kAuditoriaErro, idFuncionario, true);
    MostraMensagem(MensagemFalhaGravacao(false, auditada), platform::MessageKind::Warning);
}

QString MensagemFalhaGravacao(bool conexaoPerdida, bool auditoriaGravada)
{
    QString m = QStringLiteral("Não foi possível gravar os dados.");
    if (conexaoPerdida)
        m += QStringLiteral("\rFalha na conexão com o servidor Firebird.");
    // Added only when the audit row was really saved, since the flag carries RegistraAuditoria's
    // result.
    if (auditoriaGravada)
        m += QStringLiteral("\rUm registro de auditoria foi gravado.");
    return m;
}

} // namespace tavil::shared
