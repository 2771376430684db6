/*
 * Exercises the database copy from the operator's question to the finished archive, mostly with
 * the real gbak. A manual copy runs gbak, judges it by the last line of its log, checks the
 * destination folder, renames older archives and then packs the result. The parameters
 * BACKUP_PARAM1, BACKUP_NOME1 and their second set choose folders and names, so tests set them
 * before IniciaBackup. Failures arrive in two ways: ErroBackup carries the operator's message,
 * while a failed packing returns false and leaves its text in kvbErrorLog.log.
 */
#include "backoffice/main/backup/database_backup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backup_test_support.h"
#include "platform/archive/zip_reader.h"
#include "platform/db/query.h"
#include "shared/routines/errors/database_restore.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/local_paths.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace db = tavil::platform::db;
using test::BackupFixture;

namespace {

// The name "DATA" yields for the clock's date: TAVIL, then day, month and year, so 5 March 2025
// gives 05032025.
const QString kDuplaData = QStringLiteral("TAVIL05032025");

// Every table of the database with its row count (the audit table apart: the restore writes its own row).
QMap<QString, qint64> rowCounts(db::Connection &conexao)
{
    QStringList tables;
    {
        // Keeps user tables only: system objects have a non-zero flag and views have a view_blr.
        // Catalogue names are padded with blanks, hence the trim.
        db::Query q(conexao, QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                            "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null "
                                            "order by 1"));
        q.open();
        for (; !q.eof(); q.next())
            tables << q.field(0).asString();
    }
    QMap<QString, qint64> counts;
    for (const QString &table : tables) {
        if (table == QLatin1String("TB_FUNC_AUDITORIA_SIS"))
            continue;
        // Names from the catalogue, quoted.
        db::Query q(conexao, QStringLiteral("select count(*) from \"%1\"").arg(table));
        q.open();
        counts.insert(table, q.field(0).asInteger());
    }
    return counts;
}

// Counted apart because the restored database is expected to hold exactly one audit row more than
// its source.
qint64 auditRows(db::Connection &conexao)
{
    db::Query q(conexao, QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS"));
    q.open();
    return q.field(0).asInteger();
}

} // namespace

