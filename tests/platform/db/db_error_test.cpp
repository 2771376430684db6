/*
 * Checks how database failures are sorted and worded, and how a database location is split into
 * its parts. DbError is tested first with engine codes handed to it, then with errors raised by
 * real attempts to open a connection. The last test collects the engine's own messages for several
 * broken databases and passes them to engineFailureWords(), which must return a Portuguese
 * sentence for the user. The open attempts start from the test environment's parameters and
 * replace only the database.
 */
#include <gtest/gtest.h>

#include <ibase.h>

#include <QFile>
#include <QTemporaryDir>

#include "db_test_env.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_failure.h"

using namespace tavil::platform::db;

TEST(DbError, ClassifiesLostConnectionsByCode)
{
    for (long code : {isc_att_shutdown, isc_shutdown, isc_network_error, isc_net_read_err, isc_net_write_err,
                      isc_lost_db_connection, isc_conn_lost}) {
        SCOPED_TRACE(code);
        // The message is a meaningless "x", so the code alone has to decide the answer.
        EXPECT_TRUE(DbError(QStringLiteral("x"), {code}).isLostConnection());
    }
    EXPECT_FALSE(DbError(QStringLiteral("deadlock"), {isc_deadlock}).isLostConnection());
    // A lock conflict counts as a deadlock too, although its code is a different one.
    EXPECT_TRUE(DbError(QStringLiteral("lock conflict"), {isc_lock_conflict}).isDeadlock());
    // The search ignores case: the capitals are found in a message written mostly in small
    // letters.
    EXPECT_TRUE(errorTextContains(QStringLiteral("Your user name and password are not defined"),
                                  QStringLiteral("PASSWORD ARE NOT DEFINED")));
}

TEST(DatabaseLocation, TellsEmbeddedFilesFromServers)
{
    struct Case
    {
        const char *text;
        DatabaseLocation::Kind kind;
        const char *host;
        const char *port;
        const char *path;
    };
    // A path starting with a slash is embedded; host:path or host/port:path is a server. The split
    // is at the first colon, so "servidor:C:\\Tavil\\tavil.fdb" keeps its drive in the path. A
    // lone drive letter before the colon is not taken for a host, and relative paths, empty text
    // and an empty host are invalid.
    const Case cases[] = {
        {"/var/tavil/tavil.fdb", DatabaseLocation::Embedded, "", "", "/var/tavil/tavil.fdb"},
        {"servidor:/dados/tavil.fdb", DatabaseLocation::Server, "servidor", "", "/dados/tavil.fdb"},
        {"127.0.0.1/3051:/dados/tavil.fdb", DatabaseLocation::Server, "127.0.0.1", "3051",
         "/dados/tavil.fdb"},
        {"servidor:C:\\Tavil\\tavil.fdb", DatabaseLocation::Server, "servidor", "", "C:\\Tavil\\tavil.fdb"},
        {"C:\\Tavil\\tavil.fdb", DatabaseLocation::Invalid, "", "", ""},
        {"c:/tavil/tavil.fdb", DatabaseLocation::Invalid, "", "", ""},
        {"tavil.fdb", DatabaseLocation::Invalid, "", "", ""},
        {"", DatabaseLocation::Invalid, "", "", ""},
        {":/x.fdb", DatabaseLocation::Invalid, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DatabaseLocation l = parseDatabaseLocation(QString::fromUtf8(c.text));
        EXPECT_EQ(l.kind, c.kind);
        // Invalid rows are checked only for their kind and for having an error text; their host,
        // port and path columns are not compared.
        if (l.isValid()) {
            EXPECT_EQ(l.host, QString::fromUtf8(c.host));
            EXPECT_EQ(l.port, QString::fromUtf8(c.port));
            EXPECT_EQ(l.path, QString::fromUtf8(c.path));
        } else {
            EXPECT_FALSE(l.error.isEmpty());
        }
    }
}

TEST(DbError, WindowsDrivePathFailsClearlyOnOpen)
{
    ConnectionParams p = dbtest::params();
    p.database = QStringLiteral("C:\\Tavil\\tavil.fdb");
    // Built outside the try block, so the expected DbError has to come from open() and not from
    // the constructor.
    Connection c(p);
    try {
        c.open();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.contains(QStringLiteral("unidade de disco")));
    }
}

