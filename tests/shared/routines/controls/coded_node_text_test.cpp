/*
 * Pins the text form of a coded node, a code zero-padded to seven digits, then " - " and a
 * description, by splitting fixed texts and by building one and splitting it again.
 */
#include "shared/routines/controls/coded_node_text.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

TEST(CodedNodeText, CodeAndDescription)
{
    struct Caso
    {
        const char *texto;
        bool temCodigo;
        int codigo;
        const char *descricao;
    };
    // A short code counts only when it is the whole text: "123" gives 123, while "12 - AB" has no
    // code and yields 0 and an empty description. Spaces around a description are dropped.
    const Caso casos[] = {
        {"0000123 - CAIXA", true, 123, "CAIXA"},
        {"CAIXA", false, 0, ""},
        {"123", true, 123, ""},
        {"", false, 0, ""},
        {"12 - AB", false, 0, ""},
        {"0000007 -   BANCO  ", true, 7, "BANCO"},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(NoTemCodigo(texto), c.temCodigo) << c.texto;
        EXPECT_EQ(CodigoDoNo(texto), c.codigo) << c.texto;
        EXPECT_EQ(DescricaoDoNo(texto), QString::fromUtf8(c.descricao)) << c.texto;
    }
}

TEST(CodedNodeText, Formatting)
{
    EXPECT_EQ(TextoNoCodificado(123, true, QStringLiteral("CAIXA")), QStringLiteral("0000123 - CAIXA"));
    EXPECT_EQ(TextoNoCodificado(123, false, QStringLiteral("CAIXA")), QStringLiteral("CAIXA"));
    const QString texto = TextoNoCodificado(4567, true, QStringLiteral("Banco do Brasil"));
    EXPECT_EQ(CodigoDoNo(texto), 4567);
    EXPECT_EQ(DescricaoDoNo(texto), QStringLiteral("Banco do Brasil"));
}
