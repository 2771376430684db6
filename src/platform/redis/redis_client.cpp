/*
 * Wraps one hiredis connection and sends commands over it one at a time, waiting for each reply.
 * The commands share one routine that turns a missing connection, a broken one or an error reply
 * into RedisError. After a communication failure the context is freed, and commands keep failing
 * until connect is called again; nothing reconnects by itself.
 */
#include "platform/redis/redis_client.h"

#include <sys/time.h>

#include <hiredis/hiredis.h>

namespace tavil::platform::redis {

namespace {

// Frees the reply on each way out, including when an exception is thrown.
struct ReplyDeleter
{
    void operator()(redisReply *r) const
    {
        if (r)
            freeReplyObject(r);
    }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

// Splits milliseconds into whole seconds and microseconds: 2500 gives 2 s and 500000 µs.
timeval intervalo(int ms)
{
    timeval tv;
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

} // namespace

struct RedisClient::Impl
{
    redisContext *ctx = nullptr;

    ~Impl() { fechar(); }
    // May be called repeatedly, because the pointer is cleared after the context is freed.
    void fechar()
    {
        if (ctx)
            redisFree(ctx);
        ctx = nullptr;
    }

    Reply executar(const std::vector<QByteArray> &args)
    {
        if (!ctx)
            throw RedisError(QStringLiteral("Sem conexão com o servidor Redis"));
        // Arguments go as pointer and length, so spaces and zero bytes in a key or value arrive
        // intact. The pointers borrow from args, which outlives the call.
        std::vector<const char *> argv;
        std::vector<size_t> tamanhos;
        for (const QByteArray &a : args) {
            argv.push_back(a.constData());
            tamanhos.push_back(size_t(a.size()));
        }
        Reply r(
            static_cast<redisReply *>(redisCommandArgv(ctx, int(argv.size()), argv.data(), tamanhos.data())));
        if (!r) {
            // The message lives inside the context, so it must be copied before fechar() frees it.
            const QString erro = QString::fromLocal8Bit(ctx->errstr);
            fechar(); // a connection error leaves the context unusable
            throw RedisError(erro.isEmpty() ? QStringLiteral("Falha na comunicação com o servidor Redis")
                                            : erro);
        }
        // An error reply means the server refused the command; the connection stays open for the
        // next one.
        if (r->type == REDIS_REPLY_ERROR)
            throw RedisError(QString::fromUtf8(r->str, int(r->len)));
        return r;
    }
};

RedisClient::RedisClient() : d(std::make_unique<Impl>()) {}

RedisClient::~RedisClient() = default;
RedisClient::RedisClient(RedisClient &&) noexcept = default;
RedisClient &RedisClient::operator=(RedisClient &&) noexcept = default;

void RedisClient::connect(const RedisConnectionParams &params)
{
    // The old connection goes first, so a failed connect leaves the client disconnected.
    d->fechar();
    const QByteArray host = params.host.toUtf8();
    redisContext *c =
        redisConnectWithTimeout(host.constData(), params.port, intervalo(params.connectTimeoutMs));
    if (!c)
        throw RedisError(QStringLiteral("Não foi possível criar a conexão com o servidor Redis"));
    // A failed attempt can still return a context, which has to be freed after its message is
    // copied.
    if (c->err) {
        const QString erro = QString::fromLocal8Bit(c->errstr);
        redisFree(c);
        throw RedisError(erro);
    }
    // Stored before AUTH, since executar sends through this pointer.
    d->ctx = c;
    redisSetTimeout(c, intervalo(params.commandTimeoutMs));
    if (params.password.isEmpty())
        return;
    try {
        d->executar({QByteArrayLiteral("AUTH"), params.password.toUtf8()});
    } catch (const RedisError &) {
        // A refused password comes as an error reply, which alone would leave the connection open
        // and unauthenticated.
        d->fechar();
        throw;
    }
}

bool RedisClient::isConnected() const
{
    // Tells only that a context is held; a server that has gone away shows at the next command.
    return d->ctx != nullptr;
}

void RedisClient::disconnect()
{
    d->fechar();
}

std::vector<std::pair<QByteArray, QByteArray>> RedisClient::hgetall(const QByteArray &key)
{
    Reply r = d->executar({QByteArrayLiteral("HGETALL"), key});
    std::vector<std::pair<QByteArray, QByteArray>> pares;
    if (r->type != REDIS_REPLY_ARRAY)
        return pares;
    // Fields and values alternate in the reply: four elements give pairs at 0 and 2.
    for (size_t i = 0; i + 1 < r->elements; i += 2) {
        const redisReply *campo = r->element[i];
        const redisReply *valor = r->element[i + 1];
        pares.emplace_back(QByteArray(campo->str, int(campo->len)), QByteArray(valor->str, int(valor->len)));
    }
    return pares;
}

void RedisClient::hset(const QByteArray &key, const QByteArray &field, const QByteArray &value)
{
    d->executar({QByteArrayLiteral("HSET"), key, field, value});
}

qint64 RedisClient::hdel(const QByteArray &key, const std::vector<QByteArray> &fields)
{
    // HDEL needs at least one field, so an empty list answers 0 without contacting the server.
    if (fields.empty())
        return 0;
    std::vector<QByteArray> args{QByteArrayLiteral("HDEL"), key};
    args.insert(args.end(), fields.begin(), fields.end());
    return qint64(d->executar(args)->integer);
}

qint64 RedisClient::publish(const QByteArray &channel, const QByteArray &message)
{
    // The reply counts the clients that received the message, so 0 is not an error.
    return qint64(d->executar({QByteArrayLiteral("PUBLISH"), channel, message})->integer);
}

void RedisClient::flushdb()
{
    d->executar({QByteArrayLiteral("FLUSHDB")});
}

QByteArray RedisClient::command(const std::vector<QByteArray> &args)
{
    Reply r = d->executar(args);
    // Integers come back as decimal text; a nil or array reply falls through to an empty result.
    if (r->type == REDIS_REPLY_INTEGER)
        return QByteArray::number(qint64(r->integer));
    if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS)
        return QByteArray(r->str, int(r->len));
    return {};
}

} // namespace tavil::platform::redis
