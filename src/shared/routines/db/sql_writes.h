#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// Small writes of the shared routines. Names come from the code (see NomeSql); values are bound.
namespace tavil::shared {

// Sets one column of the one-row table RDB$SUP on ConexaoPrincipal to `valor` (a plain value, bound as a
// parameter: do not quote it), in a read-committed transaction of its own with deadlock retries. Errors go
// to the caller.
void AtualizaCampoRdbSup(const QString &coluna, const QString &valor);

// Posts the database event `evento` (execute procedure sp_post_event) on `conexao` (ConexaoPrincipal when
// null); listeners receive it when the posting transaction commits, which is at once. Errors go to the
// caller.
void DisparaEventoBanco(const QString &evento, platform::db::Connection *conexao = nullptr);

// Replaces the contents of the one-column id table `tabela` with `ids` (the values of one integer field of
// every record, in order): the delete and the inserts are one transaction. Returns true; errors go to the
// caller (and nothing is changed).
bool GravaTabelaIds(platform::db::Connection *conexao, const QList<qint64> &ids, const QString &tabela,
                    const QString &campo);
// The same with the integer values of the field `campo` of every record of `dados` (first to last).
bool GravaTabelaIds(platform::db::Connection *conexao, const platform::dataset::ClientDataSet &dados,
                    const QString &tabela, const QString &campo);

} // namespace tavil::shared
