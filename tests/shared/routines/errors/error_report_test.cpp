/*
 * Drives the error reporter and the audit writers end to end: a report is started, the local HTTPS
 * peer receives it, and the tests compare the request, its JSON body and the temporary file behind
 * it. Results are read through reports(), which waits for the sending threads and then returns the
 * requests of the current test. Single settings prepared by the fixture, in the ini file or in
 * RDB$SUP, are changed to show what stops or breaks a report. The last test leaves HTTP aside and
 * reads audit rows back from the database.
 */
#include "shared/routines/errors/error_report.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

#include "errors_fixture.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/system_info.h"

using namespace tavil;
using namespace tavil::shared;
using test::HttpsStandIn;
using test::ReceivedRequest;

namespace {

QStringList jsonFilesIn(const QString &folder)
{
    // Gives bare file names, so a caller must join them to the folder before opening one. A folder
    // that does not exist gives an empty list too.
    return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files);
}

} // namespace

TEST_F(ErrorsTest, ReportIsPostedAsAStoreEventAndItsFileDeleted)
{
    // While the post is under way the event lies in the tmp folder; the stand-in looks at it then.
    QStringList filesDuringPost;
    QByteArray fileContent;
    // The handler captures locals of this test by reference, so it must be removed before they go
    // out of scope; the server outlives the test.
    server().setHandler([&](const ReceivedRequest &) {
        filesDuringPost = jsonFilesIn(tmpFolder());
        if (!filesDuringPost.isEmpty()) {
            QFile f(QDir(tmpFolder()).filePath(filesDuringPost.front()));
            if (f.open(QIODevice::ReadOnly))
                fileContent = f.readAll();
        }
        return HttpsStandIn::Answer{200, R"({"id":"1"})", "application/json"};
    });

    errorcatch::EnviaRelatorioErro(QStringLiteral("error"),
                                   QStringLiteral("Falhou \"x\" em c:\\dados\r\nlinha 2"), conn,
                                   QStringLiteral("Gravar"));
    // The wait inside reports() has to come before the handler is removed and before the captured
    // locals are read, since the post runs on another thread.
    const auto got = reports();
    server().setHandler({});
    // Fatal on purpose: front() on an empty vector would be undefined.
    ASSERT_EQ(got.size(), 1u);
    const ReceivedRequest &r = got.front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/42/store/");
    EXPECT_EQ(r.queryValue("sentry_key"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(r.queryValue("sentry_version"), "7");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Accept"), "application/json");

    // The file held exactly what was posted, and is gone now.
    EXPECT_EQ(filesDuringPost.size(), 1);
    EXPECT_TRUE(QFileInfo(filesDuringPost.value(0)).baseName().toInt() <= 999);
    EXPECT_EQ(fileContent, r.body);
    EXPECT_TRUE(jsonFilesIn(tmpFolder()).isEmpty());

    // ordered_json keeps the keys as they stand in the body; plain nlohmann::json would sort them
    // and the order check below would prove nothing.
    const auto event = nlohmann::ordered_json::parse(r.body.toStdString());
    std::vector<std::string> keys;
    for (const auto &item : event.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"transaction", "level", "release", "logger", "environment",
                                              "platform", "tags", "exception"}));
    const std::string program = NomeArquivoPrograma().toStdString();
    // Form and component come from the names hook of the fixture, and the middle part is the last
    // argument of the call: TFormNFVenda, Gravar and btnGravar.
    EXPECT_EQ(event["transaction"], "TFormNFVenda.Gravar_btnGravar");
    EXPECT_EQ(event["level"], "error");
    EXPECT_EQ(event["release"], program + "_v" + TAVIL_VERSION_TEXT);
    EXPECT_EQ(event["logger"], "N/A");
    EXPECT_EQ(event["environment"], "production");
    EXPECT_EQ(event["platform"], "other");
    EXPECT_EQ(event["tags"]["windows_version"], NomeSistemaOperacional().toStdString());
    EXPECT_EQ(event["tags"]["serial"], "SER-123");
    // The emitter is stored as 12.345.678/0001-95; the tag carries its digits alone.
    EXPECT_EQ(event["tags"]["CNPJ"], "12345678000195");
    ASSERT_EQ(event["exception"]["values"].size(), 1u);
    EXPECT_EQ(event["exception"]["values"][0]["type"], "error");
    // The line break became blanks; quote and backslash travel escaped and come back as they were.
    EXPECT_EQ(event["exception"]["values"][0]["value"],
              program + " - SER-123 - TFormNFVenda.Gravar_btnGravar: Falhou \"x\" em c:\\dados  linha 2");
    // Looks at the raw bytes, where the escapes are still visible; the parsed value above has
    // already lost them. CR and LF each became one blank, hence two before "linha 2".
    EXPECT_TRUE(r.body.contains(R"(Falhou \"x\" em c:\\dados  linha 2)"));
}

