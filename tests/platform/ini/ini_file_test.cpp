/*
 * Checks IniFile by putting exact bytes in a temporary folder, calling its read and write methods,
 * and comparing the values returned and the bytes left on disk. Byte comparison matters because a
 * rewrite has to keep comments, blank lines, line ends, encoding and byte-order marks outside the
 * changed line. Outside batch mode, a write is expected on disk as soon as the call returns, and a
 * read is expected to see what other writers did. Batch mode holds changes back until UpdateFile.
 * Failures are reported through a false result and lastError, while reads fall back to the
 * caller's default.
 */
#include "platform/ini/ini_file.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/core/cp1252.h"

using namespace tavil::platform;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts in its own empty folder, which
// QTemporaryDir removes when the fixture is destroyed.
class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("tavil.ini")) const { return m_dir.filePath(name); }

    // ASSERT_TRUE in a void helper leaves only the helper, so after a failed open the calling test
    // still runs on. The file closes when f goes out of scope, which flushes the bytes before an
    // IniFile reads them.
    void put(const QByteArray &bytes, const QString &name = QStringLiteral("tavil.ini")) const
    {
        QFile f(path(name));
        // Opened without QIODevice::Text, so \r\n and \n reach the disk exactly as given on each
        // platform.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that cannot be opened gives the same empty array as an empty file, so a test that
    // cares about absence has to ask QFile::exists instead.
    QByteArray bytes(const QString &name = QStringLiteral("tavil.ini")) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(IniFileTest, ReadsTheWindowsLayout)
{
    put("; comentario\r\n"
        "[FB]\r\n"
        "  Database = C:\\Tavil\\TAVIL.FDB  \r\n"
        "Password=12345\r\n"
        "Filtro=a=b;c=d\r\n"
        "Vazio=\r\n"
        "Aspas=\"com espacos \"\r\n"
        "Simples='x'\r\n"
        "Meia=\"x\r\n"
        "SemIgual\r\n"
        "\r\n"
        "[ TAVIL - Erro de conexao ao BD em 15/03/2024 14:30 ]\r\n"
        "Mensagem original=falhou\r\n");
    IniFile ini(path());
    // Covers two rules at once: names match whatever their case, and the spaces before the key,
    // around the equals sign and at the line's end are not part of the key or value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("fb"), QStringLiteral("DATABASE"), QStringLiteral("x")),
              QStringLiteral("C:\\Tavil\\TAVIL.FDB"));
    // Only the first equals sign splits the line, and a semicolon inside a value does not start a
    // comment, so Filtro=a=b;c=d gives a=b;c=d.
    EXPECT_EQ(ini.ReadString(QStringLiteral("FB"), QStringLiteral("filtro")), QStringLiteral("a=b;c=d"));
    // A key that is present but empty gives the empty string; the default is for keys that are
    // absent.
    EXPECT_EQ(ini.ReadString(QStringLiteral("FB"), QStringLiteral("Vazio"), QStringLiteral("def")),
              QString());
    // A matching pair of quotes is removed after the outer trim, so it protects the trailing space
    // inside. Single quotes work the same way, but the lone opening quote of Meia stays in the
    // value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("FB"), QStringLiteral("Aspas")), QStringLiteral("com espacos "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FB"), QStringLiteral("Simples")), QStringLiteral("x"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FB"), QStringLiteral("Meia")), QStringLiteral("\"x"));
    // A line without an equals sign is not a key: it reads as absent here, and is left out of
    // ReadSection and ValueExists below.
    EXPECT_EQ(ini.ReadString(QStringLiteral("FB"), QStringLiteral("SemIgual"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FB"), QStringLiteral("Falta"), QStringLiteral("d")),
              QStringLiteral("d"));
    // The spaces just inside the brackets are trimmed, while slashes, colons and inner spaces
    // belong to the section name.
    EXPECT_EQ(ini.ReadString(QStringLiteral("tavil - erro de conexao ao bd em 15/03/2024 14:30"),
                             QStringLiteral("MENSAGEM ORIGINAL")),
              QStringLiteral("falhou"));
    EXPECT_EQ(ini.ReadSections(),
              QStringList({QStringLiteral("FB"),
                           QStringLiteral("TAVIL - Erro de conexao ao BD em 15/03/2024 14:30")}));
    // Key names come back in file order and in the file's own spelling, although the section was
    // asked for in another case.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("fb")),
              QStringList({QStringLiteral("Database"), QStringLiteral("Password"), QStringLiteral("Filtro"),
                           QStringLiteral("Vazio"), QStringLiteral("Aspas"), QStringLiteral("Simples"),
                           QStringLiteral("Meia")}));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("FB"), QStringLiteral("vazio")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("FB"), QStringLiteral("SemIgual")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("fB")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Outra")));
}

TEST_F(IniFileTest, TypedValues)
{
    put("[S]\nI=-5\nH=$1F\nX=abc\nB1=1\nB0=0\nB2=2\nBx=sim\nF=1234,5\nFd=1234.5\nD=15/03/2024\nDx=31/02/"
        "2024\n");
    IniFile ini(path());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("I"), 9), -5);
    // A dollar sign marks hexadecimal: $1F is 1 * 16 + 15 = 31. Text that is no number, such as
    // abc, gives the default just as a missing key does.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("H"), 9), 31);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("X"), 9), 9);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("Falta"), 9), 9);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("B1"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("B0"), true));
    // A nonzero number counts as true, not only 1. The value sim is not a number, so the next two
    // checks use opposite defaults to show that the default is what comes back.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("B2"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Bx"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Bx"), false));
    // The decimal separator is a comma. With a dot, 1234.5 does not parse at all and the default
    // -1 is returned, rather than a truncated 1234.
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("F"), 0), 1234.5);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("Fd"), -1), -1);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("D"), TDateTime()).date(), QDate(2024, 3, 15));
    // 31/02/2024 has the right shape but is no calendar date, so the default is returned instead
    // of a date rolled over into March.
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("Dx"), TDateTime(3)), TDateTime(3));

    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("T"), QStringLiteral("I"), -7));
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("T"), QStringLiteral("B"), true));
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("T"), QStringLiteral("C"), false));
    ASSERT_TRUE(ini.WriteFloat(QStringLiteral("T"), QStringLiteral("F"), 1234.5));
    ASSERT_TRUE(
        ini.WriteDate(QStringLiteral("T"), QStringLiteral("D"), TDateTime::fromDate(QDate(2024, 1, 2))));
    // Shows the stored forms: booleans as 1 and 0, a comma in the float, and day/month/year with
    // leading zeros. The first \n of the expected text only proves that [T] starts a line of its
    // own.
    EXPECT_TRUE(bytes().endsWith("\n[T]\nI=-7\nB=1\nC=0\nF=1234,5\nD=02/01/2024\n"));
    // A second object reads the values from disk, so the result cannot come from something ini
    // still holds in memory.
    IniFile again(path());
    EXPECT_EQ(again.ReadInteger(QStringLiteral("t"), QStringLiteral("i"), 0), -7);
    EXPECT_EQ(again.ReadFloat(QStringLiteral("t"), QStringLiteral("f"), 0), 1234.5);
}

