/*
 * Exercises a reversible text scramble that turns each character into a five-character piece of
 * digits and dashes. Pieces are written from the last character of the text to the first, and
 * reading takes them in that order, so damage costs the start of the text and not its end.
 */
#include "platform/core/scramble.h"

#include <gtest/gtest.h>

using tavil::platform::DesembaralhaTexto;
using tavil::platform::EmbaralhaTexto;

TEST(Scramble, RoundTripIncludingAccents)
{
    for (const QString &texto :
         {QStringLiteral("masterkey"), QStringLiteral("Senha@123"), QStringLiteral("ação çÇ ãõ éÉ ü"),
          QStringLiteral(" "), QStringLiteral("~!#$%^&*()_+{}|:\"<>?`-=[]\\;',./")}) {
        const QString forma = tavil::platform::EmbaralhaTexto(texto);
        EXPECT_EQ(forma.size(), 5 * texto.size());
        for (const QChar c : forma)
            EXPECT_TRUE(c.isDigit() || c == u'-') << forma.toStdString();
        EXPECT_EQ(tavil::platform::DesembaralhaTexto(forma), texto);
    }
}

TEST(Scramble, PiecesDependOnThePositionAndTheLastCharacterComesFirst)
{
    // The pieces stand for b, a, a. The first matches that of "xxb", so it depends on neither the
    // characters before it nor their values.
    const QString forma = tavil::platform::EmbaralhaTexto(QStringLiteral("aab"));
    EXPECT_NE(forma.mid(5, 5), forma.mid(10, 5)); // the two "a"
    EXPECT_EQ(forma.mid(0, 5), tavil::platform::EmbaralhaTexto(QStringLiteral("xxb")).mid(0, 5));
    EXPECT_TRUE(tavil::platform::EmbaralhaTexto(QString()).isEmpty());
}

TEST(Scramble, ShortOrDamagedForms)
{
    EXPECT_TRUE(tavil::platform::DesembaralhaTexto(QString()).isEmpty());
    // Four characters are less than one piece, so nothing is decoded.
    EXPECT_TRUE(tavil::platform::DesembaralhaTexto(QStringLiteral("1234")).isEmpty());

    const QString forma = tavil::platform::EmbaralhaTexto(QStringLiteral("abcde"));
    // Characters beyond the last whole piece are ignored.
    EXPECT_EQ(tavil::platform::DesembaralhaTexto(forma + QStringLiteral("12")), QStringLiteral("abcde"));
    // A damaged third piece: only the last two characters of the text come back.
    QString danificada = forma;
    // Offset 10 is the third piece, the "c" of "abcde". Reading stops there with "e" and "d"
    // already recovered, which gives "de".
    danificada.replace(10, 5, QStringLiteral("12a45"));
    EXPECT_EQ(tavil::platform::DesembaralhaTexto(danificada), QStringLiteral("de"));
}
