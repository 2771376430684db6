#include "platform/core/cp1252.h"

#include <gtest/gtest.h>

#include <vector>

#include <QBuffer>

using namespace tavil::platform;
using namespace Qt::StringLiterals;

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    EXPECT_TRUE(fitsCp1252(text));
}

TEST(Cp1252, WindowsCharactersOfTheHighRange)
{
    const struct
    {
        unsigned char byte;
        char16_t ch;
    } cases[] = {{0x80, u'€'}, {0x82, u'‚'}, {0x83, u'ƒ'}, {0x84, u'„'},      {0x85, u'…'}, {0x86, u'†'},
                 {0x87, u'‡'}, {0x88, u'ˆ'}, {0x89, u'‰'}, {0x8A, u'Š'},      {0x8B, u'‹'}, {0x8C, u'Œ'},
                 {0x8E, u'Ž'}, {0x91, u'‘'}, {0x92, u'’'}, {0x93, u'“'},      {0x94, u'”'}, {0x95, u'•'},
                 {0x96, u'–'}, {0x97, u'—'}, {0x98, u'˜'}, {0x99, u'™'},      {0x9A, u'š'}, {0x9B, u'›'},
                 {0x9C, u'œ'}, {0x9E, u'ž'}, {0x9F, u'Ÿ'}, {0xA0, u'\u00A0'}, {0xC7, u'Ç'}, {0xE3, u'ã'},
                 {0xE9, u'é'}, {0xFF, u'ÿ'}};
    for (const auto &c : cases) {
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(fromCp1252(byte), QString(QChar(c.ch))) << int(c.byte);
        EXPECT_EQ(toCp1252(QString(QChar(c.ch))), byte) << int(c.byte);
    }
    // The five bytes Windows leaves undefined keep their number.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(fromCp1252(QByteArray(1, char(b))), QString(QChar(char16_t(b))));
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toCp1252(QStringLiteral("Açúcar ł 日 😀 fim")), QByteArray("A\xE7\xFA"
                                                                        "car ? ? ? fim"));
    EXPECT_FALSE(fitsCp1252(QStringLiteral("ł")));
    EXPECT_EQ(fromCp1252(QByteArray("Jo\xE3o")), QStringLiteral("João"));
}

// Long texts take the sixteen-at-a-time road: a high byte or a letter of another code anywhere in a run
// decodes and encodes as it does alone.
TEST(Cp1252, LongRunsAroundHighCharacters)
{
    for (int onde : {0, 7, 15, 16, 31, 40}) {
        QByteArray bytes(48, 'a');
        bytes[onde] = char(0x80);
        bytes[47 - onde] = char(0xE7);
        QString texto = QString(48, u'a');
        texto[onde] = u'€';
        texto[47 - onde] = u'ç';
        EXPECT_EQ(fromCp1252(bytes), texto) << onde;
        EXPECT_EQ(toCp1252(texto), bytes) << onde;
    }
}

namespace {

QByteArray linhas(const std::vector<QString> &partes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Cp1252Lines l(buffer);
    for (const QString &p : partes)
        l.append(p);
    l.finish();
    EXPECT_TRUE(l.written());
    return buffer.data();
}

} // namespace

// Every break becomes CR LF (a CR LF split between two parts is one break), the last line is ended, an empty
// text after the last break is no line, and the characters are encoded as toCp1252 encodes them.
TEST(Cp1252Lines, EveryBreakBecomesCrLf)
{
    const struct
    {
        std::vector<QString> partes;
        QByteArray bytes;
    } casos[] = {
        {{}, ""},
        {{u""_s}, ""},
        {{u"A"_s}, "A\r\n"},
        {{u"A\r\n"_s}, "A\r\n"},
        {{u"A\r"_s, u"\nB"_s}, "A\r\nB\r\n"},
        {{u"A\n\rB"_s}, "A\r\n\r\nB\r\n"},
        {{u"A\r\r\nB\n"_s}, "A\r\n\r\nB\r\n"},
        {{u"\r\n"_s}, "\r\n"},
        {{u"Jo\u00E3o \u0142 \U0001F600"_s, u"\r\n"_s, u"fim"_s}, "Jo\xE3o ? ?\r\nfim\r\n"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(linhas(c.partes), c.bytes);
}

// A text longer than the pieces written at a time comes out whole, line after line.
TEST(Cp1252Lines, LongTextsComeOutWhole)
{
    QString registro = QString(238, u'x') + u"\u00E7\n"_s;
    QByteArray esperado = QByteArray(238, 'x') + "\xE7\r\n";
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Cp1252Lines l(buffer);
    QByteArray todos;
    for (int i = 0; i < 1000; ++i) {
        l.append(registro);
        todos += esperado;
    }
    l.finish();
    EXPECT_EQ(buffer.data(), todos);
}

// A character other than plain ASCII (a break, a letter of the high range, one of the Windows range, one
// that has no byte, one whose low byte is a CR) at every place of a long text, alone or beside another: the
// bytes are those toCp1252 gives, every break a CR LF.
TEST(Cp1252Lines, OtherCharactersAtEveryPlace)
{
    const char16_t outros[] = {u'\r', u'\n', u'\u00E7', u'\u20AC', u'\u0142', u'\u0D0A', u'\u010D'};
    for (const char16_t c : outros) {
        for (int onde = 0; onde < 48; ++onde) {
            for (const int vizinho : {-1, 1, 9, 17}) {
                QString texto(48, u'a');
                for (int i = 0; i < 48; ++i)
                    texto[i] = QChar(u'a' + i % 26);
                texto[onde] = c;
                if (vizinho >= 0 && onde + vizinho < 48)
                    texto[onde + vizinho] = u'\u00E3';
                QString normal = texto;
                normal.replace(u"\r"_s, u"\n"_s);
                QByteArray esperado;
                for (const QString &linha : normal.split(u'\n'))
                    esperado += toCp1252(linha) + "\r\n";
                if (normal.endsWith(u'\n'))
                    esperado.chop(2);
                EXPECT_EQ(linhas({texto}), esperado) << int(c) << " " << onde << " " << vizinho;
                const QByteArray bytes = toCp1252(texto);
                EXPECT_EQ(toCp1252(fromCp1252(bytes)), bytes) << int(c) << " " << onde << " " << vizinho;
            }
        }
    }
}
