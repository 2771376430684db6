/*
 * Opens, writes and reads a byte port whose kind is worked out from its text alone. SetPorta()
 * classifies the text, Ativar() opens what that kind needs, and from then on the port is served by
 * a file descriptor (m_fd), a raw print job (m_job) or the hooks. Descriptors are opened
 * non-blocking for serial, TCP and device ports, so time-outs come from loops that compare now()
 * with a deadline and poll in short steps. EnviaString() and LeString() need an active port;
 * Desativar() closes it and is where a print queue can still refuse the document. ProcurarPortas()
 * stands apart and lists texts that SetPorta() understands.
 */
#include "platform/device/device.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/core/sleeper.h"
#include "platform/print/printer_queues.h"
#include "platform/print/raw_print.h"

namespace tavil::platform::device {

namespace {

using Clock = std::chrono::steady_clock;

// Splits "printer1:9100" into host "printer1" and port "9100". A bracketed v6 host keeps its
// brackets in the first capture; abrirTCP() takes them off.
const QRegularExpression &tcpPattern()
{
    static const QRegularExpression re(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._-]+):(\\d{1,5})$"));
    return re;
}

// An absolute path stays as it is; anything else is placed under /dev, so "usb/lp0" becomes
// "/dev/usb/lp0".
QString devicePathOf(const QString &porta)
{
    if (porta.startsWith(QLatin1Char('/')))
        return porta;
    return QStringLiteral("/dev/") + porta;
}

// Reads errno at the moment of the call, so it belongs right after the system call that failed.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A rate outside the list falls back to 9600: Baud 14400 gives B9600.
speed_t speedOf(int baud)
{
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}

} // namespace

// what() carries the text as UTF-8 bytes, while message() keeps the QString unchanged.
EFscDevice::EFscDevice(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

// Guards g_portasPadrao, which all devices share and which may be set and copied from different
// threads.
std::mutex g_portasMutex;
std::map<int, QString> g_portasPadrao;

} // namespace

void TFscDevice::DefinePortasCOMPadrao(std::map<int, QString> portas)
{
    const std::lock_guard<std::mutex> trava(g_portasMutex);
    g_portasPadrao = std::move(portas);
}

std::map<int, QString> TFscDevice::PortasCOMPadrao()
{
    // The return value is copied while the lock is held, so the caller gets a map of its own.
    const std::lock_guard<std::mutex> trava(g_portasMutex);
    return g_portasPadrao;
}

// The defaults are copied once here; a later DefinePortasCOMPadrao() does not reach devices that
// already exist.
TFscDevice::TFscDevice() : PortasCOM(PortasCOMPadrao()) {}

TFscDevice::~TFscDevice()
{
    // Desativar() throws when a print queue refuses the document, and an exception leaving a
    // destructor would end the program. Code that must know whether the document was accepted has
    // to call Desativar() itself.
    try {
        Desativar();
    } catch (...) {
    }
}

std::chrono::steady_clock::time_point TFscDevice::now() const
{
    // The clock set with setClock() moves the deadlines only; the poll() waits still take real
    // time.
    return m_clock ? m_clock() : Clock::now();
}

void TFscDevice::SetPorta(const QString &porta)
{
    // Setting the same text again leaves an open port open.
    if (porta == m_porta)
        return;
    // Must run before m_type changes, because Desativar() uses the type to decide between the hook
    // and the descriptor or job. If it throws, the old port text and type are kept, but the port
    // is already inactive.
    Desativar();
    m_porta = porta;
    m_type = TipoDaPorta(porta);
}

