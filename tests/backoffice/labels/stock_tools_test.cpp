// The stock tools on the test database: the internal bar codes of products sold by weight (refused when
// two products would share one) and the physical count in TB_COMPARA (typed, imported, two stations at
// once).
#include "backoffice/labels/stock_tools.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/core/cp1252.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

// Checks the stock tools by running them on real tables and reading the rows back with plain SQL,
// so a result does not rest on the tools' own view of it. Produto seeds a product as three linked
// rows; the bar-code tests then list products, generate codes in memory and store them, and Codigo
// reads what the table holds. The count tests work on TB_COMPARA, read back through Contado and
// Linhas. The Ferramentas fixture empties the four tables before a test, because the tests share
// one database. The two tests declared with TEST work on values alone and need no tables.
platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

void Exec(const QString &sql)
{
    platform::db::Query q(Conexao(), sql);
    q.execute();
}

QString Codigo(int id)
{
    platform::db::Query q(
        Conexao(), QStringLiteral("select COD_BARRA from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // A missing product gives a marker text instead of an empty string, so a check for "no code
    // stored" cannot pass just because the row is absent.
    return q.eof() ? QStringLiteral("<sem produto>") : q.field(0).asString();
}

// a product: identifier, unit, status, bar code
void Produto(int id, const char *unidade, const char *status, const char *codigo,
             const char *descricao = nullptr, double qtd = 0)
{
    // The one id serves as ID_ESTOQUE and as ID_IDENTIFICADOR, so tests can use a single number
    // throughout. The price is fixed at 10, which the item search test relies on.
    platform::db::Query e(Conexao(),
                          QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, "
                                         "STATUS, PRC_VENDA) values (:ID, :D, :U, :S, 10)"));
    e.param(QStringLiteral("ID")).setInteger(id);
    e.param(QStringLiteral("D"))
        .setString(descricao ? QString::fromUtf8(descricao) : QStringLiteral("PRODUTO %1").arg(id));
    if (unidade)
        e.param(QStringLiteral("U")).setString(QString::fromLatin1(unidade));
    e.param(QStringLiteral("S")).setString(QString::fromLatin1(status));
    e.execute();
    platform::db::Query i(Conexao(),
                          QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) "
                                         "values (:ID, :ID)"));
    i.param(QStringLiteral("ID")).setInteger(id);
    i.execute();
    platform::db::Query p(Conexao(),
                          QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, "
                                         "QTD_ATUAL) values (:ID, :C, :Q)"));
    p.param(QStringLiteral("ID")).setInteger(id);
    // With a null codigo the parameter gets no value, which is how a test asks for a product
    // without a bar code.
    if (codigo)
        p.param(QStringLiteral("C")).setString(QString::fromLatin1(codigo));
    p.param(QStringLiteral("Q")).setDouble(qtd);
    p.execute();
}

class Ferramentas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables that refer to others come before the ones they refer to: TB_EST_PRODUTO, then
        // TB_EST_IDENTIFICADOR, then TB_ESTOQUE, the reverse of the order in which Produto fills
        // them.
        test::TestDatabase::instance().emptyTables(
            {"TB_COMPARA", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
    }
};

// Keeps the order of the list, so comparing with its result checks the sequence as well as the
// membership.
QList<int> Ids(const std::vector<TProdutoCodigoBarras> &l)
{
    QList<int> r;
    for (const auto &p : l)
        r << p.identificador;
    return r;
}

// Gives row positions, not identifiers, since GeraCodigosBarras is told which rows to fill by
// their index in the list.
QList<int> Todos(const std::vector<TProdutoCodigoBarras> &l)
{
    QList<int> r;
    for (int i = 0; i < int(l.size()); ++i)
        r << i;
    return r;
}

} // namespace

// The identifier is padded to five digits or cut to its last five: 7 gives 2 00007 0 and 4521
// gives 2 04521 0. Cutting makes codes collide: 123456 and 23456 both end in 23456 and both give
// 2234560, which is what the conflict test builds on.
TEST(CodigoBarrasInterno, TwoTheLastFiveDigitsAndZero)
{
    const std::pair<int, const char *> casos[] = {
        {7, "2000070"}, {4521, "2045210"}, {123456, "2234560"}, {23456, "2234560"}, {99999, "2999990"}};
    for (const auto &[id, codigo] : casos)
        EXPECT_EQ(CodigoBarrasInterno(id), QString::fromLatin1(codigo)) << id;
}

