/*
 * Sends print data through a maker's shared library and reads the printer's answers back through
 * it. A registry lists the transport classes by brand, each with a test for its library file and a
 * factory. The base class keeps the shared state (initialized, connected, port, loaded library),
 * and the two brand classes add the library calls around it. The order is Init, which binds the
 * functions, then Open, then WriteData and ReadData, then Close and Shutdown. Elgin passes bytes
 * straight through, while Epson holds back status and identification queries in WriteData and
 * builds their replies in ReadData from library calls.
 */
#include "platform/device/posprinter/pos_printer_hook.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/core/program_folder.h"

namespace tavil::platform::posprinter {

namespace {

QString g_elginLib;
QString g_epsonLib;

// Only its owner (or root) may write the file and its folder.
bool seguro(const QString &path)
{
    struct stat st
    {
    };
    const QByteArray native = QFile::encodeName(path);
    // stat follows symbolic links, so the mode and owner tested are those of the target. A path
    // that cannot be examined counts as failing.
    if (::stat(native.constData(), &st) != 0)
        return false;
    // Mode 0755 gets past this test; 0775 and 0757 do not.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return false;
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

} // namespace

QString ElginLibraryName()
{
    return g_elginLib.isEmpty() ? QStringLiteral("libhprtprinter.so") : g_elginLib;
}

// A transport copies the name when it is constructed, so a change reaches objects created later,
// while CanInitilize reads the current name on each call.
void SetElginLibraryName(const QString &fileName)
{
    g_elginLib = fileName;
}

QString EpsonLibraryName()
{
    return g_epsonLib.isEmpty() ? QStringLiteral("libinterfaceepsonnf.so") : g_epsonLib;
}

void SetEpsonLibraryName(const QString &fileName)
{
    g_epsonLib = fileName;
}

// A name holding a slash gives an empty result, which keeps the lookup inside the program folder.
// Only the presence of a regular file is tested here; owner and write permission are tested in
// LoadLibFunction just before loading.
QString LibraryPath(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return QString();
    const QString path = programFolder() + QLatin1Char('/') + fileName;
    return QFileInfo(path).isFile() ? path : QString();
}

// The list is built on the first call, so it is ready whenever another part registers a class. The
// reference is to the live vector: a later registration may move its elements, so don't keep
// pointers into it.
std::vector<TFscPosPrinterHookClass> &PosPrinterHookClasses()
{
    static std::vector<TFscPosPrinterHookClass> classes = [] {
        std::vector<TFscPosPrinterHookClass> list;
        list.push_back({TElginUSBPrinter::Brand(), &TElginUSBPrinter::CanInitilize,
                        [] { return std::unique_ptr<TFscPosPrinterHook>(new TElginUSBPrinter); }});
        list.push_back({TEpsonUSBPrinter::Brand(), &TEpsonUSBPrinter::CanInitilize,
                        [] { return std::unique_ptr<TFscPosPrinterHook>(new TEpsonUSBPrinter); }});
        return list;
    }();
    return classes;
}

// The first registration of a brand wins and a repeat is silently ignored. ELGIN and EPSON are
// already in the list by the time the loop runs, so neither can be replaced here. The comparison
// is case sensitive.
void RegisterPosPrinterHook(const TFscPosPrinterHookClass &hookClass)
{
    auto &list = PosPrinterHookClasses();
    for (const auto &c : list)
        if (c.brand == hookClass.brand)
            return;
    list.push_back(hookClass);
}

// Base

TFscPosPrinterHook::TFscPosPrinterHook() = default;

TFscPosPrinterHook::TFscPosPrinterHook(const QString &printerName, const QString &libName)
    : fpPrinterName(printerName), fpLibName(libName)
{
}

// Shared body of the brand classes' Open. The base step runs first because it checks
// initialization and sets fpPort, which libOpen reads.
void TFscPosPrinterHook::OpenWith(const QString &port, const std::function<bool()> &libOpen)
{
    if (GetConnected())
        return;
    // The qualified name calls the base version directly; a virtual call would re-enter the
    // override that called this method.
    TFscPosPrinterHook::Open(port);
    try {
        if (!libOpen())
            throw std::runtime_error(QStringLiteral("Erro ao Abrir porta %1 da impressora %2")
                                         .arg(fpPort, fpPrinterName)
                                         .toStdString());
    } catch (...) {
        // The base step has already marked the connection open, so a refusal or an exception from
        // the library must undo it, or later writes would pass CheckConnected.
        fpConnected = false;
        fpPort.clear();
        throw;
    }
}

// The library closes first and the state is cleared only after it agrees. On refusal the object
// stays connected with its port, so the message can name the port and Close can be called again.
void TFscPosPrinterHook::CloseWith(const std::function<bool()> &libClose)
{
    if (!GetConnected())
        return;
    if (!libClose())
        throw std::runtime_error(QStringLiteral("Erro ao Fechar a porta %1 da impressora %2")
                                     .arg(fpPort, fpPrinterName)
                                     .toStdString());
    TFscPosPrinterHook::Close();
}

TFscPosPrinterHook::~TFscPosPrinterHook() = default;

// Asks through the virtual getter, so a class with its own idea of being initialized, such as
// Elgin with its printer handle, is judged by that.
void TFscPosPrinterHook::CheckInitialized() const
{
    if (!GetInitialized())
        throw EFscPosPrinterHook(QStringLiteral("%1 não foi inicializada").arg(ClassName()));
}

void TFscPosPrinterHook::CheckConnected() const
{
    if (!GetConnected())
        throw EFscPosPrinterHook(QStringLiteral("Não conectado a impressora %1").arg(fpPrinterName));
}

void TFscPosPrinterHook::Init()
{
    if (GetInitialized())
        return;
    // Must come before the flag is set: the overrides return at once when GetInitialized is
    // already true. If a function cannot be bound, the exception leaves the object uninitialized.
    LoadLibFunctions();
    fpInitialized = true;
    fpConnected = false;
    fpPort.clear();
}

void TFscPosPrinterHook::Shutdown()
{
    if (!GetInitialized())
        return;
    // Closing goes through function pointers into the library, so it has to happen before the
    // library is unloaded.
    Close();
    UnLoadLibFunctions();
    fpInitialized = false;
}

void TFscPosPrinterHook::Open(const QString &port)
{
    if (GetConnected())
        return;
    const QString tres = port.left(3).toUpper();
    // Only the first three letters count, in either case: "usb001" and "DLL:x" both become "USB",
    // while "COM1" and "/dev/usb/lp0" are kept as given.
    fpPort = !tres.isEmpty() && QStringLiteral("USB|DLL").contains(tres) ? QStringLiteral("USB") : port;
    CheckInitialized();
    fpConnected = true;
}

void TFscPosPrinterHook::Close()
{
    if (!GetConnected())
        return;
    fpPort.clear();
    fpConnected = false;
}

// The base class has no device behind it: it enforces the connection rule and drops the data.
void TFscPosPrinterHook::WriteData(const QByteArray &)
{
    CheckConnected();
}

QByteArray TFscPosPrinterHook::ReadData(int, int)
{
    CheckConnected();
    return QByteArray();
}

void TFscPosPrinterHook::UnLoadLibFunctions()
{
    m_biblioteca.Liberar();
}

// The first function asked for also loads the library; later calls reuse it. The same message
// serves for a missing file, a failed load and an unknown function name.
void *TFscPosPrinterHook::LoadLibFunction(const char *name)
{
    const QString erro =
        QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2").arg(QLatin1String(name), fpLibName);
    if (!m_biblioteca.Carregada()) {
        const QString path = LibraryPath(fpLibName);
        if (path.isEmpty())
            throw EFscPosPrinterHook(erro);
        // The folder is tested as well as the file, because write access to the folder is enough
        // to replace the file in it.
        if (!seguro(path) || !seguro(QFileInfo(path).absolutePath()))
            throw EFscPosPrinterHook(
                QStringLiteral("A biblioteca %1 pode ser alterada por outros usuários e não será carregada")
                    .arg(path));
        if (!m_biblioteca.Carregar(path))
            throw EFscPosPrinterHook(erro);
    }
    void *f = m_biblioteca.Funcao(name);
    if (!f)
        throw EFscPosPrinterHook(erro);
    return f;
}

// Elgin

TElginUSBPrinter::TElginUSBPrinter() : TFscPosPrinterHook(Brand(), ElginLibraryName()) {}

// Shutdown can throw when the library refuses to close, and an exception leaving a destructor
// would end the program. It has to run here, since the base destructor can no longer reach this
// class's overrides.
TElginUSBPrinter::~TElginUSBPrinter()
{
    try {
        Shutdown();
    } catch (...) {
    }
}

bool TElginUSBPrinter::CanInitilize()
{
    return !LibraryPath(ElginLibraryName()).isEmpty();
}

void TElginUSBPrinter::LoadLibFunctions()
{
    if (GetInitialized())
        return;
    // The casts are unchecked: the pointer types declared in the class must match the library's
    // own signatures exactly.
    xPrtPrinterCreatorW = reinterpret_cast<CreatorW>(LoadLibFunction("PrtPrinterCreatorW"));
    xPrtPortOpenW = reinterpret_cast<PortOpenW>(LoadLibFunction("PrtPortOpenW"));
    xPrtPortClose = reinterpret_cast<PortClose>(LoadLibFunction("PrtPortClose"));
    xPrtDirectIO = reinterpret_cast<DirectIO>(LoadLibFunction("PrtDirectIO"));
}

void TElginUSBPrinter::UnLoadLibFunctions()
{
    // The pointers are cleared along with the unload, since their addresses are no longer valid
    // once the library is gone.
    TFscPosPrinterHook::UnLoadLibFunctions();
    xPrtPrinterCreatorW = nullptr;
    xPrtPortOpenW = nullptr;
    xPrtPortClose = nullptr;
    xPrtDirectIO = nullptr;
}

// The handle FPrinter is the mark of being initialized here, not the base flag. The creator
// function returns 0 for success and fills the handle.
void TElginUSBPrinter::Init()
{
    if (FPrinter)
        return;
    try {
        TFscPosPrinterHook::Init();
        FPrinter = nullptr;
        const int rc = xPrtPrinterCreatorW(&FPrinter, u"i7");
        if (rc != 0) {
            FPrinter = nullptr;
            throw EFscPosPrinterHook(
                QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: %1").arg(rc));
        }
    } catch (...) {
        // The base Init may have set its flag before the creator failed. Clearing it, with
        // FPrinter null, lets a later Init start again.
        fpInitialized = false;
        throw;
    }
}

void TElginUSBPrinter::Shutdown()
{
    if (fpInitialized || FPrinter) {
        if (GetConnected())
            Close();
        UnLoadLibFunctions();
        fpInitialized = false;
    }
    // Cleared last because Close passes the handle to the library.
    FPrinter = nullptr;
}

void TElginUSBPrinter::Open(const QString &port)
{
    // The lambda runs after the base step, so it sees the normalized port. The temporary UTF-16
    // string lives until the library call returns.
    OpenWith(port, [this] { return xPrtPortOpenW(FPrinter, fpPort.toStdU16String().c_str()) == 0; });
}

void TElginUSBPrinter::Close()
{
    CloseWith([this] { return xPrtPortClose(FPrinter) == 0; });
}

void TElginUSBPrinter::WriteData(const QByteArray &data)
{
    CheckConnected();
    // One library function serves both directions: a write passes no read buffer, and ReadData
    // passes no output.
    xPrtDirectIO(FPrinter, reinterpret_cast<const unsigned char *>(data.constData()), unsigned(data.size()),
                 nullptr, 0, nullptr);
}

// Both arguments are ignored: a call reads at most 1024 bytes. The reported count is capped to the
// buffer, so 1500 would yield 1024 bytes and 0 an empty array.
QByteArray TElginUSBPrinter::ReadData(int, int)
{
    CheckConnected();
    QByteArray buffer(1024, '\0');
    unsigned int lidos = 0;
    xPrtDirectIO(FPrinter, nullptr, 0, reinterpret_cast<unsigned char *>(buffer.data()), 1024, &lidos);
    return buffer.left(int(std::min(lidos, 1024u)));
}

// Epson

TEpsonUSBPrinter::TEpsonUSBPrinter() : TFscPosPrinterHook(Brand(), EpsonLibraryName()) {}

TEpsonUSBPrinter::~TEpsonUSBPrinter()
{
    try {
        Shutdown();
    } catch (...) {
    }
}

bool TEpsonUSBPrinter::CanInitilize()
{
    return !LibraryPath(EpsonLibraryName()).isEmpty();
}

// A single name that cannot be bound makes LoadLibFunction throw, and Init then fails with the
// flag still false.
void TEpsonUSBPrinter::LoadLibFunctions()
{
    if (GetInitialized())
        return;
    xEpsonIniciaPorta = reinterpret_cast<IntStr>(LoadLibFunction("IniciaPorta"));
    xEpsonFechaPorta = reinterpret_cast<IntNoArg>(LoadLibFunction("FechaPorta"));
    xEpsonComandoTX = reinterpret_cast<IntBytes>(LoadLibFunction("ComandoTX"));
    xEpsonLeStatus = reinterpret_cast<IntNoArg>(LoadLibFunction("Le_Status"));
    xEpsonLeStatusSlip = reinterpret_cast<IntBuf>(LoadLibFunction("Le_Status_Slip"));
    xEpsonLeStatusGaveta = reinterpret_cast<IntNoArg>(LoadLibFunction("Le_Status_Gaveta"));
    xEpsonLeModelo = reinterpret_cast<IntBuf>(LoadLibFunction("LeModelo"));
    xEpsonLeNumeroSerie = reinterpret_cast<IntBuf>(LoadLibFunction("LeNumeroSerie"));
    xEpsonLeMICR = LoadLibFunction("LeMICR");
}

void TEpsonUSBPrinter::UnLoadLibFunctions()
{
    TFscPosPrinterHook::UnLoadLibFunctions();
    xEpsonIniciaPorta = nullptr;
    xEpsonFechaPorta = nullptr;
    xEpsonComandoTX = nullptr;
    xEpsonLeStatus = nullptr;
    xEpsonLeStatusGaveta = nullptr;
    xEpsonLeStatusSlip = nullptr;
    xEpsonLeModelo = nullptr;
    xEpsonLeNumeroSerie = nullptr;
    xEpsonLeMICR = nullptr;
}

void TEpsonUSBPrinter::Init()
{
    if (GetInitialized())
        return;
    TFscPosPrinterHook::Init();
    // 0 and a space mean that no query is waiting. The model name is dropped too, so it is read
    // again after a new Init.
    FStatusToRead = 0;
    FInfoToRead = ' ';
    FModelo.clear();
}

void TEpsonUSBPrinter::Open(const QString &port)
{
    // This library answers 1 for success, where Elgin's answers 0.
    OpenWith(port, [this] { return xEpsonIniciaPorta(fpPort.toLocal8Bit().constData()) == 1; });
}

void TEpsonUSBPrinter::Close()
{
    CloseWith([this] { return xEpsonFechaPorta() == 1; });
}

namespace {

// The length of the query at the start of the bytes (DLE EOT n, GS I n, FS b), 0 when none.
qsizetype tamanhoConsulta(const QByteArray &d)
{
    if (d.size() < 2)
        return 0;
    const auto a = std::uint8_t(d[0]), b = std::uint8_t(d[1]);
    // A query cut short after two bytes still counts, with length 2, so callers must check the
    // size before reading the third byte.
    if ((a == 0x10 && b == 0x04) || (a == 0x1D && b == 0x49))
        return std::min<qsizetype>(3, d.size());
    if (a == 0x1C && b == 0x62)
        return 2;
    return 0;
}

} // namespace

// Queries are not sent to the printer; they are noted for the next ReadData. For 10 04 01,
// FStatusToRead becomes 1, nothing remains and the library is not called. Only a query at the very
// start is recognized, and a newer one of the same kind replaces the one waiting.
void TEpsonUSBPrinter::WriteData(const QByteArray &data)
{
    CheckConnected();
    const qsizetype consulta = tamanhoConsulta(data);
    if (consulta > 0) {
        const auto a = std::uint8_t(data[0]);
        if (a == 0x10)
            FStatusToRead = data.size() > 2 ? std::uint8_t(data[2]) : 0;
        else if (a == 0x1D)
            FInfoToRead = data.size() > 2 ? data[2] : ' ';
        else
            FInfoToRead = 'b';
    }
    // Only the query's own bytes are held back: print data sent with it in the same write still goes.
    const QByteArray resto = data.mid(consulta);
    if (resto.isEmpty())
        return;
    if (xEpsonComandoTX(resto.constData(), int(resto.size())) != 1)
        throw std::runtime_error(QStringLiteral("Erro ao Enviar Dados para porta %1 da impressora %2")
                                     .arg(fpPort, fpPrinterName)
                                     .toStdString());
}

// Asks the library until it gets a name, then answers from FModelo. The buffer is 32 spaces plus a
// terminator, and the padding is trimmed off.
QString TEpsonUSBPrinter::ReadModel()
{
    if (FModelo.isEmpty()) {
        QByteArray buffer(32, ' ');
        buffer.append('\0');
        if (xEpsonLeModelo(buffer.data()) == 1)
            FModelo = QString::fromLatin1(buffer.constData()).trimmed();
    }
    return FModelo;
}

// Builds the reply to the query WriteData noted, ignoring both arguments. A waiting status query
// is answered before an identification query, which then stays for the next call. With nothing
// waiting the result is empty.
QByteArray TEpsonUSBPrinter::ReadData(int, int)
{
    CheckConnected();
    if (FStatusToRead > 0) {
        int v = 0;
        switch (FStatusToRead) {
        // The library's code is turned into a bit of the reply byte: 2 gives 0x04, anything else
        // 0x00.
        case 1:
            if (xEpsonLeStatusGaveta() == 2)
                v |= 1 << 2;
            break;
        case 2: {
            const int r = xEpsonLeStatus();
            if (r == 0)
                v |= 1 << 6;
            else if (r == 9)
                v |= 1 << 2;
            else if (r == 32)
                v |= 1 << 5;
            break;
        }
        case 4: {
            const int r = xEpsonLeStatus();
            if (r == 5)
                v |= 1 << 2;
            else if (r == 32)
                v |= 1 << 6;
            break;
        }
        case 5: {
            // Prefilled with spaces, so a position the library leaves untouched counts as not '1'.
            // The byte starts at 6: "111" gives 14, "011" gives 6, and an untouched buffer gives
            // 102.
            char buffer[5] = {' ', ' ', ' ', ' ', '\0'};
            xEpsonLeStatusSlip(buffer);
            v = 6;
            if (buffer[0] == '1')
                v |= 1 << 3;
            if (buffer[1] != '1')
                v |= 1 << 5;
            if (buffer[2] != '1')
                v |= 1 << 6;
            break;
        }
        default:
            break;
        }
        FStatusToRead = 0;
        return QByteArray(1, char(v));
    }
    if (FInfoToRead != ' ') {
        const char q = FInfoToRead;
        // Cleared before the switch because each branch returns; the same query is thus answered
        // once.
        FInfoToRead = ' ';
        switch (q) {
        case '2':
            // A model that could not be read is an empty string, so it gets the answer 2.
            return QByteArray(1, char(ReadModel().contains(QLatin1String("H6000")) ? 10 : 2));
        case 'A':
            return QByteArray("A");
        case 'B':
            return QByteArray("_EPSON");
        case 'C':
            return ReadModel().toLatin1();
        case 'D': {
            QByteArray buffer(32, ' ');
            buffer.append('\0');
            if (xEpsonLeNumeroSerie(buffer.data()) == 1)
                return QByteArray(buffer.constData()).trimmed();
            return QByteArray();
        }
        default:
            return QByteArray();
        }
    }
    return QByteArray();
}

} // namespace tavil::platform::posprinter
