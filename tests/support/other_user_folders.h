#pragma once

// A second user of the station, for the tests of what each user writes: folders only this user can enter,
// and the folder another user left in the shared temporary folder.
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace tavil::test {

// A real folder (no link) of this user, closed to everyone else (mode 0700).
inline bool PastaSoDoUsuario(const QString &pasta)
{
    struct stat info;
    return ::lstat(QFile::encodeName(pasta).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Another user's folder `nome` in `pasta` (mode 0755, as the first user of a station leaves it): owned by
// "nobody" when the tests run as root, read-only to this user otherwise. False when it cannot be made.
inline bool PastaDeOutroUsuario(const QString &pasta, const QString &nome)
{
    const QByteArray caminho = QFile::encodeName(pasta + QLatin1Char('/') + nome);
    if (!QDir().mkpath(pasta + QLatin1Char('/') + nome))
        return false;
    if (::getuid() == 0)
        return ::chown(caminho.constData(), 65534, 65534) == 0 && ::chmod(caminho.constData(), 0755) == 0;
    return ::chmod(caminho.constData(), 0555) == 0;
}

} // namespace tavil::test
