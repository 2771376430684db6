/*
 * Runs the parsing side of item entry on plain text: a typed command line is split into a kind and
 * its fields, a quantity is accepted or refused, and a scale label is turned into a quantity or a
 * total. Each test walks a table whose amounts are written as text and converted by C(), which
 * itself fails the test when a text does not parse. An empty error text means accepted. The calls
 * get all their input as arguments, so rows do not depend on the ones before them.
 */
#include <gtest/gtest.h>

#include "entry_values.h"
#include "pos/sale/entry/command_parser.h"

using tavil::platform::Currency;
using namespace tavil::pos;

namespace {

TEST(AnalisaComandoTest, EveryFormOfTheCommandLine)
{
    const struct
    {
        // The item number comes back on three digits, padded or cut from the left: "-3" and
        // "-1003" both give "003".
        const char *texto;
        TTipoComando tipo;
        const char *numero;
        const char *valor;
        // True when the text before "*" was read as a number. In "a*123" it is false and the
        // quantity stays 0, yet the line is still a quantity sale of code 123.
        bool digitada;
        const char *quantidade;
        const char *codigo;
        const char *erro;
    } casos[] = {
        {"-3", TTipoComando::CancelaItem, "003", "0", false, "0", "", ""},
        {"-1003", TTipoComando::CancelaItem, "003", "0", false, "0", "", ""},
        {"10$123", TTipoComando::VendaPorValor, "", "10", false, "0", "123", ""},
        {"2,5$123", TTipoComando::VendaPorValor, "", "2,5", false, "0", "123", ""},
        {"10$", TTipoComando::Invalido, "", "0", false, "0", "", "Item não informado.\rInforme-o novamente."},
        {"1,2,3$7", TTipoComando::Invalido, "", "0", false, "0", "",
         "Valor total inválido.\rInforme-a novamente."},
        {"2*", TTipoComando::Invalido, "", "0", false, "0", "", "Item não informado.\rInforme-o novamente."},
        {"1.5*123", TTipoComando::VendaPorQuantidade, "", "0", true, "1,5", "123", ""},
        {"3*123", TTipoComando::VendaPorQuantidade, "", "0", true, "3", "123", ""},
        {"a*123", TTipoComando::VendaPorQuantidade, "", "0", false, "0", "123", ""},
        {"1,2,3*7", TTipoComando::Invalido, "", "0", false, "0", "",
         "Quantidade inválida.\rInforme-a novamente."},
        {"7891234567895", TTipoComando::Produto, "", "0", false, "0", "7891234567895", ""},
        {"arroz", TTipoComando::Produto, "", "0", false, "0", "arroz", ""},
        {"-3a", TTipoComando::Produto, "", "0", false, "0", "-3a", ""},
    };
    for (const auto &c : casos) {
        const TComandoVenda r = AnalisaComando(QString::fromUtf8(c.texto));
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(r.tipo, c.tipo);
        // The expected messages hold accented letters in UTF-8; read as Latin-1, each of those
        // letters would become two characters and the comparison would fail.
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro));
        // A refused line is checked by kind and message only, so the other columns of an Invalido
        // row are fillers.
        if (r.tipo == TTipoComando::Invalido)
            continue;
        EXPECT_EQ(r.numeroItem, QString::fromUtf8(c.numero));
        EXPECT_EQ(r.valor, C(c.valor));
        EXPECT_EQ(r.quantidadeDigitada, c.digitada);
        EXPECT_EQ(r.quantidade, C(c.quantidade));
        EXPECT_EQ(r.codigo, QString::fromUtf8(c.codigo));
    }
}

TEST(ValidaQuantidadeTest, FractionsAndTheFiveDigitLimit)
{
    // The limit holds whether or not fractions are sold: 99999 passes and 100000 is refused with
    // fracionada true. A point counts as a decimal separator just like a comma.
    const struct
    {
        const char *texto;
        bool fracionada;
        const char *erro;
    } casos[] = {
        {"2,5", true, ""},
        {"2,5", false, "Não é permitida a venda fracionada para a unidade de medida UN."},
        {"2.5", false, "Não é permitida a venda fracionada para a unidade de medida UN."},
        {"3", false, ""},
        {"99999", true, ""},
        {"100000", true, "Quantidade lançada acima do permitido."},
        {"100000,5", true, "Quantidade lançada acima do permitido."},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidaQuantidadeDigitada(QString::fromLatin1(c.texto), c.fracionada, QStringLiteral("UN")),
                  QString::fromUtf8(c.erro))
            << c.texto;
    // "10$123" at 4,00: 2,5 units, refused where fractions are not sold.
    const Currency q = Currency(10).divided(Currency(4));
    EXPECT_EQ(q, C("2,5"));
    // The overload that takes a Currency must agree with the one that takes text, because in a
    // value sale the quantity is computed and not typed.
    EXPECT_FALSE(ValidaQuantidadeDigitada(q, false, QStringLiteral("UN")).isEmpty());
    EXPECT_TRUE(ValidaQuantidadeDigitada(q, true, QStringLiteral("UN")).isEmpty());
}

TEST(EtiquetaBalancaTest, LabelsByUnitAndPriceLabels)
{
    // A label has 13 digits, begins with 2 and starts with the product's own code. The refusals
    // below use another product's code, a label of 11 digits, and one that begins with 7.
    EXPECT_TRUE(EhEtiquetaBalanca(QStringLiteral("2012340015007"), QStringLiteral("2012340")));
    EXPECT_FALSE(EhEtiquetaBalanca(QStringLiteral("2012340015007"), QStringLiteral("7891234567895")));
    EXPECT_FALSE(EhEtiquetaBalanca(QStringLiteral("20123400150"), QStringLiteral("2012340")));
    EXPECT_FALSE(EhEtiquetaBalanca(QStringLiteral("7012340015007"), QStringLiteral("2012340")));

    const struct
    {
        const char *padrao;
        const char *unidade;
        const char *unitario;
        bool altera;
        const char *quantidade;
        bool preco;
        const char *total;
    } casos[] = {
        {"", "KG", "10", true, "1,5", false, "0"},     {"PESO", "kg", "10", true, "1,5", false, "0"},
        {"", "KU", "10", true, "1500", false, "0"},    {"", "UN", "10", false, "0", false, "0"},
        {"PRC", "KG", "5", true, "2,5", true, "12,5"}, {"PRC", "KG", "0", false, "0", true, "12,5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.padrao) + "/" + c.unidade);
        // The five digits before the last one carry the value. 01500 is 1,5 for KG and 1500 for
        // KU; 01250 on a price label is a total of 12,50, which at a unit price of 5 makes 2,5. At
        // a unit price of 0 there is nothing to divide by, so the quantity is left alone and only
        // the total is returned.
        const QString codigo = QString::fromLatin1(c.preco ? "2012340012507" : "2012340015007");
        const TEtiquetaPdv e = LeEtiquetaPdv(codigo, QString::fromLatin1(c.padrao),
                                             QString::fromLatin1(c.unidade), C(c.unitario));
        EXPECT_EQ(e.alterouQuantidade, c.altera);
        EXPECT_EQ(e.quantidade, C(c.quantidade));
        EXPECT_EQ(e.etiquetaPreco, c.preco);
        EXPECT_EQ(e.total, C(c.total));
    }
}

} // namespace
