// The mailing labels: the PostNet check digit and bars, and the label rows of the listed customers.
#include "backoffice/labels/mailing_labels.h"

#include <gtest/gtest.h>

using namespace tavil::backoffice::labels;

// Checks the postal code functions on their own first, then the label builder that relies on both
// kinds of result. DVPostNet turns a CEP into a check digit, BarrasPostNet turns the eight digits
// plus that digit into tall and short bars, and MontaEtiquetasMalaDireta returns the labels
// together with the counts and names that AvisosMalaDireta puts into words. The customers are
// built in memory, so no database is involved.
TEST(PostNet, CheckDigit)
{
    struct Caso
    {
        const char *cep;
        std::optional<int> dv;
    };
    // The check digit brings the digit sum up to the next multiple of ten: 17 gives 3, 24 gives 6.
    // Text without digits counts as a sum of 0 and gives 0, which differs from the empty optional
    // returned for one to seven digits.
    const Caso casos[] = {
        {"88010-000", 3}, // 8+8+1 = 17
        {"89700000", 6},  // 24
        {"01310100", 4},  // 6
        {"", 0},
        {"abc", 0},
        {"8801000", std::nullopt}, // seven digits are no CEP
        {"88010", std::nullopt},
        {"880100001234", 3}, // digits after the eighth ignored
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DVPostNet(QString::fromLatin1(c.cep)), c.dv) << c.cep;
    // a CEP whose digits add up to 30 has the check digit 0
    EXPECT_EQ(DVPostNet(QStringLiteral("99930000")), 0);
    EXPECT_EQ(DVPostNet(QStringLiteral("89700-000")), DVPostNet(QStringLiteral("89700000")));
}

// Nine digits of five bars and the two frame bars make 47 characters. The tall bars' weights add
// up to the digit, as in 8 = 7 + 1 and 3 = 2 + 1; 0 is the exception, written as 7 + 4.
TEST(PostNet, BarsOfTheCepAndItsCheckDigit)
{
    // drawn by hand from the PostNet table (weights 7 4 2 1 0; '|' tall, '.' short), framed by tall bars
    const QString esperado = QStringLiteral("|"
                                            "|..|." // 8
                                            "|..|." // 8
                                            "||..." // 0
                                            "...||" // 1
                                            "||..." // 0
                                            "||..." // 0
                                            "||..." // 0
                                            "||..." // 0
                                            "..||." // 3
                                            "|");
    EXPECT_EQ(BarrasPostNet(QStringLiteral("880100003")), esperado);
    EXPECT_EQ(BarrasPostNet(QString()), QString());
    // The input must already be bare digits with the check digit appended; the hyphen is not
    // stripped here as DVPostNet does.
    EXPECT_EQ(BarrasPostNet(QStringLiteral("88010-000")), QString());
}

namespace {

// Contact, trade name and billing fields stay empty, so a test that needs them sets them
// afterwards.
TClienteMala Cliente(int id, const char *nome, const char *cep)
{
    TClienteMala c;
    c.idCliente = id;
    c.nome = QString::fromUtf8(nome);
    c.endTipo = QStringLiteral("RUA");
    c.endLogradouro = QStringLiteral("DAS FLORES");
    c.endNumero = QStringLiteral("10");
    c.endBairro = QStringLiteral("CENTRO");
    c.endComplemento = QStringLiteral("SALA 2");
    c.endCep = QString::fromLatin1(cep);
    c.cidade = QStringLiteral("BLUMENAU");
    c.uf = QStringLiteral("SC");
    return c;
}

} // namespace

