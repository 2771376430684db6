/*
 * Picks a Portuguese sentence for an engine error by searching its English text for known phrases,
 * and adds the file or host name when one can be read from that text. The phrases are tried in a
 * fixed order and the first match decides, so specific causes stand before general ones.
 */
#include "platform/db/engine_failure.h"

#include <QRegularExpression>

#include "platform/db/db_error.h"

namespace tavil::platform::db {

namespace {

// The file the engine names ("… for file "/dados/tavil.fdb"" or "file /dados/tavil.fdb is not …").
QString fileNamed(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("for file \"([^\"]+)\""));
    static const QRegularExpression plain(QStringLiteral("file (\\S+) is not a valid database"));
    for (const QRegularExpression *re : {&quoted, &plain})
        if (const QRegularExpressionMatch m = re->match(text); m.hasMatch())
            return m.captured(1);
    return QString();
}

// The server the engine names ("… to host "servidor".").
QString hostNamed(const QString &text)
{
    static const QRegularExpression host(QStringLiteral("to host \"([^\"]+)\""));
    const QRegularExpressionMatch m = host.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The leading space belongs to the name, so a sentence with "%1" directly after a word reads
// properly with or without one.
QString quotedOrEmpty(const QString &name)
{
    return name.isEmpty() ? QString() : QStringLiteral(" \"") + name + QLatin1Char('"');
}

} // namespace

QString engineFailureWords(const QString &engineText)
{
    const auto has = [&engineText](const char *words) {
        return errorTextContains(engineText, QString::fromLatin1(words));
    };
    const QString file = quotedOrEmpty(fileNamed(engineText));
    // One engine text can hold several of these phrases. An I/O error on opening
    // "/dados/tavil.fdb" that also says "No such file or directory" must be reported as a missing
    // file, so the causes are tested before the bare "I/O error".
    if (has("Permission denied"))
        return QStringLiteral("Este usuário não tem permissão para abrir o arquivo do banco de dados%1.")
            .arg(file);
    if (has("No such file or directory"))
        return QStringLiteral("O arquivo do banco de dados%1 não foi encontrado.").arg(file);
    if (has("is not a valid database"))
        return QStringLiteral("O arquivo%1 não é um banco de dados.").arg(file);
    // A failed read is taken as damage to the file, so it has to be caught before the general I/O
    // sentence below.
    if (has("File size is less than expected") || has("I/O error during \"read\""))
        return QStringLiteral("O arquivo do banco de dados%1 está incompleto ou danificado.").arg(file);
    if (has("I/O error"))
        return QStringLiteral("Não foi possível ler ou gravar o arquivo do banco de dados%1.").arg(file);
    if (has("user name and password are not defined"))
        return QStringLiteral("O usuário ou a senha do banco de dados não foram aceitos.");
    // This sentence names the host instead of the file, when the text has one.
    if (has("Unable to complete network request") || has("Failed to establish a connection") ||
        has("Connection refused"))
        return QStringLiteral("Não foi possível conectar ao servidor do banco de dados%1.")
            .arg(quotedOrEmpty(hostNamed(engineText)));
    if (has("connection shutdown") || has("connection lost") ||
        has("Error reading data from the connection") || has("Error writing data to the connection"))
        return QStringLiteral("Falha na conexão com o servidor Firebird.");
    if (has("database shutdown") || has("shutdown in progress"))
        return QStringLiteral("O banco de dados está fechado para manutenção.");
    // Empty tells the caller that no phrase matched, and engineOpenFailureText relies on it to
    // choose its general sentence.
    return QString();
}

QString engineOpenFailureText(const QString &engineText)
{
    const QString words = engineFailureWords(engineText);
    return words.isEmpty() ? QStringLiteral("O banco de dados não pôde ser aberto.") : words;
}

} // namespace tavil::platform::db
