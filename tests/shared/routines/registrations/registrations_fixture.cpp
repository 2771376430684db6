/*
 * Gives each registration test emptied tables, restarted key generators, the global connection and
 * read transaction, and a message hook, and takes the globals away afterwards. The SQL helpers use
 * the test database's connection directly and not the globals.
 */
#include "registrations_fixture.h"

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test {

using platform::db::Query;

void Registrations::SetUp()
{
    auto &tdb = TestDatabase::instance();
    shared::ConexaoPrincipal = &tdb.connection();
    tdb.emptyTables({"TB_CARTAO_ADMINISTRADORA", "TB_CARTAO_BANDEIRA", "TB_CONTA_PORTADOR",
                     "TB_FORMA_PAGTO_SIS", "TB_CLI_END_CMPL", "TB_CLI_ADICIONAL", "TB_CLI_PF_ADICIONAIS",
                     "TB_CLI_PF", "TB_CLI_PJ", "TB_CLIENTE", "TB_FOR_END_CMPL", "TB_FOR_ADICIONAL",
                     "TB_FORNECEDOR", "TB_CIDADE_SIS", "TB_OUTROS_CONTATOS"});
    // Generated keys start near 1000, clear of the literal ids below 1000 that the tests insert.
    for (const char *gerador : {"GEN_TB_CLIENTE_ID", "GEN_TB_FORNEC_ID"})
        tdb.connection().executeImmediate(QStringLiteral("alter sequence %1 restart with 1000").arg(gerador));
    leitura = std::make_unique<platform::db::Transaction>(
        tdb.connection(), platform::db::TransactionOptions::readOnlyCommitted());
    shared::TransacaoLeitura = leitura.get();
    hook = RecordingMessageHook::install();
}

void Registrations::TearDown()
{
    hook.reset();
    // The global is cleared before the transaction is destroyed, so it never points to a freed
    // object.
    shared::TransacaoLeitura = nullptr;
    leitura.reset();
    shared::ConexaoPrincipal = nullptr;
}

void Registrations::exec(const QString &sql)
{
    Query q(TestDatabase::instance().connection(), sql);
    q.execute();
}

QVariant Registrations::valor(const QString &sql)
{
    Query q(TestDatabase::instance().connection(), sql);
    q.open();
    // Only the first column of the first row is read; further rows are ignored.
    return q.eof() ? QVariant() : q.field(0).asVariant();
}

int Registrations::contagem(const QString &tabela)
{
    return valor(QStringLiteral("select count(*) from ") + tabela).toInt();
}

} // namespace tavil::test
