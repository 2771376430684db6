#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

#include "standins/https_standin.h"
#include "standins/loopback.h"
#include "standins/test_pki.h"

using namespace tavil::platform::net;
using tavil::test::HttpsStandIn;
using tavil::test::ReceivedRequest;

namespace {

HttpClient trustingClient(const HttpsStandIn &server)
{
    HttpClientOptions o;
    o.caBundle = server.caBundle();
    o.timeoutSeconds = 10;
    return HttpClient(o);
}

} // namespace

TEST(HttpClient, PostsBodyAndHeadersAndReturnsStatusAndBody)
{
    HttpsStandIn server;
    ASSERT_TRUE(server.isRunning());
    server.setHandler([](const ReceivedRequest &r) {
        return HttpsStandIn::Answer{r.path == "/api/7/store/" ? 201 : 404, R"({"id":"abc"})",
                                    "application/json"};
    });
    HttpClient client = trustingClient(server);
    const HttpResponse answer =
        client.post(server.baseUrl() + "/api/7/store/?a=1&b=x%20y", R"({"k":"v"})",
                    {{"Content-Type", "application/json"}, {"Accept", "application/json"}});
    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(answer.body, R"({"id":"abc"})");
    EXPECT_EQ(answer.header("content-type"), "application/json");
    ASSERT_EQ(server.requests().size(), 1u);
    const ReceivedRequest r = server.requests().front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, R"({"k":"v"})");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Accept"), "application/json");
    EXPECT_EQ(r.queryValue("b"), "x y");

    const HttpResponse missing = client.get(server.baseUrl() + "/nada");
    EXPECT_EQ(missing.status, 404); // an HTTP error status is an answer, not an exception
    EXPECT_EQ(server.requests().back().method, "GET");
}

TEST(HttpClient, RefusesAPeerWhoseCertificateIsNotTrusted)
{
    HttpsStandIn server;
    ASSERT_TRUE(server.isRunning());
    HttpClientOptions o;
    o.caBundle = QStringLiteral(TAVIL_SOURCE_DIR "/tests/standins/CMakeLists.txt"); // no certificate in it
    o.timeoutSeconds = 10;
    HttpClient client(o);
    try {
        client.get(server.baseUrl() + "/x?sentry_key=segredo");
        FAIL() << "an untrusted certificate was accepted";
    } catch (const HttpError &e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("segredo"))); // the query never goes into messages
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1")));
    }
    EXPECT_TRUE(server.requests().empty());
}

// A peer that refuses the connection, and one whose certificate is not trusted: the user reads the
// failure in words, libcurl's own English text only in detail() (for the error reports).
TEST(HttpClient, AFailureIsSaidInWordsAndLibcurlsTextKeptApart)
{
    HttpsStandIn server;
    ASSERT_TRUE(server.isRunning());
    HttpClientOptions naoConfiavel;
    naoConfiavel.caBundle = QStringLiteral(TAVIL_SOURCE_DIR "/tests/standins/CMakeLists.txt");
    const struct
    {
        const char *nome;
        HttpClientOptions opcoes;
        QString url;
        QString palavras;
    } casos[] = {
        {"recusada",
         {},
         QStringLiteral("http://127.0.0.1:1/ws"),
         QStringLiteral("Falha na comunicação com http://127.0.0.1:1/ws: Não foi possível estabelecer "
                        "conexão com o servidor.")},
        {"certificado", naoConfiavel, server.baseUrl() + "/ws",
         QStringLiteral("Falha na comunicação com ") + server.baseUrl() +
             QStringLiteral("/ws: Ocorreu um erro no suporte a canais seguros.")}};
    for (const auto &c : casos) {
        HttpClient client(c.opcoes);
        try {
            client.get(c.url);
            ADD_FAILURE() << c.nome;
        } catch (const HttpError &e) {
            EXPECT_EQ(e.message(), c.palavras) << c.nome << ": " << e.message().toStdString();
            EXPECT_FALSE(e.detail().isEmpty()) << c.nome;
            EXPECT_FALSE(e.message().contains(e.detail())) << c.nome;
        }
    }
}

