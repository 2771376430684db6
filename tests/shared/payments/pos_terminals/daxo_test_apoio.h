#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "standins/https_standin.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

// A POS-terminal server on 127.0.0.1: each path answers from its own script (then its last answer, or an
// empty body); the client's clock moves 100 ms with every pause it makes.
class DaxoTest : public ::testing::Test
{
protected:
    using Answer = HttpsStandIn::Answer;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(servidor.isRunning());
        platform::setProgramFolder(pasta.path());
        anterior = shared::pos::setAmbienteDaxo(
            {[this] { return inicio.addMSecs(100LL * pausas.count()); }, [] {}, [this] { ++fechamentos; }});
        servidor.setHandler([this](const ReceivedRequest &pedido) {
            std::lock_guard lock(mutex);
            auto &fila = roteiro[pedido.path];
            if (fila.empty())
                return Answer{200, QByteArray(), "application/json"};
            Answer a = fila.front();
            if (fila.size() > 1)
                fila.pop_front();
            return a;
        });
    }
    void TearDown() override
    {
        shared::pos::setAmbienteDaxo(anterior);
        platform::setProgramFolder(QString());
    }
    void responde(const QByteArray &caminho, std::initializer_list<QByteArray> corpos)
    {
        std::lock_guard lock(mutex);
        auto &fila = roteiro[caminho];
        fila.clear();
        for (const auto &c : corpos)
            fila.push_back(Answer{200, c, "application/json"});
    }
    std::vector<ReceivedRequest> pedidos(const QByteArray &caminho) const
    {
        std::vector<ReceivedRequest> r;
        for (const auto &p : servidor.requests())
            if (p.path == caminho)
                r.push_back(p);
        return r;
    }
    QString porta() const { return QString::number(servidor.port()); }

    static shared::pos::TPayload PedidoCredito()
    {
        shared::pos::TPayload p;
        p.transactionId = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
        p.cardAdministrator = QStringLiteral("STONE");
        p.MachineSerial = QStringLiteral("SN123");
        p.SystemSerial = QStringLiteral("SIS1");
        p.Type = QStringLiteral("CREDIT");
        p.Value = 10;
        p.Installments = 1;
        return p;
    }

    static constexpr const char *kEnvia = "/api/daxo/send-payload-to-server";
    static constexpr const char *kResposta = "/api/daxo/get-server-response";
    static constexpr const char *kImpressao = "/api/daxo/send-pdfbase64-to-server";

    QTemporaryDir pasta;
    HttpsStandIn servidor{HttpsStandIn::Protocolo::Http};
    std::shared_ptr<RecordingMessageHook> mensagens = RecordingMessageHook::install();
    CountingSleeper pausas;
    QDateTime inicio = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    std::atomic<int> fechamentos{0};
    shared::pos::TAmbienteDaxo anterior;
    std::mutex mutex;
    std::map<QByteArray, std::deque<Answer>> roteiro;
};

// The installer service on 127.0.0.1 over HTTPS: "/Prod/" sends a redirect to the installer's file, which
// it serves (or answers with `statusArquivo`).
class InstaladorDaxoStandIn
{
public:
    explicit InstaladorDaxoStandIn(qint64 tamanho) : conteudo(tamanho, 'M')
    {
        conteudo.replace(0, 2, "MZ");
        servidor.setHandler([this](const ReceivedRequest &r) {
            if (r.path == "/Prod/")
                return HttpsStandIn::Answer{
                    302, "", "text/plain", {{"Location", servidor.baseUrl().toUtf8() + "/uploads/daxo.exe"}}};
            if (r.path == "/uploads/daxo.exe" && statusArquivo == 200)
                return HttpsStandIn::Answer{200, conteudo, "application/octet-stream"};
            return HttpsStandIn::Answer{statusArquivo, "sem arquivo", "text/plain"};
        });
    }
    // Writes section [DAXO] of tavil.ini in `pasta`: this server as the host, trusted or not.
    void configura(const QString &pasta, bool confiavel) const
    {
        QFile f(pasta + QStringLiteral("/tavil.ini"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[DAXO]\nINSTALADOR_HOST=127.0.0.1:" + QByteArray::number(servidor.port()) +
                "\nCA_BUNDLE=" + (confiavel ? servidor.caBundle().toUtf8() : QByteArray()) + "\n");
    }

    // The failures both the download and the frame meet: the file missing on the service, and a service
    // whose certificate is not trusted; `erro` is the start of the failure's text.
    struct Falha
    {
        int status;
        bool confiavel;
        QString erro;
    };
    static std::vector<Falha> Falhas()
    {
        return {{404, true, QStringLiteral("HTTP/1.1 404")},
                {200, false, QStringLiteral("Falha na comunicação com https://127.0.0.1:")}};
    }
    void prepara(const QString &pasta, const Falha &falha)
    {
        statusArquivo = falha.status;
        configura(pasta, falha.confiavel);
    }

    QByteArray conteudo;
    int statusArquivo = 200;
    HttpsStandIn servidor;
};

} // namespace tavil::test
