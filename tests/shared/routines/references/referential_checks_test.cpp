/*
 * Checks the functions that decide whether a record may be deleted: they look for rows elsewhere
 * that refer to it, and build the warning shown to the user. All of them work through the global
 * ConexaoPrincipal, which the fixture sets, while a recording hook collects the messages. The rule
 * running through the tests is that a missing table does not block a deletion, but a query that
 * fails does. The last test provokes such failures by swapping the connection or creating a
 * deficient table, and undoes that after each case.
 */
#include "shared/routines/references/referential_checks.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using tavil::platform::db::Query;

namespace {

void exec(const QString &sql)
{
    Query q(*ConexaoPrincipal, sql);
    q.execute();
}

// Starts each test with two groups and one subgroup. Group 1 is referred to by the subgroup and
// group 2 by nothing, which gives the tests a record that must be kept and one that may go.
class ReferentialChecks : public ::testing::Test
{
protected:
    std::shared_ptr<test::RecordingMessageHook> hook;

    void SetUp() override
    {
        // Has to come before the inserts, because exec() runs on this global connection.
        ConexaoPrincipal = &test::TestDatabase::instance().connection();
        test::TestDatabase::instance().emptyTables({"TB_EST_SUBGRUPO", "TB_EST_GRUPO"});
        exec("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (1, 'Bebidas')");
        // The doubled apostrophe is SQL quoting; the stored text is D'Ávila, which a later test
        // searches for.
        exec("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (2, 'D''Ávila')");
        exec("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (1, 1, 'Sucos')");
        hook = test::RecordingMessageHook::install();
    }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &e : hook->entries())
            out << e.text;
        return out;
    }
};

} // namespace

