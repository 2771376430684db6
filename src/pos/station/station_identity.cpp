/*
 * Answers the station's identity as text: a value set in the ini file wins, otherwise a number is
 * derived from the machine id. The id is read, checked for its form and then hashed; when the read
 * or the check fails, the answer is an empty text that callers have to expect.
 */
#include "pos/station/station_identity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

#include "platform/core/field_type.h"
#include "pos/station/station_files.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

namespace {

// The key of the application-specific form of the machine id (changing it changes every identity).
constexpr const char *kChaveIdentidade = "tavil-pdv-identidade-estacao";

QString leMachineId(const QString &arquivo)
{
    const QStringList arquivos = arquivo.isEmpty() ? QStringList{QStringLiteral("/etc/machine-id"),
                                                                 QStringLiteral("/var/lib/dbus/machine-id")}
                                                   : QStringList{arquivo};
    // A file that cannot be opened or has a blank first line passes the turn to the next name.
    for (const QString &nome : arquivos) {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString id = QString::fromLatin1(f.readLine(128)).trimmed();
        if (!id.isEmpty())
            return id;
    }
    return {};
}

} // namespace

QString IdentidadeDaMachineId(const QString &machineId)
{
    static const QRegularExpression formato(QStringLiteral("^[0-9a-fA-F]{32}$"));
    // Lower case before hashing, so that the same id in capitals gives the same number.
    const QString id = machineId.trimmed().toLower();
    if (!formato.match(id).hasMatch())
        return {};
    const QByteArray mac = QMessageAuthenticationCode::hash(id.toLatin1(), QByteArray(kChaveIdentidade),
                                                            QCryptographicHash::Sha256);
    // The first byte is the highest: 01 02 03 04 gives 16909060. The quint8 casts keep bytes of
    // 0x80 and above from being sign-extended.
    const quint32 numero = (quint32(quint8(mac[0])) << 24) | (quint32(quint8(mac[1])) << 16) |
                           (quint32(quint8(mac[2])) << 8) | quint32(quint8(mac[3]));
    return QString::number(numero);
}

QString IdentidadeEstacao(const QString &arquivoIniEstacao, const QString &arquivoMachineId)
{
    const QString definida =
        shared::LeParametroIni(arquivoIniEstacao, QStringLiteral("ESTACAO"), QStringLiteral("SERIAL_HD"),
                               platform::ftString, QString())
            .toString()
            .trimmed();
    if (!definida.isEmpty())
        return definida;
    return IdentidadeDaMachineId(leMachineId(arquivoMachineId));
}

QString SerialDoDiscoC()
{
    return IdentidadeEstacao(ArquivoIniEstacao());
}

} // namespace tavil::pos