TEST(MalaDireta, LabelsOfTheListedCustomers)
{
    TClienteMala zeca = Cliente(1, "ZECA", "89700-000");
    zeca.contato = QStringLiteral("MARIA");
    const std::vector<TClienteMala> clientes = {zeca, Cliente(2, "ANA", "89010"), Cliente(3, "BIA", "")};
    TOpcoesMala o;
    o.colunas = 2;
    o.linha = 2;
    // Row 2, column 1 on two columns skips (2 - 1) * 2 + 1 - 1 = 2 positions. Two copies each then
    // put ANA at 2 and 3, BIA at 4 and 5, ZECA at 6 and 7.
    o.coluna = 1; // two blank positions
    o.porCliente = 2;
    const TResultadoMala r = MontaEtiquetasMalaDireta(clientes, o);
    ASSERT_EQ(r.etiquetas.size(), 2u + 6u);
    EXPECT_TRUE(r.etiquetas[0].branco);
    EXPECT_TRUE(r.etiquetas[1].branco);
    // ordered by name after the blanks
    EXPECT_EQ(r.etiquetas[2].nome, QStringLiteral("À ANA"));
    EXPECT_EQ(r.etiquetas[4].nome, QStringLiteral("À BIA"));
    const TEtiquetaMala &z = r.etiquetas[6];
    EXPECT_EQ(z.nome, QStringLiteral("À ZECA"));
    EXPECT_EQ(z.contato, QStringLiteral("A/C MARIA"));
    EXPECT_EQ(z.endereco, QStringLiteral("RUA DAS FLORES, 10"));
    EXPECT_EQ(z.bairro, QStringLiteral("CENTRO - SALA 2"));
    // The bar field holds the eight digits and the check digit 6, from 8 + 9 + 7 = 24.
    EXPECT_EQ(z.cep, QStringLiteral("897000006"));
    EXPECT_EQ(z.linhaCep, QStringLiteral("89700-000 - BLUMENAU - SC"));
    // a CEP of five digits and an empty one print without bars, and a warning names the customers
    EXPECT_TRUE(r.etiquetas[2].cep.isEmpty());
    // The rejected CEP is dropped from the line, but its separator stays.
    EXPECT_EQ(r.etiquetas[2].linhaCep, QStringLiteral(" - BLUMENAU - SC"));
    EXPECT_TRUE(r.etiquetas[4].cep.isEmpty());
    // Each customer is named once, although two labels were printed for each. BIA is listed even
    // though DVPostNet gives 0 for an empty CEP.
    EXPECT_EQ(r.cepInvalido, QStringList({QStringLiteral("ANA"), QStringLiteral("BIA")}));
    const QStringList avisos = AvisosMalaDireta(r);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("\rANA\rBIA")));
}

TEST(MalaDireta, TradeNameAndBillingAddress)
{
    TClienteMala a = Cliente(1, "ALFA LTDA", "88010000");
    a.nomeFantasia = QStringLiteral("ALFA");
    a.cobEndereco = QStringLiteral("AV BRASIL");
    a.cobNumero = QStringLiteral("5");
    a.cobCep = QStringLiteral("01310-100");
    a.cobCidade = QStringLiteral("SAO PAULO");
    a.cobUf = QStringLiteral("SP");
    const TClienteMala b = Cliente(2, "BETA SA", "88010000");
    TOpcoesMala o;
    o.prefixoA = false;
    o.nomeFantasia = true;
    o.endCobranca = true;
    o.linha = 1;
    // In the first row the blanks are just column - 1, here one, whatever the number of columns.
    o.coluna = 2;
    const TResultadoMala r = MontaEtiquetasMalaDireta({a, b}, o);
    ASSERT_EQ(r.etiquetas.size(), 3u);
    EXPECT_EQ(r.etiquetas[1].nome, QStringLiteral("ALFA"));
    EXPECT_EQ(r.etiquetas[1].endereco, QStringLiteral("AV BRASIL, 5"));
    EXPECT_EQ(r.etiquetas[1].cep, QStringLiteral("013101004"));
    EXPECT_EQ(r.etiquetas[1].linhaCep, QStringLiteral("01310-100 - SAO PAULO - SP"));
    // A customer without a trade name still takes up a label, flagged instead of falling back to
    // the registered name.
    EXPECT_TRUE(r.etiquetas[2].semNome);
    EXPECT_EQ(r.semNomeFantasia, 1);
    EXPECT_EQ(r.semEnderecoCobranca, 1);
    const QStringList avisos = AvisosMalaDireta(r);
    ASSERT_EQ(avisos.size(), 3); // the billing CEP of the second one is missing too
    EXPECT_EQ(avisos[0], QStringLiteral("1 etiqueta(s) encontrada(s) sem o nome fantasia cadastrado.\r\r"
                                        "Verifique antes de fazer a impressão."));
}
