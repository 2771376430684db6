#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/datetime.h"

namespace tavil::platform {

// A settings file in the Windows INI layout, read and written the way Windows programs do:
// "[section]" lines and "key=value" lines; section and key names compared case-insensitively; the key is
// the text before the first "=" and the value everything after it, both trimmed of blanks, and a value
// wrapped in a pair of matching quotes ('...' or "...") is read without them; lines starting with ";"
// are comments. Sections may hold "/" and blanks ("[Erro em 15/03/2024 10:20]").
//
// Nothing but the changed lines is touched on rewrite: comments, blank lines, the order of sections and
// keys, each line's line end (CRLF or LF, as found line by line; new lines take the first line's, new files
// CRLF; a CR before the line end belongs to the line, so a value ending in CR stays so) and the encoding
// (UTF-8 or, when the file is not valid UTF-8, Windows-1252; the UTF-8 byte-order mark a file starts with is
// kept in either, and a second one is the first line's text; new files UTF-8; a Windows-1252 file that
// receives a character Windows-1252 cannot hold is written as UTF-8 rather than losing it) stay as they were.
//
// Every call reads the file as it is now, so changes by other programs are seen. Writes go to the file at
// once, through a temporary file renamed over it (the file is never left half written), unless the
// object is in batch mode: then changes are kept until UpdateFile(), which applies them to the file as
// it is at that moment. A missing file reads as empty; writes create it (its folder must exist).
//
// Writes report failure with false and lastError(): a folder that does not exist or cannot be written,
// a file that exists but cannot be read (it is never overwritten blindly), a name that the layout
// cannot hold (empty, with a line break, a key with "=" or starting with "[" or ";", a section with
// "]"). Line breaks inside a value are written as blanks, so a value can never break the file apart.
class IniFile
{
public:
    enum class Mode { Immediate, Batch };

    explicit IniFile(const QString &fileName, Mode mode = Mode::Immediate);
    // In batch mode, changes not yet written by UpdateFile() are dropped.
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QString &fileName() const { return m_fileName; }
    // What the last failed call ran into (empty after a success).
    const QString &lastError() const { return m_lastError; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = QString());
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue);
    // An integer: 0 false, any other true; anything that is not an integer gives the default.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue);
    // Brazilian form ("1234,5"); anything else gives the default.
    double ReadFloat(const QString &section, const QString &key, double defaultValue);
    // "dd/mm/yyyy"; anything else gives the default.
    TDateTime ReadDate(const QString &section, const QString &key, TDateTime defaultValue);

    [[nodiscard]] bool WriteString(const QString &section, const QString &key, const QString &value);
    [[nodiscard]] bool WriteInteger(const QString &section, const QString &key, int value);
    [[nodiscard]] bool WriteBool(const QString &section, const QString &key, bool value); // "1" / "0"
    [[nodiscard]] bool WriteFloat(const QString &section, const QString &key, double value);
    [[nodiscard]] bool WriteDate(const QString &section, const QString &key, TDateTime value);

    // True when the section holds at least one key.
    bool SectionExists(const QString &section);
    bool ValueExists(const QString &section, const QString &key);
    // The keys of a section, as written in the file, in file order.
    QStringList ReadSection(const QString &section);
    // The section names, as written in the file, in file order.
    QStringList ReadSections();

    // Removes the section with all its lines (every section of that name).
    [[nodiscard]] bool EraseSection(const QString &section);
    [[nodiscard]] bool DeleteKey(const QString &section, const QString &key);

    // Batch mode: writes the pending changes. Immediate mode: nothing is pending; returns true.
    [[nodiscard]] bool UpdateFile();
    bool hasPendingChanges() const { return !m_pending.empty(); }

private:
    enum class Encoding { Utf8, Cp1252 };
    struct Line
    {
        enum class Kind { Other, Section, Key };
        Kind kind = Kind::Other;
        QString text;  // the line as it stands in the file
        QString name;  // section or key name, trimmed
        QString value; // key value, trimmed, quotes removed
        QString end;   // the line end found after it ("\r\n" or "\n"); empty for a new line
    };
    struct Change
    {
        enum class Kind { Write, DeleteKey, EraseSection };
        Kind kind;
        QString section;
        QString key;
        QString value;
    };

    bool load();
    bool save();
    void apply(const Change &change);
    bool change(Change change);
    bool current(); // the file as it is now, with the pending changes applied
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(const QString &section, const QString &key) const;
    static Line parseLine(const QString &text);

    QString m_fileName;
    Mode m_mode;
    QString m_lastError;
    std::vector<Line> m_lines;
    std::vector<Change> m_pending;
    Encoding m_encoding = Encoding::Utf8;
    bool m_byteOrderMark = false; // the file starts with the UTF-8 byte-order mark, whatever follows it
    QString m_lineEnd = QStringLiteral("\r\n");
    bool m_finalLineEnd = true;
};

} // namespace tavil::platform
