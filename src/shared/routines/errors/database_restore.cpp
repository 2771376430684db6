/*
 * Replaces the program's Firebird database with a chosen backup by driving the external gbak tool.
 * RestauraBackup runs the dialogue: it asks and checks, backs up the current database, closes the
 * main connection, runs gbak again to restore, and reconnects. The helpers above it prepare each
 * gbak process, read its log, find the backup inside an archive and count connections. The order
 * matters: up to the verified copy, every refusal returns with the database as it was and the
 * connection still open. After that point the connection is closed, and both outcomes go through
 * the reopening near the end.
 */
#include "shared/routines/errors/database_restore.h"

#include <chrono>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_reader.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/database_location.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/system/system_info.h"

namespace tavil::shared {

namespace {

const QString kTitulo = QStringLiteral("Restauração de cópia de segurança");

void aviso(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Warning);
}

// Only the Yes answer gives true; whatever else the message box returns counts as a refusal, so
// callers can stop on false.
bool pergunta(const QString &texto, const QString &titulo)
{
    return CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

// The server's date and time (the workstation's when the server cannot be asked).
QDateTime agoraServidor(platform::db::Connection &conexao)
{
    try {
        // rdb$database is Firebird's one-row system table, so the query gives exactly one
        // timestamp. The result names the safety copy and dates the records; a failed query must
        // not stop the restore, hence the fallback.
        platform::db::Query q(conexao, QStringLiteral("select current_timestamp from rdb$database"));
        q.open();
        return q.field(0).asDateTime();
    } catch (const std::exception &) {
        return QDateTime::currentDateTime();
    }
}

// Backs the database up into `copia` with gbak; true only when gbak ended well, its log says the
// backup finished and the file is there.
bool copiaDeSeguranca(const OpcoesRestauracao &opcoes, const QString &senha, const QString &banco,
                      const QString &copia, const QString &log)
{
    // An existing copy is never overwritten: the call fails instead. An old log is deleted, since
    // gbak does not write its -Y log over an existing file and an old last line could be mistaken
    // for this run's result.
    if (QFile::exists(copia) || (QFile::exists(log) && !QFile::remove(log)))
        return false;
    QProcess gbak;
    PreparaProcessoGbak(gbak, QStringLiteral("SYSDBA"), senha);
    gbak.start(opcoes.gbak,
               {QStringLiteral("-B"), banco, copia, QStringLiteral("-V"), QStringLiteral("-Y"), log});
    if (!gbak.waitForStarted(30000))
        return false;
    // QProcess counts in milliseconds: the default limit of 3600 seconds becomes 3,600,000. Past
    // the limit gbak is killed, and the second wait lets the process end before the QProcess is
    // destroyed.
    if (!gbak.waitForFinished(opcoes.limiteEsperaSegundos * 1000)) {
        gbak.kill();
        gbak.waitForFinished(10000);
        return false;
    }
    // No single sign is enough: gbak must have ended normally with code 0, its log must reach the
    // closing message, and the copy must hold at least one byte. RestauraBackup replaces the
    // database on the strength of this answer.
    return gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0 &&
           UltimaLinhaLogGbak(log).contains(QStringLiteral("gbak:closing file, committing, and finishing")) &&
           QFileInfo(copia).size() > 0;
}

} // namespace

// Must be called before start(), because the environment and the redirections only apply to a
// process started afterwards. Both gbak runs, backup and restore, go through here.
void PreparaProcessoGbak(QProcess &gbak, const QString &usuario, const QString &senha)
{
    // Starts from the program's own environment because setProcessEnvironment replaces the whole
    // set; with the two ISC values alone gbak would lose variables such as PATH.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), usuario);
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), senha);
    gbak.setProcessEnvironment(ambiente);
    // With the null device as input, a gbak that tries to read an answer meets end of file instead
    // of waiting. Its messages are not lost, as both runs write them to a log with -Y.
    gbak.setStandardInputFile(QProcess::nullDevice());
    gbak.setStandardOutputFile(QProcess::nullDevice());
    gbak.setStandardErrorFile(QProcess::nullDevice());
}

