/*
 * Exercises the helpers shared by the bank clients: masking of secrets in text, HTTP status lines,
 * address endings, private log files and JSON number reading. Each test calls the functions
 * directly, without a server, and the log test works in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/bank_api/json_fields.h"

using namespace tavil;

TEST(BankApiCommon, SecretsAndTokensAreMasked)
{
    struct Caso
    {
        QString entrada;
        QString saida;
    };
    // The mask must stop where the value really ends: the escaped quote in the second case belongs
    // to the token, and the header value runs up to the line break, which stays. Blanks around a
    // colon are kept, and "passwords" is a different word from "password", so the last text is
    // unchanged.
    const Caso casos[] = {
        {"username=u&password=p%40ss&grant_type=password&client_id=cresolApi&scope=read&client_secret=xyz",
         "username=u&password=***&grant_type=password&client_id=cresolApi&scope=read&client_secret=***"},
        {R"({"access_token":"eyJ\"a","expires_in":300,"refresh_token" : "r1","scope":"read"})",
         R"({"access_token":"***","expires_in":300,"refresh_token" : "***","scope":"read"})"},
        {"Authorization: Bearer abc.def\r\nAccept: */*", "Authorization: ***\r\nAccept: */*"},
        {R"({"password":"x","client_secret":"y"})", R"({"password":"***","client_secret":"***"})"},
        {"nada de segredo aqui: passwords=1", "nada de segredo aqui: passwords=1"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(shared::OcultaSegredos(caso.entrada), caso.saida) << caso.entrada.toStdString();
}

TEST(BankApiCommon, StatusTexts)
{
    EXPECT_EQ(shared::TextoStatusHttp(429), "HTTP/1.1 429 Too Many Requests");
    EXPECT_EQ(shared::TextoStatusHttp(401), "HTTP/1.1 401 Unauthorized");
    // A code without a known text gives only the number, with no trailing blank.
    EXPECT_EQ(shared::TextoStatusHttp(418), "HTTP/1.1 418");
    // Outer blanks go and a run of final slashes shrinks to one, but an empty address stays empty
    // instead of becoming "/".
    EXPECT_EQ(shared::ComBarraFinal(" https://h/api// "), "https://h/api/");
    EXPECT_EQ(shared::ComBarraFinal(""), "");
}

TEST(BankApiCommon, PrivateLogEntriesAppendOwnerOnly)
{
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(shared::GravaLogPrivado(destino, QStringLiteral("a.txt"), QStringLiteral("um")));
    ASSERT_TRUE(shared::GravaLogPrivado(destino, QStringLiteral("a.txt"), QStringLiteral("dois")));
    QFile f(QDir(destino).filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An entry is a heading ending in a colon, the text and a line of 70 dashes, each closed by CR
    // LF. Splitting at LF leaves the CR, and the second entry's text lands at index 4.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_GE(linhas.size(), 6);
    EXPECT_TRUE(linhas[0].endsWith(":\r"));
    EXPECT_EQ(linhas[1], "um\r");
    EXPECT_EQ(linhas[2], QByteArray(70, '-') + '\r');
    EXPECT_EQ(linhas[4], "dois\r");
    // Qt has separate flags for the file's owner and the current user, so both are removed before
    // checking that no other permission remains.
    EXPECT_EQ(QFile::permissions(f.fileName()) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
}

// A number beyond the 64-bit range makes the answer unreadable, at any depth; the readers of a value held in
// range give defined results.
TEST(BankApiCommon, NumbersBeyondTheIntegerRangeMakeTheAnswerUnreadable)
{
    namespace jc = shared::json_campos;
    // The limit is that of a signed 64-bit integer: 9223372036854775808 is one above the maximum,
    // and 18446744073709551615 would fit only an unsigned one.
    for (const char *corpo : {"{\"a\":1e300}", "{\"a\":[1,{\"b\":-1e19}]}", "{\"a\":18446744073709551615}",
                              "[9223372036854775808]", "{\"a\":9.3e18}"}) {
        SCOPED_TRACE(corpo);
        jc::Json j;
        QString erro;
        EXPECT_FALSE(jc::leJson(QByteArray(corpo), j, erro));
        EXPECT_EQ(erro, jc::kNumeroForaDoIntervalo);
        EXPECT_FALSE(jc::leObjeto(QByteArray(corpo), j, erro));
    }
    jc::Json j;
    QString erro;
    // The first number is the largest allowed. A fraction is cut, not rounded, so 12.7 reads as
    // 12, and digits in a string are accepted.
    ASSERT_TRUE(jc::leObjeto(QByteArray("{\"a\":9223372036854775807,\"b\":-9.2e18,\"c\":12.7,\"d\":\"7\"}"),
                             j, erro));
    EXPECT_EQ(jc::inteiro(j, "a"), 9223372036854775807LL);
    EXPECT_EQ(jc::inteiro(j, "b"), -9200000000000000000LL);
    EXPECT_EQ(jc::inteiro(j, "c"), 12);
    EXPECT_EQ(jc::inteiro(j, "d"), 7);
    // a value built here, not read as an answer, still never converts out of range
    EXPECT_THROW(jc::inteiro(jc::Json{{"a", 1e300}}, "a"), std::range_error);
}
