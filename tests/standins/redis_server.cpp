/*
 * Runs a real redis-server process for a test: start() writes a configuration file into the
 * temporary folder, spawns the program and polls its port, and stop() ends it and waits for its
 * exit. m_pid is above zero only while there is a child left to wait for, which lets stop() be
 * called again without effect.
 */
#include "redis_server.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QThread>

#include "loopback.h"

extern char **environ;

namespace tavil::test {

RedisTestServer::RedisTestServer(const QString &password) : m_password(password) {}

RedisTestServer::~RedisTestServer()
{
    stop();
}

bool RedisTestServer::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_port = freeLoopbackPort();
    const QString conf = m_dir.filePath(QStringLiteral("redis.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = QStringLiteral("cannot write %1").arg(conf);
        return false;
    }
    // Password and folder go in through one arg() call, so a "%3" inside the password is not taken
    // for the folder's placeholder.
    f.write(QStringLiteral("bind 127.0.0.1\nport %1\nrequirepass %2\nsave \"\"\nappendonly no\n"
                           "dir %3\ndaemonize no\nprotected-mode yes\nlogfile \"\"\nloglevel warning\n")
                .arg(m_port)
                .arg(m_password, m_dir.path())
                .toUtf8());
    f.close();
    const QByteArray confBytes = QFile::encodeName(conf);
    char programa[] = "redis-server";
    char *argv[] = {programa, const_cast<char *>(confBytes.constData()), nullptr};
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, programa, &acoes, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (rc != 0) {
        m_error = QStringLiteral("redis-server did not start");
        return false;
    }
    m_pid = pid;
    // 200 rounds of 50 ms make the 10 s limit.
    for (int i = 0; i < 200; ++i) {
        if (loopbackAccepts(m_port))
            return true;
        int status = 0;
        // A server that ends early, for example because the port was taken meanwhile, is reported
        // at once. This call already collected the child, so m_pid is cleared to keep stop() from
        // signalling a process number that may belong to another process.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            m_pid = 0;
            m_error = QStringLiteral("redis-server ended at start");
            return false;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("redis-server did not accept connections");
    stop();
    return false;
}

void RedisTestServer::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGTERM);
    int status = 0;
    ::waitpid(pid_t(m_pid), &status, 0);
    m_pid = 0;
}

} // namespace tavil::test
