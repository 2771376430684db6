#include "support/database_restore.h"

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/active_transactions.h"
#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::test::DatabaseRestore {

namespace {

using platform::db::Connection;
using platform::db::Query;

// Write transactions ended in the process (on any database: a write elsewhere costs a needless restore,
// never a missed one).
qint64 Escritas()
{
    return static_cast<qint64>(platform::db::WriteTransactionsEnded());
}

// The connections to the database other than the shared one (the engine's own left out), each with the
// last statement it ran.
QStringList OutrasConexoes(Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select a.MON$ATTACHMENT_ID, "
                           "(select first 1 s.MON$SQL_TEXT from MON$STATEMENTS s "
                           " where s.MON$ATTACHMENT_ID = a.MON$ATTACHMENT_ID and s.MON$SQL_TEXT is not null "
                           " order by s.MON$STATEMENT_ID desc) "
                           "from MON$ATTACHMENTS a "
                           "where a.MON$ATTACHMENT_ID <> current_connection and a.MON$SYSTEM_FLAG = 0"));
    q.open();
    QStringList conexoes;
    for (; !q.eof(); q.next())
        conexoes << QStringLiteral("connection %1 (last statement: %2)")
                        .arg(q.field(0).asInt64())
                        .arg(q.field(1).asString().left(200).simplified());
    return conexoes;
}

void Copia(const QString &de, const QString &para)
{
    const QString provisorio = para + QStringLiteral(".new");
    QFile::remove(provisorio);
    if (!QFile::copy(de, provisorio) || std::rename(QFile::encodeName(provisorio).constData(),
                                                    QFile::encodeName(para).constData()) != 0)
        throw std::runtime_error("could not copy the test database " + de.toStdString() + " to " +
                                 para.toStdString());
}

struct Vigiado
{
    TestDatabase *banco;
    QString fresca;     // the fresh database
    QString daSuite;    // what the running suite's SetUpTestSuite wrote
    bool suiteTemCopia = false;
    qint64 escritas = 0; // the counter when the database was last put back or copied
    std::function<void()> posto; // told once the database was put back
};

class Ouvinte : public ::testing::EmptyTestEventListener
{
public:
    void vigia(TestDatabase &banco, std::function<void()> posto)
    {
        Vigiado v{&banco, banco.databasePath() + QStringLiteral(".fresh"),
                  banco.databasePath() + QStringLiteral(".suite"), false, 0, std::move(posto)};
        Copia(banco.databasePath(), v.fresca);
        v.escritas = Escritas();
        m_vigiados.push_back(v);
    }

    // A database built inside a suite's SetUpTestSuite keeps what it wrote as the suite's copy at its
    // first test; one built inside a test is fresh for the tests after it.
    void comecaDentroDe(bool suiteSemTeste) { m_primeiroDaSuite = suiteSemTeste; }

    void OnTestSuiteStart(const ::testing::TestSuite &) override
    {
        for (Vigiado &v : m_vigiados) {
            if (v.suiteTemCopia || escreveu(v))
                poeDeVolta(v, v.fresca);
            v.suiteTemCopia = false;
        }
        m_primeiroDaSuite = true;
    }

    void OnTestStart(const ::testing::TestInfo &) override
    {
        const bool primeiro = m_primeiroDaSuite;
        m_primeiroDaSuite = false;
        for (Vigiado &v : m_vigiados) {
            if (!escreveu(v))
                continue;
            if (primeiro) { // what SetUpTestSuite wrote stays for every test of the suite
                if (!fecha(v))
                    continue;
                Copia(v.banco->databasePath(), v.daSuite);
                reabre(v);
                v.suiteTemCopia = true;
            } else {
                poeDeVolta(v, v.suiteTemCopia ? v.daSuite : v.fresca);
            }
        }
    }

private:
    bool escreveu(Vigiado &v) { return Escritas() != v.escritas; }

    // Closes the shared connection; false (the test failed, naming them) while others are open, and the
    // database is left as it is.
    bool fecha(Vigiado &v)
    {
        Connection &conexao = v.banco->connection();
        const QStringList outras = OutrasConexoes(conexao);
        if (!outras.isEmpty()) {
            ADD_FAILURE() << "the test database cannot be put back for this test: what ran before it left "
                          << outras.size() << " connection(s) open: "
                          << outras.join(QStringLiteral("; ")).toStdString();
            v.escritas = Escritas(); // reported once, not at every test after it
            return false;
        }
        conexao.close();
        return true;
    }

    // The same Connection object opened again: references to it stay good.
    void reabre(Vigiado &v)
    {
        v.banco->connection();
        v.escritas = Escritas();
    }

    void poeDeVolta(Vigiado &v, const QString &copia)
    {
        if (!fecha(v))
            return;
        Copia(copia, v.banco->databasePath());
        reabre(v);
        if (v.posto)
            v.posto();
    }

    std::vector<Vigiado> m_vigiados;
    bool m_primeiroDaSuite = false;
};

Ouvinte *g_ouvinte = nullptr;

} // namespace

void Watch(TestDatabase &database, std::function<void()> putBack)
{
    if (!g_ouvinte) {
        g_ouvinte = new Ouvinte;
        ::testing::UnitTest *unidade = ::testing::UnitTest::GetInstance();
        g_ouvinte->comecaDentroDe(unidade->current_test_suite() && !unidade->current_test_info());
        unidade->listeners().Append(g_ouvinte);
    }
    g_ouvinte->vigia(database, std::move(putBack));
}

} // namespace tavil::test::DatabaseRestore
