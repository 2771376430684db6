#include "platform/print/raw_print.h"

#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "raw_print_test_support.h"
#include "standins/raw_port_printer.h"

using namespace tavil::platform::print;
using tavil::test::RawPortPrinter;

namespace {

QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ERawPrinterException &e) {
        return e.message();
    }
    return QStringLiteral("(no exception)");
}

class RawPrintPortTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(RawPrintPortTest, FileReceivesTheSampleJobAsTheGoldenFile)
{
    const QByteArray golden = tavil::test::sampleBytes();
    ASSERT_EQ(golden, QByteArray("\x4F\x6C\xE1\x0D\x00\x0A\x00\x0C\x00", 9));
    const QString created = path(QStringLiteral("nova/../saida.prn"));
    const QString existing = path(QStringLiteral("antiga.prn"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
    }
    QDir().mkpath(path(QStringLiteral("nova")));
    for (const QString &output : {created, existing}) {
        SCOPED_TRACE(output.toStdString());
        {
            TWinRawPrinter printer(QStringLiteral("Epson"), output);
            tavil::test::printSample(printer);
        }
        // A missing file is created; an existing one holds only the new job.
        EXPECT_EQ(tavil::test::readFile(output), golden);
    }
}

TEST_F(RawPrintPortTest, TextsAreSentAsTheirBytes)
{
    struct Case
    {
        const char *name;
        std::function<void(TWinRawPrinter &)> write;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"empty line: only the line feed", [](TWinRawPrinter &p) { p.WriteLn(QString()); },
         QByteArray("\x0D\x00\x0A\x00", 4)},
        {"accented letters: one byte each", [](TWinRawPrinter &p) { p.Write(QStringLiteral("Ação")); },
         QByteArray("A\xE7\xE3o")},
        {"literal in the source", [](TWinRawPrinter &p) { p.WriteLn("Preço: R$ 1,00"); },
         QByteArray("Pre\xE7o: R$ 1,00") + QByteArray("\x0D\x00\x0A\x00", 4)},
        {"Windows characters of 0x80..0x9F",
         [](TWinRawPrinter &p) { p.Write(QStringLiteral("\u20AC \u201Cok\u201D \u2013")); },
         QByteArray("\x80 \x93ok\x94 \x96")},
        {"8-bit text unchanged, zero bytes included",
         [](TWinRawPrinter &p) { p.Write(QByteArray("\x1B@\x00\xFF\xC3\xA1", 6)); },
         QByteArray("\x1B@\x00\xFF\xC3\xA1", 6)},
        {"buffer", [](TWinRawPrinter &p) { p.WriteBuf("\x1D\x56\x00", 3); }, QByteArray("\x1D\x56\x00", 3)},
        {"form feed", [](TWinRawPrinter &p) { p.FormFeed(); }, QByteArray("\x0C\x00", 2)},
        {"nothing", [](TWinRawPrinter &p) { p.Write(QString()); }, QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = path(QStringLiteral("texto.prn"));
        {
            TWinRawPrinter printer(QString(), output);
            c.write(printer);
        }
        EXPECT_EQ(tavil::test::readFile(output).toHex(' '), c.expected.toHex(' '));
    }
}

TEST_F(RawPrintPortTest, CharacterOutsideCp1252IsRefusedAndNothingIsSent)
{
    // The text and the character the message names.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Caneca \u2615"), QStringLiteral("\u201C\u2615\u201D (U+2615)")},
        {QStringLiteral("\u65E5\u672C"), QStringLiteral("\u201C\u65E5\u201D (U+65E5)")},
        {QStringLiteral("Pizza \U0001F355 grande"), QStringLiteral("\u201C\U0001F355\u201D (U+1F355)")},
        {QStringLiteral("Ma\u0142gorzata"), QStringLiteral("\u201C\u0142\u201D (U+0142)")},
    };
    for (const auto &[text, refused] : cases) {
        SCOPED_TRACE(text.toStdString());
        const QString output = path(QStringLiteral("recusa.prn"));
        QString message;
        {
            TWinRawPrinter printer(QString(), output);
            message = messageOf([&] { printer.Write(text); });
            // The job was cancelled: nothing more goes out on it.
            EXPECT_EQ(messageOf([&] { printer.Write(QByteArray("x")); }),
                      QStringLiteral("PrintRawData failed"));
            EXPECT_EQ(EndRawPrintJob(printer.handle()), -1);
        }
        EXPECT_TRUE(message.contains(QStringLiteral("Windows-1252"))) << message.toStdString();
        EXPECT_TRUE(message.contains(refused)) << message.toStdString();
        EXPECT_EQ(tavil::test::readFile(output), QByteArray());
    }
}

TEST_F(RawPrintPortTest, OutputThatCannotBeOpenedFailsToStart)
{
    QDir().mkpath(path(QStringLiteral("pasta")));
    for (const QString &output :
         {path(QStringLiteral("sem/pasta/saida.prn")), path(QStringLiteral("pasta")),
          QStringLiteral("saida.prn"), QStringLiteral("LPT1:"), QStringLiteral("impressora"),
          QStringLiteral("socket://"), QStringLiteral("127.0.0.1:0"), QStringLiteral("127.0.0.1:70000"),
          QStringLiteral("127.0.0.1:"), QStringLiteral("host name:9100")}) {
        SCOPED_TRACE(output.toStdString());
        EXPECT_EQ(messageOf([&] { TWinRawPrinter printer(QStringLiteral("Epson"), output); }),
                  QStringLiteral("StartRawPrintJob failed"));
    }
    // No queue and no output: nowhere to print.
    EXPECT_EQ(StartRawPrintJob(QString(), QString(), QStringLiteral("Doc")), -1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("saida.prn")));
}

