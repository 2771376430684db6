#include "shared/routines/text/scramble.h"

#include <gtest/gtest.h>

using tavil::shared::DesembaralhaTexto;
using tavil::shared::EmbaralhaTexto;

TEST(Scramble, RoundTripIncludingAccents)
{
    for (const QString &texto :
         {QStringLiteral("masterkey"), QStringLiteral("Senha@123"), QStringLiteral("ação çÇ ãõ éÉ ü"),
          QStringLiteral(" "), QStringLiteral("~!#$%^&*()_+{}|:\"<>?`-=[]\\;',./")}) {
        const QString forma = EmbaralhaTexto(texto);
        EXPECT_EQ(forma.size(), 5 * texto.size());
        for (const QChar c : forma)
            EXPECT_TRUE(c.isDigit() || c == u'-') << forma.toStdString();
        EXPECT_EQ(DesembaralhaTexto(forma), texto);
    }
}

TEST(Scramble, PiecesDependOnThePositionAndTheLastCharacterComesFirst)
{
    const QString forma = EmbaralhaTexto(QStringLiteral("aab"));
    EXPECT_NE(forma.mid(5, 5), forma.mid(10, 5)); // the two "a"
    EXPECT_EQ(forma.mid(0, 5), EmbaralhaTexto(QStringLiteral("xxb")).mid(0, 5));
    EXPECT_TRUE(EmbaralhaTexto(QString()).isEmpty());
}

TEST(Scramble, ShortOrDamagedForms)
{
    EXPECT_TRUE(DesembaralhaTexto(QString()).isEmpty());
    EXPECT_TRUE(DesembaralhaTexto(QStringLiteral("1234")).isEmpty());

    const QString forma = EmbaralhaTexto(QStringLiteral("abcde"));
    // Characters beyond the last whole piece are ignored.
    EXPECT_EQ(DesembaralhaTexto(forma + QStringLiteral("12")), QStringLiteral("abcde"));
    // A damaged third piece: only the last two characters of the text come back.
    QString danificada = forma;
    danificada.replace(10, 5, QStringLiteral("12a45"));
    EXPECT_EQ(DesembaralhaTexto(danificada), QStringLiteral("de"));
}
