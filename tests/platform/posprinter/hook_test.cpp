// The printer makers' library transports, against stand-in libraries built with the tests.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/device/posprinter/pos_printer_hook.h"
#include "posprinter_test_support.h"
#include "standins/device_printer.h"

using namespace tavil::platform::posprinter;
using tavil::test::goldenHex;
using tavil::test::NoSleep;
using M = TFscPosPrinterModelo;

namespace {

const QString kElgin = QStringLiteral("libhprtprinter.so");
const QString kEpson = QStringLiteral("libinterfaceepsonnf.so");

// An installation folder holding the chosen stand-ins under the libraries' file names.
class Instalacao
{
public:
    // The last parameter lets a test install a different build under the Epson file name, such as
    // one lacking an entry point.
    Instalacao(bool elgin, bool epson, const char *epsonStandin = "standin_epson")
    {
        tavil::platform::setProgramFolder(m_dir.path());
        if (elgin)
            copiar("standin_elgin", kElgin);
        if (epson)
            copiar(epsonStandin, kEpson);
    }
    // The body runs before m_dir is destroyed, so the program folder no longer points at the
    // directory when that is deleted.
    ~Instalacao() { tavil::platform::setProgramFolder(QString()); }
    QString caminho(const QString &nome) const { return m_dir.filePath(nome); }

    // The test's own view of a loaded stand-in (the same library object the transport loaded).
    template <typename F> F funcao(const QString &nome, const char *simbolo) const
    {
        // RTLD_NOLOAD gives a handle only if the library is already loaded, so a test cannot load
        // it by accident. The reference taken is kept, which leaves the library and its state
        // reachable after the transport has let go of it.
        void *h = ::dlopen(QFile::encodeName(caminho(nome)).constData(), RTLD_NOW | RTLD_NOLOAD);
        return h ? reinterpret_cast<F>(::dlsym(h, simbolo)) : nullptr;
    }
    QByteArray escrito(const QString &nome) const
    {
        auto f = funcao<unsigned (*)(char *, unsigned)>(nome, "StandinWritten");
        // The text returned here makes a comparison fail with a readable reason instead of calling
        // a null pointer.
        if (!f)
            return "library not loaded";
        QByteArray b(65536, '\0');
        b.resize(f(b.data(), 65536));
        return b;
    }

private:
    // ASSERT_TRUE needs a function returning void, and a failure ends only this helper, not the
    // test. The source path is relative, so the tests must run from the directory that contains
    // tests/standin_libs.
    void copiar(const char *standin, const QString &nome)
    {
        const QString origem =
            QFileInfo(QStringLiteral("tests/standin_libs/lib%1.so").arg(QLatin1String(standin)))
                .absoluteFilePath();
        ASSERT_TRUE(QFile::copy(origem, caminho(nome))) << origem.toStdString();
        // Write access is left to the owner alone, because the transport refuses a library that
        // other users can change.
        QFile::setPermissions(caminho(nome), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::ExeOther);
    }

    QTemporaryDir m_dir;
};

// Folds every expected outcome into one string: the message of either exception type, or the name
// of the transport chosen. The printer is local, so each call starts with a new one.
QString mensagemAoAtivar(const QString &porta)
{
    TFscPosPrinter p;
    p.SetPorta(porta);
    try {
        p.Ativar();
    } catch (const EPosPrinterException &e) {
        return e.message();
    } catch (const EFscPosPrinterHook &e) {
        return e.message();
    }
    return p.Hook() ? p.Hook()->PrinterName() : QStringLiteral("sem transporte");
}

} // namespace