TEST_F(RawPrintPortTest, JobStepsAnswerOneOrMinusOne)
{
    const QString output = path(QStringLiteral("passos.prn"));
    const RawPrintHandle handle = StartRawPrintJob(QStringLiteral("Epson"), output, QStringLiteral("Doc"));
    ASSERT_GT(handle, 0);
    const RawPrintHandle other =
        StartRawPrintJob(QStringLiteral("Epson"), path(QStringLiteral("outro.prn")), QStringLiteral("Doc"));
    ASSERT_GT(other, 0);
    EXPECT_NE(handle, other);
    EXPECT_EQ(StartRawPrintPage(handle), 1);
    EXPECT_EQ(PrintRawData(handle, "abc", 3), 1);
    EXPECT_EQ(PrintRawData(handle, "zzz", 0), 1);
    EXPECT_EQ(PrintRawData(other, "o", 1), 1);
    EXPECT_EQ(EndRawPrintPage(handle), 1);
    EXPECT_EQ(EndRawPrintJob(handle), 1);
    EXPECT_EQ(tavil::test::readFile(output), QByteArray("abc"));
    // The handle is released: every step on it fails now.
    EXPECT_EQ(StartRawPrintPage(handle), -1);
    EXPECT_EQ(PrintRawData(handle, "d", 1), -1);
    EXPECT_EQ(EndRawPrintPage(handle), -1);
    EXPECT_EQ(EndRawPrintJob(handle), -1);
    EXPECT_EQ(EndRawPrintJob(other), 1);
    EXPECT_EQ(tavil::test::readFile(path(QStringLiteral("outro.prn"))), QByteArray("o"));
    EXPECT_EQ(PrintRawData(handle, nullptr, -1), -1);
}

TEST(RawPrintTcpTest, RawPortRecordsTheSampleJob)
{
    for (const QString &form :
         {QStringLiteral("%1"), QStringLiteral("socket://%1"), QStringLiteral("socket://%1/")}) {
        RawPortPrinter listener;
        ASSERT_TRUE(listener.isListening());
        const QString output = form.arg(listener.address());
        SCOPED_TRACE(output.toStdString());
        {
            TWinRawPrinter printer(QStringLiteral("Bematech"), output);
            tavil::test::printSample(printer);
        }
        EXPECT_EQ(listener.received(), tavil::test::sampleBytes());
    }
}

TEST(RawPrintTcpTest, ExplicitEndReportsTheJobTaken)
{
    RawPortPrinter listener;
    const RawPrintHandle handle = StartRawPrintJob(QString(), listener.address(), QStringLiteral("Doc"));
    ASSERT_GT(handle, 0);
    EXPECT_EQ(StartRawPrintPage(handle), 1);
    const QByteArray big(1 << 20, '\x55');
    EXPECT_EQ(PrintRawData(handle, big.constData(), big.size()), 1);
    EXPECT_EQ(EndRawPrintPage(handle), 1);
    EXPECT_EQ(EndRawPrintJob(handle), 1);
    EXPECT_EQ(listener.received(), big);
}

TEST(RawPrintTcpTest, PrinterHangingUpMidJobFailsTheNextWrite)
{
    RawPortPrinter listener(RawPortPrinter::Behaviour::HangUpAfter, 4);
    TWinRawPrinter printer(QString(), listener.address());
    printer.Write(QByteArray("abcd"));
    EXPECT_EQ(listener.received(), QByteArray("abcd"));
    EXPECT_EQ(messageOf([&] { printer.WriteLn(QStringLiteral("efgh")); }),
              QStringLiteral("PrintRawData failed"));
    // The job stays failed, and ending it says so.
    EXPECT_EQ(PrintRawData(printer.handle(), "i", 1), -1);
    EXPECT_EQ(EndRawPrintPage(printer.handle()), -1);
    EXPECT_EQ(EndRawPrintJob(printer.handle()), -1);
}

TEST(RawPrintTcpTest, PrinterThatStopsTakingBytesFailsTheWriteAfterTheTimeout)
{
    tavil::test::ShortTimeouts timeouts(5000, 200);
    RawPortPrinter listener(RawPortPrinter::Behaviour::NeverRead);
    TWinRawPrinter printer(QString(), listener.address());
    // More than every buffer between the two ends holds.
    const QByteArray big(64 << 20, 'x');
    EXPECT_EQ(messageOf([&] { printer.Write(big); }), QStringLiteral("PrintRawData failed"));
}

TEST(RawPrintTcpTest, PortThatDoesNotAnswerFailsToStart)
{
    tavil::test::ShortTimeouts timeouts(200, 200);
    tavil::test::SilentPort silent;
    ASSERT_TRUE(silent.isSilent());
    EXPECT_EQ(messageOf([&] { TWinRawPrinter printer(QString(), silent.address()); }),
              QStringLiteral("StartRawPrintJob failed"));
}

TEST(RawPrintTcpTest, ClosedPortFailsToStart)
{
    QString address;
    {
        RawPortPrinter listener;
        address = listener.address();
    }
    EXPECT_EQ(messageOf([&] { TWinRawPrinter printer(QString(), address); }),
              QStringLiteral("StartRawPrintJob failed"));
}

} // namespace