TEST_F(Ferramentas, CodesOfTheListedWeightProductsAreStored)
{
    Produto(7, "KG", "A", nullptr, "QUEIJO MUSSARELA FATIADO ESPECIAL");
    Produto(4521, "KU", "A", "");
    Produto(123456, "KG", "A", "7891234567895"); // has a code: only with "Todos Produtos"
    Produto(8, "UN", "A", nullptr);              // another unit
    Produto(9, "KG", "I", nullptr);              // not active
    Produto(10, "KG", "A", nullptr);             // not listed by the browse
    const QList<int> listados = {123456, 4521, 7, 8, 9};

    TFiltroCodigoBarras semCodigo;
    std::vector<TProdutoCodigoBarras> l = ProdutosCodigoBarras(Conexao(), listados, semCodigo);
    // Of the five listed, 123456 falls out for having a code, 8 for its unit and 9 for its status.
    // Product 10 would pass the filter but is not among the listed ones.
    EXPECT_EQ(Ids(l), QList<int>({4521, 7}));
    EXPECT_EQ(l[1].descricao, QStringLiteral("QUEIJO MUSSARELA FATIA")); // 22 characters
    TFiltroCodigoBarras soKu = semCodigo;
    soKu.kg = false;
    EXPECT_EQ(Ids(ProdutosCodigoBarras(Conexao(), listados, soKu)), QList<int>({4521}));
    TFiltroCodigoBarras todos;
    todos.somenteSemCodigo = false;
    l = ProdutosCodigoBarras(Conexao(), listados, todos);
    ASSERT_EQ(Ids(l), QList<int>({123456, 4521, 7}));
    EXPECT_TRUE(l[0].codBarra.isEmpty()); // "Todos Produtos" starts with an empty column

    // codes for the chosen rows only
    GeraCodigosBarras(l, {0, 2});
    EXPECT_EQ(l[0].codBarra, QStringLiteral("2234560"));
    // Row 1 was not chosen, so its gerado flag stays false and the store step leaves that product
    // alone.
    EXPECT_FALSE(l[1].gerado);
    const TGravacaoCodigosBarras g = GravaCodigosBarras(Conexao(), l);
    EXPECT_TRUE(g.conflitos.empty());
    // Two of the three rows were generated, and only those count as stored.
    EXPECT_EQ(g.gravados, 2);
    // The generated code replaces the 7891234567895 this product had before.
    EXPECT_EQ(Codigo(123456), QStringLiteral("2234560"));
    EXPECT_EQ(Codigo(7), QStringLiteral("2000070"));
    EXPECT_EQ(Codigo(4521), QString());
}

TEST_F(Ferramentas, CodesTwoProductsWouldShareAreRefusedAndNothingIsStored)
{
    Produto(23456, "KG", "A", nullptr);
    Produto(123456, "KG", "A", nullptr);
    Produto(7, "KG", "A", nullptr);
    // An empty filter means the defaults: KG and KU products without a code.
    std::vector<TProdutoCodigoBarras> l = ProdutosCodigoBarras(Conexao(), {7, 23456, 123456}, {});
    GeraCodigosBarras(l, Todos(l));
    TGravacaoCodigosBarras g = GravaCodigosBarras(Conexao(), l);
    // Three codes are generated but there is one conflict entry, because the entry is per code and
    // lists the products that share it.
    ASSERT_EQ(g.conflitos.size(), 1u);
    EXPECT_EQ(g.conflitos[0].codigo, QStringLiteral("2234560"));
    EXPECT_EQ(g.conflitos[0].produtos, QStringList({QStringLiteral("23456 - PRODUTO 23456"),
                                                    QStringLiteral("123456 - PRODUTO 123456")}));
    EXPECT_EQ(g.gravados, 0);
    // Product 7 has a code of its own, 2000070, and still gets nothing: one conflict holds back
    // the whole run, not just the products involved.
    EXPECT_EQ(Codigo(7), QString()); // nothing of the run
    const QString m = MensagemConflitosCodigoBarras(g.conflitos);
    EXPECT_TRUE(m.contains(QStringLiteral("2234560:\r23456 - PRODUTO 23456\r123456 - PRODUTO 123456")));

    // a code another product holds already is refused as well
    Produto(50, "UN", "A", "2000070");
    // Product 7 is listed again without a code because the refused run stored none. Product 50 is
    // not in this list and is sold by UN, so the check has to look at the codes in the table, not
    // only at the rows being stored.
    l = ProdutosCodigoBarras(Conexao(), {7}, {});
    GeraCodigosBarras(l, {0});
    g = GravaCodigosBarras(Conexao(), l);
    ASSERT_EQ(g.conflitos.size(), 1u);
    EXPECT_EQ(g.conflitos[0].produtos,
              QStringList({QStringLiteral("7 - PRODUTO 7"), QStringLiteral("50 - PRODUTO 50")}));
    EXPECT_EQ(Codigo(7), QString());
}