TEST(PosPrinterHookTest, TheTransportFollowsTheLibrariesPresent)
{
    {
        // With both libraries present a bare DLL chooses ELGIN. A brand after the colon overrides
        // that and matches in lower case too. The blocks end each installation before the next one
        // sets the program folder.
        Instalacao ambas(true, true);
        EXPECT_EQ(mensagemAoAtivar(QStringLiteral("DLL")), QStringLiteral("ELGIN"));
        EXPECT_EQ(mensagemAoAtivar(QStringLiteral("DLL:epson")), QStringLiteral("EPSON"));
        EXPECT_EQ(mensagemAoAtivar(QStringLiteral("DLL:STAR")),
                  QStringLiteral("Marca STAR, não tem suporte em modo USB"));
    }
    {
        // A brand asked for by name does not fall back to the other library; a missing file is
        // reported through the first function that could not be loaded.
        Instalacao epson(false, true);
        EXPECT_EQ(mensagemAoAtivar(QStringLiteral("DLL")), QStringLiteral("EPSON"));
        EXPECT_EQ(
            mensagemAoAtivar(QStringLiteral("DLL:ELGIN")),
            QStringLiteral("Erro ao carregar a função: PrtPrinterCreatorW na Biblioteca: libhprtprinter.so"));
    }
    {
        Instalacao nenhuma(false, false);
        EXPECT_EQ(mensagemAoAtivar(QStringLiteral("DLL")),
                  QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
    }
}

TEST(PosPrinterHookTest, AMissingEntryPointOrAnUnsafeFileIsRefused)
{
    {
        Instalacao incompleta(false, true, "standin_epson_incompleto");
        EXPECT_EQ(mensagemAoAtivar(QStringLiteral("DLL:EPSON")),
                  QStringLiteral("Erro ao carregar a função: LeMICR na Biblioteca: libinterfaceepsonnf.so"));
    }
    Instalacao aberta(false, true);
    QFile::setPermissions(aberta.caminho(kEpson),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    EXPECT_EQ(mensagemAoAtivar(QStringLiteral("DLL:EPSON")),
              QStringLiteral("A biblioteca %1 pode ser alterada por outros usuários e não será carregada")
                  .arg(aberta.caminho(kEpson)));
    // only the file name, in the program folder: a path is never looked up
    SetEpsonLibraryName(QStringLiteral("../") + kEpson);
    EXPECT_FALSE(TEpsonUSBPrinter::CanInitilize());
    // The name is a global setting, so it is cleared for the tests that follow.
    SetEpsonLibraryName(QString());
}

TEST(PosPrinterHookTest, TheEpsonTransportPrintsAndAnswersQueries)
{
    NoSleep noSleep;
    Instalacao inst(false, true);
    TFscPosPrinter p;
    p.SetPorta(QStringLiteral("DLL:EPSON"));
    p.Ativar();
    ASSERT_NE(p.Hook(), nullptr);
    EXPECT_EQ(p.Modelo(), M::ppEscPosEpson);
    EXPECT_EQ(QString::fromLatin1(inst.funcao<const char *(*)()>(kEpson, "StandinPort")()),
              QStringLiteral("USB"));
    // Clears what activation may have written, so that only the print job is compared, with the
    // same golden file as the file printer's.
    inst.funcao<void (*)()>(kEpson, "StandinReset")();
    p.Imprimir(QStringLiteral("<ce>ABC</ce></corte_total>"));
    EXPECT_EQ(inst.escrito(kEpson).toHex(' '),
              goldenHex(QStringLiteral("ce_corte_total_escposepson")).toHex(' '));

    // drawer closed (2 sets bit 2), a status code the table does not list: no state at all; 9 is the cover
    inst.funcao<void (*)(int)>(kEpson, "StandinSetGaveta")(2);
    inst.funcao<void (*)(int)>(kEpson, "StandinSetStatus")(1);
    // the library's answers carry no terminator: the reads up to NUL end at their time-out, on this clock
    p.Device.setClock(tavil::test::steppingClock(std::chrono::milliseconds(100)));
    EXPECT_EQ(p.LerStatusImpressora(), TFscPosPrinterStatus{});
    inst.funcao<void (*)(int)>(kEpson, "StandinSetStatus")(9);
    EXPECT_EQ(p.LerStatusImpressora(), TFscPosPrinterStatus{TFscPosTipoStatus::stTampaAberta});
    // The text is compared exactly, including the blank before MICR.
    EXPECT_EQ(
        p.LerInfoImpressora(),
        QStringLiteral("Fabricante=EPSON\r\nFirmware=A\r\nModelo=TM-T20\r\nSerial=X123\r\nGuilhotina=1\r\n"
                       "Cheque=0\r\n MICR=0\r\nAutenticacao=0"));
    p.Desativar();
    // Desativar must leave no printer open in the library, which is still loaded and can be asked.
    EXPECT_EQ(inst.funcao<int (*)()>(kEpson, "StandinOpen")(), 0);
}

TEST(PosPrinterHookTest, AQueryFollowedByPrintBytesInOneWriteSendsThePrintBytes)
{
    Instalacao inst(false, true);
    TEpsonUSBPrinter hook;
    hook.Init();
    hook.Open(QStringLiteral("DLL"));
    inst.funcao<void (*)()>(kEpson, "StandinReset")();
    // Each library status becomes one status byte: 9 gives 0x04, 32 gives 0x20 and 0 gives 0x40,
    // while the unlisted 7 gives 0x00.
    const struct
    {
        int status;
        char byte;
    } casos[] = {{9, 0x04}, {32, 0x20}, {0, 0x40}, {7, 0x00}};
    for (const auto &c : casos) {
        inst.funcao<void (*)(int)>(kEpson, "StandinSetStatus")(c.status);
        // The query is answered by the transport and cut from the block, so the library receives
        // only ABC, once for each of the four cases.
        hook.WriteData(QByteArray("\x10\x04\x02", 3) + "ABC");
        EXPECT_EQ(hook.ReadData(1, 100), QByteArray(1, c.byte)) << c.status;
    }
    EXPECT_EQ(inst.escrito(kEpson), QByteArray("ABCABCABCABC"));

    // Slip text 111 followed by a blank gives 0x0E, with bit 3 set and bits 5 and 6 clear; four
    // blanks give 0x66, the reverse for those three bits.
    inst.funcao<void (*)(const char *)>(kEpson, "StandinSetSlip")("111 ");
    hook.WriteData(QByteArray("\x10\x04\x05", 3));
    EXPECT_EQ(hook.ReadData(1, 100), QByteArray("\x0e"));
    inst.funcao<void (*)(const char *)>(kEpson, "StandinSetSlip")("    ");
    hook.WriteData(QByteArray("\x10\x04\x05", 3));
    EXPECT_EQ(hook.ReadData(1, 100), QByteArray("\x66"));
    hook.WriteData("\x1d\x49\x42");
    // One byte is asked for, yet the whole answer comes back; the next read is empty because the
    // answer has been consumed.
    EXPECT_EQ(hook.ReadData(1, 100), QByteArray("_EPSON"));
    EXPECT_EQ(hook.ReadData(1, 100), QByteArray());
    hook.WriteData("\x1c\x62");
    EXPECT_EQ(hook.ReadData(1, 100), QByteArray());
    hook.Close();
    // A second Close must be accepted quietly; a write after it must raise.
    hook.Close();
    try {
        hook.WriteData("x");
        FAIL();
    } catch (const EFscPosPrinterHook &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não conectado a impressora EPSON"));
    }
}

TEST(PosPrinterHookTest, TheElginTransportPassesBytesStraight)
{
    Instalacao inst(true, false);
    TElginUSBPrinter hook;
    // Init has to come before Open. The refused call leaves the object usable, and repeating Init
    // below is accepted.
    try {
        hook.Open(QStringLiteral("DLL"));
        FAIL();
    } catch (const EFscPosPrinterHook &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TElginUSBPrinter não foi inicializada"));
    }
    hook.Init();
    hook.Init();
    hook.Open(QStringLiteral("DLL:ELGIN"));
    EXPECT_EQ(QString::fromLatin1(inst.funcao<const char *(*)()>(kElgin, "StandinPort")()),
              QStringLiteral("USB"));
    hook.WriteData(QByteArray("\x1b@", 2));
    EXPECT_EQ(inst.escrito(kElgin), QByteArray("\x1b@", 2));
    const QByteArray grande(3000, 'z');
    inst.funcao<void (*)(const unsigned char *, unsigned)>(kElgin, "StandinSetAnswer")(
        reinterpret_cast<const unsigned char *>(grande.constData()), 3000);
    // A single read is capped at 1024 bytes, even with 3000 requested and available.
    EXPECT_EQ(hook.ReadData(3000, 100).size(), 1024);
    hook.Shutdown();
    EXPECT_FALSE(hook.Initialized());

    TElginUSBPrinter recusado;
    // The creator function now returns 7, which must appear in the message and leave the object
    // uninitialised. The value lives in the loaded library, so it is set back to 0 at the end.
    inst.funcao<void (*)(int)>(kElgin, "StandinSetCreator")(7);
    try {
        recusado.Init();
        FAIL();
    } catch (const EFscPosPrinterHook &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: 7"));
    }
    EXPECT_FALSE(recusado.Initialized());
    inst.funcao<void (*)(int)>(kElgin, "StandinSetCreator")(0);
}
