/*
 * Supplies the table, rows and recordings that the exchange tests share. Ttb_teste describes the
 * columns in code, and prepararTbTeste turns that description into real tables where they do not
 * exist yet, then empties them. The document builder writes JSON with the same column names, so a
 * change to the columns has to be made in both places.
 */
#include "sharing_fixtures.h"


#include "platform/db/query.h"

namespace tavil::test {

using namespace platform;
using shared::TEventoAtual;
using shared::TTavilField;

namespace {

// Returns the new field so that the caller can set key, not-null or precision on it in the same
// expression.
TTavilField *coluna(shared::TTabela &t, const QString &nome, FieldType tipo, int tamanho = 0)
{
    TTavilField *f = t.addField();
    f->setField(nome);
    f->setFieldType(tipo);
    f->setFieldSize(tamanho);
    return f;
}

} // namespace

Ttb_teste::Ttb_teste(db::Connection *conn) : TTabelaJson(nullptr, conn, QStringLiteral("Ttb_teste"))
{
    // The order of these calls matters: tests insert rows by position, without a column list.
    coluna(*this, QStringLiteral("ID"), ftInteger)->setPK(true);
    coluna(*this, QStringLiteral("NOME"), ftString, 60)->IsNotNull = true;
    TTavilField *valor = coluna(*this, QStringLiteral("VALOR"), ftCurrency, 15);
    valor->setFieldPrecision(2);
    coluna(*this, QStringLiteral("DATA"), ftDate);
    coluna(*this, QStringLiteral("MOMENTO"), ftDateTime);
    coluna(*this, QStringLiteral("NAOGERARLOG"), ftInteger);
    Gerar_tabela_log = true;
    ajustarSql();
}

void prepararTbTeste(db::Connection &conn)
{
    // Made once for each database the tests meet (a suite starts from the fresh one).
    db::Query existe(conn, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'TB_TESTE'"));
    existe.open();
    if (existe.field(0).asInteger() == 0) {
        Ttb_teste t(nullptr);
        // The table has to exist before its primary key can be added, so TCriar comes first.
        for (TEventoAtual evento : {TEventoAtual::TCriar, TEventoAtual::TPK}) {
            t.EventoAtual = evento;
            t.gerarDDL();
            // Statements are run one by one. Splitting "a;b;" leaves an empty last piece, which is
            // skipped.
            for (const QString &entrada : t.DDL())
                for (const QString &comando : entrada.split(QLatin1Char(';')))
                    if (!comando.trimmed().isEmpty())
                        conn.executeImmediate(comando);
        }
    }
    conn.executeImmediate("delete from tb_teste_log");
    conn.executeImmediate("delete from tb_teste");
}

QStringList ProgressoGravado::legendas() const
{
    QStringList l;
    // For "max 120 Gerando DDL tb_teste" the first two words are dropped, leaving "Gerando DDL
    // tb_teste"; "inc 1" is passed over.
    for (const QString &c : chamadas)
        if (c.startsWith(QLatin1String("max ")))
            l << c.section(QLatin1Char(' '), 2);
    return l;
}

// The name is inserted without JSON escaping, so it must not contain a double quote or backslash.
QString documento(int id, const QString &nome, const QString &valor)
{
    QString d = QStringLiteral("{\"ID\":%1").arg(id);
    if (!nome.isEmpty())
        d += QStringLiteral(",\"NOME\":\"%1\"").arg(nome);
    d += QStringLiteral(",\"VALOR\":\"%1\",\"DATA\":\"2024-03-15\",\"MOMENTO\":\"2024-03-15 10:20:30\","
                        "\"NAOGERARLOG\":0}")
             .arg(valor);
    return d;
}

} // namespace tavil::test
