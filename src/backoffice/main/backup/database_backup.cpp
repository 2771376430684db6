/*
 * Makes the manual copy of the database and supplies the steps that the scheduled copy reuses.
 * IniciaBackup prepares the extra files, has ExecutaGbak write the database file, judges the log
 * with LogBackupConcluido and calls FazCopia for one or two destinations. FazCopia resolves the
 * folder, moves older archives aside and packs through EmpacotaCopia. Failures take two routes:
 * checks throw ErroBackup, while a packing error is stored as text in kErroBackupLog and answered
 * with false. Clock, pauses and popup come from TAmbienteBackup, which has to outlive the call.
 */
#include "backoffice/main/backup/database_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_writer.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/db/connection.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/errors/database_restore.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/file_routines.h"
#include "shared/routines/system/process_helpers.h"

namespace tavil::backoffice {

using namespace std::chrono_literals;

namespace {

const QString kNaoCriou = QStringLiteral("Não criou o backup.\n\n");

QString caminho(const QString &pasta, const QString &nome)
{
    return QDir(pasta).filePath(nome);
}

// The wait popup of a copy: shown on every turn, closed once (also when the copy fails).
class Aguarde
{
public:
    explicit Aguarde(const TAmbienteBackup &ambiente) : m_ambiente(ambiente) {}
    ~Aguarde() { fecha(); }
    void mostra()
    {
        // The callback may be shown many times, so m_mostrado just remembers that a close is owed.
        if (m_ambiente.aguarde) {
            m_ambiente.aguarde(true);
            m_mostrado = true;
        }
    }
    void fecha()
    {
        // Resetting the flag makes a second fecha, such as the one from the destructor, do
        // nothing. IniciaBackup and FazCopia hold separate objects, so the callback itself can
        // still be told to close a popup that is already closed.
        if (m_mostrado && m_ambiente.aguarde)
            m_ambiente.aguarde(false);
        m_mostrado = false;
    }

private:
    const TAmbienteBackup &m_ambiente;
    bool m_mostrado = false;
};

} // namespace

ErroBackup::ErroBackup(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

QString TAmbienteBackup::programa() const
{
    return pastaPrograma.isEmpty() ? platform::programFolder() : pastaPrograma;
}

QDateTime TAmbienteBackup::momento() const
{
    return agora ? agora() : QDateTime::currentDateTime();
}

void TAmbienteBackup::pausar(std::chrono::milliseconds tempo) const
{
    if (pausa)
        pausa(tempo);
    else
        platform::sleepFor(tempo);
}

QString NomeArquivoBackup(const QString &nomeParametro, const QDate &data)
{
    // The comparison is case-sensitive after trimming. With "DATA", the 5th of March gives
    // "TAVIL0503" plus the four-digit year, so older archives clash only within a day; the fixed
    // name clashes on every copy.
    if (nomeParametro.trimmed() == QLatin1String("DATA"))
        return QStringLiteral("TAVIL") + data.toString(QStringLiteral("ddMMyyyy"));
    return QStringLiteral("TAVILBACKUP");
}

bool LogBackupConcluido(const QString &ultimaLinha, bool aceita12176)
{
    // A substring is enough, so other text around the marker on that line does no harm.
    return ultimaLinha.contains(QStringLiteral("gbak:closing file, committing, and finishing.")) ||
           (aceita12176 && ultimaLinha.contains(QStringLiteral("12:176")));
}

void IniciaBackupEtiquetasFR3(const TAmbienteBackup &ambiente)
{
    const QStringList modelos = shared::ListaModelosEtiquetaFR();
    if (modelos.isEmpty())
        return;
    shared::CompactaArquivos(
        modelos, caminho(ambiente.programa(), QStringLiteral("COPIAS/BackupEtiquetasFR3.zip")), QString());
}

QString PreparaPastaDestino(const QString &parametro)
{
    QString pasta = parametro.trimmed();
    if (pasta.isEmpty())
        throw ErroBackup(kNaoCriou + QStringLiteral("Parâmetro não preenchido.\n\n"));
    // The length test keeps the root "/" from becoming empty. "/mnt/copia/" becomes "/mnt/copia";
    // only one separator is taken off.
    if (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))))
        pasta.chop(1);
    // Only absolute folders of this machine: a relative name or a drive of another system would be made
    // inside whatever the current folder is.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const bool valida = QDir::isAbsolutePath(pasta) && !drive.match(pasta).hasMatch();
    if (valida)
        QDir().mkpath(pasta);
    // The result of mkpath is not needed: what counts is that a folder is there now, so a plain
    // file of that name is refused as well.
    if (!valida || !QFileInfo(pasta).isDir())
        throw ErroBackup(QStringLiteral("Pasta informada no cadastro de parâmetros não foi encontrada: ") +
                         pasta);
    return pasta;
}

