/*
 * Builds an error event as JSON and posts it, on a thread of its own, to the address set in
 * tavil.ini. EnviaRelatorioErro decides whether to report and gathers the details on the calling
 * thread; TThreadErrorCatch::Create packs them and starts the thread, where the
 * TSentryNotification constructor builds, stores and sends the event. A counter under a mutex
 * tracks the running threads so that AguardaRelatoriosErro can wait for them. Failures are
 * swallowed along the way, since a report must not cause a second error.
 */
#include "shared/routines/errors/error_report.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/net/http_client.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/system/system_info.h"

namespace tavil::shared {

namespace {

std::mutex g_mutex;
std::condition_variable g_terminou;
// Reports started and not yet finished. Read and changed only with g_mutex held; g_terminou is
// notified when a report thread ends.
int g_ativos = 0;

// Text made only of spaces counts as empty; other text is returned as it came, not trimmed.
QString ouNA(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QStringLiteral("N/A") : texto;
}

QString semQuebras(QString texto)
{
    return texto.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

std::string utf8(const QString &texto)
{
    return texto.toStdString();
}

// Linux gives the process id of an attached tracer in this file, and 0 when there is none. If the
// file or the line cannot be read, the answer is false and reports go on.
bool depuradorAtivo()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        // The label "TracerPid:" has 10 characters, so "TracerPid:\t0" leaves "0" after trimming
        // and gives false.
        if (linha.startsWith("TracerPid:"))
            return linha.mid(10).trimmed().toInt() != 0;
    }
    return false;
}

// Creates a new file "<n>.json" in `pasta` that no other report uses now.
std::unique_ptr<QFile> arquivoExclusivo(const QString &pasta)
{
    static std::mt19937 gerador{std::random_device{}()};
    // Several report threads can be here at once, and the generator is not made for shared use, so
    // drawing a number is done under this lock.
    static std::mutex mutex;
    for (int tentativa = 0; tentativa < 2000; ++tentativa) {
        int numero;
        {
            std::lock_guard lock(mutex);
            numero = int(gerador() % 1000);
        }
        auto arquivo = std::make_unique<QFile>(QDir(pasta).filePath(QStringLiteral("%1.json").arg(numero)));
        // NewOnly fails when the file already exists, so two reports cannot take the same name,
        // even from different processes. Names run from 0.json to 999.json; a clash draws again,
        // and after 2000 failed tries the caller gets null.
        if (arquivo->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return arquivo;
    }
    return nullptr;
}

} // namespace

// Strips values out of a message before it leaves the machine, line by line: a line that tells a
// key value is dropped whole, and in the others quoted values and long numbers become "?". The
// static patterns are built once and shared by later calls.
QString TextoParaRelatorio(const QString &mensagem)
{
    static const QRegularExpression linhaDeValor(QStringLiteral("^\\s*-?\\s*(Problematic )?key value is"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression entreAspasSimples(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression valorEntreAspas(QStringLiteral("\\b(value|string)(\\s+)\"[^\"]*\""),
                                                    QRegularExpression::CaseInsensitiveOption);
    // CPF, CNPJ, card and telephone numbers: 11 digits or more, with or without their punctuation.
    static const QRegularExpression documento(QStringLiteral("\\d(?:[.\\-/]?\\d){10,}"));
    QStringList linhas;
    for (QString linha : mensagem.split(QLatin1Char('\n'))) {
        if (linhaDeValor.match(linha).hasMatch())
            continue;
        // A doubled quote belongs to the value, so 'D''Avila' becomes a single '?' and not two
        // pieces.
        linha.replace(entreAspasSimples, QStringLiteral("'?'"));
        linha.replace(valorEntreAspas, QStringLiteral("\\1\\2\"?\""));
        // The pattern needs one digit and at least ten more, each with at most one separator
        // before it: "111.222.333-44" becomes "?", while a ten-digit number stays.
        linha.replace(documento, QStringLiteral("?"));
        linhas << linha;
    }
    return linhas.join(QLatin1Char('\n'));
}

// An empty result means that reporting is not configured, and the sender then gives up without
// connecting.
QString ConfiguracaoRelatorioErros::enderecoEnvio() const
{
    if (endereco.isEmpty() || projeto.isEmpty() || chave.isEmpty())
        return {};
    QString base = endereco;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Project and key are percent-encoded so that a character such as "&" (sent as "%26") cannot
    // start another part of the address.
    return base + QStringLiteral("/api/") + QString::fromLatin1(QUrl::toPercentEncoding(projeto)) +
           QStringLiteral("/store/?sentry_key=") + QString::fromLatin1(QUrl::toPercentEncoding(chave)) +
           QStringLiteral("&sentry_version=7");
}

ConfiguracaoRelatorioErros LeConfiguracaoRelatorioErros()
{
    platform::IniFile ini(platform::programFolder() + QStringLiteral("/tavil.ini"));
    const QString s = QStringLiteral("SENTRY");
    ConfiguracaoRelatorioErros c;
    c.endereco = ini.ReadString(s, QStringLiteral("ENDERECO")).trimmed();
    c.projeto = ini.ReadString(s, QStringLiteral("PROJETO")).trimmed();
    c.chave = ini.ReadString(s, QStringLiteral("CHAVE")).trimmed();
    c.caBundle = ini.ReadString(s, QStringLiteral("CA_BUNDLE")).trimmed();
    // Only the value 1 switches reports off; a missing entry reads as 0 and leaves them on.
    c.desativado = ini.ReadInteger(s, QStringLiteral("DESATIVADO"), 0) == 1;
    return c;
}

// Takes the data by value because the empty fields are filled with "N/A" in place, leaving the
// caller's copy alone.
QByteArray TSentryNotification::MontaEvento(TSentryData d)
{
    for (QString *campo : {&d.Module, &d.Function_, &d.Level, &d.Logger, &d.Environment_, &d.WinVersion,
                           &d.Type_, &d.Value, &d.Serial, &d.CNPJ})
        *campo = ouNA(*campo);
    const QString programa = NomeArquivoPrograma();
    // The message is cleaned before its line breaks are removed. The other way round it would be
    // one single line, and a key value at its start would drop all of it.
    const QString valor =
        semQuebras(programa + QStringLiteral(" - ") + d.Serial + QStringLiteral(" - ") + d.Module +
                   QLatin1Char('.') + d.Function_ + QStringLiteral(": ") + TextoParaRelatorio(d.Value));

    nlohmann::ordered_json evento;
    evento["transaction"] = utf8(d.Module + QLatin1Char('.') + d.Function_);
    evento["level"] = utf8(d.Level);
    evento["release"] = utf8(programa + QLatin1Char('_') + VersaoNumerica(VersaoBuildAtual()));
    evento["logger"] = utf8(d.Logger);
    evento["environment"] = utf8(d.Environment_);
    evento["platform"] = "other";
    evento["tags"] = {
        {"windows_version", utf8(d.WinVersion)}, {"serial", utf8(d.Serial)}, {"CNPJ", utf8(d.CNPJ)}};
    nlohmann::ordered_json excecao;
    excecao["type"] = utf8(semQuebras(d.Type_));
    excecao["value"] = utf8(valor);
    evento["exception"] = {{"values", nlohmann::ordered_json::array({excecao})}};
    // With the `replace` handler, invalid UTF-8 turns into replacement characters; the default
    // handler would throw and the report would be lost.
    return QByteArray::fromStdString(evento.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The whole job is done inside the constructor, which returns only after the post ended or failed.
// That can take many seconds, so Create runs it on a separate thread.
TSentryNotification::TSentryNotification(const TSentryData &ASentryData)
{
    try {
        const QByteArray evento = MontaEvento(ASentryData);
        const QString pasta = platform::programFolder() + QStringLiteral("/tmp");
        QDir().mkpath(pasta);
        std::unique_ptr<QFile> arquivo = arquivoExclusivo(pasta);
        if (!arquivo)
            return;
        // Deletes the temporary file on every way out, exceptions included. Declared after
        // `arquivo`, it is destroyed first, while the QFile it refers to still exists.
        struct Remove
        {
            QFile &f;
            ~Remove() { f.remove(); }
        } remove{*arquivo};
        if (arquivo->write(evento) != evento.size() || !arquivo->flush())
            return;
        arquivo->close();

        const ConfiguracaoRelatorioErros config = LeConfiguracaoRelatorioErros();
        const QString endereco = config.enderecoEnvio();
        if (endereco.isEmpty())
            return;
        QFile leitura(arquivo->fileName());
        if (!leitura.open(QIODevice::ReadOnly))
            return;
        const QByteArray conteudo = leitura.readAll();
        leitura.close();
        platform::net::HttpClientOptions opcoes;
        opcoes.caBundle = config.caBundle;
        // These limits bound how long a report can hold its thread, and so how long it stays
        // counted in g_ativos.
        opcoes.connectTimeoutSeconds = 10;
        opcoes.timeoutSeconds = 30;
        platform::net::HttpClient cliente(opcoes);
        cliente.post(endereco, conteudo,
                     {{"Content-Type", "application/json"}, {"Accept", "application/json"}});
    } catch (...) {
        // Reports are best effort: nothing of their failure reaches the user.
    }
}

TSentryData TThreadErrorCatch::Dados(const QString &aSerial, const QString &aCNPJ, const QString &aActiveForm,
                                     const QString &aActiveControl, const QString &aMsg, const QString &aType,
                                     const QString &aWinVersion)
{
    TSentryData d;
    d.Serial = aSerial;
    d.CNPJ = aCNPJ;
    d.Module = aActiveForm;
    d.Function_ = aActiveControl;
    d.Value = aMsg;
    d.Type_ = aType;
    d.Level = QStringLiteral("error");
    d.WinVersion = aWinVersion;
    // Only the presence of the file matters; its contents are not read.
    d.Environment_ = QFile::exists(platform::programFolder() + QStringLiteral("/ErrorsCatch.ini"))
                         ? QStringLiteral("homologation")
                         : QStringLiteral("production");
    return d;
}

// Returns without waiting for the sending. The data is copied into the thread, which may outlive
// the caller's strings.
void TThreadErrorCatch::Create(const QString &aSerial, const QString &aCNPJ, const QString &aActiveForm,
                               const QString &aActiveControl, const QString &aMsg, const QString &aType,
                               const QString &aWinVersion)
{
    const TSentryData dados = Dados(aSerial, aCNPJ, aActiveForm, aActiveControl, aMsg, aType, aWinVersion);
    {
        std::lock_guard lock(g_mutex);
        // Counted before the thread starts, so a call to AguardaRelatoriosErro right after Create
        // already sees this report.
        ++g_ativos;
    }
    try {
        std::thread([dados] {
            try {
                TSentryNotification notificacao(dados);
            } catch (...) {
            }
            // The count goes down whether or not the notification failed, as the inner catch has
            // ended any exception by now.
            std::lock_guard lock(g_mutex);
            --g_ativos;
            g_terminou.notify_all();
        }).detach();
    } catch (...) {
        // The thread could not be started, so nobody else would take the count back and a later
        // wait would run to its limit.
        std::lock_guard lock(g_mutex);
        --g_ativos;
    }
}

// True as soon as no report is running, at once if there is none; false when the limit passes
// first. Threads still running are not stopped.
bool AguardaRelatoriosErro(int limiteMs)
{
    std::unique_lock lock(g_mutex);
    return g_terminou.wait_for(lock, std::chrono::milliseconds(limiteMs), [] { return g_ativos == 0; });
}

namespace errorcatch {

// The cheap refusals come first, then the database, then the screen. All the reading happens on
// the calling thread, so the report thread gets plain text and never touches the connection.
void EnviaRelatorioErro(const QString &nivel, const QString &mensagem, platform::db::Connection *conexao,
                        const QString &contexto)
{
    try {
        if (depuradorAtivo() || LeConfiguracaoRelatorioErros().desativado)
            return;
        QString serial = QStringLiteral("N/D");
        // "N/D" is kept when there is no connection. With one, an issuer without digits leaves the
        // text empty, and MontaEvento turns that into "N/A".
        QString cnpj = QStringLiteral("N/D");
        if (conexao) {
            platform::db::Query sup(*conexao, QStringLiteral("select nse_tavil, sentry from rdb$sup"));
            sup.open();
            // With a connection, the database itself must allow reports: no row, or SENTRY other
            // than 1, ends the attempt here.
            if (sup.eof() || sup.field(QStringLiteral("SENTRY")).asInteger() != 1)
                return;
            serial = sup.field(QStringLiteral("NSE_TAVIL")).asString();
            sup.close();
            platform::db::Query emitente(*conexao, QStringLiteral("select cnpj from tb_emitente"));
            emitente.open();
            cnpj.clear();
            if (!emitente.eof()) {
                // Keeps the digits only: "12.345.678/0001-00" becomes "12345678000100".
                for (QChar c : emitente.field(0).asString()) {
                    if (c.isDigit())
                        cnpj += c;
                }
            }
        }
        const NomesInterfaceAtiva tela = NomesInterfaceAtual();
        // The context goes before the control's name: "Venda" and "btnOk" give "Venda_btnOk", and
        // without a context just "btnOk".
        QString funcao = contexto.isEmpty() ? QString() : contexto + QLatin1Char('_');
        funcao += tela.controle;
        TThreadErrorCatch::Create(serial, cnpj, tela.formulario, funcao, mensagem, nivel,
                                  NomeSistemaOperacional());
    } catch (...) {
        // A database that cannot be read ends the attempt silently.
    }
}

} // namespace errorcatch

} // namespace tavil::shared
