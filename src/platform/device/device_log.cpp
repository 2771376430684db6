#include "platform/device/device_log.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/program_folder.h"

namespace tavil::platform::device {

QString TraduzirControles(const QByteArray &bytes)
{
    QString out;
    for (char ch : bytes) {
        const auto c = std::uint8_t(ch);
        switch (c) {
        case 0x00:
            out += QStringLiteral("[NUL]");
            break;
        case 0x01:
            out += QStringLiteral("[SOH]");
            break;
        case 0x02:
            out += QStringLiteral("[STX]");
            break;
        case 0x03:
            out += QStringLiteral("[ETX]");
            break;
        case 0x05:
            out += QStringLiteral("[ENQ]");
            break;
        case 0x06:
            out += QStringLiteral("[ACK]");
            break;
        case 0x08:
            out += QStringLiteral("[BS]");
            break;
        case 0x09:
            out += QStringLiteral("[TAB]");
            break;
        case 0x0A:
            out += QStringLiteral("[LF]");
            break;
        case 0x0C:
            out += QStringLiteral("[FF]");
            break;
        case 0x0D:
            out += QStringLiteral("[CR]");
            break;
        case 0x11:
            out += QStringLiteral("[WAK]");
            break;
        case 0x15:
            out += QStringLiteral("[NAK]");
            break;
        case 0x1B:
            out += QStringLiteral("[ESC]");
            break;
        case 0x1C:
            out += QStringLiteral("[FS]");
            break;
        case 0x1D:
            out += QStringLiteral("[GS]");
            break;
        default:
            if (c >= 0x20 && c <= 0x7E)
                out += QLatin1Char(char(c));
            else
                out += QStringLiteral("[%1]").arg(c);
        }
    }
    return out;
}

QString CaminhoArquivoLog(const QString &arqLog)
{
    if (arqLog.isEmpty())
        return QString();
    if (QFileInfo(arqLog).isAbsolute())
        return arqLog;
    return programFolder() + QStringLiteral("/log/") + arqLog;
}

void AnexarAoLog(const QString &caminho, const QByteArray &bytes)
{
    if (caminho.isEmpty())
        return;
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    const QByteArray native = QFile::encodeName(caminho);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // a log that cannot be written is not an error
    ::fchmod(fd, 0600);
    [[maybe_unused]] const auto n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
}

} // namespace tavil::platform::device