bool RotacionaArquivos(const QString &pasta, const QString &nome, const QDateTime &limite,
                       const TAmbienteBackup &ambiente)
{
    // Stops at the first free name: with "X.zip" and "X_2.zip" but no "X_1.zip", only "X.zip" is
    // moved.
    for (int sufixo = 0;; ++sufixo) {
        const QString arquivo =
            caminho(pasta, nome + (sufixo == 0 ? QString() : QStringLiteral("_%1").arg(sufixo)) +
                               QStringLiteral(".zip"));
        if (!QFileInfo::exists(arquivo))
            return true;
        for (;;) {
            if (!shared::ArquivoEmUso(arquivo)) {
                const QString anterior = arquivo + QStringLiteral(".BAK");
                // QFile::copy does not overwrite, so the previous ".BAK" has to go first; one
                // older generation is kept per name. The archive itself is deleted only after its
                // copy succeeded.
                if (QFileInfo::exists(anterior))
                    QFile::remove(anterior);
                if (QFile::copy(arquivo, anterior))
                    QFile::remove(arquivo);
            }
            // Presence of the file decides, whichever step failed. The limit is tested after the
            // attempt, so a file gets at least one try even when the time is already up.
            if (!QFileInfo::exists(arquivo))
                break;
            if (ambiente.momento() >= limite)
                return false;
            ambiente.pausar(1s);
        }
    }
}

// The list holds absolute paths; EmpacotaCopia derives the entry names relative to the program
// folder. The gbak file comes first when it exists.
QStringList ArquivosDaCopia(const QString &pastaPrograma, const QString &arquivoFbk, const QString &excluir)
{
    const QDir programa(pastaPrograma);
    QStringList arquivos;
    QSet<QString> vistos;
    const QString fora = QFileInfo(excluir).absoluteFilePath();
    // Single gate for candidates: missing files, folders, the archive being written and duplicates
    // are skipped silently. The vistos set matters because a pattern may match a file already
    // added above, such as COPIAS/XML.zip.
    auto inclui = [&](const QString &arquivo) {
        const QFileInfo info(arquivo);
        const QString absoluto = info.absoluteFilePath();
        if (!info.isFile() || absoluto == fora || vistos.contains(absoluto))
            return;
        // The relative path is tested because it is the name that will be stored in the zip.
        const QString relativo = programa.relativeFilePath(absoluto);
        if (!platform::archive::isSafeEntryName(relativo))
            return;
        vistos.insert(absoluto);
        arquivos << absoluto;
    };
    inclui(arquivoFbk);
    inclui(programa.filePath(QStringLiteral("COPIAS/XML.zip")));
    inclui(programa.filePath(QStringLiteral("COPIAS/BackupEtiquetasFR3.zip")));
    // The presence of "dia.cop" switches the extra files on; the patterns themselves come from
    // PadroesCopiaXML.
    if (QFileInfo::exists(programa.filePath(QStringLiteral("dia.cop")))) {
        for (const QString &padrao : shared::PadroesCopiaXML())
            for (const QString &arquivo : shared::ArquivosDoPadrao(programa.absolutePath(), padrao))
                inclui(arquivo);
    }
    return arquivos;
}

