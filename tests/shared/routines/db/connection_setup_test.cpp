/*
 * Drives ConfiguraConexaoBanco through its outcomes: a missing ini file, an empty database path,
 * the choice of user and password, a working connection, a failed one and a missing client
 * library. Each test writes tavil.ini into its own temporary folder, calls the routine and then
 * looks at its result, the connection parameters and what the recording hooks caught. The last two
 * arguments decide the outcome: the first says whether to connect, the second whether errors are
 * shown. A fatal error that is shown ends the program, which the hooks turn into a
 * ProgramaEncerrado exception.
 */
#include "shared/routines/db/connection_setup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/field_type.h"
#include "platform/core/scramble.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "routine_test_hooks.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/settings/ini_access.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using tavil::platform::db::Connection;

namespace {

// Closing sentence shared by the expected messages for a missing ini file, an empty path and a
// missing client library.
const QString kSuporte = QStringLiteral("Entre em contato com o suporte técnico.");

// Gives each test an empty folder for tavil.ini and a fresh set of recording hooks, so neither
// settings nor messages carry over from one test to the next.
class ConfiguraConexaoBancoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance(); // the embedded engine's root is set up before any connection
        ASSERT_TRUE(m_dir.isValid());
        // The slash has to be there: file names are appended to this folder directly, both here
        // and in the expected messages.
        pasta = m_dir.path() + QLatin1Char('/');
    }

    // Writes one key through the shared ini routine. The section defaults to FB, the one the tests
    // pass to ConfiguraConexaoBanco.
    void escreveIni(const QString &chave, const QString &valor, const QString &secao = QStringLiteral("FB"))
    {
        GravaValorIni(pasta + QStringLiteral("tavil.ini"), secao, chave, platform::ftString, valor);
    }

    // Deletes the folder and the ini file in it when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString pasta;
    test::RoutineHooks hooks;
};

TEST_F(ConfiguraConexaoBancoTest, MissingIniAndDatabaseEndsTheProgramWithTheFolderInTheMessage)
{
    Connection conexao;
    // The exception stands for the end of the program, so no return value is checked here.
    EXPECT_THROW(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                       QStringLiteral("DATABASE"), QStringLiteral("FB"), true, true),
                 test::ProgramaEncerrado);
    EXPECT_EQ(hooks.messages->texts(),
              QStringList{QStringLiteral("Arquivo não encontrado na pasta do sistema: ") + pasta +
                          QStringLiteral("tavil.ini\r") + kSuporte});
    // With no database in the folder either, the routine must not leave a new ini file behind.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("tavil.ini")));

    // Without the errors shown it goes on with an empty path and the connect fails quietly.
    hooks.messages->clear();
    EXPECT_FALSE(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                       QStringLiteral("DATABASE"), QStringLiteral("FB"), true, false));
    EXPECT_FALSE(conexao.isConnected());
    EXPECT_TRUE(hooks.messages->texts().isEmpty());
}

