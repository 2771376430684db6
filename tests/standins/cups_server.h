#pragma once

#include <vector>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tavil::test {

// A private CUPS scheduler (cupsd of the cups-daemon package) on 127.0.0.1 and a free port, with a
// temporary configuration of its own: no authentication, no browsing, job documents kept in its spool
// folder after printing (PreserveJobFiles) so that tests read what a job delivered byte for byte.
// Nothing of the system's scheduler is used or touched.
class CupsTestServer
{
public:
    struct Job
    {
        int id = 0;
        QString queue;
        QString title;
        QString format;
        int state = 0; // ipp_jstate_t
    };

    CupsTestServer();
    ~CupsTestServer(); // stops the scheduler

    // Whether cupsd and lpadmin are installed at all.
    static bool isInstalled();

    // Starts the scheduler and waits until it answers (at most 15 s).
    bool start();
    void stop();
    const QString &error() const { return m_error; }
    // The tail of the scheduler's log, for failure messages.
    QString logTail() const;

    int port() const { return m_port; }
    // "127.0.0.1:<port>", the form CUPS_SERVER and cupsSetServer take.
    QString address() const;

    // A raw queue (lpadmin -m raw) printing to /dev/null, enabled, accepting jobs unless `accepting`
    // is false.
    bool addRawQueue(const QString &name, bool accepting = true);
    // Makes a queue the scheduler's default one (lpadmin -d).
    bool setDefaultQueue(const QString &name);

    // Every job the scheduler knows, whatever its state.
    std::vector<Job> jobs() const;
    // The "copies" a job was sent with (1 when it did not say), -1 when the job is unknown.
    int copies(int jobId) const;
    // The first document of a job as the scheduler spooled it; waits for it at most 15 s.
    QByteArray document(int jobId) const;

private:
    bool run(const QString &program, const QStringList &arguments);

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    int m_port = 0;
    QString m_error;
};

} // namespace tavil::test