bool EmpacotaCopia(const QString &pastaPrograma, const QString &arquivoFbk, const QString &arquivo,
                   const std::function<void()> &progresso)
{
    const QDir programa(pastaPrograma);
    try {
        // ArquivosDaCopia would just leave a missing database file out, giving an archive without
        // the database. Testing before the ZipWriter exists also leaves the destination untouched
        // in that case.
        if (!QFileInfo(arquivoFbk).isFile())
            throw platform::archive::ArchiveError(QStringLiteral("Arquivo de backup não encontrado: ") +
                                                  arquivoFbk);
        platform::archive::ZipWriter zip(arquivo);
        if (progresso)
            zip.setProgress([&progresso](double) { progresso(); });
        for (const QString &entrada : ArquivosDaCopia(pastaPrograma, arquivoFbk, arquivo))
            zip.addFile(programa.relativeFilePath(entrada), entrada);
        // Closing explicitly inside the try lets an error while finishing the archive reach the
        // handler below and be reported as a failure.
        zip.close();
        return true;
    } catch (const std::exception &erro) {
        // ArchiveError brings its own QString message; other exceptions offer only what(), read as
        // UTF-8.
        const QString texto = dynamic_cast<const platform::archive::ArchiveError *>(&erro)
                                  ? static_cast<const platform::archive::ArchiveError &>(erro).message()
                                  : QString::fromUtf8(erro.what());
        QFile log(programa.filePath(kErroBackupLog));
        // Truncating keeps just the latest failure: if both packings of a scheduled run fail, the
        // text of the second remains.
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write(texto.toUtf8());
        return false;
    }
}

bool ShowKvBErrorLog(const TAmbienteBackup &ambiente)
{
    const QString arquivo = caminho(ambiente.programa(), kErroBackupLog);
    if (!QFileInfo::exists(arquivo))
        return false;
    ambiente.pausar(1000ms);
    QString texto;
    QFile log(arquivo);
    if (log.open(QIODevice::ReadOnly))
        texto = QString::fromUtf8(log.readAll());
    log.close();
    shared::MostraMensagem(QStringLiteral("Erro ao gerar o último backup.\rEntre em contato com o suporte "
                                          "técnico.\r\rMensagem do sistema:\r") +
                               texto,
                           platform::MessageKind::Error);
    // Deleted after being shown, so the same failure is not reported again.
    QFile::remove(arquivo);
    return true;
}