TEST_F(IniFileTest, RewriteKeepsLayoutCommentsAndLineEnds)
{
    const QByteArray original = "; tavil.ini\r\n"
                                "[FB]\r\n"
                                "; caminho do banco\r\n"
                                "Database = antigo.fdb\r\n"
                                "Password=1\r\n"
                                "\r\n"
                                "; outra seção\r\n"
                                "[Outra]\r\n"
                                "A=1\r\n";
    put(original);
    IniFile ini(path());
    // The changed line is rebuilt as key=value: it keeps the file's spelling, Database, not the
    // caller's DATABASE, but loses the spaces around the equals sign.
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("fb"), QStringLiteral("DATABASE"), QStringLiteral("novo.fdb")));
    // The new key goes right after Password, the section's last key. The blank line and the
    // comment above [Outra] come after it, so that comment stays next to the header it describes.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("FB"), QStringLiteral("Backup_Restaurado"),
                                QStringLiteral("15/03/2024")));
    // A section that does not exist yet is added at the end of the file after a blank line. The
    // equals sign in the value needs no escaping, as reading splits at the first one.
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Nova/Seção 1"), QStringLiteral("Chave"), QStringLiteral("v=1")));
    EXPECT_EQ(bytes(), QByteArray("; tavil.ini\r\n"
                                  "[FB]\r\n"
                                  "; caminho do banco\r\n"
                                  "Database=novo.fdb\r\n"
                                  "Password=1\r\n"
                                  "Backup_Restaurado=15/03/2024\r\n"
                                  "\r\n"
                                  "; outra seção\r\n"
                                  "[Outra]\r\n"
                                  "A=1\r\n"
                                  "\r\n"
                                  "[Nova/Seção 1]\r\n"
                                  "Chave=v=1\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("nova/seção 1"), QStringLiteral("chave")), QStringLiteral("v=1"));

    ASSERT_TRUE(ini.DeleteKey(QStringLiteral("fb"), QStringLiteral("password")));
    // Erasing takes the header, its keys and the blank line that follows them. The comment above
    // the header counts as part of the section before it, so it stays and ends up above
    // [Nova/Seção 1].
    ASSERT_TRUE(ini.EraseSection(QStringLiteral("OUTRA")));
    // Deleting from a section that does not exist counts as success, and the byte comparison below
    // shows that it changed nothing.
    ASSERT_TRUE(ini.DeleteKey(QStringLiteral("Nada"), QStringLiteral("x"))); // nothing to delete
    EXPECT_EQ(bytes(), QByteArray("; tavil.ini\r\n"
                                  "[FB]\r\n"
                                  "; caminho do banco\r\n"
                                  "Database=novo.fdb\r\n"
                                  "Backup_Restaurado=15/03/2024\r\n"
                                  "\r\n"
                                  "; outra seção\r\n"
                                  "[Nova/Seção 1]\r\n"
                                  "Chave=v=1\r\n"));
}

TEST_F(IniFileTest, LfFilesStayLfAndNewFilesAreCrlfUtf8)
{
    put("[A]\nx=1\n");
    IniFile lf(path());
    ASSERT_TRUE(lf.WriteString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("ç")));
    // The added line ends in \n like the rest of the file, and the ç is stored as the two UTF-8
    // bytes C3 A7.
    EXPECT_EQ(bytes(), QByteArray("[A]\nx=1\ny=\xC3\xA7\n"));

    IniFile fresh(path(QStringLiteral("novo.ini")));
    EXPECT_EQ(fresh.ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("novo.ini")))); // reading creates nothing
    ASSERT_TRUE(fresh.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("ção")));
    // With no existing line to copy from, the defaults apply: CRLF ends, UTF-8 and no byte-order
    // mark. The first section of a new file gets no blank line before it.
    EXPECT_EQ(bytes(QStringLiteral("novo.ini")), QByteArray("[A]\r\nx=\xC3\xA7\xC3\xA3o\r\n"));
}