// The order of the tests decides texts that fit more than one form. "file:9100" also looks like
// host and port but is a file, because FILE: is tested first; "COM1:9100" fails the COM pattern,
// which allows nothing after the colon, and ends as TCP. What matches no form is taken as a queue
// name.
TFscDeviceType TFscDevice::TipoDaPorta(const QString &portaDada)
{
    const QString porta = portaDada.trimmed();
    if (porta.isEmpty())
        return TFscDeviceType::dtNenhum;
    const QString upper = porta.toUpper();
    if (upper.startsWith(QLatin1String("DLL")))
        return TFscDeviceType::dtHook;
    if (upper.startsWith(QLatin1String("FILE:")))
        return TFscDeviceType::dtFile;
    static const QRegularExpression com(QStringLiteral("^COM(\\d+):?$"));
    if (com.match(upper).hasMatch())
        return TFscDeviceType::dtSerial;
    // bare names only in the two forms the settings offer ("usb/lpN", "rfcommN"); anything else without a
    // leading "/" is a queue name or a network address
    static const QRegularExpression bare(QStringLiteral("^(usb/lp\\d+|rfcomm\\d+)$"));
    // This match is case-sensitive, unlike the DLL, FILE: and COM tests above: "usb/lp0" is a
    // device, "USB/lp0" falls through to a queue name.
    const bool caminho = porta.startsWith(QLatin1Char('/')) || bare.match(porta).hasMatch();
    const QString path = devicePathOf(porta);
    if (caminho) {
        if (path.startsWith(QLatin1String("/dev/tty")) || path.startsWith(QLatin1String("/dev/pts/")) ||
            path.startsWith(QLatin1String("/dev/serial/")))
            return TFscDeviceType::dtSerial;
        if (path.startsWith(QLatin1String("/dev/usb/")))
            return TFscDeviceType::dtUSB;
        if (path.startsWith(QLatin1String("/dev/rfcomm")))
            return TFscDeviceType::dtBlueTooth;
        static const QRegularExpression lp(QStringLiteral("^/dev/lp\\d+$"));
        if (lp.match(path).hasMatch())
            return TFscDeviceType::dtParallel;
        return TFscDeviceType::dtUSB; // another device file: read and written
    }
    if (tcpPattern().match(porta).hasMatch())
        return TFscDeviceType::dtTCP;
    return TFscDeviceType::dtRawPrinter;
}

QString TFscDevice::DeviceTypeName(TFscDeviceType type)
{
    switch (type) {
    case TFscDeviceType::dtNenhum:
        return QStringLiteral("dtNenhum");
    case TFscDeviceType::dtFile:
        return QStringLiteral("dtFile");
    case TFscDeviceType::dtSerial:
        return QStringLiteral("dtSerial");
    case TFscDeviceType::dtParallel:
        return QStringLiteral("dtParallel");
    case TFscDeviceType::dtTCP:
        return QStringLiteral("dtTCP");
    case TFscDeviceType::dtRawPrinter:
        return QStringLiteral("dtRawPrinter");
    case TFscDeviceType::dtHook:
        return QStringLiteral("dtHook");
    case TFscDeviceType::dtUSB:
        return QStringLiteral("dtUSB");
    case TFscDeviceType::dtBlueTooth:
        return QStringLiteral("dtBlueTooth");
    }
    return QString();
}

bool TFscDevice::PodeLer() const
{
    // This looks at the type alone and is also true for dtNenhum, so callers check m_ativo or m_fd
    // as well.
    return m_type != TFscDeviceType::dtFile && m_type != TFscDeviceType::dtParallel &&
           m_type != TFscDeviceType::dtRawPrinter;
}

