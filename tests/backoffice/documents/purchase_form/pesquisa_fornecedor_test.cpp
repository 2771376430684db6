/*
 * Types a text into the supplier search as the purchase form would and checks which suppliers come
 * back. A text is first classed by its digits and length, then turned into SQL plus bound values,
 * and the rows read through them are compared with the suppliers of the fixture. Busca is that
 * path in one call for the table tests, while the others build the search themselves to look at
 * its text, its criterion or its columns. The suppliers are loaded once for the suite and only
 * read; the customers one test adds are removed at its end.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/rules/pesquisa_fornecedor.h"
#include "compra_form_fixture.h"
#include "shared/routines/db/query_binding.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;

namespace {

class PesquisaFornecedor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { PreparaFornecedores(); }

    static QList<int> Busca(const QString &texto, const TOpcoesPesquisaFornecedor &op)
    {
        // The typed text has to travel in p.valores, so its upper-case form must not appear in the
        // SQL. Texts of up to three characters, such as "34", skip the check because they could
        // occur in a statement by chance.
        const TPesquisaPainel p = MontaPesquisaFornecedor(texto, op);
        if (texto.trimmed().size() > 3) {
            EXPECT_FALSE(p.sql.contains(texto.trimmed().toUpper())) << p.sql.toStdString();
        }
        platform::dataset::ClientDataSet ds;
        shared::CarregaDataSet(Conexao(), ds, p.sql, p.valores);
        QList<int> ids;
        // Ids are kept in row order, so the expected lists check the sorting too: {4, 3} puts BETA
        // COMERCIAL SUL before COMERCIAL BETA.
        for (ds.first(); !ds.eof(); ds.next())
            ids << ds.fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
        return ids;
    }
};

} // namespace

TEST(ClassificaTextoFornecedor, DigitsAndLengthDecide)
{
    // Six digits are still a code and seven already a phone; 11 make a CPF and 14 a CNPJ, with or
    // without their punctuation. A letter or an inner blank turns the text into a name, and blanks
    // alone ask for all suppliers.
    const struct
    {
        const char *texto;
        TCriterioPesquisa esperado;
    } casos[] = {{"123", TCriterioPesquisa::Codigo},          {"123456", TCriterioPesquisa::Codigo},
                 {"12 3", TCriterioPesquisa::Nome},           {"3M", TCriterioPesquisa::Nome},
                 {"1234567", TCriterioPesquisa::Telefone},    {"4133334444", TCriterioPesquisa::Telefone},
                 {"11144477735", TCriterioPesquisa::CPF},     {"111.444.777-35", TCriterioPesquisa::CPF},
                 {"45997418000153", TCriterioPesquisa::CNPJ}, {"45.997.418/0001-53", TCriterioPesquisa::CNPJ},
                 {"alfa", TCriterioPesquisa::Nome},           {"   ", TCriterioPesquisa::Todos}};
    for (const auto &c : casos)
        EXPECT_EQ(ClassificaTextoFornecedor(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST_F(PesquisaFornecedor, SearchTable)
{
    TOpcoesPesquisaFornecedor nfe;
    nfe.modelo = QStringLiteral("55");
    // Works on a copy, so the rows that use nfe itself keep its default mode.
    auto modo = [&](TModoPesquisa m) {
        TOpcoesPesquisaFornecedor o = nfe;
        o.modo = m;
        return o;
    };
    TOpcoesPesquisaFornecedor cte = nfe;
    cte.modelo = QStringLiteral("57");
    // The model stays 55 here, but the origin key has 57 in the two digits after the state,
    // year-month and CNPJ. That alone must bring in carrier 34, as choosing model 57 does.
    TOpcoesPesquisaFornecedor chaveCte = nfe;
    chaveCte.chaveOrigem = QStringLiteral("41240111222333000181570010000000011000000010");
    TOpcoesPesquisaFornecedor fantasia = nfe;
    fantasia.nomeFantasia = true;
    // "comercial" shows how the modes differ: as a beginning it finds 3 and 5 but not 4, whose
    // name starts with BETA, and as a whole field it finds nobody. A quote inside the text is
    // searched like any other character and matches no name.
    const struct
    {
        const char *texto;
        TOpcoesPesquisaFornecedor op;
        QList<int> esperado;
    } casos[] = {
        {"123", nfe, {123}},
        {"12 3", nfe, {7}},                 // a blank inside: a name
        {"1234567", nfe, {123}},            // the phones; the inactive supplier is left out
        {"45997418000153", nfe, {123}},     // CNPJ without punctuation
        {"45.997.418/0001-53", nfe, {123}}, // and with it
        {"11144477735", nfe, {8}},          // an 11-digit CPF, masked as a CPF
        {"transportes", nfe, {}},           // a carrier only for a CT-e
        {"34", nfe, {}},
        {"transportes", cte, {34}},
        {"transportes", chaveCte, {34}},
        {"beta comercial", modo(TModoPesquisa::Contendo), {4, 3}}, // both words, any order
        {"comercial delta", modo(TModoPesquisa::Contendo), {5}},
        {"comercial", modo(TModoPesquisa::ComecandoCom), {3, 5}},
        {"comercial beta", modo(TModoPesquisa::CampoInteiro), {3}},
        {"comercial", modo(TModoPesquisa::CampoInteiro), {}},
        {"jose", nfe, {8}}, // without accent finds "JOSÉ"
        {"alfa' or '1'='1", modo(TModoPesquisa::Contendo), {}},
        {"alfa atacado", fantasia, {123}}, // F3: the trade name
        {"alfa atacado", nfe, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Busca(QString::fromUtf8(c.texto), c.op), c.esperado) << c.texto;
}

TEST_F(PesquisaFornecedor, CodeShowsTheDigitsAndTagSearchesTheChosenId)
{
    TOpcoesPesquisaFornecedor op;
    // The edit keeps the leading zero as typed, while the search compares the number, so 0123
    // finds supplier 123.
    EXPECT_EQ(MontaPesquisaFornecedor(QStringLiteral("0123"), op).textoEdit, QStringLiteral("0123"));
    EXPECT_EQ(Busca(QStringLiteral("0123"), op), QList<int>{123});
    // A chosen id wins over the text: the edit holds a name, yet the criterion becomes the code
    // and supplier 3 is found by id.
    op.tagId = 3;
    const TPesquisaPainel p = MontaPesquisaFornecedor(QStringLiteral("COMERCIAL BETA"), op);
    EXPECT_EQ(p.criterio, TCriterioPesquisa::Codigo);
    EXPECT_EQ(Busca(QStringLiteral("COMERCIAL BETA"), op), QList<int>{3});
}

TEST_F(PesquisaFornecedor, RowCarriesTheBuiltAddressAndPhone)
{
    TOpcoesPesquisaFornecedor op;
    const TPesquisaPainel p = MontaPesquisaFornecedor(QStringLiteral("123"), op);
    platform::dataset::ClientDataSet ds;
    shared::CarregaDataSet(Conexao(), ds, p.sql, p.valores);
    // The fields below are read from the current row, so the test stops here unless there is
    // exactly one.
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DESC_END_COMPLETO")).asString(),
              QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("FONE_COMER_COMPLETO")).asString(),
              QStringLiteral("41 ") + Fone("1234567"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("PR"));
}

TEST_F(PesquisaFornecedor, SettlingContainsTheTextOrderedByName)
{
    // Blanks around the text are dropped; otherwise COMERCIAL BETA, which begins with the word,
    // would not contain " comercial ".
    const TPesquisaPainel p = MontaLigacaoFornecedor(QStringLiteral(" comercial "));
    platform::dataset::ClientDataSet ds;
    shared::CarregaDataSet(Conexao(), ds, p.sql, p.valores);
    QStringList nomes;
    for (ds.first(); !ds.eof(); ds.next())
        nomes << ds.fieldByName(QStringLiteral("NOME")).asString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("BETA COMERCIAL SUL"), QStringLiteral("COMERCIAL BETA"),
                                  QStringLiteral("COMERCIAL DELTA")}));
}

TEST(FornecedorCorresponde, NameCodePhoneOrDocument)
{
    TFornecedorPesquisado l{123, QStringLiteral("DISTRIBUIDORA ALFA LTDA"), QStringLiteral("1234-5678"),
                            QStringLiteral("4444-5555"), QStringLiteral("45.997.418/0001-53")};
    // Letter case is ignored, but the whole value must agree: "distribuidora" alone is refused
    // below. The document is compared without its punctuation.
    EXPECT_TRUE(FornecedorCorresponde(QStringLiteral("distribuidora alfa ltda"), l));
    EXPECT_TRUE(FornecedorCorresponde(QStringLiteral("123"), l));
    EXPECT_TRUE(FornecedorCorresponde(QStringLiteral("4444-5555"), l));
    EXPECT_TRUE(FornecedorCorresponde(QStringLiteral("45997418000153"), l));
    EXPECT_FALSE(FornecedorCorresponde(QStringLiteral("distribuidora"), l));
    // With the document emptied, an empty text would equal it; it must still not count as a match.
    l.cnpj.clear();
    EXPECT_FALSE(FornecedorCorresponde(QString(), l));
}

TEST_F(PesquisaFornecedor, CustomerOfTheSameParty)
{
    // Customers 50 and 51 share one CNPJ and differ in name and state registration; 52 is inactive
    // under another CNPJ.
    Cliente(50, QStringLiteral("DISTRIBUIDORA ALFA LTDA"), QStringLiteral("45.997.418/0001-53"),
            QStringLiteral("9012345678"));
    Cliente(51, QStringLiteral("OUTRO NOME"), QStringLiteral("45.997.418/0001-53"), QStringLiteral("1"));
    Cliente(52, QStringLiteral("INATIVO"), QStringLiteral("11.222.333/0001-81"), QString(),
            QStringLiteral("I"));
    EXPECT_EQ(ClientePorDocumento(Conexao(), QStringLiteral("45997418000153")), 50);
    EXPECT_EQ(ClientePorDocumento(Conexao(), QStringLiteral("45.997.418/0001-53")), 50);
    EXPECT_EQ(ClientePorDocumento(Conexao(), QStringLiteral("11.222.333/0001-81")), 0); // inactive
    EXPECT_EQ(ClientePorDocumento(Conexao(), QStringLiteral("nada")), 0);

    // Without a given customer, the document, name and state registration must all agree, so 51 is
    // left out. The name matches despite its different letter case.
    TFornecedorParte alfa{QStringLiteral("45.997.418/0001-53"), QStringLiteral("Distribuidora Alfa Ltda"),
                          QStringLiteral("9012345678")};
    EXPECT_EQ(ClientesDoFornecedor(Conexao(), alfa, 0), QList<int>{50});
    EXPECT_EQ(ClientesDoFornecedor(Conexao(), alfa, 51), QList<int>{51}); // the returned sale's customer
    EXPECT_EQ(ClientesDoFornecedor(Conexao(), alfa, 52), QList<int>{});   // inactive
    // One differing field is enough to lose customer 50, although CNPJ and name still agree.
    alfa.inscEstad = QStringLiteral("000");
    EXPECT_EQ(ClientesDoFornecedor(Conexao(), alfa, 0), QList<int>{});
    // The suite prepares its data only once, so customers left here would still exist for the
    // tests that follow.
    ApagaClientes();
}
