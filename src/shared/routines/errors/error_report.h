#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Error reports: one JSON event per unexpected error, in the store protocol (version 7) of the
// error-tracking service, posted over HTTPS by a short-lived thread of its own.
//
// Settings (tavil.ini in the program's folder, section [SENTRY]):
//   ENDERECO   the service's address ("https://errors.example.com"); no address: nothing is sent
//   PROJETO    the project number
//   CHAVE      the project key (32 lower-case hexadecimal digits)
//   CA_BUNDLE  a file of trusted certificate authorities (PEM); empty: the system's
//   DESATIVADO 1 turns the reports of this workstation off
// A file ErrorsCatch.ini in the program's folder marks the workstation as a test one ("homologation").
namespace tavil::shared {

struct ConfiguracaoRelatorioErros
{
    QString endereco;
    QString projeto;
    QString chave;
    QString caBundle;
    bool desativado = false;

    // The store address with its query (key and protocol version); empty when something is missing.
    QString enderecoEnvio() const;
};

ConfiguracaoRelatorioErros LeConfiguracaoRelatorioErros();

// The data of one report.
struct TSentryData
{
    QString Module;
    QString Function_;
    QString Level;
    QString Logger;
    QString Environment_;
    QString WinVersion; // the operating system's name and version
    QString Type_;
    QString Value;
    QString Serial;
    QString CNPJ;
};

// What of an error message may leave the machine: the engine's lines with the offending key values
// ("Problematic key value is ...") are dropped, quoted literals ('...', value "...", string "...") become
// "?" and runs of 11 digits or more (CPF, CNPJ, card and telephone numbers) become "?". Constraint, table
// and column names and error codes stay. The local log and the audit row keep the whole text.
QString TextoParaRelatorio(const QString &mensagem);

// Builds the event of a report and sends it: writes it to "<program folder>/tmp/<n>.json", posts it and
// deletes the file, also after a failure. Never raises.
class TSentryNotification
{
public:
    explicit TSentryNotification(const TSentryData &ASentryData);

    // The event's JSON text (fields blank after trimming become "N/A"; the message through
    // TextoParaRelatorio).
    static QByteArray MontaEvento(TSentryData dados);
};

// Sends one report on a thread of its own, started at once; nothing waits for it.
class TThreadErrorCatch
{
public:
    static void Create(const QString &aSerial, const QString &aCNPJ, const QString &aActiveForm,
                       const QString &aActiveControl, const QString &aMsg, const QString &aType,
                       const QString &aWinVersion);
    // The report data Create gives to the thread.
    static TSentryData Dados(const QString &aSerial, const QString &aCNPJ, const QString &aActiveForm,
                             const QString &aActiveControl, const QString &aMsg, const QString &aType,
                             const QString &aWinVersion);
};

// Waits until the report threads still running have finished, at most `limiteMs`; true when none is left.
// The programs call it on the way out; tests use it to see the post.
bool AguardaRelatoriosErro(int limiteMs);

// Named after its unit, apart from the routine hook of the same name (routine_hooks.h).
namespace errorcatch {

// Decides whether to report an error and starts the report thread (never waits for it). Nothing is sent
// under a debugger, when the workstation turned reports off, or when RDB$SUP.SENTRY of the connection's
// database is not 1; without a connection serial and CNPJ are "N/D".
void EnviaRelatorioErro(const QString &nivel, const QString &mensagem, platform::db::Connection *conexao,
                        const QString &contexto = QString());

} // namespace errorcatch

} // namespace tavil::shared
