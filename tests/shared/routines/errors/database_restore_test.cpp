/*
 * Checks the replacement of the database by a Firebird backup, using the real gbak on the test
 * database. A restore asks for confirmation and the supervisor's password, takes the chosen file,
 * waits until other users have left, saves a safety copy beside the database and then restores.
 * Success is recorded in the new database and in two ini files, and ends with a request to
 * terminate the program. ScriptedHook plays the user, while the fixture supplies the password
 * check and the file. Safety copies stay on disk between tests, so tests that count them depend on
 * earlier ones being removed.
 */
#include "shared/routines/errors/database_restore.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/archive/zip_writer.h"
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
#include "support/write_transaction_guard.h"

using namespace tavil;
using namespace tavil::shared;
namespace db = tavil::platform::db;

namespace {

// Answers questions through a function and records every text.
class ScriptedHook : public platform::MessageHook
{
public:
    // Agrees to every question unless a test puts in its own function, so a test need only script
    // the question it is about.
    std::function<int(const QString &)> answer = [](const QString &) { return int(platform::AnswerYes); };
    QStringList texts;
    void showMessage(const QString &text, platform::MessageKind, const QString &) override
    {
        // Runs before the text is recorded. False marks a plain message and true, in ask, a
        // question that waits for the user.
        test::ConfereSemTransacaoDeEscrita(text, false);
        texts << text;
    }
    int ask(const QString &text, const QString &, int) override
    {
        test::ConfereSemTransacaoDeEscrita(text, true);
        // Recorded before the answer is worked out, so the question is in the list even while the
        // answer function acts on connections.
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
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(folder.isValid());
        platform::setProgramFolder(folder.path());
        // Must come before DefineCaminhosLocais, so that the local paths, among them
        // ArquivoIniLocal, are worked out under the temporary folder and not in the user's own
        // data.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("dados"))));
        DefineCaminhosLocais();
        // A connection of its own for the program under test; the shared one of TestDatabase then
        // counts as another user.
        main = tdb.connect();
        ConexaoPrincipal = main.get();
        hook = std::make_shared<ScriptedHook>();
        previousHook = platform::installMessageHook(hook);
        // Counts the requests to end the program, which lets a test tell a finished restore, 1,
        // from a refused or failed one, 0.
        previousTermination = setSolicitacaoTermino([this] { ++terminations; });
        options.confereSenhaSupervisor = [] { return true; };
        // Reads backupFile when the file is asked for, so a test may set it long after SetUp.
        options.selecionaArquivo = [this](const QString &) { return backupFile; };
    }
    void TearDown() override
    {
        platform::installMessageHook(previousHook);
        setSolicitacaoTermino(previousTermination);
        // The global pointer is cleared before the connection is destroyed, so that it does not
        // point at a released object.
        ConexaoPrincipal = nullptr;
        main.reset();
        qunsetenv("XDG_DATA_HOME");
        platform::setProgramFolder(QString());
    }

    void setParameter(const QString &key, const QString &value)
    {
        EXPECT_FALSE(GravaParametro(*main, key, value, QString()));
    }
    // An absent parameter reads as an empty text, which the tests use to see that a key is gone.
    QString parameter(const QString &key) { return LeParametro(*main, key); }

    // A backup of the test database made with gbak itself.
    QString makeBackup()
    {
        const QString fbk = folder.filePath(QStringLiteral("copia.fbk"));
        QProcess gbak;
        gbak.start(QStringLiteral("/usr/bin/gbak"),
                   {QStringLiteral("-B"), QStringLiteral("-USER"), QStringLiteral("SYSDBA"),
                    test::TestDatabase::instance().databasePath(), fbk});
        // False on a timeout and also when gbak could not be started; the exit code then tells
        // whether the backup itself worked.
        EXPECT_TRUE(gbak.waitForFinished(60000));
        EXPECT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
        return fbk;
    }

    // The safety copies beside the test database.
    static QStringList safetyCopies()
    {
        // Only the last extension is dropped: for a database teste.fdb the pattern is
        // teste_substituido_*.fbk, with the varying part of the name left open.
        const QFileInfo database(test::TestDatabase::instance().databasePath());
        QStringList found;
        for (const QFileInfo &f : database.dir().entryInfoList(
                 {database.completeBaseName() + QStringLiteral("_substituido_*.fbk")}, QDir::Files))
            found << f.absoluteFilePath();
        return found;
    }
    // For tests that expect exactly one copy, as one left by an earlier test would make two.
    static void removeSafetyCopies()
    {
        for (const QString &f : safetyCopies())
            QFile::remove(f);
    }

