/*
 * Gives the persistence tests their tables. Each constructor describes its columns through
 * coluna() and closes with ajustarSql(), criarTabela() turns such a description into DDL and runs
 * it, and prepararTabelas() does this for four of the tables when the database lacks them, then
 * empties them. Ttb_x is not among those four.
 */
#include "schema_fixtures.h"

#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::test {

using namespace platform;
using shared::TEventoAtual;

Connection &conn()
{
    return TestDatabase::instance().connection();
}

// Returns the new field so that a constructor can set its key or null flags in the same
// expression, before ajustarSql().
TTavilField *coluna(TTabela &t, const QString &nome, FieldType tipo, int tamanho, int precisao)
{
    TTavilField *f = t.addField();
    f->setField(nome);
    f->setFieldType(tipo);
    f->setFieldSize(tamanho);
    f->setFieldPrecision(precisao);
    return f;
}

Ttb_x::Ttb_x(Connection *conn) : TTabela(nullptr, conn, QStringLiteral("Ttb_x"))
{
    coluna(*this, QStringLiteral("ID"), ftInteger)->setPK(true);
    coluna(*this, QStringLiteral("NOME"), ftString, 60);
    coluna(*this, QStringLiteral("VALOR"), ftCurrency, 15, 2);
    ajustarSql();
}

Ttb_pessoa_ps::Ttb_pessoa_ps(Connection *conn) : TTabela(nullptr, conn, QStringLiteral("Ttb_pessoa_ps"))
{
    coluna(*this, QStringLiteral("ID"), ftInteger)->setPK(true);
    coluna(*this, QStringLiteral("NOME"), ftString, 60)->IsNotNull = true;
    coluna(*this, QStringLiteral("SALDO"), ftCurrency, 15, 2);
    coluna(*this, QStringLiteral("NASCIMENTO"), ftDate);
    ajustarSql();
}

Ttb_codigo_ps::Ttb_codigo_ps(Connection *conn) : TTabela(nullptr, conn, QStringLiteral("Ttb_codigo_ps"))
{
    // This table has no primary key: a unique, not-null column identifies its rows.
    TTavilField *codigo = coluna(*this, QStringLiteral("CODIGO"), ftWord, 5);
    codigo->UNQ = true;
    codigo->IsNotNull = true;
    coluna(*this, QStringLiteral("DESCRICAO"), ftString, 40);
    coluna(*this, QStringLiteral("QTD"), ftInteger);
    ajustarSql();
}

Ttb_grupo_ps::Ttb_grupo_ps(Connection *conn) : TTabela(nullptr, conn, QStringLiteral("Ttb_grupo_ps"))
{
    coluna(*this, QStringLiteral("GRUPO"), ftInteger)->UNQ_VIRTUAL = true;
    coluna(*this, QStringLiteral("NOME"), ftString, 30);
    ajustarSql();
}

Ttb_anexo_ps::Ttb_anexo_ps(Connection *conn) : TTabela(nullptr, conn, QStringLiteral("Ttb_anexo_ps"))
{
    coluna(*this, QStringLiteral("ID"), ftInteger)->setPK(true);
    coluna(*this, QStringLiteral("DADOS"), ftBlob, 80);
    ajustarSql();
}

// Cuts at every ';', even inside a literal or a trigger body, so entries must hold plain
// statements. "A; B;" gives "A", " B" and an empty piece, which is skipped.
void executarDDL(Connection &conn, const QStringList &ddl)
{
    for (const QString &entrada : ddl)
        for (const QString &comando : entrada.split(QLatin1Char(';')))
            if (!comando.trimmed().isEmpty())
                conn.executeImmediate(comando);
}

void criarTabela(Connection &conn, TTabela &tabela)
{
    // The table must exist before its primary key and unique constraints can be added, hence this
    // order.
    for (TEventoAtual evento : {TEventoAtual::TCriar, TEventoAtual::TPK, TEventoAtual::TUQ}) {
        tabela.EventoAtual = evento;
        tabela.gerarDDL();
        executarDDL(conn, tabela.DDL());
    }
}

void prepararTabelas()
{
    auto &tdb = TestDatabase::instance();
    // Made once for each database the tests meet (a suite starts from the fresh one).
    if (contarLinhas(tdb.connection(),
                     QStringLiteral("RDB$RELATIONS where RDB$RELATION_NAME = 'TB_PESSOA_PS'")) == 0) {
        // The models need no connection of their own, as criarTabela() receives the one that runs
        // the DDL.
        Ttb_pessoa_ps pessoa(nullptr);
        Ttb_codigo_ps codigo(nullptr);
        Ttb_grupo_ps grupo(nullptr);
        Ttb_anexo_ps anexo(nullptr);
        for (TTabela *t : std::initializer_list<TTabela *>{&pessoa, &codigo, &grupo, &anexo})
            criarTabela(tdb.connection(), *t);
    }
    tdb.emptyTables({"tb_pessoa_ps", "tb_codigo_ps", "tb_grupo_ps", "tb_anexo_ps"});
}

// The argument is pasted after "from", so it may carry a where clause, as in prepararTabelas().
int contarLinhas(Connection &conn, const QString &tabela)
{
    db::Query q(conn, QStringLiteral("select count(*) from ") + tabela);
    q.open();
    return q.field(0).asInteger();
}

} // namespace tavil::test
