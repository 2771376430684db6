#include "shared/routines/errors/database_restore.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
namespace db = tavil::platform::db;

namespace {

// Answers questions through a function and records every text.
class ScriptedHook : public platform::MessageHook
{
public:
    std::function<int(const QString &)> answer = [](const QString &) { return int(platform::AnswerYes); };
    QStringList texts;
    void showMessage(const QString &text, platform::MessageKind, const QString &) override { texts << text; }
    int ask(const QString &text, const QString &, int) override
    {
        texts << text;
        return answer(text);
    }
};

class RestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        ASSERT_TRUE(folder.isValid());
        platform::setProgramFolder(folder.path());
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("dados"))));
        DefineCaminhosLocais();
        main = tdb.connect();
        ConexaoPrincipal = main.get();
        hook = std::make_shared<ScriptedHook>();
        previousHook = platform::installMessageHook(hook);
        previousTermination = setSolicitacaoTermino([this] { ++terminations; });
        options.confereSenhaSupervisor = [] { return true; };
        options.selecionaArquivo = [this](const QString &) { return backupFile; };
    }
    void TearDown() override
    {
        platform::installMessageHook(previousHook);
        setSolicitacaoTermino(previousTermination);
        ConexaoPrincipal = nullptr;
        main.reset();
        qunsetenv("XDG_DATA_HOME");
        platform::setProgramFolder(QString());
    }

    void setParameter(const QString &key, const QString &value)
    {
        EXPECT_FALSE(GravaParametro(*main, key, value, QString()));
    }
    QString parameter(const QString &key) { return LeParametro(*main, key); }

    // A backup of the test database made with gbak itself.
    QString makeBackup()
    {
        const QString fbk = folder.filePath(QStringLiteral("copia.fbk"));
        QProcess gbak;
        gbak.start(QStringLiteral("/usr/bin/gbak"),
                   {QStringLiteral("-B"), QStringLiteral("-USER"), QStringLiteral("SYSDBA"),
                    test::TestDatabase::instance().databasePath(), fbk});
        EXPECT_TRUE(gbak.waitForFinished(60000));
        EXPECT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
        return fbk;
    }

    QTemporaryDir folder;
    std::unique_ptr<db::Connection> main;
    std::shared_ptr<ScriptedHook> hook;
    std::shared_ptr<platform::MessageHook> previousHook;
    SolicitacaoTermino previousTermination;
    OpcoesRestauracao options;
    QString backupFile;
    int terminations = 0;
};

} // namespace

