/*
 * Lists, reads and extracts zip archives through libzip, reporting failures as ArchiveError. Each
 * public function opens the archive anew, finds entries by index or name and describes them with
 * entryAt. The content then goes either into memory through readIndex, which has a size limit, or
 * to disk through writeIndexToFile, which works in pieces. extractZip adds its own checks so that
 * files land inside the target folder.
 */
#include "platform/archive/zip_reader.h"

#include <memory>
#include <new>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <zip.h>

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_writer.h"

namespace tavil::platform::archive {

namespace {

// The archive is opened read-only, so there is nothing to save: zip_discard frees the handle
// without trying to write, also when an exception unwinds the caller.
struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle openZip(const QString &path)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        // The text belongs to ze, so it is copied into a QString before zip_error_fini releases
        // it.
        const QString detail = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw ArchiveError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, detail));
    }
    return ZipHandle(z);
}

ZipEntry entryAt(zip_t *z, zip_uint64_t index)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, ZIP_FL_ENC_GUESS, &st) != 0)
        throw ArchiveError(QString::fromUtf8(zip_strerror(z)));
    ZipEntry e;
    e.name = QString::fromUtf8(st.name);
    e.size = qint64(st.size);
    // A zip marks a folder by its name alone: "docs/" is a folder, "docs/a.xml" a file.
    e.isFolder = e.name.endsWith(u'/');
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
        // For entries made on Unix the file mode sits in the upper 16 bits. Attributes of
        // 0xA1FF0000 give 0xA1FF, octal 120777, which S_ISLNK recognises as a symbolic link.
        const mode_t mode = mode_t(attributes >> 16);
        e.isLink = S_ISLNK(mode);
    }
    return e;
}

QByteArray readIndex(zip_t *z, zip_uint64_t index, qint64 size, const QString &name)
{
    // the declared size comes from the archive: checked before anything is allocated
    if (size < 0 || size > kMaxZipEntryInMemory)
        throw ArchiveError(
            QStringLiteral("Entrada grande demais no arquivo compactado: %1 (%2 bytes declarados, "
                           "o limite é %3).")
                .arg(name)
                .arg(size)
                .arg(kMaxZipEntryInMemory));
    QByteArray data;
    // Turns an allocation failure into ArchiveError, so a caller has one kind of error to handle.
    try {
        data.resize(size);
    } catch (const std::bad_alloc &) {
        throw ArchiveError(
            QStringLiteral("Memória insuficiente para ler %1 do arquivo compactado.").arg(name));
    }
    zip_file_t *f = zip_fopen_index(z, index, 0);
    if (!f)
        throw ArchiveError(
            QStringLiteral("Não foi possível ler %1: %2").arg(name, QString::fromUtf8(zip_strerror(z))));
    // An empty entry skips the read and counts as 0 bytes, which matches its size. A read error
    // gives -1 and a truncated entry a smaller count, and both fail the comparison below.
    const zip_int64_t got = size > 0 ? zip_fread(f, data.data(), zip_uint64_t(size)) : 0;
    zip_fclose(f);
    if (got != size)
        throw ArchiveError(QStringLiteral("Entrada danificada no arquivo compactado: %1").arg(name));
    return data;
}

// Writes the entry at `index` into `filePath` (replaced) in pieces; a failure leaves no file.
void writeIndexToFile(zip_t *z, zip_uint64_t index, const ZipEntry &e, const QString &filePath)
{
    zip_file_t *f = zip_fopen_index(z, index, 0);
    if (!f)
        throw ArchiveError(
            QStringLiteral("Não foi possível ler %1: %2").arg(e.name, QString::fromUtf8(zip_strerror(z))));
    QFile out(filePath);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    qint64 total = 0;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    // Pieces of up to 1 MiB (1 << 20 bytes) keep memory use independent of the entry's size. The
    // loop ends on a read of 0 bytes, a read error or an incomplete write.
    while (ok) {
        const zip_int64_t got = zip_fread(f, buffer.data(), zip_uint64_t(buffer.size()));
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        ok = out.write(buffer.constData(), got) == got;
        total += got;
    }
    zip_fclose(f);
    // Noted before close(), after which isOpen() is false. It separates a file that was opened and
    // truncated here, which is removed on failure, from one that could not be opened and must be
    // left alone.
    const bool written = out.isOpen();
    out.close();
    // The total must equal the declared size, so data that ends early or runs longer counts as a
    // failure even if each read succeeded.
    if (!ok || total != e.size) {
        if (written)
            QFile::remove(filePath);
        throw ArchiveError(written
                               ? QStringLiteral("Não foi possível extrair %1 para %2.").arg(e.name, filePath)
                               : QStringLiteral("Não foi possível gravar %1.").arg(filePath));
    }
}

} // namespace

