/*
 * Runs small writes in which names pass through NomeSql before they enter the SQL text and values
 * are bound as parameters. The single-statement routines take their query from NovaQuery, while
 * GravaTabelaIds manages a transaction itself. Its dataset overload only gathers the ids and hands
 * them to the list overload.
 */
#include "shared/routines/db/sql_writes.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/sql_names.h"

namespace tavil::shared {

void AtualizaCampoRdbSup(const QString &coluna, const QString &valor)
{
    auto query = NovaQuery(ConexaoPrincipal);
    query->setSql(QStringLiteral("update RDB$SUP set %1 = :VALOR").arg(NomeSql(coluna)));
    query->param(QStringLiteral("VALOR")).setString(valor);
    ExecSQLTransacaoPropria(*query);
}

void DisparaEventoBanco(const QString &evento, platform::db::Connection *conexao)
{
    auto query = NovaQuery(conexao);
    query->setSql(QStringLiteral("execute procedure sp_post_event(:event)"));
    query->param(QStringLiteral("event")).setString(evento);
    query->execute();
}

bool GravaTabelaIds(platform::db::Connection *conexao, const QList<qint64> &ids, const QString &tabela,
                    const QString &campo)
{
    platform::db::Connection &c = ConexaoOuPrincipal(conexao);
    platform::db::Transaction transacao(c);
    auto query = CriaQuery(c);
    // The delete and the inserts must all run in this transaction, or a failed insert could leave
    // the table emptied.
    query->setTransaction(&transacao);
    query->setSql(QStringLiteral("delete from %1").arg(NomeSql(tabela)));
    query->execute();
    // With no ids the table just ends up empty, and campo is neither used nor checked.
    if (!ids.isEmpty()) {
        query->setSql(
            QStringLiteral("insert into %1 (%2) values (:ID)").arg(NomeSql(tabela), NomeSql(campo)));
        // The statement is set once and only its parameter changes, so a repeated id is inserted
        // as often as it appears.
        for (const qint64 id : ids) {
            query->param(QStringLiteral("ID")).setInteger(id);
            query->execute();
        }
    }
    query->setTransaction(nullptr);
    transacao.commit();
    return true;
}

bool GravaTabelaIds(platform::db::Connection *conexao, const platform::dataset::ClientDataSet &dados,
                    const QString &tabela, const QString &campo)
{
    const int indice = dados.fieldByName(campo).index();
    QList<qint64> ids;
    // All ids are copied out before the other overload deletes anything.
    for (int linha = 0; linha < dados.recordCount(); ++linha)
        ids.append(dados.valueAt(linha, indice).toLongLong());
    return GravaTabelaIds(conexao, ids, tabela, campo);
}

} // namespace tavil::shared