QString TFscDevice::CaminhoDispositivo() const
{
    const QString porta = m_porta.trimmed();
    switch (m_type) {
    case TFscDeviceType::dtFile: {
        // Drops the five characters of "file:". A relative rest is resolved against the current
        // directory of the process.
        const QString path = porta.mid(5);
        return QFileInfo(path).absoluteFilePath();
    }
    case TFscDeviceType::dtSerial: {
        static const QRegularExpression com(QStringLiteral("^COM(\\d+):?$"));
        const auto m = com.match(porta.toUpper());
        if (m.hasMatch()) {
            // The station's map wins, and an empty entry counts as none. Without an entry COM3
            // becomes /dev/ttyS2, since COM numbers start at 1 and ttyS at 0. COM0, or a number
            // too large for int (toInt() then gives 0), ends at /dev/ttyS0. A mapped "ttyUSB0"
            // gets its /dev/ prefix from devicePathOf().
            const int n = m.captured(1).toInt();
            const auto it = PortasCOM.find(n);
            if (it != PortasCOM.end() && !it->second.isEmpty())
                return devicePathOf(it->second);
            return QStringLiteral("/dev/ttyS%1").arg(n > 0 ? n - 1 : 0);
        }
        return devicePathOf(porta);
    }
    case TFscDeviceType::dtUSB:
    case TFscDeviceType::dtBlueTooth:
    case TFscDeviceType::dtParallel:
        return devicePathOf(porta);
    default:
        return QString();
    }
}

QString TFscDevice::ParamsString() const
{
    const char parity = Parity == TFscSerialParity::pOdd    ? 'O'
                        : Parity == TFscSerialParity::pEven ? 'E'
                                                            : 'N';
    const char *hs = HandShake == TFscSerialHandShake::hsRTS_CTS    ? "RTS/CTS"
                     : HandShake == TFscSerialHandShake::hsXON_XOFF ? "XON/XOFF"
                                                                    : "Nenhum";
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(Baud)
        .arg(DataBits)
        .arg(QLatin1Char(parity))
        .arg(StopBits)
        .arg(QLatin1String(hs));
}

QString TFscDevice::DeviceToString() const
{
    if (IsSerialPort())
        return m_porta + QStringLiteral(" ") + ParamsString();
    return m_porta;
}

void TFscDevice::Ativar()
{
    // Activating an open port does nothing, so changed serial parameters take effect only after
    // Desativar() and a new Ativar().
    if (m_ativo)
        return;
    switch (m_type) {
    case TFscDeviceType::dtNenhum:
        throw EFscDevice(QStringLiteral("Porta não definida"));
    case TFscDeviceType::dtHook:
        if (HookAtivar)
            HookAtivar(m_porta);
        break;
    case TFscDeviceType::dtSerial:
        abrirSerial(CaminhoDispositivo());
        break;
    case TFscDeviceType::dtUSB:
    case TFscDeviceType::dtBlueTooth:
        abrirArquivoDispositivo(CaminhoDispositivo(), true);
        break;
    case TFscDeviceType::dtParallel:
        abrirArquivoDispositivo(CaminhoDispositivo(), false);
        break;
    case TFscDeviceType::dtFile: {
        const QString path = CaminhoDispositivo();
        const QByteArray native = QFile::encodeName(path);
        // O_APPEND puts each write at the end of the file, so earlier output is kept. The mode
        // 0600 applies only when the file is created here and leaves it to its owner.
        m_fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0600);
        if (m_fd < 0)
            throw EFscDevice(QStringLiteral("Erro ao abrir o arquivo %1: %2").arg(path, errnoText()));
        break;
    }
    case TFscDeviceType::dtTCP:
        abrirTCP();
        break;
    case TFscDeviceType::dtRawPrinter:
        m_job = print::StartRawPrintJob(m_porta.trimmed(), QString(), QStringLiteral("FscPosPrinter"));
        // The page is started only if the job was. A job whose page failed is ended at once, and
        // m_job returns to -1 because other methods take any value from 0 up as an open job.
        if (m_job < 0 || print::StartRawPrintPage(m_job) != 1) {
            if (m_job >= 0)
                print::EndRawPrintJob(m_job);
            m_job = -1;
            throw EFscDevice(QStringLiteral("Erro ao abrir a fila de impressão %1").arg(m_porta));
        }
        break;
    }
    // Reached only when nothing above threw, so a failed activation leaves the port inactive and
    // Ativar() can be called again.
    m_ativo = true;
}