TEST_F(IniFileTest, MixedLineEndsStayAsFoundLineByLine)
{
    // A value ending in a stray CR keeps it; CRLF and LF lines keep their own ends through writes.
    put("[a]\nx=1\ny=2\r\r\n");
    IniFile ini(path());
    // In y=2\r\r\n only the last \r\n is the line end, so the first \r belongs to the value.
    // Trimming must therefore take spaces but not this character.
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("2\r"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("5")));
    EXPECT_EQ(bytes(), QByteArray("[a]\nx=5\ny=2\r\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("2\r"));

    const QByteArray mixed = "; topo\r\n"
                             "[FB]\n"
                             "Database=a.fdb\r\n"
                             "Senha=x\n"
                             "\r\n"
                             "[B]\r\n"
                             "k=v";
    // This replaces the file underneath the existing ini object, so the writes that follow pass
    // only if they start from the bytes now on disk.
    put(mixed);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("FB"), QStringLiteral("Database"), QStringLiteral("b.fdb")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("FB"), QStringLiteral("Nova"), QStringLiteral("1")));
    // k=v had no line end. It gains \r\n because a line now follows it, and fim=2 takes over its
    // place as the unterminated last line.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("B"), QStringLiteral("fim"), QStringLiteral("2")));
    // New lines take the first line's end; the file still ends without one.
    EXPECT_EQ(bytes(), QByteArray("; topo\r\n"
                                  "[FB]\n"
                                  "Database=b.fdb\r\n"
                                  "Senha=x\n"
                                  "Nova=1\r\n"
                                  "\r\n"
                                  "[B]\r\n"
                                  "k=v\r\n"
                                  "fim=2"));
    ASSERT_TRUE(ini.DeleteKey(QStringLiteral("FB"), QStringLiteral("Nova")));
    // Removing the last line has to undo that too: k=v becomes the last line again and loses the
    // \r\n it was given, or the final comparison with mixed would fail.
    ASSERT_TRUE(ini.DeleteKey(QStringLiteral("B"), QStringLiteral("fim")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("FB"), QStringLiteral("Database"), QStringLiteral("a.fdb")));
    EXPECT_EQ(bytes(), mixed); // back to the first bytes
}

