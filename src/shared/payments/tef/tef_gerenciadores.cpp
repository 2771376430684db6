/*
 * Reads and maintains the table of payment managers, one SQL statement or short group of
 * statements per method. The methods keep no rows in memory, so callers work on copies returned by
 * Lista and pass them back to be written. Rows are found by DESCRICAO in the updates and deletes.
 * Exclui leaves the other positions alone, so Renumera has to follow it to close the gap.
 */
#include "shared/payments/tef/tef_gerenciadores.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared::tef {

using platform::db::Query;
using platform::db::Transaction;

std::vector<TGerenciadorTEF> TGerenciadoresTEF::Lista() const
{
    std::vector<TGerenciadorTEF> r;
    Query q(m_conexao,
            QStringLiteral("select DESCRICAO, GERENCIADOR, STATUS, SEQUENCIA from TB_CONFIG_GERENC_TEF "
                           "order by SEQUENCIA, STATUS, DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(QStringLiteral("DESCRICAO")).asString(),
                     q.field(QStringLiteral("GERENCIADOR")).asInteger(),
                     q.field(QStringLiteral("STATUS")).asString(),
                     q.field(QStringLiteral("SEQUENCIA")).asInteger()});
    return r;
}

QString TGerenciadoresTEF::SqlGrade(const QString &textoDial, const QString &textoSiTef)
{
    // The two texts are filled in by one arg call, so a "%2" inside textoDial is not expanded
    // again. A GERENCIADOR other than 0 or 1 matches no branch and yields a null STR_GERENCIADOR.
    return QStringLiteral(
               "select 0 as CODIGO, DESCRICAO, STATUS, GERENCIADOR, SEQUENCIA, case GERENCIADOR when 0 "
               "then '%1' when 1 then '%2' end as STR_GERENCIADOR from TB_CONFIG_GERENC_TEF order by "
               "SEQUENCIA, STATUS, DESCRICAO")
        .arg(textoDial, textoSiTef);
}

bool TGerenciadoresTEF::Existe(const QString &descricao) const
{
    // Selects a constant because the presence of a row is the whole answer.
    Query q(m_conexao, QStringLiteral("select 1 from TB_CONFIG_GERENC_TEF where DESCRICAO = :DESCRICAO"));
    q.param(QStringLiteral("DESCRICAO")).setString(descricao);
    q.open();
    return !q.eof();
}

QString TGerenciadoresTEF::AtivoDoGerenciador(int gerenciador, const QString &exceto) const
{
    // Leaving out the row named by exceto keeps a record being edited from being reported as its
    // own rival.
    Query q(m_conexao,
            QStringLiteral("select DESCRICAO from TB_CONFIG_GERENC_TEF where STATUS = 'A' and "
                           "GERENCIADOR = :GERENCIADOR and DESCRICAO <> :DESCRICAO order by SEQUENCIA"));
    q.param(QStringLiteral("GERENCIADOR")).setInteger(gerenciador);
    q.param(QStringLiteral("DESCRICAO")).setString(exceto);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("DESCRICAO")).asString();
}

void TGerenciadoresTEF::Grava(const TGerenciadorTEF &g, bool novo) const
{
    Transaction t(m_conexao);
    // Runs before the row itself is written, because it also hits that row when it is already
    // active; the second statement then sets it back to "A". With X active in kind 1, saving Y as
    // active leaves X at "I" and Y at "A", committed together.
    if (g.Status == QLatin1String("A")) {
        Query q(m_conexao,
                QStringLiteral(
                    "update TB_CONFIG_GERENC_TEF set STATUS = 'I' where STATUS = 'A' and GERENCIADOR = "
                    ":GERENCIADOR"),
                &t);
        q.param(QStringLiteral("GERENCIADOR")).setInteger(g.Gerenciador);
        q.execute();
    }
    Query q(
        m_conexao,
        novo ? QStringLiteral(
                   "insert into TB_CONFIG_GERENC_TEF (DESCRICAO, GERENCIADOR, STATUS, SEQUENCIA) values "
                   "(:DESCRICAO, :GERENCIADOR, :STATUS, :SEQUENCIA)")
             : QStringLiteral("update TB_CONFIG_GERENC_TEF set GERENCIADOR = :GERENCIADOR, STATUS = :STATUS "
                              "where DESCRICAO = :DESCRICAO"),
        &t);
    q.param(QStringLiteral("DESCRICAO")).setString(g.Descricao);
    q.param(QStringLiteral("GERENCIADOR")).setInteger(g.Gerenciador);
    q.param(QStringLiteral("STATUS")).setString(g.Status);
    // The update statement has no :SEQUENCIA, so an existing row keeps its position whatever
    // g.Sequencia holds.
    if (novo)
        q.param(QStringLiteral("SEQUENCIA")).setInteger(g.Sequencia);
    q.execute();
    t.commit();
}

void TGerenciadoresTEF::Renumera() const
{
    const std::vector<TGerenciadorTEF> lista = Lista();
    Transaction t(m_conexao);
    Query q(
        m_conexao,
        QStringLiteral("update TB_CONFIG_GERENC_TEF set SEQUENCIA = :SEQUENCIA where DESCRICAO = :DESCRICAO"),
        &t);
    for (size_t i = 0; i < lista.size(); ++i) {
        // Rows already in place are skipped: positions 1, 2, 4 cause a single update, from 4 to 3.
        if (lista[i].Sequencia == int(i) + 1)
            continue;
        q.param(QStringLiteral("SEQUENCIA")).setInteger(qint64(i) + 1);
        q.param(QStringLiteral("DESCRICAO")).setString(lista[i].Descricao);
        q.execute();
    }
    t.commit();
}

void TGerenciadoresTEF::Exclui(const QString &descricao) const
{
    Transaction t(m_conexao);
    Query q(m_conexao, QStringLiteral("delete from TB_CONFIG_GERENC_TEF where DESCRICAO = :DESCRICAO"), &t);
    q.param(QStringLiteral("DESCRICAO")).setString(descricao);
    q.execute();
    t.commit();
}

void TGerenciadoresTEF::TrocaSequencia(const TGerenciadorTEF &a, const TGerenciadorTEF &b) const
{
    Transaction t(m_conexao);
    Query q(
        m_conexao,
        QStringLiteral("update TB_CONFIG_GERENC_TEF set SEQUENCIA = :SEQUENCIA where DESCRICAO = :DESCRICAO"),
        &t);
    // The values come from the two arguments, not from a fresh read, so both must hold the current
    // positions. With a at 2 and b at 3, a is written as 3 and b as 2.
    q.param(QStringLiteral("SEQUENCIA")).setInteger(b.Sequencia);
    q.param(QStringLiteral("DESCRICAO")).setString(a.Descricao);
    q.execute();
    q.param(QStringLiteral("SEQUENCIA")).setInteger(a.Sequencia);
    q.param(QStringLiteral("DESCRICAO")).setString(b.Descricao);
    q.execute();
    t.commit();
}

} // namespace tavil::shared::tef
