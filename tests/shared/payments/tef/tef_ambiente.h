#pragma once

// The surroundings of the TEF tests: a temporary folder with the request and answer folders of both
// clients, the station file naming them, the per-user folder of "tef.kv", the client stand-in stepped by
// every protocol pause, identifiers from a counter and the scripted message hook.

#include <memory>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/system/local_paths.h"
#include "standins/tef_client_standin.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"

// Readable texts in the test failures (shared with other test headers).
#ifndef TAVIL_TEST_PRINTTO_QSTRING
#define TAVIL_TEST_PRINTTO_QSTRING
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
#endif

namespace tavil::test {

struct AmbienteTEF
{
    explicit AmbienteTEF(const QString &tipo = QStringLiteral("tefdial"), const QString &base = QString())
        : pasta(base.isEmpty() ? temporario.path() : base)
    {
        const QString dir =
            tipo == QLatin1String("sitef") ? QStringLiteral("Client") : QStringLiteral("tef_dial");
        req = pasta + QLatin1Char('/') + dir + QStringLiteral("/req/");
        resp = pasta + QLatin1Char('/') + dir + QStringLiteral("/resp/");
        ini = pasta + QStringLiteral("/estacao.ini");
        shared::PastaLocal = pasta + QStringLiteral("/local/");
        QDir().mkpath(shared::PastaLocal);
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral(
                        "[TEF]\nPASTA_REQ_TEFDIAL=%1/tef_dial/req/\nPASTA_RESP_TEFDIAL=%1/tef_dial/resp/\n"
                        "PASTA_REQ_SITEF=%1/Client/req/\nPASTA_RESP_SITEF=%1/Client/resp/\n")
                        .arg(pasta)
                        .toUtf8());
        f.close();
        cliente = std::make_unique<TEFClientStandin>(req, resp, pasta + QStringLiteral("/diario.txt"));
        shared::tef::TProcessoTEF::DefineGeradorIdentificador([this] { return ++proximoId; });
    }
    ~AmbienteTEF() { shared::tef::TProcessoTEF::DefineGeradorIdentificador({}); }

    QString ArquivoTEF() const { return shared::PastaLocal + QStringLiteral("tef.kv"); }
    QStringList LinhasTEF() const
    {
        QFile f(ArquivoTEF());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The client stand-in as a program of its own (tests/tef-client-standin), answering from the script
    // lines `roteiro` and journaling in `diario` under the folder; false when it did not start.
    bool IniciaClientePrograma(QProcess &processo, const QByteArray &roteiro,
                               const QString &diario = QStringLiteral("/diario.txt"))
    {
        QFile f(pasta + QStringLiteral("/roteiro.txt"));
        if (!f.open(QIODevice::WriteOnly) || f.write(roteiro) != roteiro.size())
            return false;
        f.close();
        processo.start(QStringLiteral("tests/tef-client-standin"), {req, resp, pasta + diario, f.fileName()});
        return processo.waitForStarted(10000);
    }
    // A child process (tests/tef_crt_child) takes a card payment of 25,00 from the client program answering
    // from `roteiro` and ends before any confirmation: its exit code (0: paid), -1 when it did not run.
    int PagamentoNumFilho(const QByteArray &roteiro)
    {
        QProcess cliente;
        if (!IniciaClientePrograma(cliente, roteiro, QStringLiteral("/diario-filho.txt")))
            return -1;
        QProcess filho;
        filho.start(QStringLiteral("tests/tef_crt_child"), {pasta});
        const bool terminou = filho.waitForFinished(120000);
        cliente.kill();
        cliente.waitForFinished(10000);
        return terminou && filho.exitStatus() == QProcess::NormalExit ? filho.exitCode() : -1;
    }

    QTemporaryDir temporario;
    QString pasta, req, resp, ini;
    int proximoId = 1000;
    std::unique_ptr<TEFClientStandin> cliente;
    std::shared_ptr<RecordingMessageHook> mensagens = RecordingMessageHook::install();
    qint64 relogioMs = 0; // the pauses made, as a clock
    CountingSleeper pausas{[this](std::chrono::milliseconds p) {
        relogioMs += p.count();
        cliente->passo();
    }};
};

} // namespace tavil::test