TEST_F(IniFileTest, Cp1252FilesAreReadAndWrittenBackInCp1252)
{
    // In Windows-1252 the ç of Balança is the single byte E7 followed by a plain letter, which is
    // not valid UTF-8. That lets the two encodings be told apart without a mark.
    put(toCp1252(QStringLiteral("[Balança]\r\nDescrição=Preço € “ok”\r\n")));
    IniFile ini(path());
    // Matching without regard to case has to cover accented letters as well, Ç against ç and Ã
    // against ã, not just ASCII.
    EXPECT_EQ(ini.ReadString(QStringLiteral("BALANÇA"), QStringLiteral("descrição")),
              QStringLiteral("Preço € “ok”"));
    // The en dash exists in Windows-1252, as byte 96, so this write gives no reason to change the
    // file's encoding.
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Balança"), QStringLiteral("Unidade"), QStringLiteral("Grama–g")));
    EXPECT_EQ(bytes(),
              toCp1252(QStringLiteral("[Balança]\r\nDescrição=Preço € “ok”\r\nUnidade=Grama–g\r\n")));
    // A character Windows-1252 cannot hold turns the file into UTF-8 rather than being lost.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Balança"), QStringLiteral("Nome"), QStringLiteral("Łódź")));
    // The change of encoding covers the whole file: the lines written earlier are converted too,
    // as a file with mixed encodings could not be read back. No byte-order mark is added.
    EXPECT_EQ(
        bytes(),
        QStringLiteral("[Balança]\r\nDescrição=Preço € “ok”\r\nUnidade=Grama–g\r\nNome=Łódź\r\n").toUtf8());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Balança"), QStringLiteral("Nome")), QStringLiteral("Łódź"));
}

TEST_F(IniFileTest, ByteOrderMarkIsKept)
{
    put("\xEF\xBB\xBF[A]\r\nx=1\r\n");
    IniFile ini(path());
    // The mark must not count as text of the first line; otherwise the line would not start with a
    // bracket and section A would not be found.
    EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("A")}));
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("A"), QStringLiteral("x"), 2));
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF[A]\r\nx=2\r\n"));
}

