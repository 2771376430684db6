#include "platform/ini/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/core/cp1252.h"
#include "platform/core/format.h"

namespace tavil::platform {

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Blanks and tabs at both ends go, as Windows trims them.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString oneLine(const QString &value)
{
    QString out = value;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

} // namespace

IniFile::IniFile(const QString &fileName, Mode mode) : m_fileName(fileName), m_mode(mode) {}

IniFile::~IniFile() = default;

IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString trimmed = trimBlanks(text);
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        line.kind = Line::Kind::Section;
        line.name = trimBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return line;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return line;
    const QString key = trimBlanks(trimmed.left(eq));
    if (key.isEmpty())
        return line;
    line.kind = Line::Kind::Key;
    line.name = key;
    QString value = trimBlanks(trimmed.mid(eq + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    line.value = value;
    return line;
}

bool IniFile::load()
{
    m_lines.clear();
    m_encoding = Encoding::Utf8;
    m_byteOrderMark = false;
    m_lineEnd = QStringLiteral("\r\n");
    m_finalLineEnd = true;
    const QFileInfo info(m_fileName);
    if (!info.exists())
        return true;
    QFile file(m_fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("Não foi possível ler o arquivo %1: %2")
                          .arg(m_fileName, info.isDir() ? QStringLiteral("é uma pasta") : file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_lastError =
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_fileName, file.errorString());
        return false;
    }
    QString text;
    // The mark is the file's, whatever the text after it turns out to be: it is written back as found.
    if (bytes.startsWith(Utf8Bom)) {
        m_byteOrderMark = true;
        bytes.remove(0, Utf8Bom.size());
    }
    // A second mark is the first line's text: kept, not dropped by the decoder.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    if (decoder.hasError()) {
        m_encoding = Encoding::Cp1252;
        text = fromCp1252(bytes);
    }
    if (text.isEmpty())
        return true;
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    if (firstBreak >= 0)
        m_lineEnd =
            firstBreak > 0 && text[firstBreak - 1] == u'\r' ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_finalLineEnd = text.endsWith(QLatin1Char('\n'));
    QStringList rows = text.split(QLatin1Char('\n'));
    if (m_finalLineEnd)
        rows.removeLast();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QString row = rows[i];
        const bool ended = i + 1 < rows.size() || m_finalLineEnd;
        const bool crlf = ended && row.endsWith(QLatin1Char('\r'));
        if (crlf)
            row.chop(1);
        Line line = parseLine(row);
        if (ended)
            line.end = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        m_lines.push_back(line);
    }
    return true;
}

bool IniFile::save()
{
    QString text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_finalLineEnd)
            text += m_lines[i].end.isEmpty() ? m_lineEnd : m_lines[i].end;
    }
    if (m_encoding == Encoding::Cp1252 && !fitsCp1252(text))
        m_encoding = Encoding::Utf8;
    QByteArray bytes = m_encoding == Encoding::Cp1252 ? toCp1252(text) : text.toUtf8();
    if (m_byteOrderMark)
        bytes.prepend(Utf8Bom);

    QSaveFile file(m_fileName);
    // A file that may be written inside a folder that may not: write it in place, as Windows would.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_lastError =
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_fileName, file.errorString());
        return false;
    }
    return true;
}

qsizetype IniFile::findSection(const QString &section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section))
            return qsizetype(i);
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < qsizetype(m_lines.size()) && m_lines[size_t(i)].kind != Line::Kind::Section)
        ++i;
    return i;
}

qsizetype IniFile::findKey(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Kind::Key && sameName(m_lines[size_t(i)].name, key))
            return i;
    return -1;
}

