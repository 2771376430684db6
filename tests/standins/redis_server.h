#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tavil::test {

// A private redis-server on 127.0.0.1 and a free port, with a password, no persistence and a
// temporary folder of its own (its configuration file lives there). Stopped by the destructor.
class RedisTestServer
{
public:
    explicit RedisTestServer(const QString &password);
    ~RedisTestServer();
    RedisTestServer(const RedisTestServer &) = delete;
    RedisTestServer &operator=(const RedisTestServer &) = delete;

    // Starts the server and waits until it accepts connections (at most 10 s).
    bool start();
    void stop();
    int port() const { return m_port; }
    const QString &error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_password;
    qint64 m_pid = 0;
    int m_port = 0;
    QString m_error;
};

} // namespace tavil::test
