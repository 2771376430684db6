/*
 * Runs small one-value lookups over a borrowed connection and builds one statement text without
 * running it. Ids go in as bound parameters, and a result is the first column of the first row.
 * Two of the lookups turn a DbError into a neutral answer, while TransportadorDaNota lets it reach
 * the caller.
 */
#include "backoffice/browse/consultas_browse.h"

#include <QRegularExpression>

#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

int TConsultasBrowse::TransportadorDaNota(int idNFVenda) const
{
    Query q(m_conexao, QStringLiteral("select ID_FORNEC from TB_NFV_TRANSPORTADOR "
                                      "where ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

bool TConsultasBrowse::ExistemSimilares() const
{
    try {
        // RDB$RELATIONS is Firebird's catalogue of tables and views; it keeps unquoted names in
        // upper case, so the literal must be upper case too.
        Query q(m_conexao, QStringLiteral("select 1 from RDB$RELATIONS where "
                                          "RDB$RELATION_NAME = 'V_ESTOQUE_SIMILARES'"));
        q.open();
        return !q.eof();
    } catch (const platform::db::DbError &) {
        return false;
    }
}

QString TConsultasBrowse::ObservacaoContaReceber(int idCtaRec) const
{
    try {
        Query q(m_conexao, QStringLiteral("select OBSERVACAO from TB_CONTA_RECEBER where "
                                          "ID_CTAREC = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idCtaRec);
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    } catch (const platform::db::DbError &) {
        return QString();
    }
}

QString TConsultasBrowse::OrdensCompra(const QStringList &condicoes, const QString &ordem)
{
    // "DATA desc, NUMERO" passes; "NOME asc" and "upper(NOME)" do not, and the statement then has
    // no "order by".
    static const QRegularExpression ordemValida(
        QStringLiteral(
            "^\\s*[A-Za-z_][A-Za-z0-9_$]*(\\s+DESC)?(\\s*,\\s*[A-Za-z_][A-Za-z0-9_$]*(\\s+DESC)?)*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QString sql = QStringLiteral("select * from V_PED_COMPRA_ORDEM");
    // Conditions are joined as given, so one with a top-level "or" must arrive in its own
    // parentheses.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    if (!ordem.trimmed().isEmpty() && ordemValida.match(ordem).hasMatch())
        sql += QStringLiteral(" order by ") + ordem.trimmed();
    return sql;
}

} // namespace tavil::backoffice
