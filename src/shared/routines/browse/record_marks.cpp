/*
 * Keeps the per-employee record marks of the browse lists, either changing one through a stored
 * procedure or clearing those of an employee in a module. The short AtualizaMarcado fills in the
 * logged-in employee, the current module and the main connection, then hands over to the full one.
 * Each write opens its own transaction and commits it at the end. Updating reports database errors
 * to the user and returns false, whereas clearing lets them rise.
 */
#include "shared/routines/browse/record_marks.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

bool AtualizaMarcado(int idRegistro, bool remover, bool todos, int modulo)
{
    // Example: modulo 0 with ModuloAtual "CTE" gives 45, while modulo 10 is used as given. A
    // ModuloAtual that isn't in the module table gives 0.
    const int numeroModulo = modulo > 0 ? modulo : NumeroModulo(ModuloAtual);
    return AtualizaMarcado(ConexaoOuPrincipal(nullptr), idRegistro, CodigoFuncionarioLogado, numeroModulo,
                           remover, todos);
}

bool AtualizaMarcado(platform::db::Connection &conexao, int idRegistro, int idFuncionario, int modulo,
                     bool remover, bool todos)
{
    try {
        // Declared before the query that uses it, so the query is destroyed first and never
        // outlives its transaction.
        platform::db::Transaction transacao(conexao, platform::db::TransactionOptions::readWrite());
        platform::db::Query query(conexao,
                                  QStringLiteral("execute procedure SP_ATUALIZA_MARCADO :ID_REGISTRO, "
                                                 ":ID_FUNCIONARIO, :ID_MODULO, :REMOVER, :TODOS"),
                                  &transacao);
        query.param(QStringLiteral("ID_REGISTRO")).setInteger(idRegistro);
        query.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        query.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
        // The procedure takes its two switches as the texts "S" and "N", not as booleans.
        query.param(QStringLiteral("REMOVER")).setString(remover ? QStringLiteral("S") : QStringLiteral("N"));
        query.param(QStringLiteral("TODOS")).setString(todos ? QStringLiteral("S") : QStringLiteral("N"));
        query.execute();
        // A DbError raised above skips the commit and goes to the handler, so true is returned
        // only after the commit has succeeded.
        transacao.commit();
        return true;
    } catch (const platform::db::DbError &) {
        MostraMensagem(QStringLiteral("Não foi possível atualizar a seleção de registros em exibição."),
                       MessageKind::Information);
        return false;
    }
}

void LimpaMarcados(platform::db::Connection &conexao, int idFuncionario, int modulo)
{
    platform::db::Transaction transacao(conexao, platform::db::TransactionOptions::readWrite());
    platform::db::Query query(conexao,
                              QStringLiteral("delete from TB_TEMP_MARCADO where ID_FUNCIONARIO = :F and ID_MODULO = :M"),
                              &transacao);
    query.param(QStringLiteral("F")).setInteger(idFuncionario);
    query.param(QStringLiteral("M")).setInteger(modulo);
    // Finding no marks is not an error: the delete simply affects no rows and the commit follows.
    query.execute();
    transacao.commit();
}

} // namespace tavil::shared
