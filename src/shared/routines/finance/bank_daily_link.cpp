/*
 * Inserts the row that ties a daily movement to a bank movement, and turns a failure into a
 * message and a false answer instead of an exception.
 */
#include "shared/routines/finance/bank_daily_link.h"

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

bool GravaVinculoMovDiarioBanco(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                int idMovto, int idMovBco)
{
    try {
        platform::db::Query q(conexao,
                              QStringLiteral("insert into TB_BANCO_MOVDIARIO (ID_MOVTO, ID_MOVBCO) values "
                                             "(:ID_MOVTO, :ID_MOVBCO)"),
                              &transacao);
        q.param(QStringLiteral("ID_MOVTO")).setInteger(idMovto);
        q.param(QStringLiteral("ID_MOVBCO")).setInteger(idMovBco);
        ExecSQLComRetentativa(q, 50, 200);
        return true;
    } catch (const std::exception &) {
        // The caller's transaction is neither committed nor rolled back here, so earlier writes in
        // it are still pending when false is answered, and the caller decides what becomes of
        // them.
        MostraMensagem(QStringLiteral("Não foi possível gravar na tabela de movimento diário do banco.\r"
                                      "Reinicie o sistema e tente novamente."),
                       platform::MessageKind::Error);
        return false;
    }
}

} // namespace tavil::shared