void IniFile::apply(const Change &change)
{
    switch (change.kind) {
    case Change::Kind::Write: {
        const qsizetype at = findKey(change.section, change.key);
        if (at >= 0) {
            Line &line = m_lines[size_t(at)];
            const QString end = line.end;
            line = parseLine(line.name + QLatin1Char('=') + change.value);
            line.end = end;
            return;
        }
        const Line keyLine = parseLine(change.key + QLatin1Char('=') + change.value);
        const qsizetype header = findSection(change.section);
        if (header < 0) {
            if (!m_lines.empty() && !trimBlanks(m_lines.back().text).isEmpty())
                m_lines.push_back(parseLine(QString()));
            m_lines.push_back(parseLine(QLatin1Char('[') + change.section + QLatin1Char(']')));
            m_lines.push_back(keyLine);
            return;
        }
        // After the section's last key, before the blank lines and comments that lead to the next one.
        qsizetype insertAt = header + 1;
        for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
            if (m_lines[size_t(i)].kind == Line::Kind::Key)
                insertAt = i + 1;
        m_lines.insert(m_lines.begin() + insertAt, keyLine);
        return;
    }
    case Change::Kind::DeleteKey: {
        const qsizetype at = findKey(change.section, change.key);
        if (at >= 0)
            m_lines.erase(m_lines.begin() + at);
        return;
    }
    case Change::Kind::EraseSection:
        for (qsizetype header = findSection(change.section); header >= 0;
             header = findSection(change.section))
            m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
        return;
    }
}

bool IniFile::current()
{
    if (!load())
        return false;
    for (const Change &c : m_pending)
        apply(c);
    return true;
}

bool IniFile::change(Change change)
{
    m_lastError.clear();
    const QString section = change.section;
    if (trimBlanks(section).isEmpty() || hasLineBreak(section) || section.contains(QLatin1Char(']'))) {
        m_lastError = QStringLiteral("Nome de seção inválido: \"%1\"").arg(section);
        return false;
    }
    change.section = trimBlanks(section);
    if (change.kind != Change::Kind::EraseSection) {
        const QString key = trimBlanks(change.key);
        if (key.isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char('=')) ||
            key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';'))) {
            m_lastError = QStringLiteral("Nome de chave inválido: \"%1\"").arg(change.key);
            return false;
        }
        change.key = key;
    }
    change.value = oneLine(change.value);
    if (m_mode == Mode::Batch) {
        m_pending.push_back(change);
        return true;
    }
    if (!load())
        return false;
    apply(change);
    return save();
}

bool IniFile::UpdateFile()
{
    m_lastError.clear();
    if (m_pending.empty())
        return true;
    if (!current() || !save())
        return false;
    m_pending.clear();
    return true;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue)
{
    m_lastError.clear();
    if (!current())
        return defaultValue;
    const qsizetype at = findKey(trimBlanks(section), trimBlanks(key));
    return at < 0 ? defaultValue : m_lines[size_t(at)].value;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue)
{
    return StrToIntDef(ReadString(section, key), defaultValue);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue)
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double defaultValue)
{
    return StrToFloatDef(ReadString(section, key), defaultValue);
}

TDateTime IniFile::ReadDate(const QString &section, const QString &key, TDateTime defaultValue)
{
    return StrToDateDef(ReadString(section, key), defaultValue);
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    return change({Change::Kind::Write, section, key, value});
}

bool IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    return WriteString(section, key, FloatToStr(value));
}

bool IniFile::WriteDate(const QString &section, const QString &key, TDateTime value)
{
    return WriteString(section, key, DateToStr(value));
}

bool IniFile::SectionExists(const QString &section)
{
    return !ReadSection(section).isEmpty();
}

bool IniFile::ValueExists(const QString &section, const QString &key)
{
    m_lastError.clear();
    return current() && findKey(trimBlanks(section), trimBlanks(key)) >= 0;
}

QStringList IniFile::ReadSection(const QString &section)
{
    m_lastError.clear();
    QStringList keys;
    if (!current())
        return keys;
    const qsizetype header = findSection(trimBlanks(section));
    if (header < 0)
        return keys;
    for (qsizetype i = header + 1; i < sectionEnd(header); ++i) {
        const Line &line = m_lines[size_t(i)];
        if (line.kind == Line::Kind::Key && !keys.contains(line.name, Qt::CaseInsensitive))
            keys.append(line.name);
    }
    return keys;
}

QStringList IniFile::ReadSections()
{
    m_lastError.clear();
    QStringList sections;
    if (!current())
        return sections;
    for (const Line &line : m_lines)
        if (line.kind == Line::Kind::Section && !sections.contains(line.name, Qt::CaseInsensitive))
            sections.append(line.name);
    return sections;
}

bool IniFile::EraseSection(const QString &section)
{
    return change({Change::Kind::EraseSection, section, QString(), QString()});
}

bool IniFile::DeleteKey(const QString &section, const QString &key)
{
    return change({Change::Kind::DeleteKey, section, key, QString()});
}

} // namespace tavil::platform
