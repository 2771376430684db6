/*
 * Puts a start-up test in a controlled process. Constructing StartupWorld sets the program folder
 * and main connection and installs a message recorder, a launcher and a termination request that
 * only take notes; its destructor puts the previous launcher and request back and clears the
 * folder. The hooks from ganchos() write to the same object, so a test runs the start-up and then
 * reads exits, waits and the counters. The connection must outlive the world, and the world must
 * outlive its hooks.
 */
#pragma once

// What the start-up tests share: the program folder on the test database's folder, the main connection,
// a recording launcher, the replaceable exit and termination request, and rows of RDB$SUP.

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "backoffice/main/criacao_principal.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

// Records the programs started instead of starting them.
class RecordingLauncher : public shared::LancadorDesktop
{
public:
    struct Start
    {
        QString programa;
        QStringList argumentos;
    };
    std::vector<Start> starts;

    bool iniciaPrograma(const QString &programa, const QStringList &argumentos, const QString &) override
    {
        starts.push_back({programa, argumentos});
        // Reports success, so the calling code goes on as if the program had started.
        return true;
    }
    bool abreComAplicativo(const QString &alvo) override
    {
        // Kept in the same list as started programs, so a test sees both kinds in the order they
        // happened; the target has no arguments.
        starts.push_back({alvo, {}});
        return true;
    }
};

// The start-up's world for one test: restored when it goes away.
class StartupWorld
{
public:
    explicit StartupWorld(platform::db::Connection &conexao, const QString &pasta)
        : conexao(conexao), pasta(pasta)
    {
        platform::setProgramFolder(pasta);
        shared::ConexaoPrincipal = &conexao;
        hook = RecordingMessageHook::install();
        launcher = std::make_shared<RecordingLauncher>();
        m_previousLauncher = shared::instalaLancadorDesktop(launcher);
        // The lambda holds this object's address, so the destructor has to take it out again
        // before the counter is gone.
        m_previousTermination = shared::setSolicitacaoTermino([this] { ++terminationRequests; });
    }
    ~StartupWorld()
    {
        shared::setSolicitacaoTermino(m_previousTermination);
        shared::instalaLancadorDesktop(m_previousLauncher);
        platform::setProgramFolder(QString());
    }

    // Hooks with a recorded exit, the server's date as the workstation's and a counted update check.
    backoffice::TGanchosInicio ganchos()
    {
        backoffice::TGanchosInicio g;
        // Returns after noting the code, so unlike a real exit the caller carries on with its next
        // statement.
        g.encerraProcesso = [this](int codigo) { exits.push_back(codigo); };
        // While a test leaves dataEstacao invalid, the server is asked at each call; setting it
        // makes the two dates differ.
        g.dataEstacao = [this] { return dataEstacao.isValid() ? dataEstacao : serverDate(); };
        g.verificaAtualizacao = [this] {
            ++updateChecks;
            return updateAnswer;
        };
        g.aguarde = [this](bool mostra, const QString &texto) {
            // A shown text is noted as it is and a hide as "-", so one wait gives two entries.
            waits << (mostra ? texto : QStringLiteral("-"));
        };
        return g;
    }

    QDate serverDate()
    {
        platform::db::Query q(conexao, QStringLiteral("select CURRENT_DATE from RDB$DATABASE"));
        q.open();
        return q.field(0).asDate();
    }

    QString sup(const char *coluna)
    {
        // A column name cannot be a query parameter, so it goes into the statement's text.
        platform::db::Query q(conexao, QStringLiteral("select %1 from RDB$SUP").arg(QLatin1String(coluna)));
        q.open();
        return q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }
    void setSup(const char *coluna, const QString &valor)
    {
        platform::db::Query q(conexao,
                              QStringLiteral("update RDB$SUP set %1 = :V").arg(QLatin1String(coluna)));
        // A null QString writes SQL NULL, while an empty but non-null one is written as text. The
        // statement has no where clause, so it sets the column in every row.
        if (valor.isNull())
            q.param(QStringLiteral("V")).setNull();
        else
            q.param(QStringLiteral("V")).setString(valor);
        q.execute();
    }

    platform::db::Connection &conexao;
    QString pasta;
    std::shared_ptr<RecordingMessageHook> hook;
    std::shared_ptr<RecordingLauncher> launcher;
    std::vector<int> exits;
    int terminationRequests = 0;
    int updateChecks = 0;
    QString updateAnswer;
    QDate dataEstacao;
    QStringList waits;

private:
    std::shared_ptr<shared::LancadorDesktop> m_previousLauncher;
    shared::SolicitacaoTermino m_previousTermination;
};

// The build of the newest section of the build script.
inline QString newestScriptBuild()
{
    QFile f(QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression section(QStringLiteral("^\\[(\\d{4}\\.\\d{3}\\.\\d{2})\\]"),
                                            QRegularExpression::MultilineOption);
    QString newest;
    // The numbers have a fixed width, so comparing them as text also orders them by value:
    // "2024.010.01" comes after "2024.009.30". An unreadable script gives an empty build.
    for (auto it = section.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        newest = qMax(newest, it.next().captured(1));
    return newest;
}

// Writes a file (folders made) and gives it the permissions.
inline void writeFile(const QString &path, const QByteArray &content,
                      QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ReadGroup | QFile::ReadOther)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    f.close();
    // Set after the content is written, so permissions without write access can be asked for too.
    QFile::setPermissions(path, permissions);
}

} // namespace tavil::test