TEST_F(ErrorsTest, ReportEnvironmentAndMissingData)
{
    // The file is left empty: its presence in the program folder is what turns the environment
    // from production to homologation.
    QFile marker(folder.filePath(QStringLiteral("ErrorsCatch.ini")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    setFonteNomesInterface([] { return NomesInterfaceAtiva{}; }); // no form active yet

    // Neither a connection nor a routine name is given, so the tags fall back to N/D and the
    // transaction to N/A.N/A. The kind "warning" reaches only the exception type; the level stays
    // "error".
    errorcatch::EnviaRelatorioErro(QStringLiteral("warning"), QStringLiteral("sem conexão"), nullptr);
    const auto got = reports();
    ASSERT_EQ(got.size(), 1u);
    const auto event = nlohmann::json::parse(got.front().body.toStdString());
    EXPECT_EQ(event["environment"], "homologation");
    EXPECT_EQ(event["transaction"], "N/A.N/A");
    EXPECT_EQ(event["tags"]["serial"], "N/D");
    EXPECT_EQ(event["tags"]["CNPJ"], "N/D");
    EXPECT_EQ(event["exception"]["values"][0]["type"], "warning");
    EXPECT_EQ(event["level"], "error");
}

TEST_F(ErrorsTest, NothingIsSentOrWrittenWhenReportsAreOff)
{
    // The database switch is tried first, with the ini file still allowing reports.
    setSentry(0);
    errorcatch::EnviaRelatorioErro(QStringLiteral("error"), QStringLiteral("não vai"), conn);
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(QDir(tmpFolder()).exists()); // no event file was ever written

    // Reports are switched on again in the database, so that the ini key alone can explain why
    // nothing goes out the second time.
    setSentry(1);
    iniSetting(QStringLiteral("SENTRY"), QStringLiteral("DESATIVADO"), QStringLiteral("1"));
    errorcatch::EnviaRelatorioErro(QStringLiteral("error"), QStringLiteral("não vai"), conn);
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(QDir(tmpFolder()).exists());
}

TEST_F(ErrorsTest, FailedPostLeavesNoFileBehind)
{
    // Replaces the working bundle written by SetUp with a path that cannot be read, which makes
    // the post itself fail after reports were allowed.
    iniSetting(QStringLiteral("SENTRY"), QStringLiteral("CA_BUNDLE"), QStringLiteral("/nao/existe.pem"));
    errorcatch::EnviaRelatorioErro(QStringLiteral("error"), QStringLiteral("x"), conn);
    EXPECT_TRUE(reports().empty()); // the certificate could not be checked: nothing reached the peer
    EXPECT_TRUE(jsonFilesIn(tmpFolder()).isEmpty());
}

TEST_F(ErrorsTest, AuditRowsAreCutAndTyped)
{
    // 400 characters: 100 a, 100 ç and 200 z. A cut at 300 ends inside the z run and one at 150
    // inside the ç run, so a limit counted in UTF-8 bytes, where ç takes two, would give a
    // different text.
    const QString longText =
        QString(100, QLatin1Char('a')) + QString(100, QChar(0x00E7)) + QString(200, QLatin1Char('z'));
    // Type 0 with the last argument false is read back below as type 1, whereas the next call
    // keeps its type 4.
    EXPECT_TRUE(RegistraAuditoria(*conn, longText, QStringLiteral("2024.1.50.0"), 0, 7, false));
    EXPECT_TRUE(RegistraAuditoria(*conn, QStringLiteral("restaurado"), QStringLiteral("b"), 4, 0, true));
    EXPECT_TRUE(GravaAuditoria(*conn, longText, QStringLiteral("c"), 2, 3));
    const QStringList rows = auditRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("1|7|2024.1.50.0|") + longText.left(300));
    EXPECT_EQ(rows[1], QStringLiteral("4|0|b|restaurado"));
    EXPECT_EQ(rows[2], QStringLiteral("2|3|c|") + longText.left(150));

    // Built from the same parameters but not opened: both writers must answer false instead of
    // letting an error out.
    platform::db::Connection closed(conn->params());
    EXPECT_FALSE(RegistraAuditoria(closed, QStringLiteral("x"), QString(), 1, 0, true));
    EXPECT_FALSE(GravaAuditoria(closed, QStringLiteral("x"), QString(), 1, 0));
}
