// A private Firebird server on 127.0.0.1 is stopped under a connected client: the global handler's
// reconnect tries, without a bound until the server is back or the user ends the program, its messages,
// the final record in the local settings file, and a restart that reconnects.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/local_paths.h"
#include "standins/firebird_server.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::shared;
namespace db = tavil::platform::db;

namespace {

class RecordingLauncher : public LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return true; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

const QString kFailure =
    QStringLiteral("Falha na conexão com o servidor Firebird.\rTentando reativar a conexão de rede.");
const QString kBack =
    QStringLiteral("Reconectado ao servidor.\rTente novamente refazer o último processo iniciado.");

class ReconnectTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        client = new QTemporaryDir;
        ASSERT_TRUE(db::useDataFolderFirebird(client->path()));
        server = new test::FirebirdTestServer;
        ASSERT_TRUE(server->isPrepared()) << server->error().toStdString();
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        db::ConnectionParams p;
        p.password = QString::fromLatin1(test::FirebirdTestServer::kSenhaSysdba);
        p.database = server->location(server->dataFolder() + QStringLiteral("/tavil.fdb"));
        db::createDatabaseFile(p, {16384, /*forcedWrites=*/false});
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        delete client;
        client = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        platform::setProgramFolder(folder.path());
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("dados"))));
        ArquivoIniLocal.clear();
        DefineCaminhosLocais();
        platform::IniFile ini(folder.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("FB"), QStringLiteral("Database"), location()));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("ENDERECO_SUPORTE"),
                                    QStringLiteral("https://suporte.example.com/artigo-conexao")));

        db::ConnectionParams p;
        p.password = QString::fromLatin1(test::FirebirdTestServer::kSenhaSysdba);
        p.database = location();
        main = std::make_unique<db::Connection>(p);
        main->open();
        ConexaoPrincipal = main.get();

        hook = test::RecordingMessageHook::install();
        launcher = std::make_shared<RecordingLauncher>();
        previousLauncher = instalaLancadorDesktop(launcher);
        previousTermination = setSolicitacaoTermino([this] { ++terminations; });
        InstalaTratamentoErros();
    }
    void TearDown() override
    {
        setEnvioRelatorioErro({});
        setTratamentoConexaoPerdida({});
        setSolicitacaoTermino(previousTermination);
        instalaLancadorDesktop(previousLauncher);
        ConexaoPrincipal = nullptr;
        main.reset();
        hook.reset();
        qunsetenv("XDG_DATA_HOME");
        platform::setProgramFolder(QString());
    }

    static QString location()
    {
        return server->location(server->dataFolder() + QStringLiteral("/tavil.fdb"));
    }

    static db::DbError lostError(db::Connection &c)
    {
        try {
            db::Query q(c, QStringLiteral("select count(*) from RDB$RELATIONS"));
            q.open();
        } catch (const db::DbError &e) {
            return e;
        }
        ADD_FAILURE() << "the query did not fail";
        return db::DbError(QString());
    }

    static int count(db::Connection &c)
    {
        db::Query q(c, QStringLiteral("select count(*) from MON$ATTACHMENTS"));
        q.open();
        return q.field(0).asInteger();
    }

    static QTemporaryDir *client;
    static test::FirebirdTestServer *server;
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> main;
    std::shared_ptr<test::RecordingMessageHook> hook;
    std::shared_ptr<RecordingLauncher> launcher;
    std::shared_ptr<LancadorDesktop> previousLauncher;
    SolicitacaoTermino previousTermination;
    int terminations = 0;
};

QTemporaryDir *ReconnectTest::client = nullptr;
test::FirebirdTestServer *ReconnectTest::server = nullptr;

} // namespace

