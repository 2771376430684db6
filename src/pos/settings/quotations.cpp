/*
 * Stores and deletes quotation rows, each call in its own transaction. GravaCotacaoConfiguracao
 * treats code 0 as a new row, which has to pass two duplicate checks and then takes its code from
 * a generator; another code goes straight to an update. A refusal comes back as text before
 * anything is inserted.
 */
#include "pos/settings/quotations.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

// The column name becomes part of the SQL text, so it must be a literal from this code. Both sides
// are put in upper case, so "usd" collides with a stored "USD".
bool jaUsada(db::Connection &conexao, db::Transaction &tr, const char *coluna, const QString &valor)
{
    // The typed text is bound, never joined into the statement.
    db::Query q(conexao,
                QStringLiteral("select first 1 1 from TB_COTACOES where upper(%1) = :VALOR")
                    .arg(QString::fromLatin1(coluna)),
                &tr);
    q.param(QStringLiteral("VALOR")).setString(valor.toUpper());
    q.open();
    const bool r = !q.eof();
    q.close();
    return r;
}

} // namespace

QString GravaCotacaoConfiguracao(db::Connection &conexao, const TCotacaoEdicao &c)
{
    db::Transaction tr(conexao);
    int codigo = c.codigo;
    QString sql;
    if (codigo == 0) {
        if (jaUsada(conexao, tr, "DESCRICAO", c.descricao))
            return QStringLiteral("A descrição desta cotação já foi utilizada.");
        if (jaUsada(conexao, tr, "SIGLA", c.sigla))
            return QStringLiteral("A sigla desta cotação já foi utilizada.");
        // A generator step is not undone by a rollback in Firebird, so an insert that fails later
        // leaves a gap in the codes. Running the checks first avoids using up a code for a refused
        // quotation.
        db::Query g(conexao, QStringLiteral("select gen_id(GEN_TB_COTACOES_ID, 1) from RDB$DATABASE"), &tr);
        g.open();
        codigo = g.field(0).asInteger();
        g.close();
        sql = QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO, OPERACAO) "
                             "values (:CODIGO, :STATUS, :DESCRICAO, :SIGLA, :COTACAO, :OPERACAO)");
    } else {
        // Clearing the last update together with the zero rate below discards the former rate even
        // when just the description was edited.
        sql = QStringLiteral("update TB_COTACOES set STATUS = :STATUS, DESCRICAO = :DESCRICAO, SIGLA = :SIGLA, "
                             "COTACAO = :COTACAO, OPERACAO = :OPERACAO, ULTIMA_ATUALIZACAO = null "
                             "where CODIGO = :CODIGO");
    }
    // Both statements use the same parameter names, so the bindings below serve the insert and the
    // update alike.
    db::Query q(conexao, sql, &tr);
    q.param(QStringLiteral("CODIGO")).setInteger(codigo);
    q.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
    q.param(QStringLiteral("DESCRICAO")).setString(c.descricao);
    q.param(QStringLiteral("SIGLA")).setString(c.sigla);
    q.param(QStringLiteral("COTACAO")).setInteger(0);
    q.param(QStringLiteral("OPERACAO")).setString(c.operacao);
    q.execute();
    tr.commit();
    return {};
}

void ExcluiCotacao(db::Connection &conexao, int codigo)
{
    db::Transaction tr(conexao);
    // A code that matches no row deletes nothing and raises no refusal.
    db::Query q(conexao, QStringLiteral("delete from TB_COTACOES where CODIGO = :CODIGO"), &tr);
    q.param(QStringLiteral("CODIGO")).setInteger(codigo);
    q.execute();
    tr.commit();
}

} // namespace tavil::pos