// A full round trip: copy, pack, restore into a second database, then compare the row counts of
// every table. Opening the archive alone would not show that its contents can be restored.
TEST_F(BackupFixture, ManualCopyArchivesTheDatabaseAndRestoresWithTheSameRows)
{
    setParameter(QStringLiteral("BACKUP_PARAM1"), destino());
    setParameter(QStringLiteral("BACKUP_NOME1"), QStringLiteral("DATA"));
    setParameter(QStringLiteral("CAMINHO_XML"), QString());
    {
        // Leaves one known row in a table that SetUp emptied, so the comparison after the restore
        // covers data written by this test.
        db::Query q(*main,
                    QStringLiteral("update or insert into TB_BACKUP (HORA, SHUTDOWN) values ('07:30', 1) "
                                   "matching (HORA)"));
        q.execute();
    }
    // An older archive of the same name goes to ".BAK" first.
    QDir().mkpath(destino());
    writeFile(destino() + QStringLiteral("/") + kDuplaData + QStringLiteral(".zip"), "antigo");
    // Passing true to IniciaBackup makes it ask first, and this is the reply to that question.
    hook->answers = {platform::AnswerYes};

    ASSERT_TRUE(IniciaBackup(*main, true, 0, ambiente))
        << hook->texts().join(QStringLiteral(" | ")).toStdString();

    EXPECT_TRUE(QFileInfo(programa(QStringLiteral("COPIAS/TAVIL.FBK"))).size() > 0);
    // gbak writes this as its closing line, so finding it last means that the backup ran to its
    // end.
    EXPECT_TRUE(shared::UltimaLinhaLogGbak(programa(QStringLiteral("COPIAS/log_backup.txt")))
                    .contains(QStringLiteral("gbak:closing file, committing, and finishing.")));
    const QString archive = destino() + QStringLiteral("/") + kDuplaData + QStringLiteral(".zip");
    ASSERT_TRUE(QFileInfo::exists(archive));
    // The old bytes under the new name show that the earlier archive was renamed rather than
    // overwritten.
    EXPECT_EQ(readFile(archive + QStringLiteral(".BAK")), QByteArray("antigo"));
    QStringList names;
    for (const auto &e : platform::archive::listZip(archive))
        names << e.name;
    EXPECT_TRUE(names.contains(QStringLiteral("COPIAS/TAVIL.FBK")))
        << names.join(QLatin1Char(',')).toStdString();
    const auto entries = hook->entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries.front().question);
    EXPECT_EQ(entries.front().text, QStringLiteral("Iniciar o procedimento de backup?"));
    EXPECT_EQ(entries.front().caption, QStringLiteral("Cópia de segurança dos dados"));
    EXPECT_EQ(entries.back().text, QStringLiteral("Backup executado com sucesso."));
    // The popup was shown before gbak started and closed at the end.
    ASSERT_FALSE(popup.empty());
    EXPECT_TRUE(popup.front());
    EXPECT_FALSE(popup.back());

    // The archive restored by the restore routine into a new database file holds the same rows.
    const QMap<QString, qint64> before = rowCounts(*main);
    const qint64 auditBefore = auditRows(*main);
    // Guards the comparison below, which would also hold between two empty databases.
    ASSERT_GT(before.value(QStringLiteral("TB_PARAMETRO")), 0);
    ASSERT_EQ(before.value(QStringLiteral("TB_BACKUP")), 1);
    std::unique_ptr<db::Connection> novoConectado = test::TestDatabase::second().connect();
    db::Connection &novo = *novoConectado;
    // The restore routine works on the global main connection, so that is pointed at the second
    // database for the length of the call.
    shared::ConexaoPrincipal = &novo;
    int terminations = 0;
    // The restore asks the program to end when it finishes. The handler put in its place only
    // counts the request, and the previous handler is kept to be put back.
    auto previousTermination = shared::setSolicitacaoTermino([&terminations] { ++terminations; });
    shared::OpcoesRestauracao opcoes;
    // These two functions answer for the operator: the supervisor check passes and the file choice
    // gives the archive just made.
    opcoes.confereSenhaSupervisor = [] { return true; };
    opcoes.selecionaArquivo = [&archive](const QString &) { return archive; };
    hook->clear();
    const bool restored = shared::RestauraBackup(opcoes);
    // Both globals are put back before the ASSERT on the result, which would otherwise leave the
    // test with the counting handler still installed.
    shared::setSolicitacaoTermino(previousTermination);
    shared::ConexaoPrincipal = main.get();
    ASSERT_TRUE(restored) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(rowCounts(novo), before);
    EXPECT_EQ(auditRows(novo), auditBefore + 1); // the restore's own record
    // The unpacked database backup went with its private folder.
    EXPECT_TRUE(QDir(programa(QStringLiteral("COPIAS")))
                    .entryList({QStringLiteral("restauracao-*")}, QDir::Dirs)
                    .isEmpty());
    novo.close();
}

TEST_F(BackupFixture, CopyMessages)
{
    QFile::remove(folder.filePath(QStringLiteral("arquivo")));
    writeFile(folder.filePath(QStringLiteral("arquivo")), "x");
    // Folders that must be refused, each with its message. Blank and all-space values count as not
    // filled in. A path below a plain file, a drive-letter path and a relative name count as not
    // found, and the message shows the drive path without its trailing backslash.
    const struct
    {
        QString pasta;
        QString mensagem;
    } casos[] = {
        {QString(), QStringLiteral("Não criou o backup.\n\nParâmetro não preenchido.\n\n")},
        {QStringLiteral("   "), QStringLiteral("Não criou o backup.\n\nParâmetro não preenchido.\n\n")},
        {folder.filePath(QStringLiteral("arquivo/sub")),
         QStringLiteral("Pasta informada no cadastro de parâmetros não foi encontrada: ") +
             folder.filePath(QStringLiteral("arquivo/sub"))},
        {QStringLiteral("D:\\BACKUP\\"),
         QStringLiteral("Pasta informada no cadastro de parâmetros não foi encontrada: D:\\BACKUP")},
        {QStringLiteral("copias"),
         QStringLiteral("Pasta informada no cadastro de parâmetros não foi encontrada: copias")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        try {
            PreparaPastaDestino(c.pasta);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const ErroBackup &erro) {
            EXPECT_EQ(erro.mensagem(), c.mensagem);
        }
    }
    // A folder that does not exist yet is made with its parents (one trailing "/" dropped).
    const QString nova = folder.filePath(QStringLiteral("a/b/c"));
    // Blanks around the path are cut first, which exposes the trailing slash, and then that is
    // dropped: " a/b/c/ " becomes "a/b/c".
    EXPECT_EQ(PreparaPastaDestino(QStringLiteral(" ") + nova + QStringLiteral("/ ")), nova);
    EXPECT_TRUE(QFileInfo(nova).isDir());

    // Through the manual copy: the check stops the copy after gbak and nothing is archived.
    setParameter(QStringLiteral("BACKUP_PARAM1"), QString());
    try {
        IniciaBackup(*main, false, 0, ambiente);
        ADD_FAILURE() << "copied";
    } catch (const ErroBackup &erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("Não criou o backup.\n\nParâmetro não preenchido.\n\n"));
    }
    // Without the question the database copy is named TAVIL_ORM.FBK, where the asking run writes
    // TAVIL.FBK. Its presence shows that gbak had finished when the folder was refused.
    EXPECT_TRUE(QFileInfo(programa(QStringLiteral("COPIAS/TAVIL_ORM.FBK"))).size() > 0);
    EXPECT_TRUE(hook->entries().empty()); // without the question nothing is asked

    // The destinations set up in these tests are numbered 1 and 2; any attempt with "3" must
    // throw, not return false.
    EXPECT_THROW(FazCopia(*main, QStringLiteral("3"), QString(), 0, ambiente, clock.now), ErroBackup);
}

