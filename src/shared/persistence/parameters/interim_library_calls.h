#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

namespace tavil::shared::interim {

// Single call points for routines of the shared library that the parameter routines need and that live
// elsewhere (the generic key routine, deadlock retries, error reports and audit rows). Each one does the
// plain job here; when the library routine exists, its body becomes a call to it.

// GeraNovoCodigo: the next value of a generator (`generator` is a name from the code, e.g.
// "GEN_TB_PARAMETRO_ID"; anything but letters, digits, "_" and "$" is refused with a DbError).
int GeraNovoCodigo(platform::db::Connection &conexao, const QString &generator, int incremento = 1);

// ExecSQLComRetentativa: executes the query, trying again after `intervaloMs` while the error is a
// deadlock, at most `retentativas` more times; the last error propagates.
void ExecSQLComRetentativa(platform::db::Query &query, int intervaloMs, int retentativas);

// EnviaRelatorioErro: reports an error that the routine does not show to the user.
void EnviaRelatorioErro(const QString &contexto, const QString &mensagem);

// GravaAuditoria: records an audit text of the given kind.
void GravaAuditoria(platform::db::Connection &conexao, const QString &texto, int tipo);

} // namespace tavil::shared::interim
