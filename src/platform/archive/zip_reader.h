#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavil::platform::archive {

struct ZipEntry
{
    QString name;
    qint64 size = 0;
    bool isFolder = false;
    bool isLink = false; // a symbolic link stored with its Unix attributes
};

// The entries of a zip file, in the order they are stored. Throws ArchiveError.
QList<ZipEntry> listZip(const QString &zipPath);

// The largest entry read into memory, as the network answers are capped.
inline constexpr qint64 kMaxZipEntryInMemory = 32LL * 1024 * 1024;

// The bytes of one entry (its name exactly as stored). Throws ArchiveError when absent, damaged, declared
// larger than kMaxZipEntryInMemory (checked before anything is allocated) or when memory runs out.
QByteArray readZipEntry(const QString &zipPath, const QString &entryName);

// Writes one entry (its name exactly as stored) into `filePath` (replaced), in pieces, so large entries
// need no memory of their size. Throws ArchiveError when absent, damaged or not writable; a failed write
// leaves no file.
void extractZipEntryToFile(const QString &zipPath, const QString &entryName, const QString &filePath);

// Extracts every entry into `folder` (created when missing), each written in pieces. The whole archive is
// checked first: an absolute name, a ".." part, a link or anything else that would land outside the folder
// refuses the archive and nothing is written. Returns the paths written.
QStringList extractZip(const QString &zipPath, const QString &folder);

} // namespace tavil::platform::archive