// The trusted authorities are read once per set of files and kept: what one client trusts never leaks
// into another's set, in any order, and a further authority file adds to the system's bundle.
TEST(HttpClient, EachSetOfAuthorityFilesTrustsOnlyItsOwn)
{
    HttpsStandIn server;
    ASSERT_TRUE(server.isRunning());
    const auto pede = [&](const QString &bundle, const QString &extra) {
        HttpClientOptions o;
        o.caBundle = bundle;
        o.extraCaFile = extra;
        o.timeoutSeconds = 10;
        HttpClient client(o);
        try {
            return client.get(server.baseUrl() + "/ok").status != 0;
        } catch (const HttpError &) {
            return false;
        }
    };
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        EXPECT_TRUE(pede(server.caBundle(), {}));
        EXPECT_FALSE(pede({}, {})); // the system's bundle alone does not know the test authority
        EXPECT_TRUE(pede({}, server.caBundle()));
        EXPECT_FALSE(pede(QStringLiteral(TAVIL_SOURCE_DIR "/tests/standins/CMakeLists.txt"), {}));
    }
}

TEST(HttpClient, ReportsAPeerThatIsNotThereAsHttpError)
{
    int port = 0;
    {
        HttpsStandIn server; // a port that was free a moment ago and is closed now
        port = server.port();
    }
    HttpClient client;
    client.options().connectTimeoutSeconds = 5;
    EXPECT_THROW(client.get(QStringLiteral("https://127.0.0.1:%1/").arg(port)), HttpError);
}

namespace {

// A plain HTTP peer on 127.0.0.1 that answers one request with the head it is given and then a body
// streamed without a declared length, 64 KiB at a time, until the client hangs up or `limite` bytes went
// out. It counts what it sent.
class PeerSemFim
{
public:
    PeerSemFim(QByteArray cabecalho, qint64 limite) : m_cabecalho(std::move(cabecalho)), m_limite(limite)
    {
        m_escuta = tavil::test::listenLoopback(1, m_porta);
        m_thread = std::thread([this] { atende(); });
    }
    ~PeerSemFim()
    {
        ::shutdown(m_escuta, SHUT_RDWR);
        m_thread.join();
        ::close(m_escuta);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/grande").arg(m_porta); }
    qint64 enviados() const { return m_enviados; }

private:
    void atende()
    {
        const int conexao = ::accept(m_escuta, nullptr, nullptr);
        if (conexao < 0)
            return;
        char pedido[4096];
        (void)::recv(conexao, pedido, sizeof pedido, 0);
        ::send(conexao, m_cabecalho.constData(), size_t(m_cabecalho.size()), MSG_NOSIGNAL);
        const QByteArray bloco(64 * 1024, 'x');
        while (m_enviados < m_limite) {
            const ssize_t n = ::send(conexao, bloco.constData(), size_t(bloco.size()), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            m_enviados += n;
        }
        ::close(conexao);
    }

    QByteArray m_cabecalho;
    qint64 m_limite;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<qint64> m_enviados{0};
    std::thread m_thread;
};

} // namespace

TEST(HttpClient, ABodyPastItsCapStopsTheTransferWithAClearError)
{
    // Without a declared length: the transfer is cut while it streams.
    PeerSemFim peer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n",
                    1536LL * 1024 * 1024);
    HttpClient client;
    client.options().timeoutSeconds = 60;
    client.options().maxBodyBytes = 1024 * 1024;
    try {
        client.get(peer.url());
        FAIL() << "a body past its cap was accepted";
    } catch (const HttpError &e) {
        EXPECT_EQ(e.code(), kHttpAnswerTooLarge);
        EXPECT_TRUE(e.message().contains(QStringLiteral("passou do limite de 1048576 bytes")))
            << e.message().toStdString();
    }
    // The peer could hand on little more than the cap and the sockets' buffers, far from its 1.5 GB.
    EXPECT_LT(peer.enviados(), 64LL * 1024 * 1024);

