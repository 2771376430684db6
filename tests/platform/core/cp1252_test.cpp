#include "platform/core/cp1252.h"

#include <gtest/gtest.h>

using namespace tavil::platform;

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
