// The component over real ports: a pty, a TCP raw port, a CUPS raw job and a file.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QFile>
#include <QTemporaryDir>

#include "posprinter_test_support.h"
#include "standins/cups_server.h"
#include "standins/device_printer.h"
#include "standins/raw_port_printer.h"

using namespace tavil::platform::posprinter;
using tavil::test::goldenHex;
using tavil::test::NoSleep;
using tavil::test::PtyPrinter;
using tavil::test::RawPortPrinter;
using tavil::test::TcpScriptedPrinter;
using M = TFscPosPrinterModelo;
using S = TFscPosTipoStatus;

namespace {

const QString kTexto = QStringLiteral("<ce>ABC</ce></corte_total>");

// An Epson printer without cheque station: identification by GS I, `status` to each DLE EOT query.
tavil::test::PrinterReply epson(char status1, char status2 = 0x12, char status4 = 0x12)
{
    // The status bytes are captured by value, since the function is called long after epson has
    // returned. A query has to match whole, and one that isn't known gets an empty reply.
    return [=](const QByteArray &b) -> QByteArray {
        if (b == QByteArray("\x10\x04\x01", 3))
            return QByteArray(1, status1);
        if (b == QByteArray("\x10\x04\x02", 3))
            return QByteArray(1, status2);
        if (b == QByteArray("\x10\x04\x04", 3))
            return QByteArray(1, status4);
        if (b == "\x1d\x49\x42")
            return QByteArray("_EPSON\0", 7);
        if (b == "\x1d\x49\x41")
            return QByteArray("1.05\0", 5);
        if (b == "\x1d\x49\x43")
            return QByteArray("TM-T20\0", 7);
        if (b == "\x1d\x49\x44")
            return QByteArray("X1234\0", 6);
        if (b == "\x1d\x49\x32")
            return QByteArray("\x02");
        return QByteArray();
    };
}

// Closes the port before returning, so callers can read the file, pty, socket or job as a finished
// output.
void imprimirEm(TFscPosPrinter &p, const QString &porta)
{
    p.SetModelo(M::ppEscPosEpson);
    p.SetPorta(porta);
    p.Ativar();
    p.Imprimir(kTexto);
    p.Desativar();
}

} // namespace

TEST(PosPrinterPortsTest, TheSameBytesReachEveryKindOfPort)
{
    NoSleep noSleep;
    const QByteArray golden = goldenHex(QStringLiteral("ce_corte_total_escposepson"));

    RawPortPrinter listener;
    TFscPosPrinter tcp;
    imprimirEm(tcp, listener.address());
    EXPECT_EQ(listener.received().toHex(' '), golden.toHex(' '));

    QTemporaryDir dir;
    TFscPosPrinter file;
    imprimirEm(file, QStringLiteral("file:") + dir.filePath(QStringLiteral("cupom.prn")));
    QFile f(dir.filePath(QStringLiteral("cupom.prn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toHex(' '), golden.toHex(' '));

    PtyPrinter pty;
    TFscPosPrinter serial;
    imprimirEm(serial, pty.devicePath());
    EXPECT_EQ(pty.received().toHex(' '), golden.toHex(' '));

    // The skip leaves the test at once, so the CUPS part comes last and the other three ports are
    // checked even where cupsd is missing.
    if (!tavil::test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed (packages cups-daemon, cups-client)";
    tavil::test::CupsTestServer server;
    ASSERT_TRUE(server.start() && server.addRawQueue(QStringLiteral("Caixa")))
        << server.error().toStdString();
    // Points libcups at the test server. It has to come before the print, or the job would go to
    // the machine's own server.
    cupsSetServer(server.address().toUtf8().constData());
    TFscPosPrinter cups;
    imprimirEm(cups, QStringLiteral("Caixa"));
    const auto jobs = server.jobs();
    // An assertion and not an expectation, because front() on an empty list would be undefined.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(server.document(jobs.front().id).toHex(' '), golden.toHex(' '));
}

TEST(PosPrinterPortsTest, APrinterThatHangsUpMidJobRaisesToTheCaller)
{
    NoSleep noSleep;
    RawPortPrinter listener(RawPortPrinter::Behaviour::HangUpAfter, 100);
    TFscPosPrinter p;
    p.SetPorta(listener.address());
    p.Ativar();
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i)
                p.Imprimir(QString(64 * 1024, QLatin1Char('x')));
        },
        tavil::platform::device::EFscDevice);
}

TEST(PosPrinterPortsTest, StatusOverAPtyAndATcpPort)
{
    NoSleep noSleep;
    PtyPrinter pty(epson(0x12));
    TcpScriptedPrinter tcp(epson(0x12));
    for (const QString &porta : {pty.devicePath(), tcp.address()}) {
        TFscPosPrinter p;
        p.SetModelo(M::ppEscPosEpson);
        p.SetPorta(porta);
        // The port was never activated here: the query opens it and closes it again, as the last
        // check of the loop confirms. In 0x12 the bit 0x04 is clear, which reads as an open
        // drawer; SinalInvertido turns that meaning round, so the same byte then gives no status
        // at all.
        EXPECT_EQ(p.LerStatusImpressora(), TFscPosPrinterStatus{S::stGavetaAberta}) << porta.toStdString();
        EXPECT_EQ(p.TemCheque(), 0);
        EXPECT_EQ(p.TemGuilhotina(), 1);
        p.ConfigGaveta.SinalInvertido = true;
        EXPECT_EQ(p.LerStatusImpressora(), TFscPosPrinterStatus{}) << porta.toStdString();
        EXPECT_FALSE(p.Ativo());
    }
}

TEST(PosPrinterPortsTest, ASilentPrinterIsAReadErrorAtTheTimeOut)
{
    NoSleep noSleep;
    PtyPrinter pty;
    TFscPosPrinter p;
    p.SetModelo(M::ppEscPosEpson);
    p.SetPorta(pty.devicePath());
    // The clock is replaced so that the time out is reached by its steps and not by waiting in
    // real time.
    p.Device.setClock(tavil::test::steppingClock(std::chrono::seconds(1)));
    EXPECT_TRUE(p.LerStatusImpressora(2).has(S::stErroLeitura));
}

TEST(PosPrinterPortsTest, WriteOnlyPortsAnswerWithoutAsking)
{
    QTemporaryDir dir;
    // No queue of this name is set up and no server is started, so the answer comes from the kind
    // of port alone. TemCheque gives -1 for not known, as opposed to 0 for a printer that answered
    // no.
    for (const QString &porta :
         {QStringLiteral("Caixa"), QStringLiteral("file:") + dir.filePath(QStringLiteral("x"))}) {
        TFscPosPrinter p;
        p.SetModelo(M::ppEscPosEpson);
        p.SetPorta(porta);
        EXPECT_EQ(p.LerStatusImpressora(), TFscPosPrinterStatus{S::stApenasEscrita});
        EXPECT_EQ(p.TemCheque(), -1);
        try {
            p.LerInfoImpressora();
            FAIL();
        } catch (const EPosPrinterException &e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("Leitura de Informações não disponível na porta: ")));
        }
    }
}

