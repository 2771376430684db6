#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/main/criacao_principal.h"
#include "backoffice/main/database_setup.h"
#include "backoffice/main/update_script.h"
#include "platform/db/database_file.h"
#include "platform/db/query.h"
#include "shared/routines/system/program_values.h"
#include "startup_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using tavil::platform::db::Connection;
using tavil::platform::db::ConnectionParams;
using tavil::platform::db::Query;

namespace {

QByteArray scriptText()
{
    QFile f(QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A database of the build before the newest one: the script without its newest section, as an
// installation of the previous program has it. Made once; each test works on a copy.
const QString &olderDatabaseFile()
{
    static const QString file = [] {
        test::TestDatabase &tdb = test::TestDatabase::instance(); // the process's Firebird root
        const QString folder = QDir(tdb.folder()).filePath(QStringLiteral("anterior"));
        QDir().mkpath(folder);
        const QByteArray script = scriptText();
        const QByteArray newest = "\n[" + test::newestScriptBuild().toLatin1() + "]";
        const QString olderScript = QDir(folder).filePath(QStringLiteral("anterior.sql"));
        test::writeFile(olderScript, script.left(script.indexOf(newest) + 1));
        ConnectionParams p = tdb.params();
        p.database = QDir(folder).filePath(QStringLiteral("anterior.fdb"));
        platform::db::createDatabaseFile(p, {16384, /*forcedWrites=*/false});
        Connection c(p);
        c.open();
        ensureSupportTable(c);
        UpdateScript runner(c, olderScript, QDir(folder).filePath(QStringLiteral("anterior.log")));
        EXPECT_TRUE(runner.ExecutaScriptAtualizacao());
        return p.database;
    }();
    return file;
}

class OlderDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        const QString fdb = QDir(folder).filePath(QStringLiteral("tavil.fdb"));
        ASSERT_TRUE(QFile::copy(olderDatabaseFile(), fdb));
        QFile::setPermissions(fdb, QFile::ReadOwner | QFile::WriteOwner);
        test::writeFile(QDir(folder).filePath(QStringLiteral("tavil.ini")),
                        "[FB]\nDATABASE=" + fdb.toUtf8() + "\n");
        ConnectionParams p = tdb.params();
        p.database = fdb;
        connection = std::make_unique<Connection>(p);
        connection->open();
        world = std::make_unique<test::StartupWorld>(*connection, folder);
        shared::VersaoBuild.clear();
    }
    void TearDown() override
    {
        world.reset();
        connection.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    QString package() const
    {
        return QDir(PastaAtualizacao(folder)).filePath(QStringLiteral("2024_base.aaa"));
    }
    QString usedPackage() const
    {
        return QDir(PastaAtualizacao(folder)).filePath(QStringLiteral("__2024_base.aaa"));
    }
    bool start(TEstadoInicio &estado)
    {
        TCriacaoPrincipal criacao(*connection, folder, false, world->ganchos());
        return criacao.Executa(estado);
    }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<test::StartupWorld> world;
};

} // namespace

TEST_F(OlderDatabase, DatabasePackageBringsItUpToDateAtStart)
{
    const QString before = world->sup("BUILD_BD");
    ASSERT_NE(before, BuildBancoRequerido());
    test::writeFile(package(), scriptText());
    test::writeFile(usedPackage(), "an older package");
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    EXPECT_TRUE(world->exits.empty());
    EXPECT_EQ(world->hook->texts(), QStringList());
    EXPECT_EQ(world->sup("BUILD_BD"), BuildBancoRequerido());
    EXPECT_EQ(world->sup("TAVIL"), QStringLiteral("2024.1.50.0"));
    EXPECT_FALSE(QFile::exists(package()));
    QFile usado(usedPackage());
    ASSERT_TRUE(usado.open(QIODevice::ReadOnly));
    EXPECT_EQ(usado.readAll(), scriptText());
    EXPECT_EQ(world->waits,
              (QStringList{QStringLiteral("Concluindo atualização. Aguarde..."), QStringLiteral("-")}));
    // The columns of the new build are there and were written by the same start.
    EXPECT_EQ(world->sup("DT_ULTATU"), world->serverDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(OlderDatabase, PackageWithABadStatementKeepsItsNameAndEnds)
{
    const QString before = world->sup("BUILD_BD");
    test::writeFile(package(), "[2099.001.01]\nCREATE TABLE SEM_COLUNAS ();;\n");
    TEstadoInicio estado;
    EXPECT_FALSE(start(estado));
    EXPECT_EQ(world->exits, std::vector<int>{0});
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("Não foi possível concluir a atualização da base de "
                                         "dados.\rEntre em contato com o suporte técnico.")});
    EXPECT_EQ(world->hook->entries().at(0).kind, platform::MessageKind::Error);
    EXPECT_TRUE(QFile::exists(package()));
    EXPECT_FALSE(QFile::exists(usedPackage()));
    EXPECT_EQ(world->sup("BUILD_BD"), before);
}

TEST_F(OlderDatabase, GroupWritablePackageIsNotUsed)
{
    const QString before = world->sup("BUILD_BD");
    test::writeFile(package(), scriptText(),
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    TEstadoInicio estado;
    EXPECT_FALSE(start(estado));
    EXPECT_EQ(world->sup("BUILD_BD"), before);
    EXPECT_TRUE(QFile::exists(package()));
    EXPECT_FALSE(QFile::exists(QDir(PastaInstalacao(folder)).filePath(QStringLiteral("script.sql"))));
    // The database stays of the older build: the build guard ends the program.
    EXPECT_EQ(world->exits, std::vector<int>{0});
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("Versão atual do banco de dados : ") + before +
                          QStringLiteral("\rVersão requerida: ") + BuildBancoRequerido() +
                          QStringLiteral("\rAtualize o sistema.")});
}
