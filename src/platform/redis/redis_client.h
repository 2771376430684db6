#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavil::platform::redis {

// A failure of the Redis client: connection, authentication, time-out or an error reply. The message
// never holds the password.
class RedisError : public std::runtime_error
{
public:
    explicit RedisError(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

struct RedisConnectionParams
{
    QString host;
    int port = 0;
    QString password; // empty: no AUTH
    int connectTimeoutMs = 5000;
    int commandTimeoutMs = 10000;
};

// A blocking connection to a Redis store over TCP: connects (with a time-out), authenticates when a
// password is given and runs the few commands the sharing exchange uses. Every argument goes to the
// store as a binary-safe argument. Not thread-safe: one connection per thread.
class RedisClient
{
public:
    RedisClient();
    ~RedisClient();
    RedisClient(const RedisClient &) = delete;
    RedisClient &operator=(const RedisClient &) = delete;
    RedisClient(RedisClient &&) noexcept;
    RedisClient &operator=(RedisClient &&) noexcept;

    // Connects and authenticates; raises RedisError.
    void connect(const RedisConnectionParams &params);
    bool isConnected() const;
    void disconnect();

    // The pairs (field, value) of a hash, in the store's order.
    std::vector<std::pair<QByteArray, QByteArray>> hgetall(const QByteArray &key);
    void hset(const QByteArray &key, const QByteArray &field, const QByteArray &value);
    // Removes the fields of a hash; returns how many existed.
    qint64 hdel(const QByteArray &key, const std::vector<QByteArray> &fields);
    // Returns the number of subscribers that received the message.
    qint64 publish(const QByteArray &channel, const QByteArray &message);
    void flushdb();

    // Runs one command and returns its integer or text reply (tests and tools).
    QByteArray command(const std::vector<QByteArray> &args);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tavil::platform::redis
