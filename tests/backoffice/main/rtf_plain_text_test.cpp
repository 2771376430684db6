#include <gtest/gtest.h>

#include "backoffice/main/rtf_plain_text.h"

using tavil::backoffice::rtfToPlainText;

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