// A file starting with one or two byte-order marks, in Windows-1252 or UTF-8 after them: a rewrite changes
// the bytes of the changed line only, and every other key reads what it read before.
TEST_F(IniFileTest, ByteOrderMarksBeforeAnyTextAreKeptOnRewrite)
{
    const QByteArray mark("\xEF\xBB\xBF");
    struct Case
    {
        const char *name;
        // Kept apart from the body so that toCp1252 and toUtf8 handle only the text, while the
        // marks are joined on as raw bytes.
        QByteArray head;
        QByteArray body; // "Porta=1" is the line rewritten
    } cases[] = {
        {"one mark, Windows-1252", mark, toCp1252(QStringLiteral("[A]\r\nx=Preço\r\n[B]\r\nPorta=1\r\n"))},
        {"two marks, Windows-1252", mark + mark,
         toCp1252(QStringLiteral("[A]\r\nx=Preço\r\n[B]\r\nPorta=1\r\n"))},
        {"two marks, UTF-8", mark + mark, QStringLiteral("[A]\r\nx=Preço\r\n[B]\r\nPorta=1\r\n").toUtf8()},
        {"one mark, Windows-1252, LF", mark, toCp1252(QStringLiteral("[A]\nx=Balança\n[B]\nPorta=1"))},
    };
    for (const Case &c : cases) {
        put(c.head + c.body);
        IniFile ini(path());
        // Compared with itself after the write, not with a fixed value, because the cases differ:
        // behind two marks the [A] line may not read as a header, and x then gives the default.
        const QString antes = ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("-"));
        const QStringList secoes = ini.ReadSections();
        ASSERT_TRUE(ini.WriteInteger(QStringLiteral("B"), QStringLiteral("Porta"), 2)) << c.name;
        // The expected file is made by replacing one digit in the raw bytes, so a change to a
        // mark, to the encoding or to another line's end shows up as a difference.
        QByteArray esperado = c.head + c.body;
        esperado.replace("Porta=1", "Porta=2");
        EXPECT_EQ(bytes(), esperado) << c.name;
        EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("-")), antes)
            << c.name;
        EXPECT_EQ(ini.ReadSections(), secoes) << c.name;
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("B"), QStringLiteral("Porta"), 0), 2) << c.name;
    }
    // one mark before Windows-1252 text reads as the file's first section; a second mark is the first line's
    // text
    put(mark + toCp1252(QStringLiteral("[A]\r\nx=Preço\r\n")));
    EXPECT_EQ(IniFile(path()).ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("Preço"));
    put(mark + mark + toCp1252(QStringLiteral("[A]\r\nx=Preço\r\n")));
    // The second mark stands before the bracket, so the first line is no header and x belongs to
    // no section. The default comes back.
    EXPECT_EQ(IniFile(path()).ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST_F(IniFileTest, SeesChangesOfOtherWritersAndDoesNotUndoThem)
{
    // Both objects are created before the file exists, so neither can have read any content at
    // this point.
    IniFile first(path());
    IniFile second(path());
    ASSERT_TRUE(first.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(second.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    ASSERT_TRUE(second.WriteString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2")));
    // The first object last wrote when the file held only x=1. Had it saved from that state, y=2
    // would be lost; the write has to start from the current file.
    ASSERT_TRUE(first.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3")));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=1\r\ny=2\r\nz=3\r\n"));
}

TEST_F(IniFileTest, BatchModeWritesOnUpdateFile)
{
    put("[A]\r\nx=1\r\n");
    {
        IniFile batch(path(), IniFile::Mode::Batch);
        ASSERT_TRUE(batch.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
        ASSERT_TRUE(batch.WriteString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("3")));
        // Reads on the batch object include its pending changes, while the file on disk still
        // holds x=1.
        EXPECT_EQ(batch.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
        EXPECT_TRUE(batch.hasPendingChanges());
        EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=1\r\n"));
        // Another writer's change in the meantime survives the batch.
        IniFile other(path());
        ASSERT_TRUE(other.WriteString(QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("9")));
        // The pending changes are applied to the file as it is now, not to the one read earlier.
        // That is why w=9, written by the other object after the batch began, remains beside x=2.
        ASSERT_TRUE(batch.UpdateFile());
        EXPECT_FALSE(batch.hasPendingChanges());
        // Written after UpdateFile and never flushed: leaving the scope destroys the object
        // without saving, so this key is missing from the bytes compared below.
        ASSERT_TRUE(batch.WriteString(QStringLiteral("A"), QStringLiteral("dropped"), QStringLiteral("1")));
    }
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=2\r\nw=9\r\n\r\n[B]\r\ny=3\r\n"));
}

TEST_F(IniFileTest, ValuesAndNamesCannotBreakTheFile)
{
    IniFile ini(path());
    // Each line break in a value becomes one space, with \r\n counted as a single break. Written
    // as it stands, the value would start a section B of its own.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("A"), QStringLiteral("msg"),
                                QStringLiteral("linha 1\r\n[B]\rb=1\nfim")));
    EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("A")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("msg")),
              QStringLiteral("linha 1 [B] b=1 fim"));
    // Names are refused rather than altered, since each of these would read back as something
    // else: no key at all, a key cut at the equals sign, a section header, a comment, or two
    // lines.
    for (const char *key : {"", "a=b", "[x", ";x", "a\nb"}) {
        EXPECT_FALSE(ini.WriteString(QStringLiteral("A"), QString::fromLatin1(key), QStringLiteral("v")))
            << key;
        EXPECT_FALSE(ini.lastError().isEmpty());
    }
    // A closing bracket would end the header early, and a name of only spaces is empty once
    // trimmed.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("A]B"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral(" "), QStringLiteral("k"), QStringLiteral("v")));
    // The refused writes left nothing behind; msg is still the only key.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("A")), QStringList({QStringLiteral("msg")}));
}