TEST_F(BackupFixture, UnreadableDatabaseArchivesNothing)
{
    setParameter(QStringLiteral("BACKUP_PARAM1"), destino());
    const QString junk = folder.filePath(QStringLiteral("lixo.fdb"));
    // Filler bytes form no database, so gbak fails by itself and its own log supplies the reason.
    writeFile(junk, QByteArray(70000, 'x'));
    // Names the file to copy in place of the database behind the connection, which stays usable
    // for reading the parameters.
    ambiente.banco = junk;
    try {
        IniciaBackup(*main, false, 0, ambiente);
        ADD_FAILURE() << "copied";
    } catch (const ErroBackup &erro) {
        // The exception text ends with the last log line, so that line is read from the file and
        // not written out here, where it would depend on gbak's wording.
        const QString line = shared::UltimaLinhaLogGbak(programa(QStringLiteral("COPIAS/log_backup.txt")));
        EXPECT_FALSE(line.isEmpty());
        EXPECT_EQ(erro.mensagem(),
                  QStringLiteral("Não criou o backup.\n\nInforme ao suporte técnico.\n\n") + line);
    }
    // This also holds when the folder was not made at all, since a missing folder lists no files.
    EXPECT_TRUE(QDir(destino()).entryList(QDir::Files).isEmpty());
}

TEST_F(BackupFixture, NamesAndSecondCopy)
{
    // Only the word DATA, with blanks around it ignored, gives a dated name. Other values, even
    // one that looks like a file name, give TAVILBACKUP.
    EXPECT_EQ(NomeArquivoBackup(QStringLiteral("DATA"), QDate(2025, 3, 5)), kDuplaData);
    EXPECT_EQ(NomeArquivoBackup(QStringLiteral(" DATA "), QDate(2025, 12, 31)),
              QStringLiteral("TAVIL31122025"));
    EXPECT_EQ(NomeArquivoBackup(QStringLiteral("ACBACKUP.KvB"), QDate(2025, 3, 5)),
              QStringLiteral("TAVILBACKUP"));
    EXPECT_EQ(NomeArquivoBackup(QString(), QDate(2025, 3, 5)), QStringLiteral("TAVILBACKUP"));

    const QString segundo = folder.filePath(QStringLiteral("segundo"));
    setParameter(QStringLiteral("BACKUP_PARAM1"), destino());
    setParameter(QStringLiteral("BACKUP_NOME1"), QStringLiteral("ACBACKUP.KvB"));
    // BACKUP_EXE2 switches the second copy on. While it is blank, the folder in BACKUP_PARAM2 is
    // not even created.
    setParameter(QStringLiteral("BACKUP_EXE2"), QString());
    setParameter(QStringLiteral("BACKUP_PARAM2"), segundo);
    setParameter(QStringLiteral("BACKUP_NOME2"), QStringLiteral("DATA"));
    ASSERT_TRUE(IniciaBackup(*main, false, 0, ambiente))
        << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QDir(destino()).entryList(QDir::Files), QStringList{QStringLiteral("TAVILBACKUP.zip")});
    EXPECT_FALSE(QFileInfo::exists(segundo));

    setParameter(QStringLiteral("BACKUP_EXE2"), QStringLiteral("KvB.EXE"));
    ASSERT_TRUE(IniciaBackup(*main, false, 0, ambiente))
        << hook->texts().join(QStringLiteral(" | ")).toStdString();
    // The second run found the first run's archive under the same undated name and moved it to
    // ".BAK". The second destination was empty, so it holds its dated archive alone.
    EXPECT_EQ(QDir(destino()).entryList(QDir::Files),
              (QStringList{QStringLiteral("TAVILBACKUP.zip"), QStringLiteral("TAVILBACKUP.zip.BAK")}));
    EXPECT_EQ(QDir(segundo).entryList(QDir::Files), QStringList{kDuplaData + QStringLiteral(".zip")});
    QStringList names;
    for (const auto &e :
         platform::archive::listZip(segundo + QStringLiteral("/") + kDuplaData + QStringLiteral(".zip")))
        names << e.name;
    EXPECT_TRUE(names.contains(QStringLiteral("COPIAS/TAVIL_ORM.FBK")));
}