// A server that stays away is tried without a bound: after the first round of four tries the user is told,
// at each try, that the server is out of reach and that the system keeps trying; only the user's choice to
// end the program stops the tries, which then offers the help article, records the failure and ends.
TEST_F(ReconnectTest, ServerThatStaysAwayIsTriedUntilTheUserEndsTheProgram)
{
    ASSERT_GE(count(*main), 1);
    server->kill();
    const db::DbError e = lostError(*main);
    EXPECT_TRUE(e.isLostConnection() || TExcecoes::IsConnectionLost(e.message()))
        << e.message().toStdString();

    hook->answers = {platform::AnswerYes}; // open the support article
    test::CountingSleeper pausas;
    std::vector<int> tentativas;
    QStringList avisos;
    const EsperaReconexao anterior =
        setEsperaReconexao([&](const QString &aviso, int tentativa, std::chrono::milliseconds pausa) {
            tentativas.push_back(tentativa);
            if (tentativa > 0) {
                avisos << aviso;
                EXPECT_EQ(pausa, TExcecoes::kPausaReconexao);
            }
            return tentativa < 30; // the user ends the program at the 30th try
        });
    TExcecoes::ManipulaExcecoes(QString(), e);
    setEsperaReconexao(anterior);
    // The first round's pauses after tries 1 to 3, then tries 4 to 30 told to the user, then the notice
    // taken away.
    EXPECT_EQ(pausas.pauses(), std::vector<std::chrono::milliseconds>(3, TExcecoes::kPausaReconexao));
    std::vector<int> esperadas;
    for (int t = 4; t <= 30; ++t)
        esperadas.push_back(t);
    esperadas.push_back(0);
    EXPECT_EQ(tentativas, esperadas);
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_TRUE(avisos.first().startsWith(
        QStringLiteral("O servidor Firebird está fora de alcance (tentativa 4 de reconectar).\r")));
    EXPECT_TRUE(avisos.last().contains(QStringLiteral("(tentativa 30 de reconectar)")));
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("tavil.ini: ") + location() + QLatin1Char('.')));
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("a venda aberta é mantida")));
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("a cada 5 segundos")));

    const auto entries = hook->entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, kFailure);
    EXPECT_EQ(entries[0].kind, platform::MessageKind::Information);
    EXPECT_TRUE(entries[1].question);
    EXPECT_EQ(entries[1].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(entries[1].flags, platform::MbYesNo | platform::MbIconQuestion);
    EXPECT_TRUE(
        entries[1].text.startsWith(QStringLiteral("Não foi possível conectar-se ao banco de dados.\r")));
    EXPECT_TRUE(entries[1].text.contains(QStringLiteral("tavil.ini: ") + location() +
                                         QStringLiteral(".\rDeseja buscar")));
    // The handler went on with the same error: shown as it is (report and audit fail silently).
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].text, e.message());
    EXPECT_EQ(entries[2].kind, platform::MessageKind::Error);
    EXPECT_EQ(launcher->abertos, QStringList{QStringLiteral("https://suporte.example.com/artigo-conexao")});
    EXPECT_EQ(terminations, 1);

    platform::IniFile local(ArquivoIniLocal);
    const QStringList sections = local.ReadSections();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_TRUE(sections[0].startsWith(QStringLiteral("TAVIL - Erro de conexao ao BD em ")));
    const QDateTime when = QDateTime::fromString(sections[0].mid(33), QStringLiteral("dd/MM/yyyy HH:mm"));
    EXPECT_TRUE(when.isValid()) << sections[0].toStdString();
    EXPECT_LT(qAbs(when.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(local.ReadString(sections[0], QStringLiteral("Mensagem original")),
              QString(e.message()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// A server away far longer than the first round of tries comes back: the connection works again, the
// notice goes, nothing asks to end the program and nothing is recorded as a failure.
TEST_F(ReconnectTest, ServerBackAfterManyTriesIsReconnectedWithoutEndingTheProgram)
{
    server->kill();
    const db::DbError e = lostError(*main);
    test::CountingSleeper pausas;
    std::vector<int> tentativas;
    const EsperaReconexao anterior =
        setEsperaReconexao([&](const QString &, int tentativa, std::chrono::milliseconds) {
            tentativas.push_back(tentativa);
            if (tentativa == 25) {
                EXPECT_TRUE(server->start()) << server->error().toStdString();
            }
            return true;
        });
    TExcecoes::ManipulaExcecoes(QString(), e);
    setEsperaReconexao(anterior);
    std::vector<int> esperadas;
    for (int t = 4; t <= 25; ++t)
        esperadas.push_back(t);
    esperadas.push_back(0);
    EXPECT_EQ(tentativas, esperadas);
    EXPECT_EQ(hook->texts(), (QStringList{kFailure, kBack}));
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(launcher->abertos.isEmpty());
    EXPECT_GE(count(*main), 1);
    EXPECT_TRUE(platform::IniFile(ArquivoIniLocal).ReadSections().isEmpty());
}

TEST_F(ReconnectTest, ServerRestartedMeanwhileIsReconnectedThroughTheQueryRoutine)
{
    server->kill();
    // The server is back during the pause after the first failed try.
    test::CountingSleeper pausas([](std::chrono::milliseconds) { server->start(); });
    auto q = NovaQuery(main.get());
    const bool opened = AbreConsulta(*q, QStringLiteral("select count(*) from RDB$RELATIONS"), false);
    EXPECT_EQ(pausas.count(), 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(hook->texts(), (QStringList{kFailure, kBack}));
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(main->isConnected());
    EXPECT_GE(count(*main), 1); // the connection works again
    EXPECT_TRUE(platform::IniFile(ArquivoIniLocal).ReadSections().isEmpty());
}
