#pragma once

#include <optional>

#include "platform/core/field_type.h"
#include "platform/db/query.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// Single settings in TB_PARAMETRO (one shared row per key, ID_FUNCIONARIO 0, and at most one row per
// employee) and in the per-employee, per-module table TB_FUNC_MOD_PARAMETRO_SIS. The connection is always
// the first argument. Values are texts; an empty value is stored as NULL and a NULL reads as empty.
//
// Result senses: GravaParametro answers TRUE WHEN THE WRITE FAILED; GravaParametroFuncionario answers
// true when it succeeded.

// The value of a key for an employee: the employee's own row when there is one (even with an empty
// value), else the shared row, else an empty text. Employee 0 reads the shared row. The key is compared
// exactly. A failed read is reported and answers empty. With `transacaoPropria` the read runs in a
// read-only, read-committed transaction of its own.
QString LeParametro(platform::db::Connection &conexao, const QString &informacao, int idFuncionario = 0,
                    bool transacaoPropria = false);

// The same value read in the caller's transaction (left open), so that a save reading a setting starts no
// transaction for it; a failed read goes to the caller as the database's error (nothing reported).
QString LeParametroTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                             const QString &informacao, int idFuncionario = 0);

// The shared rows (ID_FUNCIONARIO 0) of several keys read in the caller's transaction, a few statements in
// all: key -> value trimmed (a key without a row is missing). A failed read raises DbError.
QHash<QString, QString> LeParametrosCompartilhados(platform::db::Connection &conexao,
                                                   platform::db::Transaction &transacao,
                                                   const QStringList &chaves);

// The same answer; a failed read answers empty silently.
QString LeParametroFuncionario(platform::db::Connection &conexao, const QString &informacao,
                               int idFuncionario);

// The statement both readers run, with the parameters :INFORMACAO and :ID_FUNCIONARIO; the employee's own
// row sorts before the shared row.
QString MontaSQLParametro();

// Writes the key's row of exactly that employee (0: the shared row; an employee's write never touches the
// shared row) in one UPDATE OR INSERT matching (INFORMACAO, ID_FUNCIONARIO): the existing row keeps its
// ID_PARAMETRO, a new one takes a key from GEN_TB_PARAMETRO_ID; an empty description keeps the stored one.
// Two stations writing a new key at once both succeed (the later write updates the row the other
// inserted). Answers TRUE WHEN THE WRITE FAILED (the failure is sent as an error report, nothing is shown)
// and false when it succeeded. With `transacaoPropria` the write runs in a read-committed transaction of
// its own, committed after it.
bool GravaParametro(platform::db::Connection &conexao, const QString &informacao, const QString &conteudo,
                    const QString &descricao, int idFuncionario = 0, bool transacaoPropria = false);

// The same write in the caller's transaction (left open); a failure goes to the caller as the database's
// error (nothing reported, nothing shown).
void GravaParametroTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                             const QString &informacao, const QString &conteudo, const QString &descricao,
                             int idFuncionario = 0);
// The same write for a key the caller has just read without a row of that employee, in one plain INSERT
// (cheaper than the UPDATE OR INSERT and its look-ups); a row another station inserted meanwhile is written
// over as GravaParametroTransacao writes it.
void GravaParametroNovoTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                 const QString &informacao, const QString &conteudo, const QString &descricao,
                                 int idFuncionario = 0);

// Writes the value into EVERY row of the key (the shared row and the employees' rows) in the caller's
// transaction; a key without any row gets the shared row with `descricao`. An empty value is stored as
// NULL. A failure goes to the caller as the database's error.
void GravaParametroTodasLinhas(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                               const QString &informacao, const QString &conteudo,
                               const QString &descricao = {});

// The same write in a read-committed transaction of its own; answers true when the write was committed,
// false when the write or the commit failed (nothing shown, nothing reported).
bool GravaParametroFuncionario(platform::db::Connection &conexao, const QString &informacao,
                               const QString &conteudo, const QString &descricao, int idFuncionario);

// Binds a value given as text (or as a date/time) to a parameter of the query by field type. An empty
// value binds NULL and answers false; with `obrigatorio` it shows "Campo obrigatório não informado
// (<nome>)" instead and binds nothing. A text that does not convert to the type throws
// platform::EConvertError. Numbers use "," for decimals, dates dd/mm/yyyy.
bool AtribuiParametro(platform::db::Query &query, const QString &nomeParametro, platform::FieldType tipo,
                      const QVariant &valor, bool obrigatorio);

// Stores the expiry date of a digital certificate in the shared row of one of the keys
// VALIDADE_CERTIFICADO_NFE, _NFCE, _NFSE, _MDFE and _CTE. Always answers true.
bool GravaValidadeCertificado(platform::db::Connection &conexao, const QString &informacao,
                              const QString &data);

// Writes one setting (`coluna`, a column of TB_FUNC_MOD_PARAMETRO_SIS) of an employee's module row,
// creating the row when missing. Answers false when the statement failed or the column is not one of the
// table's setting columns.
bool GravaParametroModuloFuncionario(platform::db::Connection &conexao, int idFuncionario, int idModulo,
                                     const QString &coluna, const QString &valor);

// The search mode an employee saved for a module (TIPO_PESQUISA of the module row): 0 the whole field,
// 1 starting with, 2 containing; nothing when there is no row, no value or another one.
std::optional<int> TipoPesquisaModuloFuncionario(platform::db::Connection &conexao, int idFuncionario,
                                                 int idModulo);

// The search mode of an employee in a module: the mode saved for that module (a read that fails counts as
// none), else the employee's setting TIPO_PESQUISA: "INTEIRO" 0, "CONTENDO" 2, anything else 1.
int ModoPesquisaFuncionario(platform::db::Connection &conexao, int idFuncionario, int idModulo);

} // namespace tavil::shared
