/*
 * Answers yes-or-no questions against the database before a form saves or deletes. Two checks look
 * for duplicate values, one pair looks up a table in the system catalog, and the last searches for
 * rows that still refer to an instalment plan. Apart from ValidaValorUnico, which lets errors
 * through, the checks read through AbreConsulta and treat a failed read as a refusal or, in
 * ProcuraTabela, as a separate answer. Identifiers are checked and written into the statement,
 * while values are bound.
 */
#include "shared/routines/db/sql_checks.h"

#include <QPair>
#include <QVector>

#include "platform/db/connection.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/sql_names.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::db::Query;

namespace {

// The answer of the instalment-plan check when it could not run: the deletion is refused.
bool recusaSemVerificar(bool mostraMensagem)
{
    if (mostraMensagem)
        MostraMensagem(
            QStringLiteral("Não foi possível excluir.\rNão foi possível verificar os lançamentos do "
                           "registro selecionado. Tente novamente."),
            MessageKind::Warning);
    return false;
}

} // namespace

bool VerificaDuplicidade(platform::db::Connection *conexao, const QString &tabela, const QString &campo,
                         const QString &valor, const QString &mensagem, const QString &campoChave, int id,
                         bool mostraMensagem)
{
    // An id of 0 stands for a record without a key yet, so there is no own row to leave out. With
    // id 7 the statement gains "and (<key> <> :ID)", and record 7 does not count as its own
    // duplicate.
    const bool excluiProprio = id != 0 && !campoChave.isEmpty();
    QString sql = QStringLiteral("select * from %1 where (%2 = :VALOR)").arg(NomeSql(tabela), NomeSql(campo));
    if (excluiProprio)
        sql += QStringLiteral(" and (%1 <> :ID)").arg(NomeSql(campoChave));

    auto query = NovaQuery(conexao);
    // The callback binds :ID under the same condition that put it in the statement; the two must
    // stay in step.
    const bool leu = AbreConsulta(*query, sql, true, [&](Query &q) {
        q.param(QStringLiteral("VALOR")).setString(valor);
        if (excluiProprio)
            q.param(QStringLiteral("ID")).setInteger(id);
    });
    if (!leu) {
        // A check that could not run never lets a duplicate through.
        if (mostraMensagem)
            MostraMensagem(QStringLiteral("Não foi possível verificar se este valor já está cadastrado.\r"
                                          "O registro não foi gravado. Tente novamente."),
                           MessageKind::Warning);
        return false;
    }
    // No row means the value is free. This is tested only after a successful read, since a failed
    // one has its own answer above.
    if (query->eof())
        return true;
    if (mostraMensagem)
        MostraMensagem(mensagem, MessageKind::Information);
    return false;
}

bool ValidaValorUnico(platform::db::Connection *conexao, const QString &tabela, const QString &campo,
                      const QString &valor, const QString &id, const QString &campoChave,
                      const QString &condicaoExtra)
{
    // The key condition is a fixed part here, so a caller always has to name a key column, even
    // for a new record.
    QString sql = QStringLiteral("select %1 from %2 where %1 = :VALOR and %3 <> :ID")
                      .arg(NomeSql(campo), NomeSql(tabela), NomeSql(campoChave));
    if (!condicaoExtra.isEmpty())
        sql += QStringLiteral("\n and ") + condicaoExtra;

    auto query = NovaQuery(conexao);
    query->setSql(sql);
    query->param(QStringLiteral("VALOR")).setString(valor);
    query->param(QStringLiteral("ID")).setString(id);
    query->open();
    return query->eof();
}

int ProcuraTabela(const QString &nome)
{
    // Always looks in the main database, whichever connection a form is using.
    auto query = NovaQuery(ConexaoPrincipal);
    // The catalog pads names with blanks, hence the trim. Requiring both view columns to be null
    // leaves views out, and upper on both sides ignores letter case.
    if (!AbreConsulta(*query,
                      QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS"
                                     " where (RDB$SYSTEM_FLAG = 0 or RDB$SYSTEM_FLAG is null)"
                                     " and RDB$VIEW_SOURCE is null and RDB$VIEW_BLR is null"
                                     " and upper(trim(RDB$RELATION_NAME)) = upper(:NOME)"),
                      true, [&](Query &q) { q.param(QStringLiteral("NOME")).setString(nome.trimmed()); }))
        return -1;
    return query->eof() ? 0 : 1;
}

