/*
 * Exercises the marks that employees put on records, kept as rows of record, employee and module
 * in TB_TEMP_MARCADO. The routine takes the employee and the module from global values, so the
 * test switches the employee between calls and compares the whole table after each group. A
 * transaction stays open on the same connection throughout, to prove that marking neither commits
 * nor ends it.
 */
#include "shared/routines/browse/record_marks.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"

#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace tavil::shared;
using tavil::platform::db::Query;

namespace {

// Returns each mark as "record/employee/module", such as "100/3/7". Sorting by all three columns
// makes the list comparable as a whole.
QStringList marcas()
{
    Query query(tavil::test::TestDatabase::instance().connection(),
                QStringLiteral("select ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO from TB_TEMP_MARCADO "
                               "order by 1, 2, 3"));
    QStringList linhas;
    for (query.open(); !query.eof(); query.next())
        linhas << QStringLiteral("%1/%2/%3")
                      .arg(query.field(0).asInteger())
                      .arg(query.field(1).asInteger())
                      .arg(query.field(2).asInteger());
    return linhas;
}

} // namespace

TEST(RecordMarks, ToggleRemoveAndRemoveAllBesideAnOpenTransaction)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    ConexaoPrincipal = &tdb.connection();
    tdb.emptyTables({QStringLiteral("TB_TEMP_MARCADO"), QStringLiteral("TB_IFS")});
    ModuloAtual = QStringLiteral("CLIENTES");
    const int modulo = NumeroModulo(ModuloAtual);
    ASSERT_GT(modulo, 0);

    // A caller's unfinished work on the main connection stays unfinished and can still be rolled back.
    tavil::platform::db::Transaction aberta(tdb.connection());
    Query pendente(tdb.connection(), QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (9, 'S')"),
                   &aberta);
    pendente.execute();

    CodigoFuncionarioLogado = 3;
    EXPECT_TRUE(AtualizaMarcado(100, false, false));
    // The fourth argument replaces the current module, so record 100 now has two marks by employee
    // 3.
    EXPECT_TRUE(AtualizaMarcado(100, false, false, 7));
    CodigoFuncionarioLogado = 4;
    EXPECT_TRUE(AtualizaMarcado(100, false, false));
    EXPECT_TRUE(AtualizaMarcado(200, false, false));
    EXPECT_EQ(marcas(),
              (QStringList{QStringLiteral("100/3/%1").arg(modulo), QStringLiteral("100/3/7"),
                           QStringLiteral("100/4/%1").arg(modulo), QStringLiteral("200/4/%1").arg(modulo)}));

    // Employee 4 is still logged in, so only that employee's marks go and both of employee 3's
    // stay.
    EXPECT_TRUE(AtualizaMarcado(200, false, false)); // toggled off
    EXPECT_TRUE(AtualizaMarcado(100, true, false));  // removed
    EXPECT_TRUE(AtualizaMarcado(100, true, false));  // removing again changes nothing
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("100/3/%1").arg(modulo), QStringLiteral("100/3/7")}));

    // With the last argument true, employee 3's mark goes too, although employee 4 is logged in.
    // The mark in module 7 stays.
    EXPECT_TRUE(AtualizaMarcado(100, true, true)); // every employee's mark of the record in the module
    EXPECT_EQ(marcas(), QStringList{QStringLiteral("100/3/7")});

    EXPECT_TRUE(aberta.isActive());
    aberta.rollback();
    // A count of 1 would mean that a mark had committed the pending insert along with its own row.
    Query ifs(tdb.connection(), QStringLiteral("select count(*) from TB_IFS"));
    ifs.open();
    EXPECT_EQ(ifs.field(0).asInteger(), 0);

    // These globals outlive the test and are reset so that later tests do not inherit them.
    CodigoFuncionarioLogado = 0;
    ModuloAtual.clear();
    ConexaoPrincipal = nullptr;
}
