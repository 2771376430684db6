/*
 * Prepares a folder so the program can run from it: selects the folder's Firebird, makes sure
 * tavil.ini and a local database exist, then opens a connection, ensures RDB$SUP and runs the
 * build script. The steps depend on this order. What already exists is kept, so a call that
 * stopped halfway can be repeated. Early exits and the caught exceptions leave ok false and a
 * message in the result.
 */
#include "backoffice/main/database_setup.h"

#include "platform/db/database_file.h"

#include <stdexcept>

#include <QDir>
#include <QFileInfo>

#include "backoffice/main/update_script.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"

namespace tavil::backoffice {

using namespace platform::db;

void ensureSupportTable(Connection &connection)
{
    // Firebird stores unquoted names in upper case, which is the form this comparison needs.
    Query exists(connection,
                 QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'RDB$SUP'"));
    exists.open();
    const bool hasTable = exists.field(0).asInteger() > 0;
    exists.close();
    if (!hasTable) {
        connection.executeImmediate(QStringLiteral("create table RDB$SUP ("
                                                   " BUILD_BD varchar(11),"
                                                   " TAVIL varchar(20),"
                                                   " FISCOR varchar(20),"
                                                   " SENTRY smallint default 0)"));
    }
    // Checked apart from the table, so a run that ended between the create and the insert gets its
    // row on the next call. The insert names SENTRY alone, which leaves BUILD_BD null.
    Query rows(connection, QStringLiteral("select count(*) from RDB$SUP"));
    rows.open();
    const bool hasRow = rows.field(0).asInteger() > 0;
    rows.close();
    if (!hasRow) {
        Query insert(connection, QStringLiteral("insert into RDB$SUP (SENTRY) values (0)"));
        insert.execute();
    }
}

DataFolderSetup setUpDataFolder(const QString &folder, const QString &scriptFile, const QString &password,
                                bool forcedWrites)
{
    DataFolderSetup result;
    // An absolute, cleaned path keeps the later joins regular: on Linux, "/srv/loja/../dados/"
    // becomes "/srv/dados".
    const QString dir = QDir::cleanPath(QDir(folder).absolutePath());
    try {
        if (!QDir().mkpath(dir)) {
            result.message = QStringLiteral("Não foi possível criar a pasta %1").arg(dir);
            return result;
        }
        if (!useDataFolderFirebird(dir)) {
            result.message = QStringLiteral("O cliente Firebird já foi iniciado com outra pasta.");
            return result;
        }
        const QString iniPath = dir + QStringLiteral("/tavil.ini");
        platform::IniFile ini(iniPath);
        if (!QFileInfo::exists(iniPath)) {
            // named from the folder, which then opens its own database wherever it is copied
            if (!ini.WriteString(QStringLiteral("FB"), QStringLiteral("DATABASE"),
                                 QStringLiteral("tavil.fdb"))) {
                result.message = ini.lastError();
                return result;
            }
            result.createdIni = true;
        }
        // A new file holds the bare name tavil.fdb, and the folder is applied here on each call. A
        // value already in the file goes the same way.
        result.databasePath =
            databaseInFolder(ini.ReadString(QStringLiteral("FB"), QStringLiteral("DATABASE")), dir);
        if (result.databasePath.isEmpty()) {
            result.message =
                QStringLiteral("Caminho do banco de dados não encontrado no arquivo %1").arg(iniPath);
            return result;
        }
        ConnectionParams params;
        params.database = result.databasePath;
        params.password = password;
        const DatabaseLocation location = parseDatabaseLocation(params.database);
        // A value that names a server skips the creation and goes straight to the connection.
        if (location.kind == DatabaseLocation::Embedded && !QFileInfo::exists(location.path)) {
            platform::db::DatabaseFileOptions opcoes;
            opcoes.forcedWrites = forcedWrites;
            platform::db::createDatabaseFile(params, opcoes);
            result.createdDatabase = true;
        }
        Connection connection(params);
        connection.open();
        // Must come before the runner, which needs the row that holds the build.
        ensureSupportTable(connection);
        UpdateScript runner(connection, scriptFile, UpdateScript::logFileIn(dir));
        if (!runner.ExecutaScriptAtualizacao()) {
            result.message = QStringLiteral("Não foi possível concluir a atualização da base de dados.\r"
                                            "Veja o arquivo %1")
                                 .arg(UpdateScript::logFileIn(dir));
            return result;
        }
        // Set last: createdIni or createdDatabase may already be true while ok is still false.
        result.ok = true;
    } catch (const DbError &e) {
        // DbError is caught first so that its own text is used. Exceptions outside these two types
        // pass to the caller.
        result.message = e.message();
    } catch (const std::runtime_error &e) {
        result.message = QString::fromStdString(e.what());
    }
    return result;
}

} // namespace tavil::backoffice