namespace {

// Reads one count by whichever column identifies it. The column name is pasted into the statement
// because a name cannot be a bound parameter, while the value is bound. The result is -1 when
// there is no row, which keeps "not counted" apart from a count of 0.
double Contado(const QString &chave, const QString &valor)
{
    platform::db::Query q(Conexao(),
                          QStringLiteral("select QTD_ATUAL from TB_COMPARA where %1 = :V").arg(chave));
    q.param(QStringLiteral("V")).setString(valor);
    q.open();
    return q.eof() ? -1 : q.field(0).asDouble();
}

int Linhas()
{
    platform::db::Query q(Conexao(), QStringLiteral("select count(*) from TB_COMPARA"));
    q.open();
    return q.field(0).asInteger();
}

} // namespace

TEST_F(Ferramentas, CountsAddUp)
{
    SomaContagemProduto(Conexao(), 7, 2);
    SomaContagemProduto(Conexao(), 7, 3);
    EXPECT_DOUBLE_EQ(Contado(QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("7")), 5);
    // 0.125 has an exact binary form, so the sum 5.125 also shows that three decimals survive
    // storage.
    SomaContagemProduto(Conexao(), 7, 0.125);
    EXPECT_DOUBLE_EQ(Contado(QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("7")), 5.125);
    // The three calls went into the same row; a second row would leave Contado reading just one
    // part of the total.
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(Ferramentas, TwoStationsCountingAtOnceLoseNothing)
{
    // The two rounds cover different races: without a row both stations try to create it, with a
    // row both try to change it.
    for (bool existente : {false, true}) {
        LimpaContagem(Conexao());
        // Adding 0 creates the row without altering the expected total of 5.
        if (existente)
            SomaContagemProduto(Conexao(), 7, 0);
        // the first station's count is not committed yet when the second one adds its own
        platform::db::Transaction t(Conexao());
        SomaContagemProduto(Conexao(), 7, 2, &t);
        // The second station needs a connection of its own to be a separate session, and a thread
        // of its own because its merge waits for the first one's commit. On this thread that
        // commit would not be reached.
        std::thread outra([] {
            auto c = test::TestDatabase::instance().connect();
            SomaContagemProduto(*c, 7, 3);
        });
        // The commit must not come before the other station's merge is running, or the two counts
        // would simply follow one another and the test would prove nothing about overlap.
        ASSERT_TRUE(
            test::TestDatabase::instance().waitForRunningStatement(QStringLiteral("merge into TB_COMPARA")));
        t.commit();
        outra.join();
        // 2 + 3 = 5. A lost update would leave 2 or 3, and a duplicate insert would show in the
        // row count below.
        EXPECT_DOUBLE_EQ(Contado(QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("7")), 5) << existente;
        EXPECT_EQ(Linhas(), 1);
    }
}

TEST(ArquivoContagem, LinesOfACollectorsFile)
{
    // Starts at -1 so that the 0 expected for a good file must have been written by the reader.
    int ruim = -1;
    std::vector<TLinhaContagem> l =
        LeArquivoContagem(QByteArray("7891234567895|3\r\n123|2,5|extra\n7891234567895|1"), &ruim);
    EXPECT_EQ(ruim, 0);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].codBarra, QStringLiteral("123"));
    EXPECT_DOUBLE_EQ(l[1].quantidade, 2.5);
    const std::pair<const char *, int> ruins[] = {
        {"1|1\n7891234567895\n2|2\n", 2}, // no "|"
        {"1|1\n\n2|2\n", 2},              // an empty line
        {"1|x\n", 1},                     // a quantity that does not convert
        {"|3\n", 1},                      // no code
    };
    for (const auto &[texto, linha] : ruins) {
        l = LeArquivoContagem(QByteArray(texto), &ruim);
        EXPECT_EQ(ruim, linha) << texto;
        EXPECT_EQ(int(l.size()), linha - 1) << texto;
    }
}

