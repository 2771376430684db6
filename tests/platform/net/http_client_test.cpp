#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include "standins/https_standin.h"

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