    // A declared length past the cap: refused before the body is taken.
    HttpsStandIn server;
    server.setHandler([](const ReceivedRequest &) {
        return HttpsStandIn::Answer{200, QByteArray(3 * 1024 * 1024, 'y'), "text/plain"};
    });
    HttpClient seguro = trustingClient(server);
    seguro.options().maxBodyBytes = 1024 * 1024;
    try {
        seguro.get(server.baseUrl() + "/arquivo");
        FAIL() << "a declared body past its cap was accepted";
    } catch (const HttpError &e) {
        EXPECT_EQ(e.code(), kHttpAnswerTooLarge);
    }
    // At the cap it is still an answer, and the default cap takes a few megabytes.
    seguro.options().maxBodyBytes = 3 * 1024 * 1024;
    EXPECT_EQ(seguro.get(server.baseUrl() + "/arquivo").body.size(), 3 * 1024 * 1024);
    EXPECT_EQ(HttpClientOptions().maxBodyBytes, 32LL * 1024 * 1024);
}

TEST(HttpClient, HeadersPastTheirCapStopTheTransfer)
{
    QByteArray cabecalho = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 2000; ++i)
        cabecalho += "X-Enchimento-" + QByteArray::number(i) + ": " + QByteArray(100, 'h') + "\r\n";
    cabecalho += "Connection: close\r\n\r\n";
    PeerSemFim peer(cabecalho, 1024);
    HttpClient client;
    client.options().timeoutSeconds = 60;
    try {
        client.get(peer.url());
        FAIL() << "headers past their cap were accepted";
    } catch (const HttpError &e) {
        EXPECT_EQ(e.code(), kHttpAnswerTooLarge);
        EXPECT_TRUE(e.message().contains(QStringLiteral("cabeçalhos acima do limite de 65536 bytes")))
            << e.message().toStdString();
    }
}

TEST(HttpClient, FollowsRedirectsOnlyWhenAskedAndHandsTheBodyToItsSinkWithProgress)
{
    HttpsStandIn server;
    ASSERT_TRUE(server.isRunning());
    const QByteArray conteudo(300 * 1024, 'z');
    const QByteArray destino = server.baseUrl().toUtf8() + "/final";
    server.setHandler([&](const ReceivedRequest &r) {
        if (r.path == "/inicio")
            return HttpsStandIn::Answer{302, "movido", "text/plain", {{"Location", destino}}};
        if (r.path == "/http")
            return HttpsStandIn::Answer{302, "", "text/plain", {{"Location", "http://127.0.0.1:1/x"}}};
        return HttpsStandIn::Answer{200, conteudo, "application/octet-stream"};
    });
    HttpClient client = trustingClient(server);
    const HttpResponse semSeguir = client.get(server.baseUrl() + "/inicio");
    EXPECT_EQ(semSeguir.status, 302);
    EXPECT_EQ(semSeguir.header("Location"), destino);

    QByteArray recebido;
    qint64 total = 0;
    qint64 ultimo = 0;
    int chamadas = 0;
    client.options().maxRedirects = 5;
    client.options().bodySink = [&](const char *dados, qint64 tamanho) {
        recebido.append(dados, tamanho);
        return true;
    };
    client.options().progress = [&](qint64 t, qint64 r) {
        ++chamadas;
        total = std::max(total, t);
        ultimo = r;
        return true;
    };
    const HttpResponse seguida = client.get(server.baseUrl() + "/inicio");
    EXPECT_EQ(seguida.status, 200);
    EXPECT_TRUE(seguida.body.isEmpty()); // it went to the sink
    EXPECT_EQ(recebido, conteudo);
    EXPECT_GT(chamadas, 0);
    EXPECT_EQ(total, conteudo.size());
    EXPECT_EQ(ultimo, conteudo.size());
    EXPECT_EQ(server.requests().back().path, "/final");

    // From https, a redirect to plain http is not followed.
    EXPECT_THROW(client.get(server.baseUrl() + "/http"), HttpError);

    // A sink or a progress report that says stop ends the transfer with an error.
    client.options().progress = [](qint64, qint64 r) { return r < 1024; };
    try {
        client.get(server.baseUrl() + "/final");
        FAIL() << "a stopped transfer came back as an answer";
    } catch (const HttpError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("interrompida"))) << e.message().toStdString();
    }
    client.options().progress = {};
    client.options().bodySink = [](const char *, qint64) { return false; };
    EXPECT_THROW(client.get(server.baseUrl() + "/final"), HttpError);
}

