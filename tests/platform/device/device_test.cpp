/*
 * Drives TFscDevice against a file, a pseudo-terminal, TCP listeners and a CUPS test server, and
 * compares the bytes that arrive with those sent. A test sets the port text, which decides the
 * kind of device, then activates the device and sends or reads; it deactivates first where the
 * output must be complete before the check. Failures and timeouts are expected as EFscDevice.
 */
#include "platform/device/device.h"

#include <chrono>
#include <memory>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "standins/cups_server.h"
#include "standins/device_printer.h"
#include "standins/raw_port_printer.h"

using namespace tavil::platform::device;
using tavil::test::PtyPrinter;
using tavil::test::RawPortPrinter;
using tavil::test::SilentPort;
using tavil::test::TcpScriptedPrinter;

namespace {

// A file that cannot be opened reads as empty, so a missing output shows up as a failed
// comparison.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DeviceTest, ThePortTextDecidesTheKind)
{
    // Close spellings part here: "/dev/lp0" is a parallel port but a bare "lp0" is a printer name,
    // as is "ttyBalcao" despite its prefix, while "usb/lp0" and "rfcomm0" count as devices without
    // "/dev/". A node of no known name, "/dev/custom0", falls to USB.
    const struct
    {
        const char *porta;
        TFscDeviceType tipo;
        bool leitura;
    } casos[] = {
        {"", TFscDeviceType::dtNenhum, true},
        {"COM1", TFscDeviceType::dtSerial, true},
        {"/dev/ttyUSB0", TFscDeviceType::dtSerial, true},
        {"/dev/pts/3", TFscDeviceType::dtSerial, true},
        {"usb/lp0", TFscDeviceType::dtUSB, true},
        {"/dev/usb/lp1", TFscDeviceType::dtUSB, true},
        {"rfcomm0", TFscDeviceType::dtBlueTooth, true},
        {"/dev/lp0", TFscDeviceType::dtParallel, false},
        {"file:/tmp/cupom.txt", TFscDeviceType::dtFile, false},
        {"192.168.0.50:9100", TFscDeviceType::dtTCP, true},
        {"impressora.loja:9100", TFscDeviceType::dtTCP, true},
        {"[::1]:9100", TFscDeviceType::dtTCP, true},
        {"Caixa01", TFscDeviceType::dtRawPrinter, false},
        {"ttyBalcao", TFscDeviceType::dtRawPrinter, false},
        {"lp0", TFscDeviceType::dtRawPrinter, false},
        {"/dev/custom0", TFscDeviceType::dtUSB, true},
        {"DLL", TFscDeviceType::dtHook, true},
        {"dll:epson", TFscDeviceType::dtHook, true},
    };
    for (const auto &c : casos) {
        TFscDevice d;
        d.SetPorta(QString::fromUtf8(c.porta));
        EXPECT_EQ(d.DeviceType(), c.tipo) << c.porta;
        EXPECT_EQ(d.PodeLer(), c.leitura) << c.porta;
    }
}

TEST(DeviceTest, ComPortsMapToTheStationsDevicePaths)
{
    TFscDevice d;
    d.SetPorta(QStringLiteral("COM3"));
    EXPECT_EQ(d.CaminhoDispositivo(), QStringLiteral("/dev/ttyS2"));
    // The index is the COM number itself, not one less as in the default path (COM3 gives ttyS2).
    // A mapped name without a folder is taken under /dev.
    d.PortasCOM[3] = QStringLiteral("ttyUSB0");
    EXPECT_EQ(d.CaminhoDispositivo(), QStringLiteral("/dev/ttyUSB0"));
    // The description keeps the port as it was set, not the path it maps to.
    EXPECT_EQ(d.DeviceToString(), QStringLiteral("COM3 9600,8,N,1,Nenhum"));
}

TEST(DeviceTest, AFilePortAppendsAndCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.prn"));
    TFscDevice d;
    d.SetPorta(QStringLiteral("file:") + path);
    d.Ativar();
    d.EnviaString("AB");
    d.Desativar();
    // The second activation must add to the file and not truncate it: "AB" and then "C\n" leave
    // "ABC\n".
    d.Ativar();
    d.EnviaString("C\n");
    EXPECT_THROW(d.LeString(100, 1), EFscDevice);
    d.Desativar();
    EXPECT_EQ(readFile(path), QByteArray("ABC\n"));
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST(DeviceTest, APtyCarriesBytesBothWays)
{
    PtyPrinter printer([](const QByteArray &block) {
        return block == QByteArray("\x10\x04\x01", 3) ? QByteArray("\x12\x00", 2) : QByteArray();
    });
    ASSERT_TRUE(printer.isOpen());
    TFscDevice d;
    d.SetPorta(printer.devicePath());
    ASSERT_TRUE(d.IsSerialPort());
    d.Ativar();
    // The length is given because the block holds a zero byte, where a plain literal would end.
    // The bytes above 0x7F and the CR LF pair show that neither a text conversion nor the terminal
    // layer alters what is sent.
    d.EnviaString(QByteArray("Ol\xe1\r\n\x00\xff", 7));
    EXPECT_EQ(printer.received(), QByteArray("Ol\xe1\r\n\x00\xff", 7));
    d.EnviaString(QByteArray("\x10\x04\x01", 3));
    EXPECT_EQ(d.LeString(2000, 1), QByteArray("\x12"));
    // The answer came as two bytes and the first read took one; the other must still be there, and
    // a zero byte counts as data.
    EXPECT_EQ(d.LeString(2000, 1), QByteArray("\x00", 1));
    d.Desativar();
}

TEST(DeviceTest, AReadWithoutAnswerEndsAtItsTimeOut)
{
    PtyPrinter printer;
    ASSERT_TRUE(printer.isOpen());
    TFscDevice d;
    // The device takes its time from this stepping clock, so the limit of 60000 in the read below
    // need not be waited out in real time.
    d.setClock(tavil::test::steppingClock(std::chrono::seconds(1)));
    d.SetPorta(printer.devicePath());
    d.Ativar();
    try {
        d.LeString(60000, 1);
        FAIL() << "a silent printer answered";
    } catch (const EFscDevice &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Tempo de espera esgotado"))) << e.what();
    }
}

TEST(DeviceTest, AReadUpToATerminator)
{
    PtyPrinter printer([](const QByteArray &) { return QByteArray("_EPSON\0rest", 11); });
    TFscDevice d;
    d.SetPorta(printer.devicePath());
    d.Ativar();
    d.EnviaString("\x1d\x49\x42");
    // With a count of 0 the read runs up to the terminator, here the zero byte: of the 11 bytes
    // sent, the 6 before it are returned, without the terminator or "rest".
    EXPECT_EQ(d.LeString(2000, 0, 0), QByteArray("_EPSON"));
}

TEST(DeviceTest, ATcpPortWritesAndReads)
{
    RawPortPrinter listener;
    ASSERT_TRUE(listener.isListening());
    TFscDevice d;
    d.SetPorta(listener.address());
    d.Ativar();
    d.EnviaString("CUPOM\n");
    d.Desativar();
    EXPECT_EQ(listener.received(), QByteArray("CUPOM\n"));

    TcpScriptedPrinter scripted([](const QByteArray &) { return QByteArray("\x16"); });
    TFscDevice t;
    t.SetPorta(scripted.address());
    t.Ativar();
    t.EnviaString("\x10\x04\x02");
    EXPECT_EQ(t.LeString(2000, 1), QByteArray("\x16"));
}

TEST(DeviceTest, APrinterThatHangsUpMidJobRaises)
{
    RawPortPrinter listener(RawPortPrinter::Behaviour::HangUpAfter, 10);
    TFscDevice d;
    d.SetPorta(listener.address());
    d.Ativar();
    // One small write could still succeed after the other end has closed, as the system buffers
    // it. Up to 200 blocks of 64 KiB, 12.5 MiB in all, outgrow such buffers, so the error reaches
    // a call inside the loop.
    const QByteArray bloco(64 * 1024, 'x');
    EXPECT_THROW(
        {
            for (int i = 0; i < 200; ++i)
                d.EnviaString(bloco);
        },
        EFscDevice);
}

TEST(DeviceTest, AnUnansweredConnectionEndsAtTheConnectTimeOut)
{
    SilentPort silent;
    if (!silent.isSilent())
        GTEST_SKIP() << "this system answers every connection";
    TFscDevice d;
    d.ConnectTimeOutMilissegundos = 300;
    d.SetPorta(silent.address());
    EXPECT_THROW(d.Ativar(), EFscDevice);
    // A failed activation must leave the device inactive, not half open.
    EXPECT_FALSE(d.Ativo());
}

TEST(DeviceTest, TheSearchListsSerialUsbAndBluetoothDevices)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkdir(QStringLiteral("usb"));
    // Empty plain files in a temporary folder are enough for the search, which goes by name; "sda"
    // is there to be left out. The usb folder must exist before usb/lp0 can be created in it.
    for (const char *name : {"ttyS0", "ttyUSB0", "usb/lp0", "rfcomm0", "sda"})
        QFile(root.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    const QStringList portas = ProcurarPortas(dir.path(), false);
    EXPECT_EQ(
        portas,
        (QStringList{root.filePath(QStringLiteral("ttyS0")), root.filePath(QStringLiteral("ttyUSB0")),
                     root.filePath(QStringLiteral("usb/lp0")), root.filePath(QStringLiteral("rfcomm0"))}));
}

TEST(DeviceTest, ACupsQueueIsOneRawJobPerActivation)
{
    if (!tavil::test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed (packages cups-daemon, cups-client)";
    tavil::test::CupsTestServer server;
    ASSERT_TRUE(server.start() && server.addRawQueue(QStringLiteral("Caixa")))
        << server.error().toStdString();
    // Must come before the device is activated: it points the CUPS client library at the test
    // server instead of the machine's default one.
    cupsSetServer(server.address().toUtf8().constData());
    TFscDevice d;
    d.SetPorta(QStringLiteral("Caixa"));
    d.Ativar();
    d.EnviaString(QByteArray("\x1b@CUPOM\n", 8));
    d.Desativar();
    const auto jobs = server.jobs();
    // Stops the test here if the count is wrong, since front() on an empty list is undefined.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(server.document(jobs.front().id), QByteArray("\x1b@CUPOM\n", 8));
}
