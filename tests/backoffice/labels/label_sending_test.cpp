// Sending the label file: the station printer of tavil_local.ini (a CUPS queue of the private scheduler,
// or that queue named on its host), or the port of etiquetas.ini (a raw TCP port, a file); names that are
// not queue or host names are refused without any job.
#include "backoffice/labels/epl2/epl2_output.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "epl2_fixture.h"
#include "platform/ini/ini_file.h"
#include "platform/print/raw_print.h"
#include "standins/cups_server.h"
#include "standins/raw_port_printer.h"

using namespace tavil;
using namespace tavil::backoffice::labels;
using platform::print::TDestinoImpressao;
using test::CupsTestServer;
using test::RawPortPrinter;

namespace {

// Holds CRLF line ends, an escaped quote and the byte 0xE9, which is not valid UTF-8 in this
// position, so a text conversion or a newline translation on the way to the printer would break
// the comparisons below.
const QByteArray kArquivo("N\r\nQ1,90\r\nq1\r\nR0,0\r\nA000,020,0,2,1,1,N,\"T\\\"x \xE9\"\r\nP1,1\r\nN\r\n");

// A test here picks its route by which settings it writes: porta() alone leaves "Termica" unset
// and the port is used, while impressora() selects a station printer. Both settings files live in
// the test's own temporary folder, so no choice leaks into the next test.
class EnvioEtiquetas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_local = m_dir.filePath("tavil_local.ini");
    }
    void impressora(int termica, const QString &nome, const QString &porta)
    {
        platform::IniFile ini(m_local);
        (void)ini.WriteString("Etiquetas", "Termica", QString::number(termica));
        // The section number is padded to two digits: 1 gives "Impressora 01" and 12 gives
        // "Impressora 12", while "Termica" itself is written without padding.
        const QString secao = QStringLiteral("Impressora %1").arg(termica, 2, 10, QLatin1Char('0'));
        (void)ini.WriteString(secao, "Nome", nome);
        (void)ini.WriteString(secao, "Porta", porta);
        (void)ini.WriteString(secao, "Tipo", "Outra");
    }
    void porta(const QString &p)
    {
        platform::IniFile ini(m_dir.filePath("etiquetas.ini"));
        (void)ini.WriteString("ETIQUETAS", "PORTA", p);
    }
    bool envia(const QByteArray &bytes = kArquivo)
    {
        return EnviaArquivoEtiquetas(bytes, m_local, m_dir.path(), QStringLiteral("1x3.txt"));
    }

    QTemporaryDir m_dir;
    // Only a path at first: the file is absent until a test writes to it, which is how the port
    // tests run without a station printer.
    QString m_local;
};

// One scheduler serves the whole suite, so its job list grows from test to test. Tests must
// therefore compare against a job id read earlier and not expect an empty list.
class EnvioEtiquetasCups : public EnvioEtiquetas
{
protected:
    static void SetUpTestSuite()
    {
        // Leaves s_server null where CUPS is not installed; SetUp makes the same check and skips
        // before it reaches the pointer.
        if (!CupsTestServer::isInstalled())
            return;
        s_server = std::make_unique<CupsTestServer>();
        // The chain stops at the first failure, so no queue is added to a scheduler that did not
        // start. The result is kept for SetUp, which reports it with the server's error and log.
        s_started =
            s_server->start() && s_server->addRawQueue("Argox") && s_server->addRawQueue("Fechada", false);
    }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        EnvioEtiquetas::SetUp();
        if (!CupsTestServer::isInstalled())
            GTEST_SKIP()
                << "cupsd or lpadmin is not installed: the sending tests against a scheduler do not run";
        ASSERT_TRUE(s_started) << s_server->error().toStdString() << s_server->logTail().toStdString();
        // CUPS keeps this setting per thread, so it reaches printing done on the test's own
        // thread. It has to come after the start check, since the address is that of the running
        // scheduler.
        cupsSetServer(s_server->address().toUtf8().constData());
    }
    // Takes the highest id because the order of jobs() is not relied on. 0 means that no job
    // exists, hence the checks for an id above 0 in the tests.
    int ultimoJob() const
    {
        int id = 0;
        for (const CupsTestServer::Job &j : s_server->jobs())
            id = std::max(id, j.id);
        return id;
    }

    static std::unique_ptr<CupsTestServer> s_server;
    static bool s_started;
};
std::unique_ptr<CupsTestServer> EnvioEtiquetasCups::s_server;
bool EnvioEtiquetasCups::s_started = false;

} // namespace