void TFscDevice::Desativar()
{
    if (!m_ativo)
        return;
    // Cleared before the closing work, so if a hook or the queue throws, the port still counts as
    // closed and a second call, such as the destructor's, returns at once.
    m_ativo = false;
    if (m_type == TFscDeviceType::dtHook) {
        if (HookDesativar)
            HookDesativar();
        return;
    }
    fecharFd();
    if (m_job >= 0) {
        // m_job is reset before the calls that may fail, so the job is ended once.
        // EndRawPrintJob() stands first in the condition and therefore runs even when ending the
        // page failed.
        const std::int64_t job = m_job;
        m_job = -1;
        const bool ok = print::EndRawPrintPage(job) == 1;
        if (print::EndRawPrintJob(job) != 1 || !ok)
            throw EFscDevice(QStringLiteral("A fila de impressão %1 não aceitou o documento").arg(m_porta));
    }
}

void TFscDevice::fecharFd()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // The number may soon belong to another open file, so forgetting it keeps a second call
        // from closing that one.
        m_fd = -1;
    }
}

void TFscDevice::abrirSerial(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps open() from waiting for a carrier signal and lets reads and writes return
    // at once, which the deadline loops rely on. O_NOCTTY stops the port from becoming the
    // controlling terminal of the process.
    m_fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        throw EFscDevice(QStringLiteral("Erro ao abrir a porta %1: %2").arg(path, errnoText()));
    termios tio{};
    // A path that is not a terminal fails tcgetattr() and is used without line settings.
    if (::tcgetattr(m_fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, speedOf(Baud));
        ::cfsetospeed(&tio, speedOf(Baud));
        // Size, parity, stop bits and flow control are cleared first, because the port may still
        // hold the settings of its last user and the lines below only add bits. With 7 data bits,
        // even parity and 1 stop bit the result is CS7 and PARENB, with PARODD and CSTOPB left
        // off.
        tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        // CLOCAL ignores the modem control lines, so a device that does not drive carrier detect
        // still works; CREAD turns the receiver on.
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cflag |= DataBits == 7 ? CS7 : DataBits == 6 ? CS6 : DataBits == 5 ? CS5 : CS8;
        if (Parity != TFscSerialParity::pNone)
            tio.c_cflag |= PARENB | (Parity == TFscSerialParity::pOdd ? PARODD : 0);
        if (StopBits == 2)
            tio.c_cflag |= CSTOPB;
        if (HandShake == TFscSerialHandShake::hsRTS_CTS)
            tio.c_cflag |= CRTSCTS;
        if (HandShake == TFscSerialHandShake::hsXON_XOFF)
            tio.c_iflag |= IXON | IXOFF;
        // With both at zero, read() does not wait and may return 0 when no byte is there. lerFd()
        // therefore takes 0 as "nothing yet" on a serial port, but as a closed connection on TCP.
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ::tcsetattr(m_fd, TCSANOW, &tio);
    }
}

