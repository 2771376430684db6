#pragma once

#include <functional>

#include <QString>

class QTextStream;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// The database build script runner.
//
// The script is read line by line: "[2024.001.50]" opens a section, "//" lines are comments, empty
// lines are ignored, and a statement is made of consecutive lines up to the first line holding ";;"
// (removed). Every statement of a section whose build is newer than RDB$SUP.BUILD_BD runs in a
// transaction of its own; after each one that succeeds the section's build is recorded, so the
// database's BUILD_BD is the whole memory of what ran. Failures are appended to the log
// "supporttavil.log". After a failure the rest of its section still runs; later sections do not.
//
// A database whose BUILD_BD is empty or not in the "yyyy.nnn.nn" form counts as older than every
// section: the whole script runs (that is how a new database is built).
class UpdateScript
{
public:
    // `connection` is opened by the caller (or left closed when connecting failed: the statements then
    // fail and are logged); the runner commits statement by statement on it.
    UpdateScript(platform::db::Connection &connection, QString scriptFile, QString logFile);

    // The program folder layout: <folder>/update/install/script.sql and <folder>/supporttavil.log.
    static QString scriptFileIn(const QString &folder);
    static QString logFileIn(const QString &folder);

    // Called once every 200 lines and after each row of a data conversion (keeps a window painted).
    void setProcessEvents(std::function<void()> f) { m_processEvents = std::move(f); }
    // The PAF key recompute of build "2013.001.70" (the registers it rewrites belong to the point of
    // sale's fiscal module); without one installed that conversion does nothing.
    void setPafKeyRecompute(std::function<void(platform::db::Connection &)> f) { m_pafKeys = std::move(f); }
    // The rich-text reader of the rewrites of builds "2013.003.00" and "2015.000.01".
    void setRichTextReader(std::function<QString(const QString &)> f) { m_richText = std::move(f); }

    // Runs the script; true when no statement failed. Throws std::runtime_error when the script or
    // the log cannot be opened.
    bool ExecutaScriptAtualizacao();

    // Whether the header names a build newer than `currentBuild`. When it does, the run flag becomes
    // "no failure so far" and the current section's build becomes the header's.
    bool VersaoScriptMaisNova(const QString &headerLine, const QString &currentBuild);

private:
    bool runStatement(const QString &text);
    void appendLog(const QString &statement, const QString &message);
    void conversionsBefore(const QString &build);
    void conversionsAfter(const QString &build);
    void rewriteRichText(const char *table, const char *key);
    QString readCurrentBuild();

    platform::db::Connection &m_connection;
    QString m_scriptFile;
    QString m_logFile;
    std::function<void()> m_processEvents;
    std::function<void(platform::db::Connection &)> m_pafKeys;
    std::function<QString(const QString &)> m_richText;
    QTextStream *m_log = nullptr; // open during a run

    bool m_run = false;
    bool m_failed = false;
    QString m_sectionBuild;
};

// The start-up's form of the run: a connection of its own to the database of <folder>/tavil.ini
// (section FB, key DATABASE, user SYSDBA and `password`), the script <folder>/update/install/script.sql
// and the log <folder>/supporttavil.log. A failure to connect is shown as information and the run goes
// on (its statements then fail and are logged).
bool ExecutaScriptAtualizacao(const QString &folder, const QString &password,
                              std::function<void()> processEvents = {});

// The comparison key of a build "yyyy.nnn.nn": the year followed by the five digits, as one integer;
// -1 when the text is not in that form.
long long buildKey(const QString &build);

// How many user connections the database has (system attachments of the engine are not counted);
// 0 when it cannot be read.
int UsuariosConectados(platform::db::Connection &connection);

// Returns once the database has only this program's connection. While others are connected, asks
// through the message hook whether to try again; "No" calls `endProcess(0)` (by default std::exit).
// Returns false only when an `endProcess` given by a test returns.
bool AguardaUsuariosDesconectados(platform::db::Connection &connection,
                                  const std::function<void(int)> &endProcess = {});

} // namespace tavil::backoffice
