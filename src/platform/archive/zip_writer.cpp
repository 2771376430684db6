/*
 * Builds a zip archive through libzip, which mostly records entries as they are queued and does
 * the compressing and writing when the archive is closed. Both ways of queuing check the name,
 * make a libzip source (a copy in memory or a path on disk) and end in the same private step. The
 * libzip handle doubles as the state: non-null while the archive is open, null once closed, after
 * which adding throws and closing again does nothing.
 */
#include "platform/archive/zip_writer.h"

#include <QFile>
#include <zip.h>

#include "platform/archive/archive_error.h"

namespace tavil::platform::archive {

bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u'\0'))
        return false;
    if (name.size() >= 2 && name.at(1) == u':') // drive letter
        return false;
    QString path = name;
    // One trailing slash is allowed, the zip form of a folder name: "a/b/" passes, while "a//",
    // "a//b" and "./a" fail below on an empty or dot part.
    if (path.endsWith(u'/'))
        path.chop(1);
    const QStringList parts = path.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

ZipWriter::ZipWriter(const QString &path) : m_path(path)
{
    int error = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!m_zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        // Copied into a QString first, because the text belongs to the error object released on
        // the next line.
        const QString detail = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw ArchiveError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(path, detail));
    }
}

ZipWriter::~ZipWriter()
{
    // Drops the queued entries without writing them. After close() the handle is null and nothing
    // is left to drop.
    if (m_zip)
        zip_discard(m_zip);
}

void ZipWriter::add(const QString &name, const QByteArray &data, ZipCompression compression)
{
    if (!m_zip)
        throw ArchiveError(QStringLiteral("O arquivo %1 já foi fechado.").arg(m_path));
    if (!isSafeEntryName(name))
        throw ArchiveError(QStringLiteral("Nome de entrada inválido no arquivo compactado: %1").arg(name));
    // libzip reads the buffer when the archive is closed: it keeps a copy it frees itself.
    void *copy = nullptr;
    // Empty data is passed as a null buffer of length 0, with the last argument of
    // zip_source_buffer telling libzip there is nothing to free.
    if (!data.isEmpty()) {
        copy = malloc(std::size_t(data.size()));
        if (!copy)
            throw std::bad_alloc();
        memcpy(copy, data.constData(), std::size_t(data.size()));
    }
    zip_source_t *source = zip_source_buffer(m_zip, copy, zip_uint64_t(data.size()), copy ? 1 : 0);
    if (!source) {
        // Without a source nobody else owns the copy, so it is released here.
        free(copy);
        throw ArchiveError(QString::fromUtf8(zip_strerror(m_zip)));
    }
    addSource(name, source, compression);
}

void ZipWriter::addFile(const QString &name, const QString &filePath, ZipCompression compression)
{
    if (!m_zip)
        throw ArchiveError(QStringLiteral("O arquivo %1 já foi fechado.").arg(m_path));
    if (!isSafeEntryName(name))
        throw ArchiveError(QStringLiteral("Nome de entrada inválido no arquivo compactado: %1").arg(name));
    // Opened only to report an unreadable file at this call rather than as a failure of close().
    QFile probe(filePath);
    if (!probe.open(QIODevice::ReadOnly))
        throw ArchiveError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(filePath));
    probe.close();
    zip_source_t *source = zip_source_file(m_zip, QFile::encodeName(filePath).constData(), 0, -1);
    if (!source)
        throw ArchiveError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(filePath, QString::fromUtf8(zip_strerror(m_zip))));
    addSource(name, source, compression);
}

void ZipWriter::addSource(const QString &name, void *sourceHandle, ZipCompression compression)
{
    auto *source = static_cast<zip_source_t *>(sourceHandle);
    const QByteArray utf8 = name.toUtf8();
    // With the overwrite flag, a name already queued has its content replaced instead of being
    // stored twice.
    const zip_int64_t index =
        zip_file_add(m_zip, utf8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // libzip owns the source only once the add succeeds; on failure it is still ours to free, and
    // past this point it must not be freed.
    if (index < 0) {
        zip_source_free(source);
        throw ArchiveError(QString::fromUtf8(zip_strerror(m_zip)));
    }
    const zip_int32_t method = compression == ZipCompression::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(m_zip, zip_uint64_t(index), method, 0) != 0)
        throw ArchiveError(QString::fromUtf8(zip_strerror(m_zip)));
    // Fixed times keep the same content giving the same bytes.
    zip_file_set_mtime(m_zip, zip_uint64_t(index), 0, 0);
}

void ZipWriter::setProgress(std::function<void(double)> progress)
{
    m_progress = std::move(progress);
    if (!m_zip)
        return;
    // An empty function would throw when called, so libzip's callback is removed instead.
    if (!m_progress) {
        zip_register_progress_callback_with_state(m_zip, 0.0, nullptr, nullptr, nullptr);
        return;
    }
    // libzip keeps a pointer to m_progress, not a copy, so the member must outlive the handle. The
    // 0.01 spaces the calls about one percent apart.
    zip_register_progress_callback_with_state(
        m_zip, 0.01,
        [](zip_t *, double share, void *state) {
            (*static_cast<std::function<void(double)> *>(state))(share);
        },
        nullptr, &m_progress);
}

void ZipWriter::close()
{
    if (!m_zip)
        return;
    // A failed zip_close leaves the handle allocated, so it must be discarded, after its error
    // text has been read.
    if (zip_close(m_zip) != 0) {
        const QString detail = QString::fromUtf8(zip_strerror(m_zip));
        zip_discard(m_zip);
        m_zip = nullptr;
        QFile::remove(m_path);
        throw ArchiveError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_path, detail));
    }
    // zip_close has already freed the handle; clearing it keeps the destructor from discarding it
    // again.
    m_zip = nullptr;
}

} // namespace tavil::platform::archive