void TFscDevice::abrirArquivoDispositivo(const QString &path, bool leitura)
{
    const QByteArray native = QFile::encodeName(path);
    // Without leitura the device is opened write-only, which suits a parallel port that may refuse
    // to be opened for reading.
    m_fd = ::open(native.constData(), (leitura ? O_RDWR : O_WRONLY) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        throw EFscDevice(QStringLiteral("Erro ao abrir a porta %1: %2").arg(path, errnoText()));
}

void TFscDevice::abrirTCP()
{
    // Matches whenever the type is dtTCP, because TipoDaPorta() gave that type by the same pattern
    // on the same trimmed text.
    const auto m = tcpPattern().match(m_porta.trimmed());
    QString host = m.captured(1);
    // getaddrinfo() takes a v6 address without the brackets that separate it from the port.
    if (host.startsWith(QLatin1Char('[')))
        host = host.mid(1, host.size() - 2);
    const QByteArray service = m.captured(2).toLatin1();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &list) != 0 || !list)
        throw EFscDevice(QStringLiteral("Endereço desconhecido: %1").arg(m_porta));
    // This text stands if no address answers in time; a socket error found below replaces it, and
    // with several addresses the last such error is reported.
    QString erro = QStringLiteral("Sem resposta de %1").arg(m_porta);
    // Addresses are tried in resolver order and the first that connects wins. The time-out applies
    // to each one, so two silent addresses at 5000 ms take about 10 seconds.
    for (addrinfo *a = list; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally reports EINPROGRESS and finishes later. The socket also
        // becomes writable when the connection failed, so SO_ERROR has to tell the two apart; if
        // poll() times out, rc stays -1 and the next address is tried.
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, ConnectTimeOutMilissegundos) == 1) {
                int soerr = 0;
                socklen_t len = sizeof soerr;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len);
                rc = soerr == 0 ? 0 : -1;
                if (soerr)
                    erro = QStringLiteral("Erro ao conectar a %1: %2")
                               .arg(m_porta, QString::fromLocal8Bit(std::strerror(soerr)));
            }
        }
        if (rc == 0) {
            // TCP_NODELAY sends short commands at once instead of holding them back to join later
            // bytes.
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // The descriptor now belongs to the device and fecharFd() closes it; the break skips
            // the close() below, which is for failed attempts.
            m_fd = fd;
            break;
        }
        ::close(fd);
    }
    ::freeaddrinfo(list);
    if (m_fd < 0)
        throw EFscDevice(erro);
}

void TFscDevice::EnviaString(const QByteArray &bytes)
{
    // Tested before the active check, so sending nothing to a closed port is not an error.
    if (bytes.isEmpty())
        return;
    if (!m_ativo)
        throw EFscDevice(QStringLiteral("Porta %1 não está ativa").arg(m_porta));
    if (m_type == TFscDeviceType::dtHook) {
        if (HookEnviaString)
            HookEnviaString(bytes);
        return;
    }
    if (m_job >= 0) {
        if (print::PrintRawData(m_job, bytes.constData(), bytes.size()) != 1)
            throw EFscDevice(QStringLiteral("A fila de impressão %1 não aceitou os dados").arg(m_porta));
        return;
    }
    // Pacing applies to descriptor ports only and needs both values above zero. With
    // SendBytesCount 100, a text of 250 bytes goes out as 100, 100 and 50, with a pause before the
    // second and third block. Each block gets its own deadline in escreverFd().
    if (SendBytesInterval > 0 && SendBytesCount > 0) {
        for (qsizetype i = 0; i < bytes.size(); i += SendBytesCount) {
            if (i > 0)
                sleepFor(std::chrono::milliseconds(SendBytesInterval));
            escreverFd(bytes.constData() + i, std::min<qsizetype>(SendBytesCount, bytes.size() - i));
        }
        return;
    }
    escreverFd(bytes.constData(), bytes.size());
}

void TFscDevice::escreverFd(const char *data, qint64 length)
{
    // Ten times the read time-out, counted from at least 1000 ms: 3000 gives 30 seconds, 200 gives
    // 10. It covers the whole call but is checked only when the port takes no bytes, so a slow
    // port that keeps accepting data is not cut off.
    const auto deadline = now() + std::chrono::milliseconds(std::max(TimeOutMilissegundos, 1000) * 10);
    qint64 done = 0;
    while (done < length) {
        ssize_t n;
        // MSG_NOSIGNAL turns a connection closed by the peer into an EPIPE error, which is thrown
        // below; otherwise SIGPIPE could end the program.
        if (m_type == TFscDeviceType::dtTCP)
            n = ::send(m_fd, data + done, size_t(length - done), MSG_NOSIGNAL);
        else
            n = ::write(m_fd, data + done, size_t(length - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The output buffer is full, for example while a printer is out of paper. The wait is at
        // most 20 ms at a time, so the deadline is looked at again even if the port never becomes
        // writable.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (now() >= deadline)
                throw EFscDevice(QStringLiteral("Tempo de espera esgotado ao enviar para %1").arg(m_porta));
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, 20);
            continue;
        }
        throw EFscDevice(QStringLiteral("Erro ao enviar para %1: %2").arg(m_porta, errnoText()));
    }
}