QList<ZipEntry> listZip(const QString &zipPath)
{
    ZipHandle z = openZip(zipPath);
    QList<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        entries.append(entryAt(z.get(), zip_uint64_t(i)));
    return entries;
}

// The whole entry is held in memory, so one above kMaxZipEntryInMemory is refused;
// extractZipEntryToFile has no such limit.
QByteArray readZipEntry(const QString &zipPath, const QString &entryName)
{
    ZipHandle z = openZip(zipPath);
    const QByteArray utf8 = entryName.toUtf8();
    const zip_int64_t index = zip_name_locate(z.get(), utf8.constData(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        throw ArchiveError(QStringLiteral("Entrada não encontrada no arquivo compactado: %1").arg(entryName));
    const ZipEntry e = entryAt(z.get(), zip_uint64_t(index));
    return readIndex(z.get(), zip_uint64_t(index), e.size, e.name);
}

// The entry's name only selects the data; the destination is filePath exactly as given. Its folder
// must already exist, since opening a file does not create one.
void extractZipEntryToFile(const QString &zipPath, const QString &entryName, const QString &filePath)
{
    ZipHandle z = openZip(zipPath);
    const QByteArray utf8 = entryName.toUtf8();
    const zip_int64_t index = zip_name_locate(z.get(), utf8.constData(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        throw ArchiveError(QStringLiteral("Entrada não encontrada no arquivo compactado: %1").arg(entryName));
    const ZipEntry e = entryAt(z.get(), zip_uint64_t(index));
    writeIndexToFile(z.get(), zip_uint64_t(index), e, filePath);
}

// Works in two passes: the names are all checked before the folder is created, so a refused name
// or link entry leaves the disk untouched. A failure in the second pass leaves the files already
// extracted in place.
QStringList extractZip(const QString &zipPath, const QString &folder)
{
    ZipHandle z = openZip(zipPath);
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    QList<ZipEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntry e = entryAt(z.get(), zip_uint64_t(i));
        if (!isSafeEntryName(e.name) || e.isLink)
            throw ArchiveError(
                QStringLiteral("Arquivo compactado recusado: a entrada \"%1\" sairia da pasta de destino.")
                    .arg(e.name));
        // Each entry is appended, so a position in this list equals its index in the zip; the
        // second pass relies on that. Skipping one here would write the wrong content under later
        // names.
        entries.append(e);
    }
    QDir target(folder);
    if (!target.mkpath(QStringLiteral(".")))
        throw ArchiveError(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    // Taken after mkpath because canonicalFilePath() returns an empty string for a path that does
    // not exist.
    const QString root = QFileInfo(target.absolutePath()).canonicalFilePath();
    QStringList written;
    for (int i = 0; i < entries.size(); ++i) {
        const ZipEntry &e = entries.at(i);
        const QString path = QDir::cleanPath(root + u'/' + e.name);
        // Folders already on disk may be links: the real parent must still be inside the target.
        const QString parent = e.isFolder ? path : QFileInfo(path).path();
        if (!QDir().mkpath(parent))
            throw ArchiveError(QStringLiteral("Não foi possível criar a pasta %1.").arg(parent));
        const QString realParent = QFileInfo(parent).canonicalFilePath();
        // The slash matters: with root /d/out, the folder /d/out2 begins with the same characters
        // but not with /d/out/.
        if (realParent != root && !realParent.startsWith(root + u'/'))
            throw ArchiveError(
                QStringLiteral("Arquivo compactado recusado: a entrada \"%1\" sairia da pasta de destino.")
                    .arg(e.name));
        if (e.isFolder)
            continue;
        // The parent check does not cover the file itself: opening an existing link would write to
        // whatever it points to, possibly outside the folder.
        if (QFileInfo(path).isSymLink())
            throw ArchiveError(
                QStringLiteral("Arquivo compactado recusado: a entrada \"%1\" sairia da pasta de destino.")
                    .arg(e.name));
        writeIndexToFile(z.get(), zip_uint64_t(i), e, path);
        // Folders are created but not reported; the result holds the files in archive order.
        written.append(path);
    }
    return written;
}

} // namespace tavil::platform::archive