TEST(PosPrinterPortsTest, AnOpenCoverStopsThePrint)
{
    NoSleep noSleep;
    // 0x16 is 0x12 with the bit 0x04 added. In the first status it means the drawer is not open,
    // in the second that the cover is.
    PtyPrinter pty(epson(0x16, 0x16));
    TFscPosPrinter p;
    p.SetModelo(M::ppEscPosEpson);
    p.SetPorta(pty.devicePath());
    // With this set the status is asked before the text is sent, and a bad one becomes an
    // exception.
    p.VerificarImpressora = true;
    p.Ativar();
    try {
        p.Imprimir(QStringLiteral("x"));
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora com Tampa Aberta"));
    }
}

TEST(PosPrinterPortsTest, DarumaTakesItsColumnsFromThePrinter)
{
    NoSleep noSleep;
    // The two model numbers lead to different widths, so the 64 columns can't come from the
    // default of 57.
    for (const auto &[modelo, condensadas] : {std::pair{"30000", 64}, std::pair{"2000", 57}}) {
        const QByteArray numero(modelo);
        PtyPrinter pty([numero](const QByteArray &b) -> QByteArray {
            if (b == "\x1b\xc7")
                return "1.00\r";
            if (b == "\x1b\xc3")
                return numero + "\r";
            if (b == "\x1b\xe5")
                return QByteArray(39, '0') + "P\r";
            return QByteArray();
        });
        TFscPosPrinter p;
        p.SetModelo(M::ppEscDaruma);
        p.SetPorta(pty.devicePath());
        p.Ativar();
        // Nothing has been printed yet: activating is enough to ask the printer for its model and
        // settle the columns.
        EXPECT_EQ(p.ColunasFonteCondensada(), condensadas) << modelo;
        const QByteArray recebido = pty.received();
        // The setting has 40 positions, 30 + 1 + 9. Only the 31st carries a value, 0 for 64
        // columns and 1 for 57, and the rest are sent as X.
        const QByteArray configuracao = QByteArray("\x1b\xc6") + QByteArray(30, 'X') +
                                        (condensadas == 64 ? '0' : '1') + QByteArray(9, 'X');
        // Compared at the end only, since the identification queries come before it in what the
        // printer received.
        EXPECT_TRUE(recebido.endsWith(configuracao)) << recebido.toHex(' ').constData();
    }
}
