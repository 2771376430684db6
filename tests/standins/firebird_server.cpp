#include "standins/firebird_server.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "standins/loopback.h"

namespace tavil::test {

namespace {

const char *const kServerProgram = "/usr/sbin/firebird";
const char *const kIsql = "/usr/bin/isql-fb";

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// The order of the candidates is the order of preference; the result is empty when none exists.
QString firstExisting(std::initializer_list<const char *> candidates)
{
    for (const char *c : candidates) {
        if (QFileInfo::exists(QString::fromLatin1(c)))
            return QString::fromLatin1(c);
    }
    return {};
}

} // namespace

FirebirdTestServer::FirebirdTestServer()
{
    // A failure is remembered rather than thrown: start() then returns false and m_error keeps the
    // reason found here.
    m_prepared = prepare();
}

FirebirdTestServer::~FirebirdTestServer()
{
    // The server is a plain forked child that no member would end, so it is killed before the
    // folder's object is destroyed.
    kill();
}

QString FirebirdTestServer::dataFolder() const
{
    return m_dir.path() + QStringLiteral("/data");
}

QString FirebirdTestServer::location(const QString &databasePath) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(databasePath);
}

bool FirebirdTestServer::prepare()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!QFileInfo(QString::fromLatin1(kServerProgram)).isExecutable() ||
        !QFileInfo(QString::fromLatin1(kIsql)).isExecutable()) {
        m_error = QStringLiteral("%1 or %2 is missing (packages firebird3.0-server, firebird3.0-utils)")
                      .arg(QLatin1String(kServerProgram), QLatin1String(kIsql));
        return false;
    }
    // Chosen once and written into the configuration, so the strings made by location() stay valid
    // when the server is killed and started again.
    m_port = freeLoopbackPort();
    const QString root = m_dir.path();
    QDir().mkpath(root + QStringLiteral("/lock"));
    QDir().mkpath(dataFolder());
    const QString security = root + QStringLiteral("/security3.fdb");
    // AuthServer and UserManager both name Srp, matching the plugin with which SYSDBA is created
    // below; otherwise the server would not find that user at login.
    const QByteArray conf = QStringLiteral("ServerMode = Super\n"
                                           "RemoteServicePort = %1\n"
                                           "RemoteBindAddress = 127.0.0.1\n"
                                           "SecurityDatabase = %2\n"
                                           "AuthServer = Srp\n"
                                           "UserManager = Srp\n"
                                           "WireCrypt = Enabled\n")
                                .arg(m_port)
                                .arg(security)
                                .toUtf8();
    // Gives the security database an alias and refuses connections to it over the network.
    const QByteArray databases =
        QStringLiteral("security.db = %1\n{\n\tRemoteAccess = false\n}\n").arg(security).toUtf8();
    if (!writeFile(root + QStringLiteral("/firebird.conf"), conf) ||
        !writeFile(root + QStringLiteral("/databases.conf"), databases)) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }
    // Of each installed file the first place found is linked into the root; one that is found
    // nowhere is passed over and the preparation goes on.
    const QString plugins = firstExisting(
        {"/etc/firebird/3.0/plugins.conf", "/usr/lib/x86_64-linux-gnu/firebird/3.0/plugins.conf"});
    const QString intl = firstExisting(
        {"/etc/firebird/3.0/fbintl.conf", "/usr/lib/x86_64-linux-gnu/firebird/3.0/intl/fbintl.conf"});
    const QString msg = firstExisting(
        {"/usr/lib/x86_64-linux-gnu/firebird/3.0/firebird.msg", "/usr/share/firebird/3.0/firebird.msg"});
    if (!plugins.isEmpty())
        QFile::link(plugins, root + QStringLiteral("/plugins.conf"));
    if (!intl.isEmpty())
        QFile::link(intl, root + QStringLiteral("/fbintl.conf"));
    if (!msg.isEmpty())
        QFile::link(msg, root + QStringLiteral("/firebird.msg"));

    // The security database, made by the embedded engine under this root: it is its own security
    // database, so CREATE USER writes the user into it.
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD makes isql-fb's engine take its configuration from this root, and so the private
    // security database instead of the system's.
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root + QStringLiteral("/lock"));
    // isql-fb would take a user and password from these two variables when they are set in the
    // environment of the test run.
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QString::fromLatin1(kIsql), {QStringLiteral("-q")});
    if (!isql.waitForStarted(10000)) {
        m_error = QStringLiteral("isql-fb did not start");
        return false;
    }
    // The path has no host in front, so the embedded engine opens it and no server has to run yet.
    // The two-argument form of arg() fills both places at once, so a percent sign in the path
    // cannot be taken for the second one.
    isql.write(QStringLiteral("create database '%1' user 'SYSDBA';\n"
                              "create user SYSDBA password '%2' using plugin Srp;\n"
                              "commit;\nexit;\n")
                   .arg(security, QString::fromLatin1(kSenhaSysdba))
                   .toUtf8());
    // Marks the end of the input, after which isql-fb has nothing more to wait for.
    isql.closeWriteChannel();
    // The exit code alone is not relied on: the database file must be there too.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0 || !QFile::exists(security)) {
        m_error = QStringLiteral("the security database was not made: ") + QString::fromUtf8(isql.readAll());
        return false;
    }
    return true;
}