QByteArray TFscDevice::LeString(int timeOutMs, int numBytes, int terminador)
{
    if (!m_ativo)
        throw EFscDevice(QStringLiteral("Porta %1 não está ativa").arg(m_porta));
    // Zero or a negative value selects the device's own time-out.
    if (timeOutMs <= 0)
        timeOutMs = TimeOutMilissegundos;
    if (m_type == TFscDeviceType::dtHook)
        return lerHook(timeOutMs, numBytes, terminador);
    if (m_fd < 0 || !PodeLer())
        throw EFscDevice(QStringLiteral("A porta %1 não permite leitura").arg(m_porta));
    return lerFd(timeOutMs, numBytes, terminador);
}

namespace {

// Whether the answer is complete: the count reached or the terminator seen.
bool completo(const QByteArray &answer, int numBytes, int terminador)
{
    if (terminador >= 0)
        return answer.contains(char(terminador));
    return numBytes > 0 && answer.size() >= numBytes;
}

// The terminator itself and anything after it are left out of the result: "AB" followed by a
// carriage return, read with terminador 13, gives "AB". The count is used only when no terminator
// is given.
QByteArray cortar(QByteArray answer, int numBytes, int terminador)
{
    if (terminador >= 0) {
        const qsizetype at = answer.indexOf(char(terminador));
        if (at >= 0)
            answer.truncate(at);
    } else if (numBytes > 0 && answer.size() > numBytes) {
        answer.truncate(numBytes);
    }
    return answer;
}

constexpr int kPausaFimResposta = 100; // ms without bytes that end an answer read without count

} // namespace

QByteArray TFscDevice::lerFd(int timeOutMs, int numBytes, int terminador)
{
    const auto start = now();
    const auto deadline = start + std::chrono::milliseconds(timeOutMs);
    QByteArray answer;
    auto lastByte = start;
    for (;;) {
        // never more than the answer needs: what follows stays for the next read
        char buffer[1024];
        const size_t want = numBytes > 0      ? size_t(numBytes - answer.size())
                            : terminador >= 0 ? 1
                                              : sizeof buffer;
        const ssize_t n = ::read(m_fd, buffer, want);
        if (n > 0) {
            answer.append(buffer, n);
            lastByte = now();
            if (completo(answer, numBytes, terminador))
                return cortar(answer, numBytes, terminador);
            continue;
        }
        if (n == 0 && m_type == TFscDeviceType::dtTCP)
            throw EFscDevice(QStringLiteral("Conexão encerrada por %1").arg(m_porta));
        // These errors mean "no data now" and are waited out until the deadline. EIO is among them
        // because on Linux a pseudo-terminal returns it while its other side is closed.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != EIO)
            throw EFscDevice(QStringLiteral("Erro ao ler de %1: %2").arg(m_porta, errnoText()));
        const auto t = now();
        // An answer without count or terminator ends at a silence: if its last byte came at 40 ms,
        // it is returned at about 140 ms. Before the first byte this rule does not apply, so a
        // slow device still gets the full time-out.
        if (numBytes <= 0 && terminador < 0 && !answer.isEmpty() &&
            t - lastByte >= std::chrono::milliseconds(kPausaFimResposta))
            return answer;
        // At the deadline an open-ended read returns what it has. A read with a count or
        // terminator throws instead, and the partial answer is lost with it.
        if (t >= deadline) {
            if (numBytes <= 0 && terminador < 0 && !answer.isEmpty())
                return answer;
            throw EFscDevice(QStringLiteral("Tempo de espera esgotado na leitura de %1").arg(m_porta));
        }
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 10) == 1 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN))
            sleepFor(std::chrono::milliseconds(10)); // the far end is gone: do not spin until the time-out
    }
}

