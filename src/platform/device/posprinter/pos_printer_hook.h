#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/device/dynamic_library.h"

namespace tavil::platform::posprinter {

class EFscPosPrinterHook : public std::runtime_error
{
public:
    explicit EFscPosPrinterHook(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A transport that drives the printer through its maker's own shared library instead of a port. The
// library is looked for in the program folder only and loaded only when no one but its owner can write
// the file or the folder.
class TFscPosPrinterHook
{
public:
    TFscPosPrinterHook();
    virtual ~TFscPosPrinterHook();
    TFscPosPrinterHook(const TFscPosPrinterHook &) = delete;
    TFscPosPrinterHook &operator=(const TFscPosPrinterHook &) = delete;

    virtual bool GetInitialized() const { return fpInitialized; }
    virtual bool GetConnected() const { return fpConnected; }
    bool Initialized() const { return GetInitialized(); }
    bool Connected() const { return GetConnected(); }
    int PosPrinterModel() const { return fpPosPrinterModel; }
    QString PrinterName() const { return fpPrinterName; }
    QString LibName() const { return fpLibName; }
    QString Port() const { return fpPort; }

    virtual void Init();
    virtual void Shutdown();
    virtual void Open(const QString &port);
    virtual void Close();
    virtual void WriteData(const QByteArray &data);
    virtual QByteArray ReadData(int numBytes, int timeOutMs);
    virtual QString ClassName() const { return QStringLiteral("TFscPosPrinterHook"); }

protected:
    TFscPosPrinterHook(const QString &printerName, const QString &libName);
    // The base step, then the library's own; "Erro ao Abrir porta ..." / "Erro ao Fechar a porta ..." when it
    // answers false.
    void OpenWith(const QString &port, const std::function<bool()> &libOpen);
    void CloseWith(const std::function<bool()> &libClose);
    virtual void CheckInitialized() const;
    virtual void CheckConnected() const;
    virtual void LoadLibFunctions() {}
    virtual void UnLoadLibFunctions();
    // Binds the named function of the library; raises "Erro ao carregar a função: ... na Biblioteca: ...".
    void *LoadLibFunction(const char *name);

    bool fpInitialized = false;
    bool fpConnected = false;
    QString fpPrinterName = QStringLiteral("NONE");
    QString fpLibName;
    int fpPosPrinterModel = 1;
    QString fpPort;
    platform::TBibliotecaDinamica m_biblioteca;
};

// A registered transport class: its brand, whether its library is present, and how to create one.
struct TFscPosPrinterHookClass
{
    QString brand;
    std::function<bool()> canInitilize;
    std::function<std::unique_ptr<TFscPosPrinterHook>()> create;
};

std::vector<TFscPosPrinterHookClass> &PosPrinterHookClasses();
// Appends the class unless one of the same brand is registered.
void RegisterPosPrinterHook(const TFscPosPrinterHookClass &hookClass);

// The library file names (installation settings), looked for in the program folder.
QString ElginLibraryName();
void SetElginLibraryName(const QString &fileName); // empty restores "libhprtprinter.so"
QString EpsonLibraryName();
void SetEpsonLibraryName(const QString &fileName); // empty restores "libinterfaceepsonnf.so"
// The library's path in the program folder when it is there and safe to load, else empty.
QString LibraryPath(const QString &fileName);

class TElginUSBPrinter : public TFscPosPrinterHook
{
public:
    TElginUSBPrinter();
    ~TElginUSBPrinter() override;
    bool GetInitialized() const override { return FPrinter != nullptr; }
    void Init() override;
    void Shutdown() override;
    void Open(const QString &port) override;
    void Close() override;
    void WriteData(const QByteArray &data) override;
    QByteArray ReadData(int numBytes, int timeOutMs) override;
    QString ClassName() const override { return QStringLiteral("TElginUSBPrinter"); }
    static bool CanInitilize();
    static QString Brand() { return QStringLiteral("ELGIN"); }

protected:
    void LoadLibFunctions() override;
    void UnLoadLibFunctions() override;

private:
    void *FPrinter = nullptr;
    using CreatorW = int (*)(void **, const char16_t *);
    using PortOpenW = int (*)(void *, const char16_t *);
    using PortClose = int (*)(void *);
    using DirectIO = int (*)(void *, const unsigned char *, unsigned int, unsigned char *, unsigned int,
                             unsigned int *);
    CreatorW xPrtPrinterCreatorW = nullptr;
    PortOpenW xPrtPortOpenW = nullptr;
    PortClose xPrtPortClose = nullptr;
    DirectIO xPrtDirectIO = nullptr;
};

class TEpsonUSBPrinter : public TFscPosPrinterHook
{
public:
    TEpsonUSBPrinter();
    ~TEpsonUSBPrinter() override;
    void Init() override;
    void Open(const QString &port) override;
    void Close() override;
    void WriteData(const QByteArray &data) override;
    QByteArray ReadData(int numBytes, int timeOutMs) override;
    QString ClassName() const override { return QStringLiteral("TEpsonUSBPrinter"); }
    static bool CanInitilize();
    static QString Brand() { return QStringLiteral("EPSON"); }

protected:
    void LoadLibFunctions() override;
    void UnLoadLibFunctions() override;

private:
    QString ReadModel();

    using IntNoArg = int (*)();
    using IntStr = int (*)(const char *);
    using IntBytes = int (*)(const char *, int);
    using IntBuf = int (*)(char *);
    IntStr xEpsonIniciaPorta = nullptr;
    IntNoArg xEpsonFechaPorta = nullptr;
    IntBytes xEpsonComandoTX = nullptr;
    IntNoArg xEpsonLeStatus = nullptr;
    IntNoArg xEpsonLeStatusGaveta = nullptr;
    IntBuf xEpsonLeStatusSlip = nullptr;
    IntBuf xEpsonLeModelo = nullptr;
    IntBuf xEpsonLeNumeroSerie = nullptr;
    void *xEpsonLeMICR = nullptr;
    int FStatusToRead = 0;
    char FInfoToRead = ' ';
    QString FModelo;
};

} // namespace tavil::platform::posprinter