TEST_F(IniFileTest, WritesThatCannotHappenReportFailure)
{
    // A folder that does not exist: reading gives defaults, writing fails and creates nothing.
    IniFile missing(m_dir.filePath(QStringLiteral("nao/existe/tavil.ini")));
    EXPECT_EQ(missing.ReadInteger(QStringLiteral("A"), QStringLiteral("x"), 4), 4);
    EXPECT_FALSE(missing.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(missing.lastError().isEmpty());
    // Not even the first missing folder of the path is created by the failed write.
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("nao"))).exists());

    // A path that is not a readable file is never overwritten.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("pasta.ini")));
    IniFile folder(path(QStringLiteral("pasta.ini")));
    EXPECT_EQ(folder.ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")),
              QStringLiteral("d"));
    // ReadString returns the default here just as for a missing key, so lastError is the only sign
    // that the path could not be read.
    EXPECT_FALSE(folder.lastError().isEmpty());
    EXPECT_FALSE(folder.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pasta.ini"))).isDir());

    // Batch mode reports the failure at UpdateFile and keeps the changes pending.
    IniFile batch(m_dir.filePath(QStringLiteral("nao/existe/b.ini")), IniFile::Mode::Batch);
    // In batch mode a write succeeds even though its target folder does not exist, because nothing
    // touches the disk before UpdateFile.
    ASSERT_TRUE(batch.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(batch.UpdateFile());
    EXPECT_TRUE(batch.hasPendingChanges());
}

TEST_F(IniFileTest, PermissionsAreHonoured)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    put("[A]\r\nx=1\r\n");
    // A read-only file in a read-only folder cannot be written.
    QFile::setPermissions(path(), QFile::ReadOwner);
    // Without write permission on the folder no new file can be created beside the old one and
    // renamed over it, so writing into the existing file is the only way left.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    IniFile ini(path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
    // A writable file in a read-only folder is written in place.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("3")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("3"));
    // An unreadable file is not overwritten.
    QFile::setPermissions(path(), QFile::WriteOwner);
    // The folder is still read-only and the file can be written but not read. Writing now would
    // mean replacing content that could not be loaded, so the call has to fail.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("4")));
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    // Access has to be restored before bytes() can read the file and before QTemporaryDir can
    // delete the folder. The checks above use EXPECT, so a failing one does not skip these two
    // lines.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Only the write in place took effect: x is 3, not 2, and the refused y is absent.
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=3\r\n"));
}