// Reads the log from start to end and keeps overwriting `ultima` with each line that counts. A log
// ending in "gbak:finishing, closing, and going home", then the flags line, then a blank one gives
// the first of these, which LogRestauracaoConcluida recognises.
QString UltimaLinhaLogGbak(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString ultima;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        if (!linha.trimmed().isEmpty() &&
            !linha.contains(QStringLiteral("gbak:adjusting the ONLINE and FORCED WRITES flags")))
            ultima = linha;
    }
    return ultima;
}

// Returns the entry's full name as stored in the archive, folders included, because the extraction
// later needs that name. With "a/outro.fbk" before "b/tavil.fbk" the answer is "b/tavil.fbk";
// without the second entry it is "a/outro.fbk".
QString EntradaBancoCopiaSeguranca(const QString &arquivo)
{
    QString encontrada;
    try {
        for (const platform::archive::ZipEntry &e : platform::archive::listZip(arquivo)) {
            if (e.isFolder || e.isLink || !e.name.endsWith(QStringLiteral(".FBK"), Qt::CaseInsensitive))
                continue;
            // Only the part after the last slash is compared. With no slash lastIndexOf gives -1,
            // so mid(0) keeps the whole name.
            const QString nome = e.name.mid(e.name.lastIndexOf(QLatin1Char('/')) + 1);
            if (nome.compare(QStringLiteral("TAVIL.FBK"), Qt::CaseInsensitive) == 0)
                return e.name;
            // Remembers the first candidate only and keeps looking, since a later entry may still
            // carry the preferred name.
            if (encontrada.isEmpty())
                encontrada = e.name;
        }
    } catch (const platform::archive::ArchiveError &) {
        return {};
    }
    return encontrada;
}

// The program's own connection is part of the count, so 1 means that nobody else is connected. A
// query that fails leaves the total at 0.
int UsuariosConectados()
{
    if (!ConexaoPrincipal)
        return 0;
    int total = 0;
    {
        auto q = NovaQuery(ConexaoPrincipal);
        if (AbreConsulta(*q,
                         QStringLiteral("select count(*) as \"TOTAL_USER\" from mon$attachments "
                                        "where mon$system_flag = 0"),
                         false))
            total = q->field(QStringLiteral("TOTAL_USER")).asInteger();
    }
    return total;
}

// Expects the line chosen by UltimaLinhaLogGbak, not the whole log. Any one of the three closing
// messages is enough, and an empty line gives false.
bool LogRestauracaoConcluida(const QString &linha)
{
    return linha.contains(QStringLiteral("IBE: Restore completed.")) ||
           linha.contains(QStringLiteral("gbak:closing file, committing, and finishing.")) ||
           linha.contains(QStringLiteral("gbak:finishing, closing, and going home"));
}

