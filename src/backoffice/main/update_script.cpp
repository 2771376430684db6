/*
 * Runs the sections of a script whose build is newer than the one the database has recorded, then
 * renews supervisor rights, report grants, stored secrets and index statistics. The free
 * ExecutaScriptAtualizacao connects and hands over to an UpdateScript, whose loop gathers lines
 * into statements; runStatement executes each one, records the section's build and triggers the
 * data conversions. Progress is shared through m_run, m_failed and m_sectionBuild, which are reset
 * at the start of a run. Separate functions count the database's users and wait until the others
 * have left.
 */
#include "backoffice/main/update_script.h"

#include "backoffice/main/index_statistics.h"

#include <cstdlib>
#include <stdexcept>

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "backoffice/main/supervisor_rights.h"
#include "platform/core/message_hook.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/db/connection.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/db/report_connection.h"
#include "shared/routines/db/stored_secrets_update.h"
#include "shared/routines/text/rtf_text.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;

namespace {

constexpr int kLinesPerEventPass = 200;

} // namespace

long long buildKey(const QString &build)
{
    // The year followed by the digits of characters 6 to 11: "2024.001.50" -> 202400150.
    if (build.size() != 11)
        return -1;
    QString digits = build.left(4);
    for (const QChar c : digits) {
        if (!c.isDigit())
            return -1;
    }
    for (const QChar c : build.mid(5, 6)) {
        if (c.isDigit())
            digits += c;
    }
    // At least one digit must follow the year: "2024.xxx.xx" leaves only "2024" and gives -1.
    return digits.size() > 4 ? digits.toLongLong() : -1;
}

UpdateScript::UpdateScript(Connection &connection, QString scriptFile, QString logFile)
    : m_connection(connection), m_scriptFile(std::move(scriptFile)), m_logFile(std::move(logFile)),
      m_richText(shared::rtfToPlainText)
{
}

QString UpdateScript::scriptFileIn(const QString &folder)
{
    return folder + QStringLiteral("/update/install/script.sql");
}

QString UpdateScript::logFileIn(const QString &folder)
{
    return folder + QStringLiteral("/supporttavil.log");
}

bool UpdateScript::VersaoScriptMaisNova(const QString &headerLine, const QString &currentBuild)
{
    QString header = headerLine;
    header.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // The length is tested once the brackets are gone, so "[2024.001.50]" passes with 11
    // characters, while a header with anything more on its line is refused and its section
    // skipped.
    if (header.size() != 11)
        return false;
    const long long headerKey = buildKey(header);
    if (headerKey < 0)
        return false; // not a build number: never newer
    const long long currentKey = buildKey(currentBuild);
    // A current build that is empty or malformed is older than every section.
    if (currentKey >= 0) {
        if (header.left(4) < currentBuild.left(4))
            return false;
        // An equal key is not newer: with 2024.001.50 recorded (202400150), that section is passed
        // over and 2024.002.00 (202400200) is accepted.
        if (!(currentKey < headerKey))
            return false;
    }
    // After a failure a newer section still returns true, but with m_run false: its lines are read
    // and its statements are not executed. Inside the script loop the flag changes only here,
    // which is why the rest of a failing section goes on running.
    m_run = !m_failed;
    m_sectionBuild = header;
    return true;
}

QString UpdateScript::readCurrentBuild()
{
    // A missing row and a database error both yield an empty build, which VersaoScriptMaisNova
    // treats as older than every section.
    try {
        Query q(m_connection, QStringLiteral("select BUILD_BD from RDB$SUP"));
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("BUILD_BD")).asString().trimmed();
    } catch (const DbError &) {
        return {};
    }
}