bool ExisteTabela(const QString &nome, bool mostraMensagem)
{
    // Both 0 and -1 count as not found here; callers that must tell them apart use ProcuraTabela.
    if (ProcuraTabela(nome) == 1)
        return true;
    if (mostraMensagem)
        MostraMensagem(QStringLiteral("Tabela não encontrada no banco de dados: ") + nome +
                           QStringLiteral(".\rEntre em contato com o suporte técnico."),
                       MessageKind::Warning);
    return false;
}

bool VerificaVinculosParcelamento(platform::db::Connection *conexao, int id, bool mostraMensagem)
{
    auto query = NovaQuery(conexao);
    // The first half follows the declared foreign keys to TB_PARCELAMENTO, pairing the columns of
    // both indexes by position. The second half adds the user tables that merely have an
    // ID_PARCELA column.
    const bool leu = AbreConsulta(
        *query,
        QStringLiteral("select trim(fk.RDB$RELATION_NAME) as DESTINO_TABELA,"
                       " trim(fs.RDB$FIELD_NAME) as DESTINO_CAMPO,"
                       " fk.RDB$CONSTRAINT_NAME as RESTRICAO, fs.RDB$FIELD_POSITION as POSICAO"
                       " from RDB$RELATION_CONSTRAINTS fk"
                       " join RDB$REF_CONSTRAINTS ref on ref.RDB$CONSTRAINT_NAME = fk.RDB$CONSTRAINT_NAME"
                       " join RDB$RELATION_CONSTRAINTS pk on pk.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ"
                       " join RDB$INDEX_SEGMENTS fs on fs.RDB$INDEX_NAME = fk.RDB$INDEX_NAME"
                       " join RDB$INDEX_SEGMENTS ps on ps.RDB$INDEX_NAME = pk.RDB$INDEX_NAME"
                       "  and ps.RDB$FIELD_POSITION = fs.RDB$FIELD_POSITION"
                       " where fk.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"
                       " and pk.RDB$RELATION_NAME = 'TB_PARCELAMENTO'"
                       // The tables that keep a plan in ID_PARCELA without a declared key count too.
                       " union"
                       " select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), null, 0"
                       " from RDB$RELATION_FIELDS rf"
                       " join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME"
                       " where rf.RDB$FIELD_NAME = 'ID_PARCELA' and rf.RDB$RELATION_NAME <> 'TB_PARCELAMENTO'"
                       " and r.RDB$VIEW_BLR is null and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0"
                       " order by 1, 2"),
        true);
    if (!leu)
        return recusaSemVerificar(mostraMensagem);
    QVector<QPair<QString, QString>> destinos;
    for (; !query->eof(); query->next()) {
        const QPair<QString, QString> par(query->field(QStringLiteral("DESTINO_TABELA")).asString(),
                                          query->field(QStringLiteral("DESTINO_CAMPO")).asString());
        // The union can list a column twice: a declared ID_PARCELA comes once with its constraint
        // name and once with null, which makes the rows differ. Each pair needs only one search.
        if (!destinos.contains(par))
            destinos.append(par);
    }
    // The same query object runs the searches below, which is why the list was collected
    // completely first.
    query->close();

    for (const auto &[tabela, coluna] : std::as_const(destinos)) {
        // These names come from the catalog rather than from the code, and pass through
        // IdentificadorSql. One row is enough to refuse, so the search stops at the first.
        const QString sql = QStringLiteral("select first 1 1 from %1 where %2 = :ID")
                                .arg(IdentificadorSql(tabela), IdentificadorSql(coluna));
        // One table that cannot be read is enough to refuse the deletion, even if the tables
        // before it held no reference.
        if (!AbreConsulta(*query, sql, true, [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); }))
            return recusaSemVerificar(mostraMensagem);
        if (!query->eof()) {
            if (mostraMensagem)
                MostraMensagem(
                    QStringLiteral("Não foi possível excluir.\rExistem lançamentos para o registro "
                                   "selecionado"),
                    MessageKind::Information);
            return false;
        }
    }
    // Reached only when every listed table was read and none held the id, or when no table refers
    // to plans at all.
    return true;
}

} // namespace tavil::shared
