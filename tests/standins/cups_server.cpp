/*
 * Runs a cupsd of the test's own out of a temporary folder and talks to it in two ways: through
 * lpadmin as a child process, and through libcups over short-lived connections. start() picks a
 * port, writes both configuration files and launches the scheduler; the queue and job calls reach
 * it through that port, so they need a successful start() first. Spooled documents and the log are
 * read straight from the folder instead. When start() or a queue call returns false, m_error holds
 * the reason.
 */
#include "standins/cups_server.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "standins/loopback.h"

namespace tavil::test {

namespace {

const char *const kCupsd = "/usr/sbin/cupsd";
const char *const kLpadmin = "/usr/sbin/lpadmin";

// Replaces whatever the file held; a write that takes fewer bytes than `content` has counts as a
// failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// A connection of the test's own to the private scheduler.
http_t *connectTo(int port)
{
    // A blocking connection over IPv4, given up after 5000 ms. The result is null on failure;
    // otherwise the caller owns it and ends it with httpClose().
    return httpConnect2("127.0.0.1", port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
}

} // namespace

CupsTestServer::CupsTestServer() = default;

CupsTestServer::~CupsTestServer()
{
    // The scheduler has to end before the members go: m_dir removes the folder that cupsd still
    // writes its spool and log into.
    stop();
}

bool CupsTestServer::isInstalled()
{
    return QFileInfo(QString::fromLatin1(kCupsd)).isExecutable() &&
           QFileInfo(QString::fromLatin1(kLpadmin)).isExecutable();
}

QString CupsTestServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool CupsTestServer::start()
{
    if (!isInstalled()) {
        m_error = QStringLiteral("cupsd or lpadmin is missing (packages cups-daemon, cups-client)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString root = m_dir.path();
    for (const char *sub : {"spool/tmp", "state", "cache", "log"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    // Chosen before the configuration is made, because the Listen line carries it; address() and
    // connectTo() then use the same value.
    m_port = freeLoopbackPort();
    // With no authentication and an open policy, lpadmin and the Reject-Jobs request get through
    // without a password. PreserveJobFiles keeps the spooled files that document() reads, and
    // PreserveJobHistory keeps finished jobs visible to jobs() and copies().
    const QByteArray conf = QStringLiteral("Listen 127.0.0.1:%1\n"
                                           "LogLevel debug\n"
                                           "PreserveJobFiles Yes\n"
                                           "PreserveJobHistory Yes\n"
                                           "Browsing No\n"
                                           "WebInterface No\n"
                                           "DefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                           "  </Limit>\n</Policy>\n")
                                .arg(m_port)
                                .toUtf8();
    // Run as root, the scheduler hands its spool and its device writes to an unprivileged user.
    QString files = ::geteuid() == 0 ? QStringLiteral("User lp\nGroup lp\n") : QString();
    // FileDevice Yes lets a queue print to a file: address, which addRawQueue() needs for
    // file:/dev/null. A single arg() fills in the root wherever %1 stands.
    files += QStringLiteral("ServerRoot %1\n"
                            "RequestRoot %1/spool\n"
                            "TempDir %1/spool/tmp\n"
                            "StateDir %1/state\n"
                            "CacheDir %1/cache\n"
                            "ErrorLog %1/log/error_log\n"
                            "AccessLog %1/log/access_log\n"
                            "PageLog %1/log/page_log\n"
                            "Printcap %1/printcap\n"
                            "FileDevice Yes\n")
                 .arg(root);
    if (!writeFile(root + QStringLiteral("/cupsd.conf"), conf) ||
        !writeFile(root + QStringLiteral("/cups-files.conf"), files.toUtf8())) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }
    // Error output joins standard output, so that one readAll() can put both into the failure
    // message.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so m_cupsd holds the scheduler's own process and
    // stop() reaches it. The -c and -s options name the two files just written, in place of the
    // system's.
    m_cupsd.start(QString::fromLatin1(kCupsd),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                   QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    // This tells only that the program was launched. The port opens later, which the loop below
    // waits for.
    if (!m_cupsd.waitForStarted(10000)) {
        m_error = QStringLiteral("cupsd did not start");
        return false;
    }
    // 150 pauses of 100 ms make the 15 s, to which the connection attempts add their own time. The
    // first connection that succeeds is the proof wanted, and it is closed unused.
    for (int i = 0; i < 150; ++i) {
        if (m_cupsd.state() != QProcess::Running) {
            m_error = QStringLiteral("cupsd ended: ") + QString::fromUtf8(m_cupsd.readAll()) + logTail();
            return false;
        }
        if (http_t *http = connectTo(m_port)) {
            httpClose(http);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    m_error = QStringLiteral("cupsd does not answer on port %1: ").arg(m_port) + logTail();
    return false;
}

void CupsTestServer::stop()
{
    // Nothing to end before start() or after an earlier stop(), so the destructor can call this
    // whatever happened before.
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // A polite request first, with 10 s for cupsd to finish its work; only then is it killed, and
    // waited for again so that the process is reaped.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

// Gives at most the last 4000 bytes: a log of 1500 bytes comes back whole, one of 9000 loses its
// first 5000. The cut counts bytes, so it may fall inside a line. Empty when the log cannot be
// opened.
QString CupsTestServer::logTail() const
{
    QFile log(m_dir.path() + QStringLiteral("/log/error_log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = log.readAll();
    return QString::fromUtf8(all.right(4000));
}

// Runs a command line tool against the private scheduler and blocks until it ends, at most 30 s.
// Success means a normal exit with code 0.
bool CupsTestServer::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this the tool would address the system's scheduler. It is set in the child's
    // environment alone, not in the test's.
    env.insert(QStringLiteral("CUPS_SERVER"), address());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // waitForFinished() is false for a time-out and for a program that could not be launched. The
    // exit code has a meaning only after a normal exit, so a crash is checked before it. A program
    // still running is killed when `p` is destroyed.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                  QString::fromUtf8(p.readAll());
        return false;
    }
    return true;
}

bool CupsTestServer::setDefaultQueue(const QString &name)
{
    return run(QString::fromLatin1(kLpadmin), {QStringLiteral("-d"), name});
}

bool CupsTestServer::addRawQueue(const QString &name, bool accepting)
{
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // -p it would ask for an encrypted connection.
    if (!run(QString::fromLatin1(kLpadmin),
             {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
              QStringLiteral("file:/dev/null"), QStringLiteral("-m"), QStringLiteral("raw")}))
        return false;
    // lpadmin has left the queue accepting already, so only the rejecting case needs a second
    // request.
    if (accepting)
        return true;
    // Reject-Jobs on the queue, as cupsreject does.
    http_t *http = connectTo(m_port);
    if (!http) {
        m_error = QStringLiteral("no connection to cupsd");
        return false;
    }
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_REJECT_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest() frees the request itself, so only the response is deleted here. The outcome
    // is read from cupsLastError() afterwards.
    ippDelete(cupsDoRequest(http, request, "/admin/"));
    // The successful statuses end at IPP_STATUS_OK_CONFLICTING; the errors a server reports, such
    // as not found, have greater values.
    const bool ok = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    if (!ok)
        m_error = QStringLiteral("Reject-Jobs: ") + QString::fromUtf8(cupsLastErrorString());
    httpClose(http);
    return ok;
}

// An empty list means either that there are no jobs or that no connection was made; the two cannot
// be told apart here.
std::vector<CupsTestServer::Job> CupsTestServer::jobs() const
{
    std::vector<Job> out;
    http_t *http = connectTo(m_port);
    if (!http)
        return out;
    cups_job_t *list = nullptr;
    // No queue name and a 0 for "my jobs" ask for the jobs of all queues and users. A failure
    // gives a negative count, and the loop then does not run.
    const int n = cupsGetJobs2(http, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i) {
        Job job;
        job.id = list[i].id;
        job.queue = QString::fromUtf8(list[i].dest);
        job.title = QString::fromUtf8(list[i].title);
        job.format = QString::fromUtf8(list[i].format);
        job.state = list[i].state;
        out.push_back(job);
    }
    // The list owns the C strings, so it is freed only after each one has been turned into a
    // QString.
    cupsFreeJobs(n, list);
    httpClose(http);
    return out;
}

int CupsTestServer::copies(int jobId) const
{
    http_t *http = connectTo(m_port);
    if (!http)
        return -1;
    ipp_t *pedido = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://127.0.0.1:%1/jobs/%2").arg(m_port).arg(jobId).toUtf8();
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *resposta = cupsDoRequest(http, pedido, "/");
    // Stays -1 when there is no response or when its status is an error, as for an unknown job.
    int n = -1;
    if (resposta && ippGetStatusCode(resposta) <= IPP_STATUS_OK_CONFLICTING) {
        ipp_attribute_t *a = ippFindAttribute(resposta, "copies", IPP_TAG_INTEGER);
        // A job that carries no integer "copies" attribute counts as one copy.
        n = a ? ippGetInteger(a, 0) : 1;
    }
    ippDelete(resposta);
    httpClose(http);
    return n;
}

QByteArray CupsTestServer::document(int jobId) const
{
    // The spool file is named after the job number, filled with zeros to five digits, and the
    // document number: job 7 gives d00007-001, and job 123456 gives d123456-001.
    const QString path = m_dir.path() + QStringLiteral("/spool/d%1-001").arg(jobId, 5, 10, QLatin1Char('0'));
    // The file may appear some time after the job was sent, hence up to 150 looks 100 ms apart. If
    // it never appears, the result is empty, just as for an empty document.
    for (int i = 0; i < 150 && !QFileInfo::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tavil::test