bool FirebirdTestServer::start()
{
    if (!m_prepared)
        return false;
    // A second call while the server runs changes nothing and counts as success.
    if (isRunning())
        return true;
    // fork/exec rather than QProcess: tests start and stop the server from any thread.
    const QString root = m_dir.path();
    const QByteArray rootEnv = "FIREBIRD=" + QFile::encodeName(root);
    const QByteArray lockEnv = "FIREBIRD_LOCK=" + QFile::encodeName(root + QStringLiteral("/lock"));
    const QByteArray tmpEnv = "FIREBIRD_TMP=" + QFile::encodeName(root + QStringLiteral("/lock"));
    const QByteArray log = QFile::encodeName(root + QStringLiteral("/server.log"));
    const QByteArray dir = QFile::encodeName(root);
    // Everything the child needs is made before fork(): after it only async-signal-safe calls.
    std::vector<QByteArray> envStore;
    // Inherited values of the three variables are dropped, as the private ones are added below and
    // a name must not stand twice. The "=" belongs to each prefix: "FIREBIRD=" does not match
    // FIREBIRD_LOCK, which needs its own test.
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("FIREBIRD=") && !entry.startsWith("FIREBIRD_LOCK=") &&
            !entry.startsWith("FIREBIRD_TMP="))
            envStore.push_back(entry);
    }
    envStore.push_back(rootEnv);
    envStore.push_back(lockEnv);
    envStore.push_back(tmpEnv);
    std::vector<char *> envp;
    // The pointers borrow envStore's buffers, so they are taken once the list is complete, and it
    // must stay untouched until execve(). The null added after them ends the list, as execve()
    // requires.
    for (QByteArray &entry : envStore)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char *const argv[] = {const_cast<char *>(kServerProgram), nullptr};
    const pid_t pid = ::fork();
    if (pid < 0) {
        m_error = QStringLiteral("fork failed");
        return false;
    }
    if (pid == 0) {
        // Opened for appending, so the output of earlier runs stays in the log when the server is
        // started again.
        const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0)
            ::dup2(in, 0);
        // _exit() leaves without running the exit handlers or flushing the buffers copied from the
        // test process. Code 126 means the folder could not be entered, 127 that the program could
        // not be executed.
        if (::chdir(dir.constData()) != 0)
            ::_exit(126);
        ::execve(kServerProgram, argv, envp.data());
        ::_exit(127);
    }
    m_pid = pid;
    // Up to 300 looks 50 ms apart, about 15 s. A child that has already ended stops the wait
    // early.
    for (int i = 0; i < 300; ++i) {
        if (loopbackAccepts(m_port))
            return true;
        if (!isRunning())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_error = QStringLiteral("the server does not accept connections on port %1").arg(m_port);
    // Leaves m_pid at 0, so that a later start() begins afresh.
    kill();
    return false;
}

void FirebirdTestServer::kill()
{
    // Takes the id and clears it in one step, so of two threads calling at once only one signals
    // and waits for the process.
    const qint64 pid = m_pid.exchange(0);
    if (pid <= 0)
        return;
    ::kill(pid_t(pid), SIGKILL);
    // SIGKILL gives the server no chance to close its databases, as in a crash. waitpid() then
    // reaps the child, so that no zombie remains.
    int status = 0;
    ::waitpid(pid_t(pid), &status, 0);
    // Waits up to 5 s for the port to fall silent; otherwise the next start() could take the old
    // listener for the new server.
    for (int i = 0; i < 100 && loopbackAccepts(m_port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

bool FirebirdTestServer::isRunning() const
{
    const qint64 pid = m_pid.load();
    if (pid <= 0)
        return false;
    int status = 0;
    // With WNOHANG the result is 0 only while the child still runs. The id itself means that it
    // has just ended, and -1 that there is no such child; both count as not running.
    return ::waitpid(pid_t(pid), &status, WNOHANG) == 0;
}

} // namespace tavil::test
