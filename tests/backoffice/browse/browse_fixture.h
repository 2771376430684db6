#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "backoffice/browse/browse_filter.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test {

// A small fixture of every module's rows, built once per binary; `hoje` is the date the quick filters see.
class BrowseEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override
    {
        shared::ConexaoPrincipal = &TestDatabase::instance().connection();
        TestDatabase::instance().emptyTables({"TB_FUNC_MOD_PARAMETRO_SIS", "TB_PARAMETRO"});
    }
    static platform::db::Connection &conn() { return TestDatabase::instance().connection(); }
    static void exec(const QString &sql)
    {
        platform::db::Query q(conn(), sql);
        q.execute();
    }

public:
    static backoffice::ContextoBrowse contextoPublico() { return contexto(); }

protected:
    static backoffice::ContextoBrowse contexto()
    {
        backoffice::ContextoBrowse c;
        c.conexao = &conn();
        c.iFuncionarioLogado = 3;
        c.iContaIntegracaoCAIXA = 7;
        c.iCarenciaCobranca = 5;
        return c;
    }
    // The first column of every row of the list the engine opened.
    static QStringList ids(backoffice::TFiltroBrowse &f)
    {
        QStringList r;
        platform::db::Query *q = f.Consulta();
        for (; q && !q->eof(); q->next())
            r << q->field(0).asString();
        return r;
    }
};

} // namespace tavil::test