TEST_F(Ferramentas, ImportedCountsAddToTheBarCodeAndTheComparisonListsThem)
{
    Produto(7, "UN", "A", "7891234567895", "CAFE", 4);
    Produto(8, "UN", "A", "7890000000001", "ACUCAR", 10);
    EXPECT_TRUE(ImportaArquivoContagem(Conexao(), "7891234567895|3\r\n"));
    // Importing the same file twice gives 3 + 3 = 6: an import adds to the count and does not
    // replace it. The line end after the last line does not count as an empty line.
    EXPECT_TRUE(ImportaArquivoContagem(Conexao(), "7891234567895|3\r\n"));
    EXPECT_DOUBLE_EQ(Contado(QStringLiteral("COD_BARRA"), QStringLiteral("7891234567895")), 6);
    // a line without "|" stops: the lines before it stay counted
    EXPECT_FALSE(ImportaArquivoContagem(Conexao(), "9999|1\r\n7890000000001\r\n7890000000001|5\r\n"));
    // -1 means no row at all: neither the broken second line nor the good third one was counted.
    EXPECT_EQ(Contado(QStringLiteral("COD_BARRA"), QStringLiteral("7890000000001")), -1);
    EXPECT_EQ(MensagemEstruturaContagem(),
              QStringLiteral("Arquivo com estrutura inválida. Estrutura correta:\r"
                             "Código|Quantidade. Ex:9999999999999|99"));
    // the same product counted by search as well: two rows of the comparison
    SomaContagemProduto(Conexao(), 7, 1);
    const std::vector<TItemConferencia> itens = ItensConferencia(Conexao());
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].identificador, 7);
    EXPECT_DOUBLE_EQ(itens[0].qtdColetada + itens[1].qtdColetada, 7);
    EXPECT_DOUBLE_EQ(itens[0].qtdEstoque, 4);
    const std::vector<TNaoEncontrado> fora = ItensNaoEncontrados(Conexao());
    ASSERT_EQ(fora.size(), 1u);
    EXPECT_EQ(fora[0].codBarra, QStringLiteral("9999"));

    // Given both keys, the deletion takes the row counted by search and the one counted by bar
    // code. The 9999 row was not part of this comparison, so the empty list says nothing about it.
    ExcluiContagem(Conexao(), 7, QStringLiteral("7891234567895"));
    EXPECT_TRUE(ItensConferencia(Conexao()).empty());
    CarregaItensContagem(Conexao(), {7, 8});
    EXPECT_EQ(ItensConferencia(Conexao()).size(), 2u);
    // ACUCAR comes first although its identifier, 8, is the higher one. The difference is counted
    // minus stock, 0 - 10 = -10, so a shortage is negative.
    EXPECT_DOUBLE_EQ(ItensConferencia(Conexao())[0].diferenca(), -10); // ACUCAR: 0 counted, 10 in stock
    LimpaContagem(Conexao());
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(Ferramentas, ItemSearchOfTheCountBindsTheText)
{
    Produto(11, "UN", "A", "7891234567895", "CAFE 500G");
    Produto(22, "UN", "A", "7890000000001", "CAFE EXTRA");
    Produto(33, "UN", "I", nullptr, "CAFE INATIVO");
    // Stored in mixed case so that the search for "REF-9" shows case being ignored on the
    // reference.
    Exec(QStringLiteral("update TB_EST_PRODUTO set REFERENCIA = 'Ref-9' where ID_IDENTIFICADOR = 22"));
    const auto ids = [](const std::vector<TItemProcura> &l) {
        QList<int> r;
        for (const auto &i : l)
            r << i.identificador;
        return r;
    };
    struct Caso
    {
        const char *texto;
        TModoProcura modo;
        QList<int> esperado;
    };
    // Product 33 matches "caf" as well but is inactive, so the expected lists leave it out. Case
    // matters for the whole-field mode and not for the other two.
    const Caso casos[] = {
        {"CAFE 500G", TModoProcura::CampoInteiro, {11}},
        {"cafe 500g", TModoProcura::CampoInteiro, {}}, // the whole field as typed
        {"caf", TModoProcura::ComecandoCom, {11, 22}},
        {"extra", TModoProcura::Contendo, {22}},
        {"7891234567895", TModoProcura::ComecandoCom, {11}}, // the bar code
        {"REF-9", TModoProcura::ComecandoCom, {22}},         // the reference, any case
        {"22", TModoProcura::CampoInteiro, {22}},            // the identifier
        {"O'Brien%", TModoProcura::Contendo, {}},            // bound: no statement error
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ids(ProcuraItensContagem(Conexao(), QString::fromUtf8(c.texto), c.modo)), c.esperado)
            << c.texto;
    // 10 is the sale price Produto gives its products.
    EXPECT_DOUBLE_EQ(
        ProcuraItensContagem(Conexao(), QStringLiteral("CAFE 500G"), TModoProcura::CampoInteiro)[0].preco,
        10);
}