TEST_F(ConfiguraConexaoBancoTest, MissingIniBesideADatabaseIsCreatedEmptyAndTheEmptyPathIsReported)
{
    // An empty file is enough, since only its presence changes the outcome: the ini file now gets
    // created instead of being reported as missing.
    QFile fdb(pasta + QStringLiteral("tavil.fdb"));
    ASSERT_TRUE(fdb.open(QIODevice::WriteOnly));
    fdb.close();

    // A caller with its own key still sees section FB and key DATABASE named in the message.
    Connection conexao;
    EXPECT_THROW(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                       QStringLiteral("DATABASETV"), QStringLiteral("FB"), true, true),
                 test::ProgramaEncerrado);
    EXPECT_EQ(hooks.messages->texts(),
              QStringList{QStringLiteral("Caminho do banco de dados não encontrado no arquivo ") + pasta +
                          QStringLiteral("tavil.ini\r") + kSuporte +
                          QStringLiteral("\r\rSessão: FB Chave: DATABASE")});

    QFile ini(pasta + QStringLiteral("tavil.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The new file holds the key the caller asked for, DATABASETV, with no value, although the
    // message names DATABASE.
    EXPECT_EQ(QString::fromUtf8(ini.readAll()), QStringLiteral("[FB]\r\nDATABASETV=\r\n"));
}

TEST_F(ConfiguraConexaoBancoTest, PasswordKeyDependsOnTheExactUserName)
{
    escreveIni(QStringLiteral("DATABASE"), QStringLiteral("/nao/existe/tavil.fdb"));
    // Passwords are stored scrambled, and the expected values below are the plain texts, so the
    // routine has to unscramble what it reads.
    escreveIni(QStringLiteral("PASSWORD"), platform::EmbaralhaTexto(QStringLiteral("senhaComum")));
    escreveIni(QStringLiteral("PASSWORDS"), platform::EmbaralhaTexto(QStringLiteral("senhaSupervisor")));

    // Only the exact upper-case SUPERVISOR reads PASSWORDS; the lower-case spelling falls back to
    // PASSWORD like any other user.
    const struct
    {
        const char *usuario;
        const char *senha;
    } casos[] = {
        {"SUPERVISOR", "senhaSupervisor"},
        {"supervisor", "senhaComum"},
        {"SYSDBA", "senhaComum"},
    };
    for (const auto &caso : casos) {
        Connection conexao;
        // With connecting switched off the routine fills in the parameters and returns true, so
        // the database path need not exist.
        ASSERT_TRUE(ConfiguraConexaoBanco(conexao, QString::fromUtf8(caso.usuario), QStringLiteral("padrao"),
                                          pasta, QStringLiteral("DATABASE"), QStringLiteral("FB"), false,
                                          true));
        EXPECT_EQ(conexao.params().password, QString::fromUtf8(caso.senha)) << caso.usuario;
        EXPECT_EQ(conexao.params().user, QString::fromUtf8(caso.usuario));
        EXPECT_EQ(conexao.params().database, QStringLiteral("/nao/existe/tavil.fdb"));
        EXPECT_EQ(conexao.params().role, QStringLiteral("RDB$ADMIN"));
        EXPECT_EQ(conexao.params().dialect, 3);
        EXPECT_FALSE(conexao.isConnected());
    }
    EXPECT_TRUE(hooks.messages->texts().isEmpty());
}

TEST_F(ConfiguraConexaoBancoTest, EmptyPasswordFallsBackToTheDefaultAndEmptyUserToUsuarioBanco)
{
    escreveIni(QStringLiteral("DATABASE"), QStringLiteral("/nao/existe/tavil.fdb"));
    // The key is present but has no value, which must count the same as having no password: the
    // caller's default, padrao, is used.
    escreveIni(QStringLiteral("PASSWORD"), QString());
    UsuarioBanco = QStringLiteral("SYSDBA");

    Connection conexao;
    ASSERT_TRUE(ConfiguraConexaoBanco(conexao, QString(), QStringLiteral("padrao"), pasta,
                                      QStringLiteral("DATABASE"), QStringLiteral("FB"), false, true));
    EXPECT_EQ(conexao.params().user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(conexao.params().password, QStringLiteral("padrao"));
    EXPECT_TRUE(hooks.messages->texts().isEmpty());
    // UsuarioBanco is a global, so it is cleared to keep the user name out of later tests.
    UsuarioBanco.clear();
}

TEST_F(ConfiguraConexaoBancoTest, OpensTheEmbeddedDatabase)
{
    escreveIni(QStringLiteral("DATABASE"), test::TestDatabase::instance().databasePath());
    Connection conexao;
    ASSERT_TRUE(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                      QStringLiteral("DATABASE"), QStringLiteral("FB"), true, true));
    ASSERT_TRUE(conexao.isConnected());
    // Reading CURRENT_USER back shows that the user name reached the engine and not just the
    // parameters.
    platform::db::Query q(conexao, QStringLiteral("select CURRENT_USER, count(*) from RDB$SUP"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(q.field(1).asInteger(), 1);
}

TEST_F(ConfiguraConexaoBancoTest, ConnectFailureAsksForHelpAndEnds)
{
    // Lies in the temporary folder but is never created, so the connect fails because the file is
    // missing.
    const QString banco = pasta + QStringLiteral("nao_existe.fdb");
    escreveIni(QStringLiteral("DATABASE"), banco);
    // The support address comes from section CONFIG, not from FB like the other keys.
    escreveIni(QStringLiteral("ENDERECO_SUPORTE"), QStringLiteral("https://suporte.example/firebird"),
               QStringLiteral("CONFIG"));

    // Errors not shown: false, closed, nothing asked.
    Connection conexao;
    EXPECT_FALSE(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                       QStringLiteral("DATABASE"), QStringLiteral("FB"), true, false));
    EXPECT_FALSE(conexao.isConnected());
    EXPECT_TRUE(hooks.messages->entries().empty());

    // Shown, answered Yes: the support article opens, then the program ends.
    hooks.messages->answers = {platform::AnswerYes, platform::AnswerNo};
    EXPECT_THROW(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                       QStringLiteral("DATABASE"), QStringLiteral("FB"), true, true),
                 test::ProgramaEncerrado);
    // An assertion that stops the test, because front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(hooks.messages->entries().size(), 1u);
    const auto pergunta = hooks.messages->entries().front();
    EXPECT_TRUE(pergunta.question);
    EXPECT_EQ(pergunta.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(pergunta.flags, platform::MbIconQuestion | platform::MbYesNo);
    // the reason in words, never the engine's own text
    EXPECT_EQ(
        pergunta.text,
        QStringLiteral("Não foi possível conectar ao banco de dados: \"") + banco +
            QStringLiteral("\".\rVerifique se o caminho é valido e se o servidor Firebird se encontra em "
                           "execução.\r\rO arquivo do banco de dados \"") +
            banco +
            QStringLiteral("\" não foi encontrado.\r\rDeseja buscar ajuda acessando o site da Morvane "
                           "Software e Sistemas?"));
    EXPECT_EQ(hooks.launcher->abertos, QStringList{QStringLiteral("https://suporte.example/firebird")});

    // Answered No: nothing opens (there is no Firebird control panel here), the program ends.
    EXPECT_THROW(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                       QStringLiteral("DATABASE"), QStringLiteral("FB"), true, true),
                 test::ProgramaEncerrado);
    // Still the one address from the Yes answer, as the list is not cleared between the two calls.
    EXPECT_EQ(hooks.launcher->abertos.size(), 1);
    EXPECT_TRUE(hooks.launcher->programas.empty());
}

TEST_F(ConfiguraConexaoBancoTest, MissingClientLibraryEndsTheProgramOnlyWhenErrorsAreShown)
{
    escreveIni(QStringLiteral("DATABASE"), QStringLiteral("/nao/existe/tavil.fdb"));
    // Replaces the library check with one that reports it missing. The previous check is kept and
    // put back at the end, because the hook is global and would affect later tests.
    auto anterior = setVerificacaoClienteFirebird([] { return false; });

    Connection conexao;
    // Connecting is switched off here, so the library check runs even when no connection is
    // wanted.
    EXPECT_THROW(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                       QStringLiteral("DATABASE"), QStringLiteral("FB"), false, true),
                 test::ProgramaEncerrado);
    EXPECT_EQ(hooks.messages->texts(),
              QStringList{QStringLiteral("Arquivo não encontrado: libfbclient.so.2\r") + kSuporte});
    EXPECT_EQ(hooks.messages->entries().front().kind, platform::MessageKind::Information);

    // With errors hidden the missing library is passed over, and the call succeeds because it does
    // not try to connect.
    EXPECT_TRUE(ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"), QStringLiteral("x"), pasta,
                                      QStringLiteral("DATABASE"), QStringLiteral("FB"), false, false));
    setVerificacaoClienteFirebird(anterior);
}

} // namespace