// Numbers 1, 2 and 4 leave a gap at 3. Renaming follows the numbers up to the gap, so _1 and _2
// get ".BAK" and _4 keeps its name.
TEST_F(BackupFixture, RotationKeepsEveryOlderArchive)
{
    QDir().mkpath(destino());
    // Each file contains its own name, so its origin can still be told after the renaming.
    for (const char *name :
         {"TAVILBACKUP.zip", "TAVILBACKUP_1.zip", "TAVILBACKUP_2.zip", "TAVILBACKUP_4.zip"})
        writeFile(destino() + QLatin1Char('/') + QString::fromLatin1(name), name);
    // An earlier ".BAK" already holds the target name. The rotation replaces it, as the contents
    // read below show.
    writeFile(destino() + QStringLiteral("/TAVILBACKUP.zip.BAK"), "mais antigo");
    // The time-out is a point in time, not a length, here 420 seconds after the clock. Every
    // rename succeeds at the first try, so no pause is recorded.
    EXPECT_TRUE(
        RotacionaArquivos(destino(), QStringLiteral("TAVILBACKUP"), clock.now.addSecs(420), ambiente));
    EXPECT_EQ(QDir(destino()).entryList(QDir::Files),
              (QStringList{QStringLiteral("TAVILBACKUP.zip.BAK"), QStringLiteral("TAVILBACKUP_1.zip.BAK"),
                           QStringLiteral("TAVILBACKUP_2.zip.BAK"), QStringLiteral("TAVILBACKUP_4.zip")}));
    EXPECT_EQ(readFile(destino() + QStringLiteral("/TAVILBACKUP.zip.BAK")), QByteArray("TAVILBACKUP.zip"));
    EXPECT_EQ(pauses.size(), 0u);

    // An archive held open is retried every second until the time-out, then left alone.
    const QString held = destino() + QStringLiteral("/TAVILBACKUP.zip");
    writeFile(held, "em uso");
    QFile open(held);
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    // Each one-second pause moves the clock by a second, so a limit five seconds ahead allows five
    // pauses before the call gives up with false.
    EXPECT_FALSE(RotacionaArquivos(destino(), QStringLiteral("TAVILBACKUP"), clock.now.addSecs(5), ambiente));
    EXPECT_EQ(pauses.size(), 5u);
    // The archive keeps its name and contents when the rotation gives up.
    EXPECT_EQ(readFile(held), QByteArray("em uso"));
}