TEST(DbError, UnreachableServerIsAConnectionError)
{
    ConnectionParams p = dbtest::params();
    p.database = QStringLiteral("127.0.0.1/1:/nao/existe.fdb"); // nothing listens on port 1
    Connection c(p);
    try {
        c.open();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isLostConnection()) << e.message().toStdString();
    }
}

namespace {

// The engine's text for opening `database`.
QString openFailure(const QString &database)
{
    ConnectionParams p = dbtest::params();
    p.database = database;
    Connection c(p);
    try {
        c.open();
    } catch (const DbError &e) {
        return e.message();
    }
    // Reached only when the open succeeded. The caller asserts that the text is not empty, so an
    // unexpected success stops the test there.
    return QString();
}

// No English word of the engine's texts and no library name in what a user is shown.
bool inWordsOnly(const QString &text)
{
    // The match is by substring and minds case, which is why "error" is listed in both forms.
    // Paths quoted in the message are searched as well, so a test file named with one of these
    // words would fail the check.
    for (const char *w : {"error", "Error", "file", "denied", "operation", "network", "request", "host",
                          "libfbclient", "Firebird client", "Unable", "valid database"})
        if (text.contains(QLatin1String(w)))
            return false;
    return true;
}

} // namespace

// The engine's failures to open a database, as the engine reports them, in words: a missing file, a file
// cut short, a file that is no database, a server that does not answer, and a file this user may not open
// (its text as the engine writes it: these tests may run as a user every file is open to).
TEST(DbError, AFailureToOpenADatabaseIsSaidInWords)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile original(dbtest::databasePath());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QString cortado = pasta.filePath(QStringLiteral("cortado.fdb"));
    {
        // The inner block closes the file, and so flushes it, before the engine tries to open it.
        // Its first 40000 bytes are genuine, so it starts as a database and then breaks off.
        QFile f(cortado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original.read(40000));
    }
    const QString lixo = pasta.filePath(QStringLiteral("lixo.fdb"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, 'x'));
    }
    const QString ausente = pasta.filePath(QStringLiteral("ausente.fdb"));
    const struct
    {
        const char *nome;
        QString texto;
        QString palavras;
    } casos[] = {
        {"ausente", openFailure(ausente),
         QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.").arg(ausente)},
        {"cortado", openFailure(cortado),
         QStringLiteral("O arquivo do banco de dados \"%1\" está incompleto ou danificado.").arg(cortado)},
        {"não é banco", openFailure(lixo),
         QStringLiteral("O arquivo \"%1\" não é um banco de dados.").arg(lixo)},
        {"servidor", openFailure(QStringLiteral("127.0.0.1/1:/dados/tavil.fdb")),
         QStringLiteral("Não foi possível conectar ao servidor do banco de dados \"127.0.0.1\".")},
        {"sem permissão",
         QStringLiteral("I/O error during \"open\" operation for file \"/srv/dados/tavil.fdb\"\n"
                        "Error while trying to open file\nPermission denied"),
         QStringLiteral("Este usuário não tem permissão para abrir o arquivo do banco de dados "
                        "\"/srv/dados/tavil.fdb\".")},
    };
    for (const auto &c : casos) {
        ASSERT_FALSE(c.texto.isEmpty()) << c.nome;
        const QString palavras = engineFailureWords(c.texto);
        EXPECT_EQ(palavras, c.palavras) << c.nome << ": " << c.texto.toStdString();
        EXPECT_TRUE(inWordsOnly(palavras)) << c.nome;
    }
    // A message that is not about opening a database gives an empty string, which tells the caller
    // that there is no wording for it.
    EXPECT_EQ(engineFailureWords(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")), QString());
}
