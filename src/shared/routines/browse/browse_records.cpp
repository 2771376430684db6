/*
 * Finds the primary key of a table in the Firebird catalogue, binds key values by type and deletes
 * a record together with its child rows. ExcluiRegistroComFilhos binds through VinculaValorChave,
 * once for each table, inside a transaction of its own.
 */
#include "shared/routines/browse/browse_records.h"

#include <QDate>
#include <QDateTime>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/sql_names.h"

namespace tavil::shared {

QStringList ChavePrimariaTabela(platform::db::Connection &conexao, const QString &tabela)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("select S.RDB$FIELD_NAME as FIELD_PK from RDB$RELATION_CONSTRAINTS C left join "
                       "RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME where "
                       "C.RDB$RELATION_NAME = :TABELA and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "order by S.RDB$FIELD_POSITION"));
    // Compared as text with the catalogue, where names created without quotes stand in upper case;
    // a lower-case name would find no key.
    q.param(QStringLiteral("TABELA")).setString(tabela);
    QStringList chave;
    for (q.open(); !q.eof(); q.next())
        chave << q.field(0).asString().trimmed();
    return chave;
}

void VinculaValorChave(platform::db::Query &query, const QString &parametro, const QVariant &valor)
{
    platform::db::Param &p = query.param(parametro);
    // A null matches no row in "column = :CHAVE", so a delete with an invalid value removes
    // nothing.
    if (!valor.isValid()) {
        p.setNull();
        return;
    }
    switch (valor.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        p.setInteger(valor.toLongLong());
        return;
    case QMetaType::QDate:
        p.setDate(valor.toDate());
        return;
    case QMetaType::QDateTime:
        p.setDateTime(valor.toDateTime());
        return;
    default:
        // The id of a custom type is not one of Qt's built-in constants, so it is tested here and
        // not as a case. Other types, a double included, go as text.
        if (valor.userType() == qMetaTypeId<platform::Currency>())
            p.setCurrency(valor.value<platform::Currency>());
        else
            p.setString(valor.toString());
    }
}

void ExcluiRegistroComFilhos(platform::db::Connection &conexao, const QString &tabela,
                             const QStringList &filhos, const QString &campoChave, const QVariant &valor)
{
    // The same column name is used in every table, so each child must carry the parent's key under
    // that name.
    const QString campo = NomeSql(campoChave);
    platform::db::Transaction transacao(conexao);
    QStringList tabelas = filhos;
    // The table itself goes last, since child rows that still refer to the record would block its
    // delete under a foreign key.
    tabelas << tabela;
    for (const QString &t : tabelas) {
        platform::db::Query q(conexao,
                              QStringLiteral("delete from ") + NomeSql(t) + QStringLiteral(" where ") +
                                  campo + QStringLiteral(" = :CHAVE"),
                              &transacao);
        VinculaValorChave(q, QStringLiteral("CHAVE"), valor);
        q.execute();
    }
    // Reached only when every delete succeeded; an exception before it leaves nothing committed.
    transacao.commit();
}

} // namespace tavil::shared