    // A parameter as a backup holds it: the backup restored with gbak into a scratch database.
    QString parameterIn(const QString &fbk, const QString &key)
    {
        const QString scratch = folder.filePath(QStringLiteral("conferencia.fdb"));
        // This form of gbak's restore does not overwrite an existing file, so the scratch database
        // of an earlier call has to go first.
        QFile::remove(scratch);
        QProcess gbak;
        gbak.start(QStringLiteral("/usr/bin/gbak"),
                   {QStringLiteral("-R"), QStringLiteral("-USER"), QStringLiteral("SYSDBA"), fbk, scratch});
        if (!gbak.waitForFinished(120000) || gbak.exitCode() != 0) {
            // ASSERT cannot be used in a function that returns a value. The failure is recorded
            // and an empty text returned, which the caller's comparison then reports as well.
            ADD_FAILURE() << "the copy does not restore: " << gbak.readAllStandardError().toStdString();
            return {};
        }
        // Takes the user and the other settings from the main connection and changes only the
        // database, so the working connection stays untouched.
        db::ConnectionParams params = main->params();
        params.database = scratch;
        db::Connection other(params);
        other.open();
        return LeParametro(other, key);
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
    // ANTES is in the backup and DEPOIS is written after it, so the two tell later which database
    // is open. CAMINHO_XML is in the backup as well, but must not survive the restore.
    setParameter(QStringLiteral("ANTES"), QStringLiteral("1"));
    setParameter(QStringLiteral("CAMINHO_XML"), QStringLiteral("/dados/xml"));
    backupFile = makeBackup();
    setParameter(QStringLiteral("DEPOIS"), QStringLiteral("2"));

    // A second station is connected: the count refuses, the user gives up; nothing changed.
    std::unique_ptr<db::Connection> other = test::TestDatabase::instance().connect();
    // The main connection and the second station make 2; the shared test connection adds one if it
    // happens to be open.
    EXPECT_EQ(UsuariosConectados(), 2 + (test::TestDatabase::instance().connection().isConnected() ? 1 : 0));
    QStringList usersQuestions;
    hook->answer = [&](const QString &text) {
        // Only the question about connected users is declined; the confirmation before it gets a
        // yes, otherwise the restore would end too early to test this.
        if (text.startsWith(QStringLiteral("No momento existem "))) {
            usersQuestions << text;
            return int(platform::AnswerNo);
        }
        return int(platform::AnswerYes);
    };
    EXPECT_FALSE(RestauraBackup(options));
    // Declining ends the attempt; had the routine counted again, the question would appear twice.
    ASSERT_EQ(usersQuestions.size(), 1);
    EXPECT_TRUE(usersQuestions[0].contains(
        QStringLiteral(" usuário(s) conectados.\r\rSolicite que os mesmos fechem")));
    EXPECT_EQ(parameter(QStringLiteral("DEPOIS")), QStringLiteral("2"));
    EXPECT_EQ(terminations, 0);

    // Asked again after the others closed their programs: the restore goes on.
    usersQuestions.clear();
    // The others leave while the question is open, as they would in practice. The yes that follows
    // makes the routine count again, and it now finds nobody else.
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
    // A failure shows the recorded texts and the last 1500 bytes of the restore's log, since the
    // result alone does not tell what gbak objected to.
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
    // The backup held /dados/xml, so the empty value shows that the restore clears this path on
    // purpose.
    EXPECT_EQ(parameter(QStringLiteral("CAMINHO_XML")), QString());
    // The audit row has to be written after the restore; one written before it would have gone
    // with the replaced database.
    db::Query audit(*main, QStringLiteral("select ID_AUDTIPO, DESCRICAO from TB_FUNC_AUDITORIA_SIS"));
    audit.open();
    ASSERT_FALSE(audit.eof());
    EXPECT_EQ(audit.field(0).asInteger(), 4);
    EXPECT_EQ(audit.field(1).asString(),
              QStringLiteral("SupporTavil. Rest. ") + backupFile + QLatin1Char(' ') + database);

    // The former database stays beside it as a gbak backup, taken before the restore: it holds DEPOIS.
    const QStringList former = safetyCopies();
    ASSERT_EQ(former.size(), 1);
    // Restoring the copy into a scratch database proves that it is readable and that it was taken
    // after DEPOIS had been written.
    EXPECT_EQ(parameterIn(former[0], QStringLiteral("DEPOIS")), QStringLiteral("2"));

    // A second record is kept outside the database, in the local ini file, with one section for
    // each restore.
    platform::IniFile local(ArquivoIniLocal);
    const QStringList sections = local.ReadSections();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_TRUE(sections[0].startsWith(QStringLiteral("Restauração de backup do banco de dados ")));
    EXPECT_EQ(local.ReadString(sections[0], QStringLiteral("Origem")), backupFile);
    EXPECT_EQ(local.ReadString(sections[0], QStringLiteral("Destino")), database);
    EXPECT_EQ(local.ReadString(sections[0], QStringLiteral("Executavel")), QStringLiteral("SupportTavil"));
    platform::IniFile ini(folder.filePath(QStringLiteral("tavil.ini")));
    // The entry goes on after the last word with a part that varies, so only its beginning is
    // compared.
    EXPECT_TRUE(ini.ReadString(QStringLiteral("FB"), QStringLiteral("Backup_Restaurado"))
                    .startsWith(backupFile + QStringLiteral(" p/ ") + database + QStringLiteral(" em ")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("COPIAS/log_backup_restauracao.txt"))));
}

TEST_F(RestoreTest, FailedRestoreTellsWhereTheCheckedCopyIs)
{
    // The previous restore may have left a copy, and this test expects exactly one.
    removeSafetyCopies();
    setParameter(QStringLiteral("ANTES_DA_FALHA"), QStringLiteral("7"));
    backupFile = folder.filePath(QStringLiteral("estragado.fbk"));
    {
        QFile bad(backupFile);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // The name has the right extension, so the file passes the check of its type and fails
        // later, in gbak itself, when the safety copy already exists.
        bad.write(QByteArray(4096, 'x'));
    }
    // Closes the shared connection when the users are counted, so that the restore gets as far as
    // gbak.
    hook->answer = [](const QString &text) {
        if (text.startsWith(QStringLiteral("No momento existem ")))
            test::TestDatabase::instance().connection().close();
        return int(platform::AnswerYes);
    };
    EXPECT_FALSE(RestauraBackup(options));
    // The program is not asked to end, so the user can restore the safety copy through the same
    // routine.
    EXPECT_EQ(terminations, 0);

    const QStringList copies = safetyCopies();
    ASSERT_EQ(copies.size(), 1);
    // The message must give the full path of the copy, which is the user's way back to the former
    // database.
    EXPECT_TRUE(hook->texts.contains(
        QStringLiteral("A cópia de segurança do banco de dados anterior à "
                       "restauração está em:\r") +
        copies[0] + QStringLiteral("\rPara voltar a ele, restaure essa cópia por esta mesma rotina.")))
        << hook->texts.join(QStringLiteral(" | ")).toStdString();
    // The copy is a sound backup of the database as it was.
    EXPECT_EQ(parameterIn(copies[0], QStringLiteral("ANTES_DA_FALHA")), QStringLiteral("7"));
    // A failed restore may leave the old database in place or gone, and the test accepts either.
    // In the second case it restores the copy itself, with the option that replaces an existing
    // file.
    if (!main->isConnected()) {
        // gbak took the database with it: the copy brings it back.
        QProcess gbak;
        gbak.start(QStringLiteral("/usr/bin/gbak"),
                   {QStringLiteral("-R"), QStringLiteral("-REP"), QStringLiteral("-USER"),
                    QStringLiteral("SYSDBA"), copies[0], test::TestDatabase::instance().databasePath()});
        ASSERT_TRUE(gbak.waitForFinished(120000));
        main->open();
    }
    EXPECT_EQ(parameter(QStringLiteral("ANTES_DA_FALHA")), QStringLiteral("7"));
    removeSafetyCopies();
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
    // An archive of a copy without the database backup, and a file that only looks like one.
    const QString zip = folder.filePath(QStringLiteral("TAVIL05032025.zip"));
    {
        platform::archive::ZipWriter writer(zip);
        writer.add(QStringLiteral("COPIAS/XML.zip"), "xml");
        // The name ends in a slash, which marks a folder in a zip archive, so this entry must not
        // be taken for the database backup.
        writer.add(QStringLiteral("COPIAS/TAVIL.FBK/"), QByteArray());
        writer.close();
    }
    // Left empty on purpose: the kvb and txt files are refused by their extension, and the last
    // one is named zip without being an archive.
    for (const QString &f : {kvb, txt, txt + QStringLiteral(".zip")}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const Case cases[] = {
        {kvb,
         QStringLiteral(
             "O arquivo selecionado é um pacote da ferramenta de cópias KvB, que não faz parte deste "
             "sistema.\rSelecione o arquivo de backup do Firebird (fbk) ou a cópia de segurança (zip).")},
        {QString(), QStringLiteral("Arquivo de backup Firebird não encontrado: \"\"")},
        {zip, QStringLiteral("O arquivo selecionado não contém a cópia do banco de dados (TAVIL.FBK).")},
        {txt + QStringLiteral(".zip"),
         QStringLiteral("O arquivo selecionado não contém a cópia do banco de dados (TAVIL.FBK).")},
        {txt, QStringLiteral("O arquivo selecionado não é um formato de backup válido (fbk).")},
    };
    for (const Case &c : cases) {
        hook->texts.clear();
        backupFile = c.file;
        EXPECT_FALSE(RestauraBackup(options));
        // The first text is the confirmation and the second the refusal. The assertion also
        // protects the access to the second entry.
        ASSERT_EQ(hook->texts.size(), 2);
        EXPECT_EQ(hook->texts[1], c.message);
    }
    // The supervisor refused: nothing more is asked.
    hook->texts.clear();
    // With the password refused, the confirmation is the single text: no file is asked for and no
    // message follows.
    options.confereSenhaSupervisor = [] { return false; };
    EXPECT_FALSE(RestauraBackup(options));
    EXPECT_EQ(hook->texts.size(), 1);
    // A refusal comes before the connection is closed, so the program can go on working.
    EXPECT_TRUE(main->isConnected());
    EXPECT_EQ(terminations, 0);
}

TEST(RestoreLog, DatabaseEntryOfACopysArchive)
{
    QTemporaryDir folder;
    // An entry named TAVIL.FBK is preferred, in any folder and any case: x/tavil.fbk wins although
    // TAVIL_ORM.FBK comes first. Another fbk serves only when there is no such entry, and without
    // one the result is empty.
    const struct
    {
        QStringList entries;
        QString expected;
    } cases[] = {
        {{QStringLiteral("COPIAS/XML.zip"), QStringLiteral("COPIAS/TAVIL.FBK")},
         QStringLiteral("COPIAS/TAVIL.FBK")},
        {{QStringLiteral("COPIAS/TAVIL_ORM.FBK"), QStringLiteral("x/tavil.fbk")},
         QStringLiteral("x/tavil.fbk")},
        {{QStringLiteral("COPIAS/TAVIL_ORM.FBK")}, QStringLiteral("COPIAS/TAVIL_ORM.FBK")},
        {{QStringLiteral("COPIAS/XML.zip")}, QString()},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString zip = folder.filePath(QStringLiteral("c%1.zip").arg(++n));
        platform::archive::ZipWriter writer(zip);
        for (const QString &e : c.entries)
            writer.add(e, "x");
        // A zip archive's directory is written at its end, so the entries cannot be listed before
        // the writer is closed.
        writer.close();
        EXPECT_EQ(EntradaBancoCopiaSeguranca(zip), c.expected) << n;
    }
    // A missing archive gives the same empty answer as one without a backup, so the caller has a
    // single case to handle.
    EXPECT_EQ(EntradaBancoCopiaSeguranca(folder.filePath(QStringLiteral("nenhum.zip"))), QString());
}

TEST(RestoreLog, LastLineTellsTheOutcome)
{
    // The verdict rests on the closing words of the log's last line. Text may follow them, as the
    // byte count in the next check does, and an error line must not pass.
    EXPECT_TRUE(LogRestauracaoConcluida(QStringLiteral("gbak:finishing, closing, and going home")));
    EXPECT_TRUE(
        LogRestauracaoConcluida(QStringLiteral("gbak:closing file, committing, and finishing. 1234 bytes")));
    EXPECT_TRUE(LogRestauracaoConcluida(QStringLiteral("IBE: Restore completed.")));
    EXPECT_FALSE(LogRestauracaoConcluida(QStringLiteral("gbak: ERROR:database might be in use")));
}
