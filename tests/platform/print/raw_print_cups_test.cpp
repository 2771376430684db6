#include "platform/print/printer_queues.h"
#include "platform/print/raw_print.h"

#include <algorithm>
#include <memory>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include "raw_print_test_support.h"
#include "standins/cups_server.h"

using namespace tavil::platform::print;
using tavil::test::CupsTestServer;

namespace {

const QString kQueue = QStringLiteral("Balcao");
const QString kRejecting = QStringLiteral("Fechada");

std::vector<int> jobIds(const CupsTestServer &server)
{
    std::vector<int> ids;
    for (const CupsTestServer::Job &job : server.jobs())
        ids.push_back(job.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The job the scheduler knows that is not among `before`; id 0 when there is not exactly one.
CupsTestServer::Job newJob(const CupsTestServer &server, const std::vector<int> &before)
{
    CupsTestServer::Job found;
    int count = 0;
    for (const CupsTestServer::Job &job : server.jobs()) {
        if (std::find(before.begin(), before.end(), job.id) == before.end()) {
            found = job;
            ++count;
        }
    }
    return count == 1 ? found : CupsTestServer::Job{};
}

// Against a private scheduler that the suite starts, reached as the programs reach theirs: through the
// server that libcups is told to use.
class RawPrintCupsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!CupsTestServer::isInstalled())
            return;
        s_server = std::make_unique<CupsTestServer>();
        s_started =
            s_server->start() && s_server->addRawQueue(kQueue) && s_server->addRawQueue(kRejecting, false);
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        if (!CupsTestServer::isInstalled())
            GTEST_SKIP() << "cupsd or lpadmin is not installed (packages cups-daemon, cups-client): the "
                            "printing tests against a scheduler do not run";
        ASSERT_TRUE(s_started) << s_server->error().toStdString() << "\n"
                               << s_server->logTail().toStdString();
        cupsSetServer(s_server->address().toUtf8().constData());
    }

    CupsTestServer &server() { return *s_server; }

    static std::unique_ptr<CupsTestServer> s_server;
    static bool s_started;
};

std::unique_ptr<CupsTestServer> RawPrintCupsTest::s_server;
bool RawPrintCupsTest::s_started = false;

TEST_F(RawPrintCupsTest, TheStationsQueuesAreListedWithTheirDevices)
{
    const QList<PrinterQueue> queues = listPrinterQueues();
    QStringList names;
    for (const PrinterQueue &queue : queues) {
        names << queue.name;
        EXPECT_EQ(queue.deviceUri, QStringLiteral("file:/dev/null")) << queue.name.toStdString();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{kQueue, kRejecting}));
}

TEST(PrinterQueues, AnUnreachableSchedulerListsNothing)
{
    cupsSetServer("127.0.0.1:1");
    EXPECT_TRUE(listPrinterQueues().isEmpty());
    cupsSetServer(nullptr);
}

TEST_F(RawPrintCupsTest, JobArrivesRawAndWhole)
{
    // Ended by the destructor, or first explicitly by a caller that wants the scheduler's answer.
    for (const bool explicitEnd : {false, true}) {
        SCOPED_TRACE(explicitEnd ? "explicit end" : "destructor");
        const std::vector<int> before = jobIds(server());
        {
            TWinRawPrinter printer(kQueue, QString());
            tavil::test::printSample(printer);
            if (explicitEnd) {
                EXPECT_EQ(EndRawPrintPage(printer.handle()), 1);
                EXPECT_EQ(EndRawPrintJob(printer.handle()), 1);
            }
        }
        const CupsTestServer::Job job = newJob(server(), before);
        ASSERT_NE(job.id, 0);
        EXPECT_EQ(job.queue, kQueue);
        EXPECT_EQ(job.title, QStringLiteral("TWinRawPrinter Document"));
        EXPECT_EQ(job.format, QStringLiteral("application/vnd.cups-raw"));
        EXPECT_EQ(server().document(job.id).toHex(' '), QByteArray("4f 6c e1 0d 00 0a 00 0c 00"));
    }
}

TEST_F(RawPrintCupsTest, ExplicitEndAnswersTheSchedulersAcceptance)
{
    const std::vector<int> before = jobIds(server());
    const RawPrintHandle handle = StartRawPrintJob(kQueue, QString(), QStringLiteral("Nota 123"));
    ASSERT_GT(handle, 0);
    EXPECT_EQ(StartRawPrintPage(handle), 1);
    QByteArray big;
    for (int i = 0; i < 200000; ++i)
        big.append(char(i % 251));
    EXPECT_EQ(PrintRawData(handle, big.constData(), big.size()), 1);
    EXPECT_EQ(PrintRawData(handle, "fim", 3), 1);
    EXPECT_EQ(EndRawPrintPage(handle), 1);
    EXPECT_EQ(EndRawPrintJob(handle), 1);
    const CupsTestServer::Job job = newJob(server(), before);
    ASSERT_NE(job.id, 0);
    EXPECT_EQ(job.title, QStringLiteral("Nota 123"));
    EXPECT_EQ(server().document(job.id), big + "fim");
}

TEST_F(RawPrintCupsTest, UnknownOrRejectingQueueFailsToStartAndQueuesNothing)
{
    for (const QString &queue : {QStringLiteral("NaoExiste"), kRejecting}) {
        SCOPED_TRACE(queue.toStdString());
        const std::vector<int> before = jobIds(server());
        QString message;
        try {
            TWinRawPrinter printer(queue, QString());
        } catch (const ERawPrinterException &e) {
            message = e.message();
        }
        EXPECT_EQ(message, QStringLiteral("StartRawPrintJob failed"));
        EXPECT_EQ(jobIds(server()), before);
    }
}

TEST_F(RawPrintCupsTest, RefusedTextCancelsTheJob)
{
    const std::vector<int> before = jobIds(server());
    {
        TWinRawPrinter printer(kQueue, QString());
        printer.WriteLn(QStringLiteral("Caneca"));
        EXPECT_THROW(printer.Write(QStringLiteral("\u2615")), ERawPrinterException);
    }
    const CupsTestServer::Job job = newJob(server(), before);
    ASSERT_NE(job.id, 0);
    EXPECT_EQ(job.state, IPP_JSTATE_CANCELED);
}

TEST_F(RawPrintCupsTest, SchedulerGoneMidJobFailsTheWrite)
{
    CupsTestServer other;
    ASSERT_TRUE(other.start() && other.addRawQueue(kQueue)) << other.error().toStdString();
    cupsSetServer(other.address().toUtf8().constData());
    TWinRawPrinter printer(kQueue, QString());
    printer.WriteLn(QStringLiteral("Linha"));
    other.stop();
    const QByteArray big(4 << 20, 'x');
    EXPECT_THROW(printer.Write(big), ERawPrinterException);
    EXPECT_EQ(EndRawPrintJob(printer.handle()), -1);
}

} // namespace
