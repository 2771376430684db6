#pragma once

#include <QString>
#include <QtGlobal>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Audit rows of TB_FUNC_AUDITORIA_SIS (the database fills the key, the date and the time).
namespace tavil::shared {

// Audit types written by the shared routines.
inline constexpr int kAuditoriaPadrao = 1;
inline constexpr int kAuditoriaErro = 2;
inline constexpr int kAuditoriaRestauracao = 4;

// Writes a row with the description cut to 300 characters (type 0 is written as 1). With
// `transacaoPropria` the row goes in a transaction of its own, committed here; otherwise the statement
// commits by itself. A failure is rolled back, sent as an error report ("<query> - <sql> - <error>") and
// gives false.
bool RegistraAuditoria(platform::db::Connection &conexao, const QString &descricao, const QString &build,
                       int tipoAuditoria, qint16 idFuncionario, bool transacaoPropria);

// The same row with the description cut to 150 characters, in `transacao` when given (left open); an error
// gives false and nothing else.
bool GravaAuditoria(platform::db::Connection &conexao, const QString &descricao, const QString &build,
                    int tipoAuditoria, qint16 idFuncionario, platform::db::Transaction *transacao = nullptr);

// What a failed save tells, stating only what happened: "Não foi possível gravar os dados.", then
// "\rFalha na conexão com o servidor Firebird." when the connection to the server was lost, and
// "\rUm registro de auditoria foi gravado." only when the row was written.
QString MensagemFalhaGravacao(bool conexaoPerdida, bool auditoriaGravada);

// After a document's save was rolled back: the audit row of the database's text (when there is one and the
// connection is open), then MensagemFalhaGravacao (warning).
void RelataFalhaGravacao(platform::db::Connection &conexao, const QString &erroBanco, const QString &build,
                         qint16 idFuncionario);

} // namespace tavil::shared