bool UpdateScript::ExecutaScriptAtualizacao()
{
    // Read once, before any statement: runStatement changes BUILD_BD as it goes, while each header
    // is compared with the build the run started from.
    const QString current = readCurrentBuild();
    QFile script(m_scriptFile);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo %1").arg(m_scriptFile).toStdString());
    QFile logFile(m_logFile);
    if (!logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo %1").arg(m_logFile).toStdString());
    QTextStream log(&logFile);
    m_log = &log;
    QTextStream in(&script);

    m_run = false;
    m_failed = false;
    m_sectionBuild.clear();
    bool skip = false;
    int lineCount = 0;
    QStringList buffer;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (++lineCount >= kLinesPerEventPass) {
            if (m_processEvents)
                m_processEvents();
            lineCount = 0;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')))
            skip = !VersaoScriptMaisNova(trimmed, current);
        if (skip)
            continue;
        // Blank, comment and header lines are dropped even in the middle of a statement. A "//"
        // further along a line is no comment and stays in the SQL.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('[')) ||
            trimmed.startsWith(QLatin1String("//")))
            continue;
        // The doubled mark lets a procedure body keep its single semicolons: "begin", "X = 1;" and
        // "end;;" are sent as one text of three lines, the last being "end". While m_run is false
        // the line goes to the buffer and nothing is executed.
        if (line.contains(QLatin1String(";;")) && m_run) {
            buffer << QString(line).remove(QLatin1String(";;"));
            if (!runStatement(buffer.join(QLatin1Char('\n'))))
                m_failed = true;
            buffer.clear();
            continue;
        }
        buffer << line;
    }
    // The supervisor's rights in every module (also the modules of a newer program on an older database).
    try {
        // Reached even when no section was newer or a statement failed. Of the closing steps, this
        // is the one whose logged failure makes the run return false.
        GaranteDireitosSupervisor(m_connection);
    } catch (const DbError &e) {
        appendLog(QStringLiteral("TB_FUNC_MODULO (supervisor)"), e.message());
        m_failed = true;
    }
    // The report role's grants (tables and views added by any section included) and the stored secrets of
    // earlier versions in the current form. A failure is logged and leaves the update done: the reports are
    // then refused, and the older forms still read.
    try {
        shared::PreparaUsuarioRelatorio(m_connection);
    } catch (const DbError &e) {
        appendLog(QStringLiteral("SP_PERMISSOES_RELATORIO"), e.message());
    } catch (const platform::ESegredo &e) {
        appendLog(QStringLiteral("RELATORIO-SENHA"), e.mensagem());
    }
    try {
        shared::RegravaSegredosAntigos(m_connection);
    } catch (const DbError &e) {
        appendLog(QStringLiteral("Segredos gravados"), e.message());
    }
    // The indexes counted again on what the sections and conversions loaded; a failure is logged and leaves
    // the update done (the plans then stay as they were).
    try {
        AtualizaEstatisticasIndices(m_connection);
    } catch (const DbError &e) {
        appendLog(QStringLiteral("SET STATISTICS INDEX"), e.message());
    }
    log.flush();
    m_log = nullptr;
    return !m_failed;
}

bool UpdateScript::runStatement(const QString &text)
{
    // The try also covers the recording of the build, so an error in the update of RDB$SUP is
    // logged under this statement's text and counts as its failure.
    try {
        m_connection.executeImmediate(text);
        if (m_sectionBuild.isEmpty())
            return true;
        // Both conversion calls follow every successful statement, not the section as a whole. A
        // section of three statements runs its conversion three times, so a conversion must cope
        // with data it has already converted.
        conversionsBefore(m_sectionBuild);
        Query record(m_connection, QStringLiteral("update RDB$SUP set BUILD_BD = :BUILD"));
        record.param(QStringLiteral("BUILD")).setString(m_sectionBuild);
        record.execute();
        conversionsAfter(m_sectionBuild);
        return true;
    } catch (const DbError &e) {
        appendLog(text, e.message());
        return false;
    }
}

void UpdateScript::appendLog(const QString &statement, const QString &message)
{
    const QDateTime now = QDateTime::currentDateTime();
    QTextStream &log = *m_log;
    // An entry opens like {05/03/2024,14:07}. For the closing steps the build written below is
    // that of the last newer section, or empty when there was none.
    log << "{" << now.toString(QStringLiteral("dd/MM/yyyy")) << "," << now.toString(QStringLiteral("HH:mm"))
        << "}\n";
    log << statement << "\n\n";
    log << "----> BUILD EXECUTADO: " << m_sectionBuild << "\n";
    log << "### ERRO AO EXECUTAR ESSE COMANDO ###\n";
    log << "### " << message << "###\n";
    log << "\n";
    log.flush();
}

void UpdateScript::conversionsBefore(const QString &build)
{
    // Exceptions of the recompute stop here and do not reach runStatement, so a failed one neither
    // marks the statement as failed nor holds back the new BUILD_BD.
    if (build == QLatin1String("2013.001.70") && m_pafKeys) {
        try {
            m_pafKeys(m_connection);
        } catch (const std::exception &) {
            // A conversion that fails ends silently.
        }
    }
}