TEST_F(BackupFixture, ShowKvBErrorLogShowsAndDeletesTheMessage)
{
    // Without a message file the call returns false and shows nothing, so it can be made at every
    // start.
    EXPECT_FALSE(ShowKvBErrorLog(ambiente));
    EXPECT_TRUE(hook->entries().empty());
    writeFile(programa(QStringLiteral("kvbErrorLog.log")), "Falha na gravação");
    EXPECT_TRUE(ShowKvBErrorLog(ambiente));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Erro ao gerar o último backup.\rEntre em contato com o suporte "
                             "técnico.\r\rMensagem do sistema:\rFalha na gravação"));
    EXPECT_EQ(hook->entries()[0].kind, platform::MessageKind::Error);
    EXPECT_FALSE(QFileInfo::exists(programa(QStringLiteral("kvbErrorLog.log"))));
    // Showing a stored message includes a single pause of one second, taken from the injected
    // function and so without real waiting.
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0], std::chrono::milliseconds(1000));

    // A packing that fails leaves its message there: without the database backup, or in a folder that
    // does not exist.
    EXPECT_FALSE(EmpacotaCopia(folder.path(), programa(QStringLiteral("COPIAS/TAVIL.FBK")),
                               destino() + QStringLiteral("/T.zip")));
    // The path of the file that was not found follows this text, so only the start is compared.
    EXPECT_TRUE(readFile(programa(QStringLiteral("kvbErrorLog.log")))
                    .startsWith("Arquivo de backup não encontrado: "));
    QDir(folder.path()).mkpath(QStringLiteral("COPIAS"));
    writeFile(programa(QStringLiteral("COPIAS/TAVIL.FBK")), "fbk");
    // Removes the message of the first failure, so that the text found below can only come from
    // the second.
    QFile::remove(programa(QStringLiteral("kvbErrorLog.log")));
    // The database backup now exists, so the missing destination folder is the only thing left to
    // fail.
    EXPECT_FALSE(EmpacotaCopia(folder.path(), programa(QStringLiteral("COPIAS/TAVIL.FBK")),
                               folder.filePath(QStringLiteral("nao/existe/TAVIL.zip"))));
    EXPECT_FALSE(readFile(programa(QStringLiteral("kvbErrorLog.log"))).isEmpty());
    // Packing does not create folders; that is the work of PreparaPastaDestino.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("nao"))));
}

TEST_F(BackupFixture, ArchiveTakesTheListedProgramFiles)
{
    QDir(folder.path()).mkpath(QStringLiteral("COPIAS"));
    QDir(folder.path()).mkpath(QStringLiteral("Config"));
    writeFile(programa(QStringLiteral("COPIAS/TAVIL.FBK")), "fbk");
    writeFile(programa(QStringLiteral("COPIAS/XML.zip")), "xml");
    writeFile(programa(QStringLiteral("tavil.ini")), "ini");
    writeFile(programa(QStringLiteral("Config/a.cfg")), "cfg");
    writeFile(programa(QStringLiteral("outro.txt")), "txt");
    const QString archive = programa(QStringLiteral("TAVILBACKUP.zip"));
    // The archive already exists in the program folder, where the "*.zip" pattern would match it
    // and pack the file into itself.
    writeFile(archive, "antigo");
    // Without dia.cop: the copy's own files.
    EXPECT_EQ(ArquivosDaCopia(folder.path(), programa(QStringLiteral("COPIAS/TAVIL.FBK")), archive),
              (QStringList{programa(QStringLiteral("COPIAS/TAVIL.FBK")),
                           programa(QStringLiteral("COPIAS/XML.zip"))}));
    // With it: what it lists in the program folder, never the archive being written nor a way out.
    writeFile(programa(QStringLiteral("dia.cop")),
              "*.ini\r\nConfig\\*.cfg\r\n*.zip\r\n../*\r\nCOPIAS/*.FBK\r\n");
    EXPECT_TRUE(EmpacotaCopia(folder.path(), programa(QStringLiteral("COPIAS/TAVIL.FBK")), archive));
    QStringList names;
    for (const auto &e : platform::archive::listZip(archive))
        names << e.name;
    // The order is the copy's own files first, then the matches in the order of the patterns. The
    // database backup appears once although a pattern names it again, and outro.txt stays out
    // because no pattern covers it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("COPIAS/TAVIL.FBK"), QStringLiteral("COPIAS/XML.zip"),
                                  QStringLiteral("tavil.ini"), QStringLiteral("Config/a.cfg")}));
    EXPECT_EQ(platform::archive::readZipEntry(archive, QStringLiteral("tavil.ini")), QByteArray("ini"));
}