TEST_F(RestoreTest, GbakBackupReplacesTheDatabaseOnceOthersHaveLeft)
{
    setParameter(QStringLiteral("ANTES"), QStringLiteral("1"));
    setParameter(QStringLiteral("CAMINHO_XML"), QStringLiteral("/dados/xml"));
    backupFile = makeBackup();
    setParameter(QStringLiteral("DEPOIS"), QStringLiteral("2"));

    // A second station is connected: the count refuses, the user gives up; nothing changed.
    std::unique_ptr<db::Connection> other = test::TestDatabase::instance().connect();
    EXPECT_EQ(UsuariosConectados(), 2 + (test::TestDatabase::instance().connection().isConnected() ? 1 : 0));
    QStringList usersQuestions;
    hook->answer = [&](const QString &text) {
        if (text.startsWith(QStringLiteral("No momento existem "))) {
            usersQuestions << text;
            return int(platform::AnswerNo);
        }
        return int(platform::AnswerYes);
    };
    EXPECT_FALSE(RestauraBackup(options));
    ASSERT_EQ(usersQuestions.size(), 1);
    EXPECT_TRUE(usersQuestions[0].contains(
        QStringLiteral(" usuário(s) conectados.\r\rSolicite que os mesmos fechem")));
    EXPECT_EQ(parameter(QStringLiteral("DEPOIS")), QStringLiteral("2"));
    EXPECT_EQ(terminations, 0);

    // Asked again after the others closed their programs: the restore goes on.
    usersQuestions.clear();
    hook->answer = [&](const QString &text) {
        if (text.startsWith(QStringLiteral("No momento existem "))) {
            usersQuestions << text;
            other.reset();
            test::TestDatabase::instance().connection().close();
        }
        return int(platform::AnswerYes);
    };
    hook->texts.clear();
    const bool restored = RestauraBackup(options);
    if (!restored) {
        QFile log(folder.filePath(QStringLiteral("COPIAS/log_backup_restauracao.txt")));
        log.open(QIODevice::ReadOnly);
        FAIL() << hook->texts.join(QStringLiteral(" | ")).toStdString() << "\n"
               << log.readAll().right(1500).toStdString();
    }
    const QString database = test::TestDatabase::instance().databasePath();
    EXPECT_TRUE(hook->texts.contains(QStringLiteral("Backup restaurado com sucesso para: ") + database));
    EXPECT_EQ(terminations, 1);

    // The database is the backup's again, with its records of the restore.
    EXPECT_TRUE(main->isConnected());
    EXPECT_EQ(parameter(QStringLiteral("ANTES")), QStringLiteral("1"));
    EXPECT_EQ(parameter(QStringLiteral("DEPOIS")), QString());
    EXPECT_EQ(parameter(QStringLiteral("CAMINHO_XML")), QString());
    db::Query audit(*main, QStringLiteral("select ID_AUDTIPO, DESCRICAO from TB_FUNC_AUDITORIA_SIS"));
    audit.open();
    ASSERT_FALSE(audit.eof());
    EXPECT_EQ(audit.field(0).asInteger(), 4);
    EXPECT_EQ(audit.field(1).asString(),
              QStringLiteral("SupporTavil. Rest. ") + backupFile + QLatin1Char(' ') + database);

    // The former file stays beside it.
    const QString former = database.left(database.size() - 4) + QStringLiteral("_substituido_") +
                           QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".FDB");
    EXPECT_TRUE(QFile::exists(former));

    platform::IniFile local(ArquivoIniLocal);
    const QStringList sections = local.ReadSections();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_TRUE(sections[0].startsWith(QStringLiteral("Restauração de backup do banco de dados ")));
    EXPECT_EQ(local.ReadString(sections[0], QStringLiteral("Origem")), backupFile);
    EXPECT_EQ(local.ReadString(sections[0], QStringLiteral("Destino")), database);
    EXPECT_EQ(local.ReadString(sections[0], QStringLiteral("Executavel")), QStringLiteral("SupportTavil"));
    platform::IniFile ini(folder.filePath(QStringLiteral("tavil.ini")));
    EXPECT_TRUE(ini.ReadString(QStringLiteral("FB"), QStringLiteral("Backup_Restaurado"))
                    .startsWith(backupFile + QStringLiteral(" p/ ") + database + QStringLiteral(" em ")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("COPIAS/log_backup_restauracao.txt"))));
}

TEST_F(RestoreTest, RefusesWhatIsNotAFirebirdBackup)
{
    struct Case
    {
        QString file;
        QString message;
    };
    const QString kvb = folder.filePath(QStringLiteral("copia.KvB"));
    const QString txt = folder.filePath(QStringLiteral("copia.txt"));
    for (const QString &f : {kvb, txt}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const Case cases[] = {
        {kvb, QStringLiteral(
                  "O arquivo selecionado é um pacote da ferramenta de cópias KvB, que não faz parte deste "
                  "sistema.\rSelecione o arquivo de backup do Firebird (fbk).")},
        {QString(), QStringLiteral("Arquivo de backup Firebird não encontrado: \"\"")},
        {txt, QStringLiteral("O arquivo selecionado não é um formato de backup válido (fbk).")},
    };
    for (const Case &c : cases) {
        hook->texts.clear();
        backupFile = c.file;
        EXPECT_FALSE(RestauraBackup(options));
        ASSERT_EQ(hook->texts.size(), 2);
        EXPECT_EQ(hook->texts[1], c.message);
    }
    // The supervisor refused: nothing more is asked.
    hook->texts.clear();
    options.confereSenhaSupervisor = [] { return false; };
    EXPECT_FALSE(RestauraBackup(options));
    EXPECT_EQ(hook->texts.size(), 1);
    EXPECT_TRUE(main->isConnected());
    EXPECT_EQ(terminations, 0);
}

TEST(RestoreLog, LastLineTellsTheOutcome)
{
    EXPECT_TRUE(LogRestauracaoConcluida(QStringLiteral("gbak:finishing, closing, and going home")));
    EXPECT_TRUE(
        LogRestauracaoConcluida(QStringLiteral("gbak:closing file, committing, and finishing. 1234 bytes")));
    EXPECT_TRUE(LogRestauracaoConcluida(QStringLiteral("IBE: Restore completed.")));
    EXPECT_FALSE(LogRestauracaoConcluida(QStringLiteral("gbak: ERROR:database might be in use")));
}