TResultadoGbak ExecutaGbak(const QString &banco, const QString &usuario, const QString &senha,
                           const QString &arquivoFbk, const QString &arquivoLog, bool pergunta,
                           const TAmbienteBackup &ambiente)
{
    TResultadoGbak resultado;
    QProcess gbak;
    // Must come before start, since a process receives its environment when it is launched.
    shared::PreparaProcessoGbak(gbak, usuario, senha);
    gbak.start(ambiente.gbak, {QStringLiteral("-B"), banco, arquivoFbk, QStringLiteral("-V"),
                               QStringLiteral("-Y"), arquivoLog});
    resultado.iniciou = gbak.waitForStarted(30000);
    if (resultado.iniciou) {
        const QDateTime inicio = ambiente.momento();
        qint64 limite = ambiente.limiteSegundos;
        qint64 tamanhoVisto = 0;
        for (;;) {
            // waitForFinished also sets the pace of the loop, about four turns a second, each
            // refreshing the popup. The state is tested first because waitForFinished answers
            // false for a process that has already ended.
            const bool terminou = gbak.state() == QProcess::NotRunning || gbak.waitForFinished(250);
            // The end of gbak is not enough: a log still in use keeps the loop waiting, while a
            // log that was never created does not.
            if (terminou && (!QFileInfo::exists(arquivoLog) || !shared::ArquivoEmUso(arquivoLog)))
                break;
            if (ambiente.aguarde)
                ambiente.aguarde(true);
            // With the process gone nothing above blocks any more, so this pause keeps the loop
            // from spinning.
            if (terminou)
                ambiente.pausar(250ms);
            const qint64 decorrido = inicio.secsTo(ambiente.momento());
            if (decorrido >= limite) {
                // Without anybody to ask, the wait goes on only while gbak still writes its log.
                const qint64 tamanho = QFileInfo(arquivoLog).size();
                // In the unattended case the log size tells progress. With a limit of 420, a log
                // that has grown by second 420 moves the limit to 480; if it has the same size
                // then, the wait ends.
                if (pergunta || tamanho <= tamanhoVisto)
                    break;
                tamanhoVisto = tamanho;
                limite = decorrido + 60;
                continue;
            }
            // With a limit of 420 the question comes at second 361, when 59 seconds remain. Yes
            // gives 420 + 361 + 300 = 1081, so the next question comes at about second 1022.
            if (pergunta && limite - decorrido < 60) {
                if (shared::CaixaMensagem(
                        QStringLiteral(
                            "O processo de backup está demorando mais que o previsto, deseja continuar?"),
                        QStringLiteral("Atenção"),
                        platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
                    break;
                limite = limite + decorrido + 300;
            }
        }
    }
    // If gbak never started this is false as long as the caller deleted the old log beforehand, as
    // both callers do.
    resultado.logCriado = QFileInfo::exists(arquivoLog);
    if (gbak.state() != QProcess::NotRunning) {
        // Recorded before the kill, since stopping gbak releases the log and would hide that the
        // wait ended too early. Callers reject the copy on this flag.
        resultado.logEmUso = resultado.logCriado;
        gbak.kill();
        gbak.waitForFinished(10000);
    } else {
        resultado.logEmUso = resultado.logCriado && shared::ArquivoEmUso(arquivoLog);
    }
    // Read last, after gbak has ended or been told to stop, so that the line is the final one.
    resultado.ultimaLinha = shared::UltimaLinhaLogGbak(arquivoLog);
    return resultado;
}

bool FazCopia(platform::db::Connection &conexao, const QString &ordem, const QString &arquivoFbk,
              int idFuncionario, const TAmbienteBackup &ambiente, const QDateTime &limite)
{
    if (ordem != QLatin1String("1") && ordem != QLatin1String("2"))
        throw ErroBackup(QStringLiteral("Permitido apenas informar ordem 1 e 2"));
    const QString pasta = PreparaPastaDestino(
        shared::LeParametro(conexao, QStringLiteral("BACKUP_PARAM") + ordem, idFuncionario));
    const QString nome =
        NomeArquivoBackup(shared::LeParametro(conexao, QStringLiteral("BACKUP_NOME") + ordem, idFuncionario),
                          ambiente.momento().date());
    const QString arquivo = caminho(pasta, nome + QStringLiteral(".zip"));
    // The archive of the same name is kept as ".BAK": never written over while it is still in use.
    if (!RotacionaArquivos(pasta, nome, limite, ambiente) && QFileInfo::exists(arquivo))
        throw ErroBackup(kNaoCriou + QStringLiteral("Arquivo em uso: ") + arquivo);
    // The folder exists by now, which lets the volume behind it be found. The test catches a full
    // disk, not one too small for the archive.
    const QStorageInfo volume(pasta);
    if (!volume.isValid() || volume.bytesAvailable() <= 0)
        throw ErroBackup(kNaoCriou + QStringLiteral("Espaço em disco = 0.\n\n"));
    const QString programa = ambiente.programa();
    // Clears the text of an earlier failure, so that ShowKvBErrorLog below can only find one from
    // this packing.
    QFile::remove(caminho(programa, kErroBackupLog));
    Aguarde aguarde(ambiente);
    aguarde.mostra();
    const bool feita = EmpacotaCopia(programa, arquivoFbk, arquivo, [&aguarde] { aguarde.mostra(); });
    // Closed by hand, ahead of the destructor, so that the popup is not up together with the
    // messages that follow.
    aguarde.fecha();
    if (feita)
        shared::MostraMensagem(QStringLiteral("Backup executado com sucesso."),
                               platform::MessageKind::Information);
    // After a successful packing there is normally no file, and the call returns without the
    // pause.
    ShowKvBErrorLog(ambiente);
    return feita;
}

bool IniciaBackup(platform::db::Connection &conexao, bool perguntar, int idFuncionario,
                  const TAmbienteBackup &ambiente)
{
    if (perguntar &&
        shared::CaixaMensagem(QStringLiteral("Iniciar o procedimento de backup?"),
                              QStringLiteral("Cópia de segurança dos dados"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    const QString programa = ambiente.programa();
    // Both extra backups run before gbak and well before packing, because ArquivosDaCopia takes
    // whatever is in COPIAS at that moment. Unlike in the scheduled copy, an exception here ends
    // the whole procedure.
    shared::CopiaSegurancaXML(&conexao);
    IniciaBackupEtiquetasFR3(ambiente);
    if (!QFileInfo(ambiente.gbak).isExecutable()) {
        shared::MostraMensagem(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(ambiente.gbak),
                               platform::MessageKind::Warning);
        return false;
    }
    if (ambiente.antesDaCopia)
        ambiente.antesDaCopia();
    shared::Ampulheta ampulheta;
    const QDateTime inicio = ambiente.momento();
    const QString log = caminho(programa, kLogBackup);
    // The two names keep a copy started without the question from replacing the file of one
    // started with it.
    const QString fbk = caminho(programa, perguntar ? QStringLiteral("COPIAS/TAVIL.FBK")
                                                    : QStringLiteral("COPIAS/TAVIL_ORM.FBK"));
    QDir(programa).mkpath(kPastaCopias);
    // Both files must be gone, otherwise an old log or database file could be taken for the result
    // of this run.
    if ((QFileInfo::exists(log) && !QFile::remove(log)) || (QFileInfo::exists(fbk) && !QFile::remove(fbk)))
        throw ErroBackup(QStringLiteral("Arquivo de log está em uso"));
    const QString banco = ambiente.banco.isEmpty() ? conexao.params().database : ambiente.banco;
    const QString usuario =
        conexao.params().user.isEmpty() ? QStringLiteral("SYSDBA") : conexao.params().user;
    Aguarde aguarde(ambiente);
    aguarde.mostra();
    // The time-out question is enabled even when perguntar is false; that flag governs the opening
    // question and the file name.
    const TResultadoGbak gbak =
        ExecutaGbak(banco, usuario, conexao.params().password, fbk, log, true, ambiente);
    // The popup stays up until the archive is written (closed before any message).
    ambiente.pausar(1s);
    // The order goes from no log, to a log still held, to its content, as the last line means
    // something only when gbak has finished with the file.
    if (!gbak.logCriado)
        throw ErroBackup(QStringLiteral("Não criou o arquivo de backup"));
    if (gbak.logEmUso)
        throw ErroBackup(QStringLiteral("Arquivo de log está em uso"));
    if (!LogBackupConcluido(gbak.ultimaLinha, true))
        throw ErroBackup(kNaoCriou + QStringLiteral("Informe ao suporte técnico.\n\n") + gbak.ultimaLinha);
    // Counted from the start of the whole copy and shared by both destinations: if gbak took 400
    // of 420 seconds, about 20 remain for moving old archives.
    const QDateTime limite = inicio.addSecs(ambiente.limiteSegundos);
    bool feitas = FazCopia(conexao, QStringLiteral("1"), fbk, idFuncionario, ambiente, limite);
    if (!shared::LeParametro(conexao, QStringLiteral("BACKUP_EXE2")).trimmed().isEmpty())
        feitas = FazCopia(conexao, QStringLiteral("2"), fbk, idFuncionario, ambiente, limite) && feitas;
    return feitas;
}

} // namespace tavil::backoffice