TEST_F(BackupFixture, PasswordTravelsOnlyInTheEnvironment)
{
    setParameter(QStringLiteral("BACKUP_PARAM1"), destino());
    const QString record = folder.filePath(QStringLiteral("gbak-args.txt"));
    // The script notes its arguments one to a line and the ISC_PASSWORD variable in a second file,
    // then becomes the real gbak, so the copy still completes.
    ambiente.gbak = writeScript(QStringLiteral("gbak-registra"),
                                QStringLiteral("printf '%s\\n' \"$@\" > '") + record +
                                    QStringLiteral("'\nprintf '%s' \"$ISC_PASSWORD\" > '") + record +
                                    QStringLiteral(".env'\nexec /usr/bin/gbak \"$@\"\n"));
    db::ConnectionParams params = main->params();
    // A distinctive text, so that finding it among the recorded arguments could not be chance.
    params.password = QStringLiteral("Senha-Muito-Secreta");
    db::Connection station(params);
    station.open();
    ASSERT_TRUE(IniciaBackup(station, false, 0, ambiente))
        << hook->texts().join(QStringLiteral(" | ")).toStdString();
    const QString args = QString::fromUtf8(readFile(record));
    EXPECT_TRUE(args.startsWith(QStringLiteral("-B\n"))) << args.toStdString();
    EXPECT_FALSE(args.contains(QStringLiteral("Senha-Muito-Secreta")));
    // The password switch must be absent as well as its value, in either letter case. Arguments
    // can be read in the system's process list.
    EXPECT_FALSE(args.contains(QStringLiteral("-PAS"), Qt::CaseInsensitive));
    EXPECT_EQ(QString::fromUtf8(readFile(record + QStringLiteral(".env"))),
              QStringLiteral("Senha-Muito-Secreta"));
    station.close();
}

TEST_F(BackupFixture, LongCopyAsksAndNoEndsTheWait)
{
    setParameter(QStringLiteral("BACKUP_PARAM1"), destino());
    // A gbak that keeps its log open; the clock moves 100 s each time it is read.
    ambiente.gbak =
        writeScript(QStringLiteral("gbak-lento"),
                    QStringLiteral("while [ \"$1\" != \"-Y\" ]; do shift; done\n"
                                   "exec 3> \"$2\"\necho 'gbak:readied database' >&3\nexec sleep 30\n"));
    // Every reading of the clock adds 100 seconds, so the waiting limit is passed after a few
    // readings while the script still sleeps and holds its log open.
    clock.stepOnRead = 100;
    hook->answers = {platform::AnswerNo};
    try {
        IniciaBackup(*main, false, 0, ambiente);
        ADD_FAILURE() << "copied";
    } catch (const ErroBackup &erro) {
        // Answering No ends the wait with an exception, so the copy stops before anything is
        // packed.
        EXPECT_EQ(erro.mensagem(), QStringLiteral("Arquivo de log está em uso"));
    }
    const auto entries = hook->entries();
    // The question is put once: after a No it is not repeated.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text,
              QStringLiteral("O processo de backup está demorando mais que o previsto, deseja continuar?"));
    EXPECT_EQ(entries[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(QDir(destino()).entryList(QDir::Files).isEmpty());
}

TEST_F(BackupFixture, Log12176PassesOnlyTheManualCopy)
{
    // More text may follow the closing words, so the line is searched for them and not compared
    // whole.
    EXPECT_TRUE(LogBackupConcluido(
        QStringLiteral("gbak:closing file, committing, and finishing. 512 bytes written"), false));
    // The second argument tells whether a 12:176 line counts as success: the manual copy accepts
    // it and the scheduled one does not. It does not excuse a line that reports errors.
    EXPECT_TRUE(LogBackupConcluido(QStringLiteral("IBE: 12:176 Backup completed."), true));
    EXPECT_FALSE(LogBackupConcluido(QStringLiteral("IBE: 12:176 Backup completed."), false));
    EXPECT_FALSE(LogBackupConcluido(QStringLiteral("gbak:Exiting before completion due to errors"), true));

    setParameter(QStringLiteral("BACKUP_PARAM1"), destino());
    ambiente.gbak = writeScript(
        QStringLiteral("gbak-12176"),
        QStringLiteral(
            "printf 'fbk' > \"$3\"\nprintf 'gbak:inicio\\nIBE: 12:176 Backup completed.\\n' > \"$6\"\n"));
    // The log opens with another line and ends with the 12:176 one. The last line decides, so the
    // manual copy goes on to pack the three bytes written by the script.
    EXPECT_TRUE(IniciaBackup(*main, false, 0, ambiente))
        << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(QFileInfo::exists(destino() + QStringLiteral("/TAVIL05032025.zip")));
}
