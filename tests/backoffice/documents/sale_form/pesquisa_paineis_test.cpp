/*
 * Checks how text typed in a search panel of the sale form becomes a query, and which rows that
 * query finds in the shared test database. Two tests need no data: one classifies the typed text,
 * the other matches it against a single loaded row. The fixture tests build the SQL and its bound
 * values, and most of them also load the result into a dataset and compare ids, so the expected
 * numbers depend on the rows that PreparaLoja provides. The last test adds two suppliers of its
 * own and deletes them when done.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/rules/cliente_do_fornecedor.h"
#include "backoffice/documents/sale/rules/pesquisa_paineis.h"
#include "nfvenda_fixture.h"
#include "shared/routines/db/query_binding.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale_form;
using namespace tavil::test::nfvenda;

namespace {

class PesquisaPaineis : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each test, so a row written by one
    // test stays visible to those that follow.
    static void SetUpTestSuite() { PreparaLoja(); }

    // Builds the query for the panel, runs it and returns the column named by campo in the order
    // the rows came. The column must belong to that panel's query: pickup needs ID_FORNEC and
    // nature needs ID_NATOPE instead of the default.
    QList<int> Busca(TPainelPesquisa painel, const QString &texto, std::optional<TModoPesquisa> modo,
                     const QString &campo = QStringLiteral("ID_CLIENTE"))
    {
        TOpcoesPesquisa op;
        op.modo = modo;
        const TPesquisaPainel p = MontaPesquisaPainel(painel, texto, op);
        // Typed text has to travel as a bound value, never inside the SQL. The check looks for the
        // upper-case form, MARIA for "maria", and applies only when values were bound and the text
        // has more than three characters, since a short one such as 003 could match the SQL by
        // chance.
        EXPECT_FALSE(p.sql.contains(texto.trimmed().toUpper()) && !p.valores.isEmpty() && texto.size() > 3)
            << "typed text in the SQL: " << p.sql.toStdString();
        platform::dataset::ClientDataSet ds;
        shared::CarregaDataSet(test::TestDatabase::instance().connection(), ds, p.sql, p.valores);
        return Ids(ds, campo);
    }
};

} // namespace

// For plain digits the length decides: 3 and 8 digits give a code, 9 and 10 a phone, 11 a CPF and
// 14 a CNPJ. The usual CPF and CNPJ punctuation is accepted, but a phone with brackets and dash,
// or digits split by a space, counts as a name. Blanks alone mean no criterion.
TEST(ClassificaTexto, DigitsDecideCodePhoneCpfCnpjOrName)
{
    const struct
    {
        const char *texto;
        TCriterioPesquisa esperado;
    } casos[] = {{"123", TCriterioPesquisa::Codigo},
                 {"12345678", TCriterioPesquisa::Codigo},
                 {"123 45", TCriterioPesquisa::Nome},
                 {"12a", TCriterioPesquisa::Nome},
                 {"1133334444", TCriterioPesquisa::Telefone},
                 {"113333444", TCriterioPesquisa::Telefone},
                 {"(11)3333-4444", TCriterioPesquisa::Nome},
                 {"11144477735", TCriterioPesquisa::CPF},
                 {"111.444.777-35", TCriterioPesquisa::CPF},
                 {"45997418000153", TCriterioPesquisa::CNPJ},
                 {"45.997.418/0001-53", TCriterioPesquisa::CNPJ},
                 {"maria", TCriterioPesquisa::Nome},
                 {"  ", TCriterioPesquisa::Todos}};
    for (const auto &c : casos)
        EXPECT_EQ(ClassificaTexto(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST_F(PesquisaPaineis, CustomerSearchTable)
{
    // The expected ids are in row order, so a changed sort fails the test as well as a wrong
    // match. Two rows hold the same words reversed, "silva maria" and "maria silva", because a
    // contained search must find customers 1 and 4 whatever the word order.
    const struct
    {
        const char *texto;
        std::optional<TModoPesquisa> modo;
        QList<int> esperado;
    } casos[] = {
        {"003", TModoPesquisa::ComecandoCom, {3}},
        {"1133334444",
         TModoPesquisa::ComecandoCom,
         {1}}, // the inactive customer with the same phone is left out
        {"11144477735", TModoPesquisa::ComecandoCom, {1}},
        {"45997418000153", TModoPesquisa::ComecandoCom, {2}},
        {"45.997.418/0001-53", TModoPesquisa::ComecandoCom, {2}},
        {"silva maria", TModoPesquisa::Contendo, {1, 4}},
        {"maria silva", TModoPesquisa::Contendo, {1, 4}},
        {"maria", TModoPesquisa::ComecandoCom, {1}},
        {"maria da silva", TModoPesquisa::CampoInteiro, {1}},
        {"maria", TModoPesquisa::CampoInteiro, {}},
        {"joao", TModoPesquisa::ComecandoCom, {3}}, // without accent finds "JOÃO"
        {"d'avila", TModoPesquisa::Contendo, {3}},  // a quote is a character like any other
        {"x' or '1'='1", TModoPesquisa::Contendo, {}},
        {"maria' --", TModoPesquisa::ComecandoCom, {}},
        {"maria", std::nullopt, {1, 3, 4, 2, 6}}, // no mode checked: no name condition
    };
    for (const auto &c : casos) {
        QList<int> achados = Busca(TPainelPesquisa::Cliente, QString::fromUtf8(c.texto), c.modo);
        QList<int> esperados = c.esperado;
        // Without a mode the order of the rows is not part of the check, so both lists are sorted
        // first. Sorting keeps duplicates, so a customer returned twice would still fail.
        if (!c.modo) {
            std::sort(achados.begin(), achados.end());
            std::sort(esperados.begin(), esperados.end());
        }
        EXPECT_EQ(achados, esperados) << c.texto;
    }
}

TEST_F(PesquisaPaineis, CodeSearchKeepsTheGridFoldedAndShowsTheDigits)
{
    const TPesquisaPainel p = MontaPesquisaPainel(TPainelPesquisa::Cliente, QStringLiteral("007"), {});
    EXPECT_EQ(p.criterio, TCriterioPesquisa::Codigo);
    EXPECT_FALSE(p.desdobraGrade);
    EXPECT_EQ(p.textoEdit, QStringLiteral("007"));
    // A tagId takes priority over the text. COMERCIO alone would be a name search, but with tagId
    // 2 the criterion becomes the code and 2 is the only bound value.
    TOpcoesPesquisa op;
    op.tagId = 2;
    const TPesquisaPainel porTag =
        MontaPesquisaPainel(TPainelPesquisa::Cliente, QStringLiteral("COMERCIO"), op);
    EXPECT_EQ(porTag.criterio, TCriterioPesquisa::Codigo);
    EXPECT_EQ(porTag.valores, QVariantList{2});
}

// The option has to switch the searched column and the sort together. Only the SQL text is
// examined here; the query is not run.
TEST_F(PesquisaPaineis, TradeNameSearchUsesNomeFanta)
{
    TOpcoesPesquisa op;
    op.nomeFantasia = true;
    const TPesquisaPainel p = MontaPesquisaPainel(TPainelPesquisa::Cliente, QStringLiteral("loja"), op);
    EXPECT_TRUE(p.sql.contains(QStringLiteral("VCL.NOME_FANTA")));
    EXPECT_TRUE(p.sql.endsWith(QStringLiteral("order by VCL.NOME_FANTA")));
}

TEST_F(PesquisaPaineis, DeliveryAndPickupPanels)
{
    // The same panel takes part of a name or a full document: "minei" finds customers 2 and 6,
    // while the eleven digits find only 6.
    EXPECT_EQ(Busca(TPainelPesquisa::Entrega, QStringLiteral("minei"), TModoPesquisa::Contendo),
              (QList<int>{2, 6}));
    EXPECT_EQ(Busca(TPainelPesquisa::Entrega, QStringLiteral("39053344705"), TModoPesquisa::ComecandoCom),
              (QList<int>{6}));
    // Spliced into the SQL, "or 1=1" would let rows through. Bound as a value it is just a name
    // that no supplier has, hence the empty list.
    EXPECT_EQ(Busca(TPainelPesquisa::Retirada, QStringLiteral("x' or 1=1 --"), TModoPesquisa::Contendo,
                    QStringLiteral("ID_FORNEC")),
              QList<int>{});
}

// Digits are looked up as a CFOP, so 5405 gives nature 2, and words as the start of the
// description, so "venda de" gives nature 1. Empty text lists both, 2 before 1.
TEST_F(PesquisaPaineis, NatureByCfopOrDescription)
{
    EXPECT_EQ(Busca(TPainelPesquisa::Natureza, QStringLiteral("5405"), TModoPesquisa::ComecandoCom,
                    QStringLiteral("ID_NATOPE")),
              QList<int>{2});
    EXPECT_EQ(Busca(TPainelPesquisa::Natureza, QStringLiteral("venda de"), TModoPesquisa::ComecandoCom,
                    QStringLiteral("ID_NATOPE")),
              QList<int>{1});
    EXPECT_EQ(
        Busca(TPainelPesquisa::Natureza, QString(), TModoPesquisa::ComecandoCom, QStringLiteral("ID_NATOPE")),
        (QList<int>{2, 1}));
    // Busca only passes the mode on, so the query with a1NaoMovimenta is built and loaded by hand.
    TOpcoesPesquisa op;
    op.a1NaoMovimenta = true;
    const TPesquisaPainel p = MontaPesquisaPainel(TPainelPesquisa::Natureza, QStringLiteral("venda"), op);
    platform::dataset::ClientDataSet ds;
    shared::CarregaDataSet(test::TestDatabase::instance().connection(), ds, p.sql, p.valores);
    EXPECT_TRUE(ds.isEmpty()); // both natures move stock
}

TEST_F(PesquisaPaineis, ExitBindsByNameContained)
{
    // This builder takes no mode: "mineiro" is searched as contained text and may return several
    // customers, here 2 and 6.
    const TPesquisaPainel p = MontaLigacaoPainel(TPainelPesquisa::Cliente, QStringLiteral("mineiro"));
    platform::dataset::ClientDataSet ds;
    shared::CarregaDataSet(test::TestDatabase::instance().connection(), ds, p.sql, p.valores);
    EXPECT_EQ(Ids(ds), (QList<int>{2, 6}));
}

// A row matches on a whole value, not on part of one: "maria da silva" fits regardless of case,
// "maria" does not. Documents are compared without punctuation. Empty text must not match, even
// though this row has an empty second document that would equal it.
TEST(CorrespondePesquisa, NameIdPhoneOrDocument)
{
    const TLinhaPesquisada l{QStringLiteral("MARIA DA SILVA"),
                             QStringLiteral("1"),
                             {QStringLiteral("3333 4444")},
                             {QStringLiteral("111.444.777-35"), QString()}};
    EXPECT_TRUE(CorrespondePesquisa(QStringLiteral("maria da silva"), l));
    EXPECT_TRUE(CorrespondePesquisa(QStringLiteral("1"), l));
    EXPECT_TRUE(CorrespondePesquisa(QStringLiteral("3333 4444"), l));
    EXPECT_TRUE(CorrespondePesquisa(QStringLiteral("11144477735"), l));
    EXPECT_FALSE(CorrespondePesquisa(QStringLiteral("maria"), l));
    EXPECT_FALSE(CorrespondePesquisa(QString(), l));
}

// A document no customer has: the active supplier with it, as typed or masked, is offered as a new customer
// (the copy's question declined here, so nothing is written); an inactive or unknown one is not.
TEST_F(PesquisaPaineis, SupplierWithTheTypedDocumentOfferedAsCustomer)
{
    auto &c = test::TestDatabase::instance().connection();
    // With matching on ID_FORNEC the statement overwrites a row left by an interrupted run instead
    // of failing on a duplicate key.
    Executa(c, QStringLiteral(
                   "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, ID_CIDADE) "
                   "values (93, 'DISTRIBUIDORA PAULISTA LTDA', '33.000.167/0001-01', 'A', 1, 3550308) "
                   "matching (ID_FORNEC)"));
    Executa(c, QStringLiteral(
                   "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, ID_CIDADE) "
                   "values (94, 'ATACADO INATIVO LTDA', '11.222.333/0001-81', 'I', 1, 3550308) "
                   "matching (ID_FORNEC)"));
    auto hook = test::RecordingMessageHook::install();
    hook->defaultAnswer = platform::AnswerNo;
    const int clientes = Valor(QStringLiteral("select count(*) from TB_CLIENTE")).toInt();
    struct Caso
    {
        const char *texto;
        bool perguntou;
    } casos[] = {
        {"33000167000101", true},     // digits only: found by its mask
        {"33.000.167/0001-01", true}, // as stored
        {"11222333000181", false},    // inactive
        {"99999999000199", false},    // nobody has it
    };
    // The function returns 0 in all four cases, so only the recorded question tells a supplier
    // that was offered from one that was not.
    for (const Caso &caso : casos) {
        // Entries from the previous case would otherwise count as a question in this one.
        hook->clear();
        EXPECT_EQ(ClienteDoFornecedor(c, QString::fromLatin1(caso.texto)), 0) << caso.texto;
        bool perguntou = false;
        for (const auto &e : hook->entries())
            perguntou = perguntou || e.question;
        EXPECT_EQ(perguntou, caso.perguntou) << caso.texto << " " << hook->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_CLIENTE")).toInt(), clientes);
    // The checks above are EXPECT, not ASSERT, so a failed one still lets the test reach this
    // delete.
    Executa(c, QStringLiteral("delete from TB_FORNECEDOR where ID_FORNEC in (93, 94)"));
}
