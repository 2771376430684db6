#pragma once

#include <atomic>
#include <memory>

#include <QString>
#include <QTemporaryDir>

namespace tavil::test {

// A private Firebird server (SuperServer, Srp authentication) on 127.0.0.1 and a free port, for tests
// that need a server process they can stop and start again (lost connections, several stations).
// Its root folder is a temporary folder of its own holding firebird.conf, databases.conf, the security
// database (user SYSDBA, password "masterkey", made with isql-fb) and the lock folder. Nothing of the
// installed server's configuration or service is used or touched.
class FirebirdTestServer
{
public:
    // The SYSDBA password of the test server's security database.
    static constexpr const char *kSenhaSysdba = "masterkey";

    FirebirdTestServer();
    ~FirebirdTestServer(); // stops the server

    // Prepared the root folder and the security database; start() only makes sense when true.
    bool isPrepared() const { return m_prepared; }
    const QString &error() const { return m_error; }

    // Starts the server and waits until it accepts connections (at most 15 s).
    bool start();
    // Ends the server at once (SIGKILL), as a crash or a pulled cable would, and waits for it.
    void kill();
    bool isRunning() const;

    int port() const { return m_port; }
    // A folder for database files of this server.
    QString dataFolder() const;
    // "127.0.0.1/<port>:<path>"
    QString location(const QString &databasePath) const;

private:
    bool prepare();

    QTemporaryDir m_dir;
    std::atomic<qint64> m_pid{0};
    int m_port = 0;
    bool m_prepared = false;
    QString m_error;
};

} // namespace tavil::test
