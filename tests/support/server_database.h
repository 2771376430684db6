#pragma once

// A private Firebird server holding one database built from db/script.sql, for the tests of several
// stations or of a server that goes away (CMake: link `tavil_test_server`).
//
//     static inline tavil::test::ServerTestDatabase *banco = nullptr;
//     static void SetUpTestSuite()
//     {
//         banco = new tavil::test::ServerTestDatabase;
//         ASSERT_TRUE(banco->ok()) << banco->error().toStdString();
//     }
//     ... db::Connection c(banco->params()); banco->server().kill(); ...
//
// Its books are judged as the shared test database's are: after every test while the server runs, and
// once more when it stops (under the running test, when it stops inside one).
//
// This process's client side uses a Firebird root in a temporary folder of its own (one for the process, so
// that servers may follow one another); the server is the FirebirdTestServer of tests/standins, the database
// "tavil.fdb" in its data folder, built as the set-up builds one (an empty database, RDB$SUP, then the script
// through the update runner).

#include <memory>

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "standins/firebird_server.h"
#include "support/ledger_check.h"

namespace tavil::test {

class ServerTestDatabase
{
public:
    ServerTestDatabase();
    ~ServerTestDatabase(); // stops the server

    // The server runs and the database was built; otherwise error() says what failed.
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    FirebirdTestServer &server() { return *m_server; }
    // SYSDBA on the server's tavil.fdb.
    platform::db::ConnectionParams params() const;
    // Another database of the same server, `arquivo` in its data folder, built as tavil.fdb was: SYSDBA on
    // it, or empty parameters (with error() set) when it could not be built.
    platform::db::ConnectionParams outroBanco(const QString &arquivo);

private:
    // Builds the database of `p` (a file not yet made); false with m_error set.
    bool constroi(const platform::db::ConnectionParams &p, const QString &log);

    QTemporaryDir m_client;
    std::unique_ptr<FirebirdTestServer> m_server;
    QString m_error;
    // the books of tavil.fdb, judged after every test while the server runs (ledger_check.h)
    std::shared_ptr<VigiaLivros> m_vigia;
    int m_registroVigia = 0;
};

// A fixture whose test suite shares one such server (`banco`): started before the suite's first test,
// stopped after its last. `Base` is the fixture it extends (::testing::Test or one of the tests' own).
template <class Base = ::testing::Test> class ServerTestSuite : public Base
{
protected:
    static void SetUpTestSuite()
    {
        banco = new ServerTestDatabase;
        ASSERT_TRUE(banco->ok()) << banco->error().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }
    static inline ServerTestDatabase *banco = nullptr;
};

} // namespace tavil::test
