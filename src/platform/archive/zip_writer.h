#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

struct zip;

namespace tavil::platform::archive {

enum class ZipCompression { Stored, Deflated };

// Writes a new zip file (an existing file of that name is replaced when close() succeeds).
//
//   ZipWriter zip(path);
//   zip.add("mimetype", bytes, ZipCompression::Stored);
//   zip.add("content.xml", xml);
//   zip.close();
//
// Entry names are relative paths with "/" between folders; absolute names and ".." parts are refused.
// Entries are kept in the order they were added. Errors throw ArchiveError; a writer destroyed without
// close() leaves no file behind.
class ZipWriter
{
public:
    explicit ZipWriter(const QString &path);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    void add(const QString &name, const QByteArray &data,
             ZipCompression compression = ZipCompression::Deflated);
    // Adds a file read from disk when the archive is written (close()), without loading it into memory:
    // the file must stay in place until then. A file that cannot be read throws.
    void addFile(const QString &name, const QString &filePath,
                 ZipCompression compression = ZipCompression::Deflated);
    // Called during close() with the share written so far (0.0 to 1.0), e.g. to keep a window painted.
    void setProgress(std::function<void(double)> progress);
    void close();

private:
    void addSource(const QString &name, void *source, ZipCompression compression);

    QString m_path;
    zip *m_zip = nullptr;
    std::function<void(double)> m_progress;
};

// Whether a name stays inside the folder it is extracted to: relative, no "..", no empty part, no "\".
bool isSafeEntryName(const QString &name);

} // namespace tavil::platform::archive