QByteArray TFscDevice::lerHook(int timeOutMs, int numBytes, int terminador)
{
    // Without a reading hook the answer is empty and no error is raised.
    if (!HookLeString)
        return QByteArray();
    const auto deadline = now() + std::chrono::milliseconds(timeOutMs);
    QByteArray answer;
    const int wanted = std::max(numBytes, 1);
    for (;;) {
        answer += HookLeString(wanted - int(answer.size()), timeOutMs);
        // With neither count nor terminator, wanted is 1, so the first reply that holds any bytes
        // is the answer.
        if (terminador >= 0 ? answer.contains(char(terminador)) : answer.size() >= wanted)
            return cortar(answer, numBytes, terminador);
        // Unlike lerFd(), a time-out here does not throw: the caller gets what has arrived,
        // possibly nothing, and must check the length. The test comes after the hook call, so the
        // hook is asked at least once.
        if (now() >= deadline)
            return cortar(answer, numBytes, terminador);
        sleepFor(std::chrono::milliseconds(10));
    }
}

void TFscDevice::Limpar()
{
    if (!m_ativo || m_fd < 0 || !PodeLer())
        return;
    // tcflush() empties the driver's input queue in one step; the loop below then takes whatever
    // came in since.
    if (m_type == TFscDeviceType::dtSerial)
        ::tcflush(m_fd, TCIFLUSH);
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        // The loop ends because the descriptor is non-blocking and read() gives 0 or an error once
        // nothing is left. Errors are not reported here; a closed TCP connection shows itself at
        // the next LeString().
        if (n <= 0)
            break;
    }
}

void TFscDevice::Purgar()
{
    if (!m_ativo || m_fd < 0)
        return;
    if (m_type == TFscDeviceType::dtSerial) {
        // What was written goes out first (bounded: a port held by its flow control gives up): a request
        // just sent is never dropped by the purge that precedes the next one.
        const auto deadline = now() + std::chrono::milliseconds(200);
        int pendente = 0;
        // TIOCOUTQ gives the bytes still waiting to go out. A port that does not support it ends
        // the wait at once, and poll() without descriptors serves as a 2 ms sleep.
        while (::ioctl(m_fd, TIOCOUTQ, &pendente) == 0 && pendente > 0 && now() < deadline)
            ::poll(nullptr, 0, 2);
    }
    Limpar();
}

int TFscDevice::BytesAguardando() const
{
    if (!m_ativo || m_fd < 0 || !PodeLer())
        return 0;
    int n = 0;
    // FIONREAD only counts the bytes and leaves them in place for LeString().
    if (::ioctl(m_fd, FIONREAD, &n) != 0 || n < 0)
        return 0;
    return n;
}

void TFscDevice::DetectarTipoEProtocoloDispositivoUSB(TFscHardwareType &tipo, int &modelo) const
{
    tipo = TFscHardwareType::htPOSPrinter;
    modelo = 0;
}

QStringList ProcurarPortas(const QString &devRoot, bool incluirFilas)
{
    QStringList portas;
    const QDir dev(devRoot);
    // Appends the matching entries of one folder, sorted by name across all patterns, so ttyACM0
    // comes before ttyS0 whatever the pattern order. QDir::System is needed because device nodes
    // are not regular files. A folder that does not exist adds nothing.
    const auto add = [&](const QString &folder, const QStringList &patterns) {
        const QDir d(folder);
        QStringList names =
            d.entryList(patterns, QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names)
            portas << d.absoluteFilePath(name);
    };
    add(dev.path(), {QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")});
    add(dev.filePath(QStringLiteral("usb")), {QStringLiteral("lp*")});
    // Queues are added by bare name, not as a path, which is the form TipoDaPorta() takes for a
    // print queue.
    if (incluirFilas)
        for (const auto &q : print::listPrinterQueues())
            portas << q.name;
    add(dev.path(), {QStringLiteral("rfcomm*")});
    return portas;
}

} // namespace tavil::platform::device
