/*
 * Gives each test an ambiente whose clock, pause and popup functions lead back into the fixture,
 * so waiting costs no real time and leaves a trace in pauses and popup. SetUp first points the
 * global program folder, local paths and main connection at the test's own, then resets the
 * parameters, then fills ambiente; TearDown clears the globals it set. The functions capture the
 * fixture itself, so no code may call them after the test ends.
 */
#pragma once

// The fixture of the database-copy tests: a program folder of its own, the test database's connection as
// the main one, a recording message hook, a clock that the pauses move on, and a recorded wait popup.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/main/backup/database_backup.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// A clock read by the code under test: `stepOnRead` seconds pass at every reading, pauses move it on.
struct TestClock
{
    // A known start makes dated names predictable: this day gives TAVIL05032025.
    QDateTime now = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    int stepOnRead = 0;
    std::mutex mutex;

    // Returns the time before the step is added: with a step of 100, successive readings are
    // 10:00:00, 10:01:40 and 10:03:20.
    QDateTime read()
    {
        std::lock_guard lock(mutex);
        const QDateTime value = now;
        now = now.addSecs(stepOnRead);
        return value;
    }
    void advance(std::chrono::milliseconds pause)
    {
        std::lock_guard lock(mutex);
        now = now.addMSecs(pause.count());
    }
};

class BackupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        platform::setProgramFolder(folder.path());
        // Has to be set before the local paths are defined, so that per-user data lands in the
        // test folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("dados"))));
        shared::DefineCaminhosLocais();
        main = TestDatabase::instance().connect();
        shared::ConexaoPrincipal = main.get();
        hook = RecordingMessageHook::install();
        // Parameters are stored in the shared test database, so values left by an earlier test are
        // blanked here.
        for (const char *key :
             {"BACKUP_PARAM1", "BACKUP_PARAM2", "BACKUP_EXE2", "BACKUP_NOME2", "CAMINHO_XML"})
            setParameter(QString::fromLatin1(key), QString());
        setParameter(QStringLiteral("BACKUP_NOME1"), QStringLiteral("DATA"));
        TestDatabase::instance().emptyTables({QStringLiteral("TB_BACKUP")});
        ambiente.pastaPrograma = folder.path();
        ambiente.agora = [this] { return clock.read(); };
        ambiente.pausa = [this](std::chrono::milliseconds pause) {
            pauses.push_back(pause);
            clock.advance(pause);
        };
        ambiente.aguarde = [this](bool show) {
            // Records changes only: show, show, hide is kept as true, false.
            if (popup.empty() || popup.back() != show)
                popup.push_back(show);
        };
    }
    void TearDown() override
    {
        hook.reset();
        // The global is a bare pointer to the connection owned by main, so it is cleared before
        // the connection is destroyed.
        shared::ConexaoPrincipal = nullptr;
        main.reset();
        qunsetenv("XDG_DATA_HOME");
        platform::setProgramFolder(QString());
    }

    void setParameter(const QString &key, const QString &value)
    {
        EXPECT_FALSE(shared::GravaParametro(*main, key, value, QString()));
    }
    QString programa(const QString &relative) const { return QDir(folder.path()).filePath(relative); }
    QString destino() const { return QDir(folder.path()).filePath(QStringLiteral("destino")); }

    // A failed ASSERT leaves only this helper, and the calling test goes on.
    static void writeFile(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(data);
    }
    // A file that is missing or cannot be opened reads as empty, just like an empty file.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An executable shell script in the test folder standing in for gbak.
    QString writeScript(const QString &name, const QString &body)
    {
        const QString path = folder.filePath(name);
        writeFile(path, QStringLiteral("#!/bin/sh\n").toUtf8() + body.toUtf8());
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
        return path;
    }

    QTemporaryDir folder;
    std::unique_ptr<platform::db::Connection> main;
    std::shared_ptr<RecordingMessageHook> hook;
    TestClock clock;
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<bool> popup;
    backoffice::TAmbienteBackup ambiente;
};

} // namespace tavil::test
