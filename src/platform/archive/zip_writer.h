#pragma once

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
    void close();

private:
    QString m_path;
    zip *m_zip = nullptr;
};

// Whether a name stays inside the folder it is extracted to: relative, no "..", no empty part, no "\".
bool isSafeEntryName(const QString &name);

} // namespace tavil::platform::archive