void UpdateScript::conversionsAfter(const QString &build)
{
    if (build == QLatin1String("2013.003.00")) {
        rewriteRichText("TB_ESTOQUE", "ID_ESTOQUE");
        rewriteRichText("TB_PEDIDO_VENDA", "ID_PEDIDO");
        rewriteRichText("TB_OS", "ID_OS");
    } else if (build == QLatin1String("2015.000.01")) {
        rewriteRichText("TB_FORNECEDOR", "ID_FORNEC");
    }
}

void UpdateScript::rewriteRichText(const char *table, const char *key)
{
    // Table and key names are fixed by the code above; the texts are bound.
    const QString t = QString::fromLatin1(table);
    const QString k = QString::fromLatin1(key);
    try {
        Query rows(m_connection, QStringLiteral("select %1, OBSERVACAO from %2").arg(k, t));
        Query update(m_connection,
                     QStringLiteral("update %1 set OBSERVACAO = :OBSERVACAO where %2 = :ID").arg(t, k));
        // Column 0 is the key and column 1 the text. Null texts stay null, and the one update
        // query is reused with new parameters for each other row.
        for (rows.open(); !rows.eof(); rows.next()) {
            if (!rows.field(1).isNull()) {
                update.param(QStringLiteral("OBSERVACAO")).setString(m_richText(rows.field(1).asString()));
                update.param(QStringLiteral("ID")).setInteger(rows.field(0).asInt64());
                update.execute();
            }
            if (m_processEvents)
                m_processEvents();
        }
    } catch (const DbError &) {
        // A conversion that fails ends silently.
    }
}

bool ExecutaScriptAtualizacao(const QString &folder, const QString &password,
                              std::function<void()> processEvents)
{
    platform::db::ConnectionParams params;
    params.database =
        platform::db::databaseInFolder(platform::IniFile(folder + QStringLiteral("/tavil.ini"))
                                           .ReadString(QStringLiteral("FB"), QStringLiteral("DATABASE")),
                                       folder);
    params.password = password;
    Connection connection(params);
    try {
        // After a failed connection the current build reads as empty, so the first valid section
        // is attempted and logged statement by statement; m_failed then keeps later sections from
        // running.
        connection.open();
    } catch (const DbError &e) {
        platform::messageHook().showMessage(e.message(), platform::MessageKind::Information, QString());
    }
    // The runner holds a reference to the connection, which must outlive it. No PAF recompute is
    // installed here, so the conversion of 2013.001.70 does nothing in this form of the run.
    UpdateScript runner(connection, UpdateScript::scriptFileIn(folder), UpdateScript::logFileIn(folder));
    runner.setProcessEvents(std::move(processEvents));
    return runner.ExecutaScriptAtualizacao();
}

int UsuariosConectados(Connection &connection)
{
    // The count includes the program's own attachment. A failed read gives 0, which ends the wait
    // in AguardaUsuariosDesconectados.
    try {
        Query q(
            connection,
            QStringLiteral("select count(*) as TOTAL_USER from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("TOTAL_USER")).asInteger();
    } catch (const DbError &) {
        return 0;
    }
}

bool AguardaUsuariosDesconectados(Connection &connection, const std::function<void(int)> &endProcess)
{
    using namespace platform;
    // Users are counted again after each Yes. With 3 attachments the text speaks of 2 others, as
    // one is the program's own; at 1 or 0 the loop ends.
    for (int count = UsuariosConectados(connection); count >= 2; count = UsuariosConectados(connection)) {
        const QString text =
            QStringLiteral("Para dar sequência à essa instalação é necessário que todos os\r"
                           "usuários estejam desconectados de sua base de dados servidora.\r\r"
                           "No momento existem ") +
            QString::number(count - 1) + QStringLiteral(" outro(s) usuário(s) conectados.") +
            QStringLiteral("\r\r") +
            QStringLiteral("Solicite que os mesmos fechem todos os programas conectados") +
            QStringLiteral("\r") + QStringLiteral("à base de dados e, em seguida, tente novamente.") +
            QStringLiteral("\r\r") + QStringLiteral("Tentar novamente ?");
        if (messageHook().ask(text, QStringLiteral("Atenção"), MbYesNo | MbIconQuestion) != AnswerYes) {
            if (endProcess)
                endProcess(0);
            else
                std::exit(0);
            return false;
        }
    }
    return true;
}

} // namespace tavil::backoffice
