/*
 * Converts small RTF samples to plain text, then checks the field reader that also trims, flattens
 * line breaks and limits the length.
 */
#include <gtest/gtest.h>

#include "shared/routines/text/rtf_text.h"

using tavil::shared::rtfToPlainText;

TEST(RtfPlainText, KeepsTheTextOfTheDocument)
{
    struct Case
    {
        QString rtf;
        QString plain;
    };
    const Case cases[] = {
        {QStringLiteral("texto simples {não rtf}"), QStringLiteral("texto simples {não rtf}")},
        {QStringLiteral(
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}{\\colortbl ;\\red0\\green0\\blue0;}"
             "\\viewkind4\\uc1\\pard\\f0\\fs16 Ol\\'e1 mundo\\par Segunda \\b linha\\b0\\par\n}"),
         QStringLiteral("Olá mundo\r\nSegunda linha")},
        {QStringLiteral("{\\rtf1{\\*\\generator Riched20;}a\\tab b \\{x\\} c\\\\d}"),
         QStringLiteral("a\tb {x} c\\d")},
        {QStringLiteral("{\\rtf1\\uc1 pre\\u231?o\\u-3966?}"), QStringLiteral("preço\uF082")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf.toStdString());
        EXPECT_EQ(rtfToPlainText(c.rtf), c.plain);
    }
}

TEST(RtfPlainText, TextOfARichTextField)
{
    using tavil::shared::LeTextoCampoRTF;
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\pard  Primeira\\par Segunda linha \\par\\par}");
    EXPECT_EQ(LeTextoCampoRTF(rtf, false), QStringLiteral("Primeira\r\nSegunda linha"));
    // CR and LF each become a blank, hence the two spaces.
    EXPECT_EQ(LeTextoCampoRTF(rtf, true), QStringLiteral("Primeira  Segunda linha"));
    // The limit cuts after trimming, so blanks at the cut stay; below, 9 splits the CR LF pair and
    // 0 means no limit.
    EXPECT_EQ(LeTextoCampoRTF(rtf, true, 10), QStringLiteral("Primeira  "));
    EXPECT_EQ(LeTextoCampoRTF(rtf, false, 9), QStringLiteral("Primeira\r"));
    EXPECT_EQ(LeTextoCampoRTF(QStringLiteral("  texto puro \n"), true, 0), QStringLiteral("texto puro"));
    EXPECT_EQ(LeTextoCampoRTF(QString(), false), QString());
}
