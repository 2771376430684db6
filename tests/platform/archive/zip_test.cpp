/*
 * Exercises the zip writer and readers against real files in temporary folders. Normal archives
 * make the round trip through ZipWriter, listZip, readZipEntry and the two extracting functions,
 * while hostile ones are built with libzip directly or by patching header bytes, because ZipWriter
 * refuses such names. Refusals are expected as ArchiveError, and the tests also look at the disk
 * to see that nothing was left behind. ZipWriter produces its archive only through close(), so
 * each test closes it before reading the path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_reader.h"
#include "platform/archive/zip_writer.h"

using namespace tavil::platform::archive;

namespace {

// An archive written with libzip itself, so that it may hold what our writer refuses.
void rawZip(const QString &path, const char *name, const QByteArray &data, bool asLink = false)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // The last argument 0 leaves the buffer with the caller. libzip reads it only when the archive
    // is closed, so data must stay alive until zip_close.
    zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
    const zip_int64_t index = zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    // With the Unix system set, the upper 16 bits of the attributes hold the file mode. S_IFLNK
    // there makes the entry a symbolic link whose content is the path it points to.
    if (asLink)
        zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFLNK | 0777) << 16);
    ASSERT_EQ(zip_close(z), 0);
}

TEST(Zip, WritesListsReadsAndExtracts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    // One repeated byte shrinks to very little, so the limit of 10000 on the file's size below can
    // only be met if the entry was compressed.
    const QByteArray big(100000, 'x');
    ZipWriter zip(path);
    zip.add(QStringLiteral("mimetype"), "text/plain", ZipCompression::Stored);
    zip.add(QStringLiteral("pasta/ação.txt"), QStringLiteral("Olá").toUtf8());
    zip.add(QStringLiteral("grande.bin"), big);
    zip.add(QStringLiteral("vazio.txt"), QByteArray());
    zip.close();

    const QList<ZipEntry> entries = listZip(path);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].name, QStringLiteral("mimetype"));
    EXPECT_EQ(entries[1].name, QStringLiteral("pasta/ação.txt"));
    EXPECT_EQ(entries[2].size, big.size());
    EXPECT_LT(QFileInfo(path).size(), 10000); // deflated
    EXPECT_EQ(readZipEntry(path, QStringLiteral("pasta/ação.txt")), QStringLiteral("Olá").toUtf8());
    EXPECT_THROW(readZipEntry(path, QStringLiteral("nao.txt")), ArchiveError);

    // The stored entry's bytes stand in the file as they are (ODS readers look for them there).
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The first entry's local header takes 30 fixed bytes and its name "mimetype" 8, so the
    // content starts at 38. An extra field in that header, or another entry before it, would move
    // it.
    EXPECT_EQ(raw.readAll().indexOf("text/plain"), 38);

    const QString out = dir.filePath(QStringLiteral("saida"));
    const QStringList written = extractZip(path, out);
    // The empty entry counts too: it must be written out as a file.
    EXPECT_EQ(written.size(), 4);
    QFile f(out + QStringLiteral("/pasta/ação.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QStringLiteral("Olá").toUtf8());
}

TEST(Zip, UnsafeArchivesAreRefusedAndWriteNothing)
{
    struct Case
    {
        const char *name;
        // Both kinds of separator, an absolute path, a drive letter and a link are covered.
        // "a/../../x" begins inside the target and climbs out only after its second "..".
        bool link;
    } cases[] = {{"../x", false},     {"a/../../x", false}, {"/tmp/x", false},
                 {"a\\..\\x", false}, {"C:/x", false},      {"link", true}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mau.zip"));
        rawZip(path, c.name, c.link ? QByteArray("/etc/passwd") : QByteArray("conteúdo"), c.link);
        // Two levels deep, so that an entry climbing one level would land in destino/x, still
        // inside the temporary folder where the checks below can see it.
        const QString out = dir.filePath(QStringLiteral("destino/dentro"));
        try {
            extractZip(path, out);
            // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
            // because the message is checked as well.
            ADD_FAILURE() << c.name;
        } catch (const ArchiveError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Arquivo compactado recusado"))) << c.name;
        }
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("destino/x"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
        // Also holds when the target folder was never created, as the listing is then empty.
        EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << c.name;
    }
}

TEST(Zip, AFolderLinkInsideTheTargetDoesNotLeadOutside)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("destino"));
    const QString outside = dir.filePath(QStringLiteral("fora"));
    QDir().mkpath(out);
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::link(outside, out + QStringLiteral("/atalho")));
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    // The name itself is harmless. Only the link already on the disk leads outside, so checking
    // names alone would let this entry through.
    rawZip(path, "atalho/x.txt", "x");
    EXPECT_THROW(extractZip(path, out), ArchiveError);
    EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/x.txt")));
}

TEST(Zip, TheWriterRefusesUnsafeNamesAndLeavesNoFileWhenDiscarded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.zip"));
    {
        ZipWriter zip(path);
        EXPECT_THROW(zip.add(QStringLiteral("../x"), "x"), ArchiveError);
        EXPECT_THROW(zip.add(QStringLiteral("/x"), "x"), ArchiveError);
        EXPECT_THROW(zip.add(QString(), "x"), ArchiveError);
        // The writer still accepts a good entry after three refusals, and leaving the block
        // without close() must discard it.
        zip.add(QStringLiteral("ok.txt"), "x");
    }
    EXPECT_FALSE(QFile::exists(path));
    // A folder that does not exist is reported neither on construction nor by add, but at close().
    ZipWriter nowhere(dir.filePath(QStringLiteral("nao/existe/c.zip")));
    nowhere.add(QStringLiteral("a.txt"), "x");
    EXPECT_THROW(nowhere.close(), ArchiveError);
    EXPECT_THROW(listZip(dir.filePath(QStringLiteral("nenhum.zip"))), ArchiveError);
}

} // namespace

TEST(Zip, FilesAreStreamedInAndOutWithProgress)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("grande.bin"));
    QByteArray data;
    // The pattern repeats every 251 bytes, a prime, so it never lines up with blocks of a power of
    // two: a block lost, repeated or out of place changes the result.
    for (int i = 0; i < 300000; ++i)
        data.append(char(i * 7 % 251));
    {
        // The inner block closes the file, which flushes its data before addFile reads it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    ZipWriter zip(path);
    std::vector<double> shares;
    zip.setProgress([&shares](double share) { shares.push_back(share); });
    zip.addFile(QStringLiteral("COPIAS/grande.bin"), source);
    // A missing source and an unsafe name both fail at the call itself, and the archive can still
    // be closed with the entry added before them.
    EXPECT_THROW(zip.addFile(QStringLiteral("falta.bin"), dir.filePath(QStringLiteral("falta.bin"))),
                 ArchiveError);
    EXPECT_THROW(zip.addFile(QStringLiteral("../fora.bin"), source), ArchiveError);
    zip.close();
    ASSERT_FALSE(shares.empty());
    // Whatever the steps in between, the last share reported is the whole.
    EXPECT_DOUBLE_EQ(shares.back(), 1.0);

    const QString out = dir.filePath(QStringLiteral("saida.bin"));
    extractZipEntryToFile(path, QStringLiteral("COPIAS/grande.bin"), out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), data);
    EXPECT_THROW(extractZipEntryToFile(path, QStringLiteral("nao.bin"), out), ArchiveError);
    // A target that cannot be written leaves nothing.
    EXPECT_THROW(extractZipEntryToFile(path, QStringLiteral("COPIAS/grande.bin"),
                                       dir.filePath(QStringLiteral("x/y/z.bin"))),
                 ArchiveError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x/y/z.bin"))));
}

namespace {

// The uncompressed size an archive declares for its only entry, rewritten in both of its headers.
void declaraTamanho(const QString &path, quint32 tamanho)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Writes the four bytes in place, lowest first as the zip format wants: 3000000000 is
    // 0xB2D05E00 and becomes 00 5E D0 B2.
    const auto escreve = [&](qsizetype pos) {
        for (int i = 0; i < 4; ++i)
            bytes[pos + i] = char((tamanho >> (8 * i)) & 0xff);
    };
    // The length is given with each signature, and the first match is enough because the archive
    // has a single entry.
    const qsizetype local = bytes.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(local, 0);
    ASSERT_GE(central, 0);
    // The uncompressed size stands 22 bytes into the local header but 24 into the central one,
    // which has an additional two-byte version field.
    escreve(local + 22);
    escreve(central + 24);
    // Reading left the position at the end, so without this the patched copy would be appended.
    // The length is unchanged, so it overwrites the old bytes exactly.
    f.seek(0);
    f.write(bytes);
}

} // namespace

TEST(Zip, ADeclaredSizeBeyondTheCapIsRefusedBeforeAnyAllocation)
{
    QTemporaryDir dir;
    // a few bytes that claim to be 3 GB
    const QString forjado = dir.filePath(QStringLiteral("forjado.zip"));
    rawZip(forjado, "a.xml", "abc");
    declaraTamanho(forjado, 3000000000u);
    // Listing still reports the forged size, and as a positive number although it is beyond a
    // signed 32-bit integer.
    ASSERT_EQ(listZip(forjado).first().size, 3000000000LL);
    try {
        readZipEntry(forjado, QStringLiteral("a.xml"));
        ADD_FAILURE() << "accepted";
    } catch (const ArchiveError &e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Entrada grande demais no arquivo compactado: a.xml")))
            << e.message().toStdString();
    }
    // an honest entry one byte over the cap is refused in memory, and still extracted to a file in pieces
    const QString grande = dir.filePath(QStringLiteral("grande.zip"));
    ZipWriter zip(grande);
    zip.add(QStringLiteral("zeros.bin"), QByteArray(qsizetype(kMaxZipEntryInMemory + 1), '\0'));
    zip.close();
    EXPECT_THROW(readZipEntry(grande, QStringLiteral("zeros.bin")), ArchiveError);
    // The cap concerns entries held in memory, so extraction to disk accepts the same entry.
    const QStringList escritos = extractZip(grande, dir.filePath(QStringLiteral("saida")));
    ASSERT_EQ(escritos.size(), 1);
    EXPECT_EQ(QFileInfo(escritos.first()).size(), kMaxZipEntryInMemory + 1);
    // at the cap it reads
    const QString limite = dir.filePath(QStringLiteral("limite.zip"));
    // The limit is inclusive: exactly kMaxZipEntryInMemory bytes are read, one more is refused.
    ZipWriter noLimite(limite);
    noLimite.add(QStringLiteral("zeros.bin"), QByteArray(qsizetype(kMaxZipEntryInMemory), '\0'));
    noLimite.close();
    EXPECT_EQ(readZipEntry(limite, QStringLiteral("zeros.bin")).size(), kMaxZipEntryInMemory);
}