// Within a run that keeps connections, the requests that ask for it share one TLS connection to the peer;
// a request that does not ask, a client certificate of its own, and the run's end each mean a new one.
TEST(HttpClient, ARunKeepsOneConnectionPerPeerAndCertificate)
{
    const tavil::test::TestPki pki;
    HttpsStandIn server(pki, true);
    ASSERT_TRUE(server.isRunning());
    const tavil::test::TestCertificate empresaA = pki.client(QStringLiteral("11222333000181"));
    const tavil::test::TestCertificate empresaB = pki.client(QStringLiteral("44555666000199"));
    const auto opcoes = [&](const tavil::test::TestCertificate &c, bool mantem) {
        HttpClientOptions o;
        o.caBundle = server.caBundle();
        o.timeoutSeconds = 10;
        o.clientCertificatePEM = c.certificatePEM;
        o.clientKeyPEM = c.keyPEM;
        o.keepConnection = mantem;
        return o;
    };
    const auto pede = [&](const HttpClientOptions &o) {
        return HttpClient(o).post(server.baseUrl() + "/ws", "<a/>").status;
    };
    // asked outside a run: each request its own connection
    EXPECT_EQ(pede(opcoes(empresaA, true)), 200);
    EXPECT_EQ(pede(opcoes(empresaA, true)), 200);
    EXPECT_EQ(server.handshakes(), 2);
    {
        const KeptConnectionsScope corrida;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pede(opcoes(empresaA, true)), 200);
        EXPECT_EQ(server.handshakes(), 3);
        EXPECT_EQ(pede(opcoes(empresaA, false)), 200);
        EXPECT_EQ(server.handshakes(), 4);
        // another certificate is never sent over the first one's connection
        EXPECT_EQ(pede(opcoes(empresaB, true)), 200);
        EXPECT_EQ(pede(opcoes(empresaB, true)), 200);
        EXPECT_EQ(server.handshakes(), 5);
        EXPECT_EQ(pede(opcoes(empresaA, true)), 200);
        EXPECT_EQ(server.handshakes(), 5);
    }
    EXPECT_EQ(pede(opcoes(empresaA, true)), 200);
    EXPECT_EQ(server.handshakes(), 6);
    const std::vector<ReceivedRequest> pedidos = server.requests();
    ASSERT_EQ(pedidos.size(), 10u);
    EXPECT_TRUE(pedidos[6].clientCertificateSubject.contains("44555666000199"));
    EXPECT_TRUE(pedidos[8].clientCertificateSubject.contains("11222333000181"));
}

// A run longer than the peer lets one connection serve (the stand-in closes it after five requests): each
// closed connection is replaced by a new one with a full handshake, and every request is answered.
TEST(HttpClient, AConnectionThePeerClosedIsReplacedWithinTheRun)
{
    const tavil::test::TestPki pki;
    HttpsStandIn server(pki, true);
    ASSERT_TRUE(server.isRunning());
    const tavil::test::TestCertificate empresa = pki.client(QStringLiteral("11222333000181"));
    HttpClientOptions o;
    o.caBundle = server.caBundle();
    o.timeoutSeconds = 10;
    o.clientCertificatePEM = empresa.certificatePEM;
    o.clientKeyPEM = empresa.keyPEM;
    o.keepConnection = true;
    const KeptConnectionsScope corrida;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        try {
            EXPECT_EQ(HttpClient(o).post(server.baseUrl() + "/ws", "<a/>").status, 200);
        } catch (const HttpError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    EXPECT_EQ(server.requests().size(), 12u);
    EXPECT_EQ(server.handshakes(), 3);
}