// False covers a refusal, a failed check and a failed restore alike, with messages telling the
// user about failures. If the restore worked but the connection cannot be reopened, the exception
// goes on to the caller instead.
bool RestauraBackup(const OpcoesRestauracao &opcoes)
{
    if (!ConexaoPrincipal)
        return false;
    platform::db::Connection &conexao = *ConexaoPrincipal;
    // 1. Confirmation and supervisor.
    if (!pergunta(
            QStringLiteral("Certifique-se que um backup da base atual tenha sido executado recentemente.\r\r"
                           "Deseja prosseguir com a restauração, que irá substituir o banco de dados atual?"),
            kTitulo))
        return false;
    if (!opcoes.confereSenhaSupervisor || !opcoes.confereSenhaSupervisor())
        return false;

    // 2. Folder and log.
    const QString pasta = platform::programFolder();
    const QString copias = pasta + QStringLiteral("/COPIAS");
    QDir().mkpath(copias);
    const QString log = copias + QStringLiteral("/log_backup_restauracao.txt");
    // The outcome is judged from this file alone, so one left by an earlier restore must be gone
    // before gbak runs; if it cannot be removed, the restore stops here.
    if (QFile::exists(log) && !QFile::remove(log)) {
        aviso(QStringLiteral("Arquivo em uso: ") + log);
        return false;
    }

    // 3.-5. The backup file: a Firebird backup (.fbk) or an archive of this system's copy (.zip), whose
    // database backup is unpacked below (the maker's packages are not read here).
    const QString pastaInicial = LeParametro(conexao, QStringLiteral("BACKUP_PARAM1"));
    // A missing callback and a cancelled choice both give an empty name, which ends in the "não
    // encontrado" message below.
    const QString backup = opcoes.selecionaArquivo ? opcoes.selecionaArquivo(pastaInicial) : QString();
    if (backup.toUpper().endsWith(QStringLiteral(".KVB"))) {
        aviso(QStringLiteral(
            "O arquivo selecionado é um pacote da ferramenta de cópias KvB, que não faz parte deste "
            "sistema.\rSelecione o arquivo de backup do Firebird (fbk) ou a cópia de segurança (zip)."));
        return false;
    }
    if (backup.isEmpty() || !QFileInfo(backup).isFile()) {
        aviso(QStringLiteral("Arquivo de backup Firebird não encontrado: \"") + backup + QLatin1Char('"'));
        return false;
    }
    const bool arquivoCopia = backup.toUpper().endsWith(QStringLiteral(".ZIP"));
    QString entradaCopia;
    if (arquivoCopia) {
        // Looked up before the later questions and the safety copy, so an archive without a
        // database backup is refused early. The unpacking itself waits until nobody else is
        // connected.
        entradaCopia = EntradaBancoCopiaSeguranca(backup);
        if (entradaCopia.isEmpty()) {
            aviso(QStringLiteral("O arquivo selecionado não contém a cópia do banco de dados (TAVIL.FBK)."));
            return false;
        }
    } else if (!backup.toUpper().endsWith(QStringLiteral("FBK"))) {
        aviso(QStringLiteral("O arquivo selecionado não é um formato de backup válido (fbk)."));
        return false;
    }

    // 6. Only on the database server.
    const QString local = conexao.params().database;
    const platform::db::DatabaseLocation onde = platform::db::parseDatabaseLocation(local);
    // No host in the location means a plain local path, and no question is needed. Otherwise the
    // location must mention this machine, or the user must confirm: for
    // "servidor:/dados/TAVIL.FDB" the question ends in "servidor?", the text before the first
    // colon.
    if (!onde.host.isEmpty()) {
        const QString ip = IPLocal();
        const bool noServidor = local.contains(QStringLiteral("127.0.0.1")) ||
                                local.contains(QStringLiteral("localhost")) ||
                                (!ip.isEmpty() && local.contains(ip));
        if (!noServidor &&
            !pergunta(QStringLiteral(
                          "Para executar a restauração de backup é necessário executar a partir do servidor "
                          "(computador onde está o banco de dados). \rEste é o servidor:  ") +
                          local.left(local.indexOf(QLatin1Char(':'))) + QLatin1Char('?'),
                      kTitulo))
            return false;
    }
    Ampulheta ampulheta;

    // 7. The XML files of XML.ZIP in the program folder (only ".xml" files that stay inside it).
    const ResultadoRestauracaoXML xmls = RestauraCopiaXML();

    // 8. The tool.
    if (!QFileInfo(opcoes.gbak).isExecutable()) {
        aviso(QStringLiteral("O arquivo \"") + opcoes.gbak + QStringLiteral("\" não foi encontrado."));
        return false;
    }

    // 9. Nobody else connected.
    for (int usuarios = UsuariosConectados(); usuarios > 1; usuarios = UsuariosConectados()) {
        // The connections are counted again after each Yes, so the loop goes on as soon as the
        // others have left. It stops at 1, this program's own connection, and also at 0, which an
        // unreadable count gives. Answering No gives up the restore.
        if (!pergunta(QStringLiteral("No momento existem ") + QString::number(usuarios) +
                          QStringLiteral(
                              " usuário(s) conectados.\r\rSolicite que os mesmos fechem todos os programas "
                              "conectados à base de dados.\r\rTentar novamente?"),
                      QStringLiteral("Atenção")))
            return false;
    }

    // The database backup of a copy's archive, unpacked into a private folder that goes with it.
    QString arquivoRestaurar = backup;
    // Declared outside the `if` because QTemporaryDir deletes its folder when destroyed: the
    // unpacked file must still be there when gbak reads it further down. Every return removes the
    // folder.
    std::unique_ptr<QTemporaryDir> pastaTemporaria;
    if (arquivoCopia) {
        pastaTemporaria = std::make_unique<QTemporaryDir>(copias + QStringLiteral("/restauracao-XXXXXX"));
        if (!pastaTemporaria->isValid()) {
            aviso(QStringLiteral("Não foi possível criar uma pasta temporária em ") + copias);
            return false;
        }
        // The unpacked file gets a fixed name whatever the entry was called, so no folder or name
        // from the archive reaches the path on disk.
        arquivoRestaurar = pastaTemporaria->filePath(QStringLiteral("TAVIL.FBK"));
        try {
            platform::archive::extractZipEntryToFile(backup, entradaCopia, arquivoRestaurar);
        } catch (const platform::archive::ArchiveError &erro) {
            aviso(QStringLiteral("Não foi possível extrair a cópia do banco de dados do arquivo ") + backup +
                  QStringLiteral(":\r") + erro.message());
            return false;
        }
    }

    // 10. The current database is kept aside first, as a gbak backup: a consistent copy even while
    // programs are still attached, checked by gbak's own log before anything is replaced.
    const QString arquivoBanco = onde.path;
    // Drops the last four characters, taken as the extension, and adds the server's time:
    // "/dados/TAVIL.FDB" on 5 March 2024 at 14:15:30 gives
    // "/dados/TAVIL_substituido_05032024_141530.fbk". The seconds keep the copies of repeated
    // restores apart.
    const QString copia = arquivoBanco.left(arquivoBanco.size() - 4) + QStringLiteral("_substituido_") +
                          agoraServidor(conexao).toString(QStringLiteral("ddMMyyyy_HHmmss")) +
                          QStringLiteral(".fbk");
    const QString logCopia = copias + QStringLiteral("/log_backup_substituido.txt");
    // gbak receives the full location, host included, while the copy's name comes from the path
    // alone. This is the last exit that leaves the connection open and the database untouched.
    if (!copiaDeSeguranca(opcoes, conexao.params().password, local, copia, logCopia)) {
        aviso(QStringLiteral("Não foi possível fazer a cópia de segurança do banco de dados atual antes de "
                             "substituí-lo: ") +
              arquivoBanco + QStringLiteral(".\rNada foi alterado. Veja o registro em ") + logCopia);
        return false;
    }

    // 11. Everybody out, this program too.
    try {
        // Deleting rows from this monitoring table is Firebird's way of ending connections. It
        // runs after the safety copy, so the programs still attached are not cut off when that
        // copy fails.
        conexao.executeImmediate(QStringLiteral("delete from MON$ATTACHMENTS"));
    } catch (const std::exception &) {
        // attachments that cannot be ended make gbak report the database in use
    }
    // gbak needs the database to itself to replace it, so this program's connection must go as
    // well. The object keeps its parameters, which are used just below and by the reopening.
    conexao.close();

    // 12.-13. gbak; the password travels in its environment, not on its command line.
    QProcess gbak;
    PreparaProcessoGbak(gbak, QStringLiteral("SYSDBA"), conexao.params().password);
    // -R restores and -REP allows the existing database to be overwritten; the backup comes first
    // and the target second. The log named here is the one removed at the beginning.
    gbak.start(opcoes.gbak, {QStringLiteral("-R"), QStringLiteral("-REP"), arquivoRestaurar, local,
                             QStringLiteral("-V"), QStringLiteral("-Y"), log});
    bool aguardando = false;
    const bool iniciou = gbak.waitForStarted(30000);
    // Each pass waits up to a second for gbak. The state is checked as well, because
    // waitForFinished returns false for a process that has already ended. The loop is left early
    // only when gbak has ended and its log is free, or was never created.
    for (int segundos = 0; iniciou && segundos < opcoes.limiteEsperaSegundos; ++segundos) {
        if (gbak.waitForFinished(1000) || gbak.state() == QProcess::NotRunning) {
            if (!QFile::exists(log) || !ArquivoEmUso(log))
                break;
        }
        // The waiting window opens only once a pass has gone by without finishing, so a quick gbak
        // never shows it. The flag keeps it from being opened twice and makes sure it is closed
        // only if it was opened.
        if (!aguardando && opcoes.aguarde) {
            opcoes.aguarde(true);
            aguardando = true;
        }
    }
    // Reached with a live process when the limit ran out or the start was not confirmed in time.
    // It has to end before the log is read and the connection reopened.
    if (gbak.state() != QProcess::NotRunning) {
        gbak.kill();
        gbak.waitForFinished(10000);
    }
    if (aguardando)
        opcoes.aguarde(false);

    // 14. The log's last line tells.
    bool sucesso = false;
    // The exit code is not consulted here: without a log that can be read and that ends in a known
    // closing message, the restore counts as failed.
    if (!QFile::exists(log)) {
        aviso(QStringLiteral("Não criou o arquivo de backup."));
    } else if (ArquivoEmUso(log)) {
        aviso(QStringLiteral("Arquivo de log está em uso."));
    } else {
        const QString linha = UltimaLinhaLogGbak(log);
        if (LogRestauracaoConcluida(linha))
            sucesso = true;
        else if (linha.contains(QStringLiteral("database might be in use")))
            aviso(
                QStringLiteral("Banco de dados está uso.\rDesconecte todos os usuários e tente novamente."));
        else
            aviso(QStringLiteral(
                "Não foi possível restaurar o backup.\rCertifique-se que todos os usuários estão "
                "desconectados."));
    }
    // Appended only after the outcome was read, because this line would otherwise be the log's
    // last one and a finished restore would look failed.
    if (xmls.ignorados > 0 && QFile::exists(log)) {
        QFile registro(log);
        if (registro.open(QIODevice::WriteOnly | QIODevice::Append))
            registro.write(
                QStringLiteral("XML.ZIP: %1 entrada(s) ignorada(s) (não XML, vínculo ou fora da pasta "
                               "do sistema).\n")
                    .arg(xmls.ignorados)
                    .toUtf8());
    }
    // Shown before the reconnection is tried, so the user learns where the copy is even when the
    // database can no longer be opened.
    if (!sucesso)
        aviso(QStringLiteral("A cópia de segurança do banco de dados anterior à restauração está em:\r") +
              copia + QStringLiteral("\rPara voltar a ele, restaure essa cópia por esta mesma rotina."));
    try {
        conexao.open();
    } catch (const std::exception &) {
        // After a success the steps below need the connection, so the error goes to the caller.
        // After a failure the user has already been told, and false is enough.
        if (sucesso)
            throw;
        return false;
    }
    if (!sucesso)
        return false;

    // 15. Records of the restore.
    MostraMensagem(QStringLiteral("Backup restaurado com sucesso para: ") + arquivoBanco,
                   MessageKind::Information);
    const QString quando = agoraServidor(conexao).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (ArquivoIniLocal.isEmpty())
        DefineCaminhosLocais();
    const QString secao = QStringLiteral("Restauração de backup do banco de dados ") + quando;
    // The restore is already done, so a failure to write these notes must not turn it into an
    // error. The section name carries the date and time, which gives each restore its own section
    // unless two fall within the same minute.
    try {
        GravaParametroIni(ArquivoIniLocal, secao, QStringLiteral("Origem"), 1, backup);
        GravaParametroIni(ArquivoIniLocal, secao, QStringLiteral("Destino"), 1, arquivoBanco);
        GravaParametroIni(ArquivoIniLocal, secao, QStringLiteral("Executavel"), 1,
                          QStringLiteral("SupportTavil"));
    } catch (const std::exception &) {
        // the write showed its message
    }
    // Goes through the reopened connection and so lands in the restored database; written before
    // the replacement, it would have been lost with the old one.
    RegistraAuditoria(conexao,
                      QStringLiteral("SupporTavil. Rest. ") + backup + QLatin1Char(' ') + arquivoBanco,
                      VersaoBuildAtual(), kAuditoriaRestauracao, 0, false);
    GravaParametro(conexao, QStringLiteral("CAMINHO_XML"), QString(), QString());
    try {
        GravaParametroIni(pasta + QStringLiteral("/tavil.ini"), QStringLiteral("FB"),
                          QStringLiteral("Backup_Restaurado"), 1,
                          backup + QStringLiteral(" p/ ") + arquivoBanco + QStringLiteral(" em ") + quando);
    } catch (const std::exception &) {
    }
    // Comes last, after the records are written; the caller still receives true and has to return
    // normally.
    SolicitaTerminoAplicacao();
    return true;
}

} // namespace tavil::shared
