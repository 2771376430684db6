#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavil::platform::device {

// A failure of a port: it cannot be opened, it refused bytes, or an answer did not arrive in time.
class EFscDevice : public std::runtime_error
{
public:
    explicit EFscDevice(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// What the port text names. The text alone decides it:
// - empty: dtNenhum;
// - beginning with "DLL": dtHook, a printer maker's library drives the printer (the owner routes the hooks);
// - "COMn": a serial port, the device path the station maps to it (by default /dev/ttyS<n-1>);
// - a path under /dev/tty*, /dev/pts/, /dev/serial/: a serial port with the serial parameters;
// - "usb/lpN" or a path under /dev/usb/: a USB printer's device file, read and written;
// - "rfcommN" or a path under /dev/rfcomm: a Bluetooth serial link's device file, read and written;
// - /dev/lpN: a parallel port's device file, written only; another path: a device file, read and written;
// - "file:" followed by a path: a plain file, bytes appended, written only;
// - "host:port" or "[v6 address]:port": a TCP connection to a raw port (usually 9100), read and written;
// - any other text: the name of a CUPS queue, each activation one raw job, written only.
enum class TFscDeviceType {
    dtNenhum,
    dtFile,
    dtSerial,
    dtParallel,
    dtTCP,
    dtRawPrinter,
    dtHook,
    dtUSB,
    dtBlueTooth
};

// The kind of device behind a USB port.
enum class TFscHardwareType { htDesconhecido, htPOSPrinter, htLabelPrinter, htFiscalPrinter, htScale };

enum class TFscSerialParity { pNone, pOdd, pEven };
enum class TFscSerialHandShake { hsNenhum, hsRTS_CTS, hsXON_XOFF };

// The time source of the time-outs (tests give one that moves on its own).
using DeviceClock = std::function<std::chrono::steady_clock::time_point()>;

// A port that reads and writes bytes: serial ports, TCP raw ports, device files, CUPS queues, files, or a
// maker's library through the four hooks. Used from one thread at a time.
class TFscDevice
{
public:
    TFscDevice();
    ~TFscDevice();
    TFscDevice(const TFscDevice &) = delete;
    TFscDevice &operator=(const TFscDevice &) = delete;

    QString Name = QStringLiteral("FscDevice");

    QString Porta() const { return m_porta; }
    // Closes an open port first.
    void SetPorta(const QString &porta);
    TFscDeviceType DeviceType() const { return m_type; }
    static TFscDeviceType TipoDaPorta(const QString &porta);
    static QString DeviceTypeName(TFscDeviceType type); // "dtSerial", ...
    bool IsSerialPort() const { return m_type == TFscDeviceType::dtSerial; }
    bool IsTCPPort() const { return m_type == TFscDeviceType::dtTCP; }
    bool IsDLLPort() const { return m_type == TFscDeviceType::dtHook; }
    // Whether the port answers: False for files, parallel ports and CUPS queues.
    bool PodeLer() const;
    // The system path the port opens (a COM port mapped), empty for TCP, CUPS and library ports.
    QString CaminhoDispositivo() const;

    // Serial parameters.
    int Baud = 9600;
    int DataBits = 8;
    TFscSerialParity Parity = TFscSerialParity::pNone;
    int StopBits = 1;
    TFscSerialHandShake HandShake = TFscSerialHandShake::hsNenhum;
    // "9600,8,N,1,Nenhum"
    QString ParamsString() const;
    QString DeviceToString() const; // the port text and, for a serial port, its parameters

    // The device path of "COMn" (station setting); when none is given, /dev/ttyS<n-1>. A new device starts
    // with the program's default, set once at start from the station file.
    std::map<int, QString> PortasCOM;
    static void DefinePortasCOMPadrao(std::map<int, QString> portas);
    static std::map<int, QString> PortasCOMPadrao();

    int TimeOutMilissegundos = 3000;
    int ConnectTimeOutMilissegundos = 5000;
    int SendBytesInterval = 0; // pause in ms between blocks of SendBytesCount bytes (0: none)
    int SendBytesCount = 0;
    TFscHardwareType HardwareType = TFscHardwareType::htPOSPrinter;

    void Ativar();
    void Desativar();
    bool Ativo() const { return m_ativo; }

    // Sends every byte; raises when the port does not take them.
    void EnviaString(const QByteArray &bytes);
    // Reads until `numBytes` arrived (numBytes > 0), or until `terminador` arrived (when given), or, with
    // neither, until the answer pauses; raises "Tempo de espera esgotado" when nothing wanted came in time.
    QByteArray LeString(int timeOutMs, int numBytes = 0, int terminador = -1);
    // Discards what arrived and was not read.
    void Limpar();
    // Both directions: lets out what was written (waiting at most 200 ms), then discards what arrived
    // and was not read.
    void Purgar();
    // One packet: whatever arrives within the time-out, up to a pause of the answer (no count, no
    // terminator); raises "Tempo de espera esgotado" when nothing arrived.
    QByteArray LePacote(int timeOutMs) { return LeString(timeOutMs); }
    // The bytes that arrived and wait to be read (0 for a port that is not open or cannot tell).
    int BytesAguardando() const;

    // For serial and USB ports: the kind of device behind the port and the printer model the device layer
    // knows for it (none here: receipt printer, model 0).
    void DetectarTipoEProtocoloDispositivoUSB(TFscHardwareType &tipo, int &modelo) const;

    // The library hooks of a dtHook port.
    std::function<void(const QString &porta)> HookAtivar;
    std::function<void()> HookDesativar;
    std::function<void(const QByteArray &bytes)> HookEnviaString;
    std::function<QByteArray(int numBytes, int timeOutMs)> HookLeString;

    void setClock(DeviceClock clock) { m_clock = std::move(clock); }

private:
    std::chrono::steady_clock::time_point now() const;
    void abrirSerial(const QString &path);
    void abrirArquivoDispositivo(const QString &path, bool leitura);
    void abrirTCP();
    void escreverFd(const char *data, qint64 length);
    QByteArray lerFd(int timeOutMs, int numBytes, int terminador);
    QByteArray lerHook(int timeOutMs, int numBytes, int terminador);
    void fecharFd();

    QString m_porta;
    TFscDeviceType m_type = TFscDeviceType::dtNenhum;
    bool m_ativo = false;
    int m_fd = -1;
    std::int64_t m_job = -1; // raw job of a CUPS port
    DeviceClock m_clock;
};

// "Procurar Impressoras USB": the station's serial ports, USB printer device files, CUPS queues and rfcomm
// devices, as port texts. `devRoot` is the device folder ("/dev").
QStringList ProcurarPortas(const QString &devRoot = QStringLiteral("/dev"), bool incluirFilas = true);

} // namespace tavil::platform::device