TEST_F(ReferentialChecks, TemLancamentosAndItsWarning)
{
    // The rows trace how the warning is put together. With an action, a first sentence names the
    // registration, or "Cadastro" if that is empty; with no action that sentence is dropped and
    // only the table is named. Value "2" has no subgroup, so the answer is false and nothing is
    // shown.
    struct Case
    {
        QString valor, acao, cadastro;
        bool esperado;
        QString mensagem;
    } cases[] = {
        {"1", "excluído", "", true,
         "Cadastro não pode ser excluído.\rExistem lançamentos referentes a este cadastro na tabela: "
         "SubGrupo."},
        {"1", "excluído", "Grupo", true,
         "Grupo não pode ser excluído.\rExistem lançamentos referentes a este cadastro na tabela: SubGrupo."},
        {"1", "", "Grupo", true, "Existem lançamentos referentes a este cadastro na tabela: SubGrupo."},
        {"2", "excluído", "", false, ""},
    };
    for (const Case &c : cases) {
        // The hook gathers messages across calls, so it is emptied to let each case be compared
        // with its own message alone.
        hook->clear();
        EXPECT_EQ(
            TemLancamentos("TB_EST_SUBGRUPO", "SubGrupo", "ID_GRUPO", c.valor, true, c.acao, c.cadastro),
            c.esperado);
        EXPECT_EQ(textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
    hook->clear();
    // With the warning flag off the answer is the same but no message is recorded.
    EXPECT_TRUE(TemLancamentos("TB_EST_SUBGRUPO", "SubGrupo", "ID_GRUPO", "1", false));
    EXPECT_TRUE(textos().isEmpty());
    // a table the database does not have lets the deletion go on
    EXPECT_FALSE(TemLancamentos("TB_NAO_EXISTE", "X", "ID", "1", true));
    // a value with an apostrophe is compared as it is
    EXPECT_TRUE(TemLancamentos("TB_EST_GRUPO", "Grupo", "DESCRICAO", "D'Ávila", false));
    // Placed between quotes in the SQL text, this value would become a condition that is true for
    // every row. Compared as data it equals no description, hence false.
    EXPECT_FALSE(TemLancamentos("TB_EST_GRUPO", "Grupo", "DESCRICAO", "D' or ''='", false));
    // several pairs
    EXPECT_TRUE(ExistemLancamentosTabela("TB_EST_SUBGRUPO", "SubGrupo", {"ID_GRUPO", "DESCRICAO"},
                                         {"1", "Sucos"}, false));
    // All pairs must match the same row: group 1 has a subgroup, but it is "Sucos", not "Chás".
    EXPECT_FALSE(ExistemLancamentosTabela("TB_EST_SUBGRUPO", "SubGrupo", {"ID_GRUPO", "DESCRICAO"},
                                          {"1", "Chás"}, false));
    // a failing query refuses the deletion (a text compared with a number column), and says why
    hook->clear();
    // True here means "do not delete", not "a row was found". A caller that passes false for the
    // warning cannot tell the two apart.
    EXPECT_TRUE(TemLancamentos("TB_EST_SUBGRUPO", "SubGrupo", "ID_GRUPO", "abc", false));
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_TRUE(TemLancamentos("TB_EST_SUBGRUPO", "SubGrupo", "ID_GRUPO", "abc", true, "excluído", "Grupo"));
    EXPECT_EQ(textos(), QStringList{"Grupo não pode ser excluído.\rNão foi possível verificar os lançamentos "
                                    "referentes a este cadastro na tabela: SubGrupo."});
}

TEST_F(ReferentialChecks, ExcluiRegistro)
{
    // Subgroup 1 points at group 1, so the deletion is refused. The last argument only decides
    // whether the user is told.
    EXPECT_FALSE(ExcluiRegistro("TB_EST_GRUPO", "ID_GRUPO", "1", false)); // still referred to
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_FALSE(ExcluiRegistro("TB_EST_GRUPO", "ID_GRUPO", "1", true));
    EXPECT_EQ(textos(), QStringList{"Não foi possível gravar os dados."});
    EXPECT_TRUE(ExcluiRegistro("TB_EST_GRUPO", "ID_GRUPO", "2", true));
    Query q(*ConexaoPrincipal, "select count(*) from TB_EST_GRUPO");
    q.open();
    // Two groups were stored and only group 2 could be deleted, so one is left.
    EXPECT_EQ(q.field(0).asInteger(), 1);
    // names that are not plain identifiers never reach the SQL text
    EXPECT_FALSE(ExcluiRegistro("TB_EST_GRUPO; delete from TB_EST_SUBGRUPO", "ID_GRUPO", "1", false));
}

TEST_F(ReferentialChecks, PerRegistrationChecksSkipMissingTables)
{
    EXPECT_FALSE(ClienteTemLancamentos(1, true));
    EXPECT_FALSE(FornecedorTemLancamentos(1, true));
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_TRUE(VerificaLancamentosTabela("TB_EST_SUBGRUPO", "ID_GRUPO", "1"));
    EXPECT_FALSE(VerificaLancamentosTabela("TB_EST_SUBGRUPO", "ID_GRUPO", "2"));
    // a check that could not run counts as a posting
    EXPECT_TRUE(VerificaLancamentosTabela("TB_EST_SUBGRUPO", "ID_GRUPO", "abc"));
}

// A posting table whose query fails (here: it lacks the id column) refuses the deletion of the customer
// or supplier, with a warning naming the table that could not be checked.
TEST_F(ReferentialChecks, AFailedReferentialQueryRefusesTheDelete)
{
    // Pairs a posting table with the check that reads it and the label the warning must show for
    // it.
    struct Caso
    {
        const char *tabela;
        bool (*verifica)(int, bool);
        const char *linha;
    } casos[] = {
        {"TB_PEDIDO_VENDA", ClienteTemLancamentos, "Pedido de venda."},
        {"TB_PED_COMPRA_ORDEM", FornecedorTemLancamentos, "Pedido de compra."},
    };
    // The posting tables of both lists; a user reading all but the case's one sees that one query fail.
    const char *const postagens[] = {"TB_CONTA_RECEBER", "TB_CUPOM",       "TB_NFVENDA",
                                     "TB_PEDIDO_VENDA",  "TB_OS",          "TB_CARTAO_ADMINISTRADORA",
                                     "TB_NFCOMPRA",      "TB_CONTA_PAGAR", "TB_PED_COMPRA_ORDEM"};
    // Firebird keeps unquoted names in capitals in RDB$RELATIONS, so the lookup only finds names
    // passed in capitals, as they are here.
    const auto existeTabela = [](const char *tabela) {
        Query existe(*ConexaoPrincipal,
                     QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'")
                         .arg(QLatin1String(tabela)));
        existe.open();
        return existe.field(0).asInteger() > 0;
    };
    int testados = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tabela);
        // Kept because the global may be pointed at the restricted connection below; this pointer
        // is used for the grants and to put the global back.
        platform::db::Connection *principal = ConexaoPrincipal;
        std::unique_ptr<platform::db::Connection> restrita;
        // Runs the undo step when the loop body is left, including the early return of a failed
        // ASSERT. It is declared after restrita, so it is destroyed first: the global is restored
        // before the restricted connection it pointed at goes away.
        struct Desfaz
        {
            std::function<void()> acao;
            ~Desfaz()
            {
                // Calling an empty std::function throws, so the destructor first checks that an
                // undo step was set.
                if (acao)
                    acao();
            }
        } desfaz;
        if (!existeTabela(caso.tabela)) {
            // a table the build script does not make stands in for a broken one
            ConexaoPrincipal->executeImmediate(
                QStringLiteral("create table %1 (OUTRA_COLUNA integer)").arg(QLatin1String(caso.tabela)));
            const QString tabela = QLatin1String(caso.tabela);
            // The name is captured by value because the local string is destroyed before desfaz
            // runs the step.
            desfaz.acao = [tabela] {
                ConexaoPrincipal->executeImmediate(QStringLiteral("drop table ") + tabela);
            };
        } else {
            // the table exists: the check runs as a user (one per case) who may read every posting table
            // but this one
            const QString usuario = QStringLiteral("CONFERENTE_TESTE_%1").arg(testados + 1);
            // One user per case matters because grants add up: the first case grants
            // TB_PED_COMPRA_ORDEM, the very table the second case needs unreadable. Tables that do
            // not exist are left out, as a grant on them would fail.
            for (const char *t : postagens)
                if (existeTabela(t) && QLatin1String(t) != QLatin1String(caso.tabela))
                    principal->executeImmediate(
                        QStringLiteral("grant select on %1 to %2").arg(QLatin1String(t), usuario));
            platform::db::ConnectionParams params = test::TestDatabase::instance().params();
            params.user = usuario;
            // Clears the role so that the connection does not ask for rights beyond the grants
            // made above.
            params.role.clear();
            restrita = std::make_unique<platform::db::Connection>(params);
            restrita->open();
            ConexaoPrincipal = restrita.get();
            desfaz.acao = [principal] { ConexaoPrincipal = principal; };
        }
        ++testados;

        hook->clear();
        // The silent call must refuse as well: the flag governs the message, not the answer.
        EXPECT_TRUE(caso.verifica(1, false));
        EXPECT_TRUE(textos().isEmpty());
        EXPECT_TRUE(caso.verifica(1, true));
        // An assertion, since front() below needs an entry. Exactly one message is expected even
        // though the check reads several tables.
        ASSERT_EQ(hook->entries().size(), 1u);
        EXPECT_EQ(hook->entries().front().kind, platform::MessageKind::Warning);
        EXPECT_EQ(textos().front(),
                  QStringLiteral("Não foi possível verificar os lançamentos referentes a este cadastro "
                                 "na(s) tabela(s):\r") +
                      QString::fromUtf8(caso.linha) +
                      QStringLiteral("\rA operação não foi realizada. Tente novamente."));
    }
    EXPECT_GT(testados, 0);
    hook->clear();
    // With the undo steps done, the same customer check passes again without a message, so the
    // refusals came from the provoked failures.
    EXPECT_FALSE(ClienteTemLancamentos(1, true));
    EXPECT_TRUE(textos().isEmpty());
}