TEST(DestinoImpressora, NomesEPortas)
{
    using platform::print::DestinoImpressoraLocal;
    using platform::print::DestinoPorta;
    struct Caso
    {
        const char *nome;
        const char *porta;
        // No value means that the name and port must be refused.
        std::optional<TDestinoImpressao> esperado;
    };
    // Expected values are queue, server, output. A device path or host:port in the port wins over
    // the name, even over "qualquer;coisa", which would be refused as a queue; "USB001" is
    // neither, so the queue "Argox" is used. A "\\server\queue" name is split in two, and both
    // halves must pass the name check.
    const Caso casos[] = {
        {"Argox", "", TDestinoImpressao{"Argox", "", ""}},
        {"Argox", "USB001", TDestinoImpressao{"Argox", "", ""}},
        {"Argox", "/dev/usb/lp0", TDestinoImpressao{"", "", "/dev/usb/lp0"}},
        {"qualquer;coisa", "192.168.0.5:9100", TDestinoImpressao{"", "", "192.168.0.5:9100"}},
        {"\\\\SERVIDOR\\ARGOX", "", TDestinoImpressao{"ARGOX", "SERVIDOR", ""}},
        {"\\\\10.0.0.2\\Eti_1.a", "", TDestinoImpressao{"Eti_1.a", "10.0.0.2", ""}},
        {"x;rm -rf", "", std::nullopt},
        {"Argox Balcao", "", std::nullopt},
        {"\\\\srv;x\\ARGOX", "", std::nullopt},
        {"\\\\srv\\a b", "", std::nullopt},
        {"\\\\srv", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Caso &c : casos) {
        const auto d = DestinoImpressoraLocal(QString::fromUtf8(c.nome), QString::fromUtf8(c.porta));
        // Stops on a mismatch because the comparisons below read c.esperado whenever d has a
        // value.
        ASSERT_EQ(d.has_value(), c.esperado.has_value()) << c.nome;
        if (d) {
            EXPECT_EQ(d->fila, c.esperado->fila) << c.nome;
            EXPECT_EQ(d->servidor, c.esperado->servidor) << c.nome;
            EXPECT_EQ(d->saida, c.esperado->saida) << c.nome;
        }
    }
    // LPT numbers start at 1 and the devices at 0, so LPT3 becomes /dev/lp2. A socket address
    // without a port gets 9100, and 99999 is refused as it is above the highest TCP port, 65535. A
    // null second text means refused.
    const std::pair<const char *, const char *> portas[] = {
        {"LPT1", "/dev/lp0"},
        {"lpt3", "/dev/lp2"},
        {"LPT2:", "/dev/lp1"},
        {"/tmp/etiqueta.prn", "/tmp/etiqueta.prn"},
        {"10.0.0.9:9100", "10.0.0.9:9100"},
        {"socket://argox.loja", "argox.loja:9100"},
        {"socket://10.0.0.9:6101", "10.0.0.9:6101"},
        {"[::1]:9100", "[::1]:9100"},
        {"LPT4", nullptr},
        {"COM1", nullptr},
        {"x;rm -rf /:9100", nullptr},
        {"host:99999", nullptr},
        {"", nullptr},
    };
    for (const auto &[p, saida] : portas) {
        const auto d = DestinoPorta(QString::fromUtf8(p));
        ASSERT_EQ(d.has_value(), saida != nullptr) << p;
        if (d)
            EXPECT_EQ(d->saida, QString::fromUtf8(saida)) << p;
    }
}

TEST_F(EnvioEtiquetas, PortaDeRedeRecebeOsBytes)
{
    RawPortPrinter impressora;
    porta(QStringLiteral("socket://") + impressora.address());
    EXPECT_TRUE(envia());
    EXPECT_EQ(impressora.received(), kArquivo);
}

TEST_F(EnvioEtiquetas, PortaQueDesligaOuNaoRespondeFalha)
{
    {
        RawPortPrinter desliga(RawPortPrinter::Behaviour::HangUpAfter, 16);
        porta(desliga.address());
        // 16 MiB, because a short file could fit whole in the socket buffers and count as sent
        // before the hang-up is noticed.
        EXPECT_FALSE(envia(QByteArray(16 << 20, 'N')));
    }
    {
        platform::print::RawPrintTimeouts curtos{200, 200};
        // The limits are shared by the whole process, so the earlier ones are read before the
        // change and put back at the end of the block.
        const platform::print::RawPrintTimeouts antes = platform::print::rawPrintTimeouts();
        platform::print::setRawPrintTimeouts(curtos);
        test::SilentPort muda;
        ASSERT_TRUE(muda.isSilent());
        porta(muda.address());
        EXPECT_FALSE(envia());
        RawPortPrinter naoLe(RawPortPrinter::Behaviour::NeverRead);
        porta(naoLe.address());
        // The printer accepts the connection but reads nothing; 64 MiB is meant to outgrow the
        // socket buffers, so that the write stalls and runs into the time limit.
        EXPECT_FALSE(envia(QByteArray(64 << 20, 'N')));
        platform::print::setRawPrintTimeouts(antes);
    }
}

TEST_F(EnvioEtiquetas, ArquivoDaPortaEImpressoraAusente)
{
    porta(m_dir.filePath("saida.prn"));
    EXPECT_TRUE(envia());
    QFile f(m_dir.filePath("saida.prn"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kArquivo);
    // The missing folders are not created: the send fails instead.
    porta(m_dir.filePath("sem/pasta/saida.prn"));
    EXPECT_FALSE(envia());
    porta("COM1");
    EXPECT_FALSE(envia());
    // "Termica" 3 without that printer: nothing is sent
    impressora(2, "Argox", "");
    platform::IniFile ini(m_local);
    (void)ini.WriteString("Etiquetas", "Termica", "3");
    EXPECT_FALSE(DestinoEtiquetas(m_local, m_dir.path()).has_value());
}

TEST_F(EnvioEtiquetas, ArquivoGravadoPorNomeTemporario)
{
    const QString caminho = GravaArquivoEtiquetas(m_dir.path(), "1x3.txt", kArquivo);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kArquivo);
    // The pattern also matches names that only begin with "1x3.txt", so a temporary file left
    // beside the final one would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList({"1x3.txt*"}, QDir::Files), QStringList{"1x3.txt"});
    EXPECT_THROW(GravaArquivoEtiquetas(m_dir.filePath("nao/existe"), "1x3.txt", kArquivo), EEtiqueta);
}

TEST_F(EnvioEtiquetasCups, FilaRecebeOsBytesDoArquivo)
{
    impressora(1, "Argox", "USB001");
    ASSERT_TRUE(envia());
    const int id = ultimoJob();
    ASSERT_GT(id, 0);
    EXPECT_EQ(s_server->document(id), kArquivo);
    // the same queue named on its host's scheduler
    impressora(12, "\\\\127.0.0.1\\Argox", "");
    ASSERT_TRUE(envia());
    const int segundo = ultimoJob();
    // A strictly higher id proves that a second job was made; otherwise the first document would
    // be read again and match.
    ASSERT_GT(segundo, id);
    EXPECT_EQ(s_server->document(segundo), kArquivo);
}

TEST_F(EnvioEtiquetasCups, FilaRecusadaOuNomeInvalidoNaoEnvia)
{
    // Jobs of earlier tests on the shared scheduler may be completed, so only ids above this one
    // are judged below.
    const int antes = ultimoJob();
    impressora(1, "Fechada", "");
    EXPECT_FALSE(envia());
    impressora(1, "x;rm -rf", "");
    EXPECT_FALSE(envia());
    impressora(1, "NaoExiste", "");
    EXPECT_FALSE(envia());
    for (const CupsTestServer::Job &j : s_server->jobs())
        if (j.id > antes)
            EXPECT_NE(j.state, int(IPP_JSTATE_COMPLETED)) << j.queue.toStdString();
}

// The files of the Zebra TLP 2844 and the Argox OS 214 plus reach the printer byte for byte: "Termica"
// that is not a number above 0 sends to the port.
TEST_F(EnvioEtiquetas, ArquivosDosModelosNaPortaComTermicaSemImpressora)
{
    const QByteArray zebra = test::ArquivoGolden(QStringLiteral("zebra_tlp2844/estoque/1x1.txt"));
    // Checks the sample itself first: had its CRLF line ends been converted in storage, the
    // comparisons below would still agree with each other.
    ASSERT_TRUE(zebra.startsWith("I8,A,001\r\n\r\n\r\nQ0001,0\r\n"));
    for (const char *termica : {"", "0", "-1", "abc"}) {
        platform::IniFile ini(m_local);
        (void)ini.WriteString("Etiquetas", "Termica", QString::fromLatin1(termica));
        // Without this, a send that wrote nothing would pass on the identical file left by the
        // previous turn.
        QFile::remove(m_dir.filePath("saida.prn"));
        porta(m_dir.filePath("saida.prn"));
        EXPECT_TRUE(envia(zebra)) << termica;
        QFile f(m_dir.filePath("saida.prn"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << termica;
        EXPECT_EQ(f.readAll(), zebra) << termica;
    }
    // "Termica" still holds "abc" from the last turn, so this send also goes to the port.
    RawPortPrinter impressora;
    porta(impressora.address());
    const QByteArray argox = test::ArquivoGolden(QStringLiteral("argox_os214_plus/estoque/1x3b.txt"));
    EXPECT_TRUE(envia(argox));
    EXPECT_EQ(impressora.received(), argox);
}

TEST_F(EnvioEtiquetasCups, ArquivosDosModelosNaFilaDaImpressora2)
{
    // Files for four printer models go through the one raw queue, which must pass them on
    // unchanged whatever their commands.
    for (const char *golden : {"zebra_tlp2844/estoque/1x1.txt", "argox_os214_plus/estoque/1x2ad.txt",
                               "elgin_btpl42/estoque/1x3b.txt", "zebra_gc420t/estoque/1x1.txt"}) {
        const QByteArray bytes = test::ArquivoGolden(QString::fromLatin1(golden));
        impressora(2, "Argox", "");
        ASSERT_TRUE(envia(bytes)) << golden;
        const int id = ultimoJob();
        ASSERT_GT(id, 0);
        EXPECT_EQ(s_server->document(id), bytes) << golden;
    }
}
