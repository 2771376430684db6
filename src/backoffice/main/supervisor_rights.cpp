/*
 * Fills the gaps in the supervisor's module rights, working through the module numbers of the
 * shared routines and inserting a row where a lookup finds none. The table check, the lookups and
 * the inserts share one transaction, so the additions are committed together or not at all.
 * Running it again adds nothing.
 */
#include "backoffice/main/supervisor_rights.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice {

using platform::db::Query;
using platform::db::Transaction;

int GaranteDireitosSupervisor(platform::db::Connection &conexao)
{
    Transaction transacao(conexao);
    Query tabela(
        conexao,
        QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'TB_FUNC_MODULO'"),
        &transacao);
    tabela.open();
    if (tabela.field(0).asInteger() == 0)
        return 0;
    tabela.close();
    // Both statements name TB_FUNC_MODULO, so they come only after the system table has confirmed
    // that it exists.
    Query existe(
        conexao,
        QStringLiteral("select count(*) from TB_FUNC_MODULO where ID_FUNCIONARIO = 0 and ID_MODULO = "
                       ":ID_MODULO"),
        &transacao);
    Query insere(conexao,
                 QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (0, "
                                ":ID_MODULO, :NIVEL_1)"),
                 &transacao);
    int inseridas = 0;
    for (const quint8 modulo : shared::NumerosModulos()) {
        existe.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
        existe.open();
        const bool tem = existe.field(0).asInteger() > 0;
        // Closed before the next module, as the same query is reopened with a new parameter on
        // each turn.
        existe.close();
        if (tem)
            continue;
        insere.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
        insere.param(QStringLiteral("NIVEL_1"))
            .setString(QString::fromLatin1(shared::kAcessoCompletoRelatorios));
        insere.execute();
        ++inseridas;
    }
    transacao.commit();
    return inseridas;
}

} // namespace tavil::backoffice
