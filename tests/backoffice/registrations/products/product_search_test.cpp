// The product and customer search on the real engine: the search frame's rules and the incremental
// product search.
#include <array>

#include <gtest/gtest.h>

#include "backoffice/registrations/products/product_search.h"
#include "product_fixture.h"
#include "shared/routines/text/documents.h"

namespace tavil::test {
namespace {

using backoffice::TModoPesquisa;
using backoffice::TPesqProdutoConsulta;
using backoffice::TPesquisaPadrao;
using backoffice::TTipoBusca_Descr;

// Each test starts from the same small stock. A product made by produto gets the identifier id *
// 10, so stock code 3 is identifier 30, while the grid product 7 has its two identifiers set by
// hand. The expected lists in the tests hold identifiers, not stock codes, unless they are about
// customers.
class ProductSearchTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // The customer tables are named here because the test inserts fixed codes 123 to 125, and
        // the searches must find no customers but these.
        TestDatabase::instance().emptyTables({"TB_CLI_PF", "TB_CLI_PJ", "TB_CLI_ADICIONAL", "TB_CLIENTE"});
        // id, description, bar code, reference, price, status
        produto(1, QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("7891000100103"),
                QStringLiteral("ARZ-1"));
        // This reference holds an apostrophe on purpose, as do product 6 and customer 124, so that
        // a search text with a quote is tried against a reference, a description and a name.
        produto(2, QStringLiteral("FEIJÃO CARIOCA 1KG"), QStringLiteral("7891000200200"),
                QStringLiteral("FJ'2"));
        produto(3, QStringLiteral("AÇÚCAR CRISTAL 1KG"), QStringLiteral("7891000300307"), QString());
        produto(4, QStringLiteral("CAFÉ TORRADO EXTRA FORTE"), QString(), QStringLiteral("CF-4"));
        // The one inactive product of the set. Its description shares the word CAFÉ with product
        // 4, so a search for "cafe" that returns 40 alone also shows that 50 was left out.
        produto(5, QStringLiteral("CAFÉ SOLÚVEL"), QString(), QString(), QStringLiteral("I"));
        produto(6, QStringLiteral("D'ÁGUA SUCO"), QString(), QString());
        // A grid product: identifiers 70 and 71 in colour 1, sizes 1 and 2.
        exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA, GRADE_SERIE) "
                            "values (7, 'CAMISETA POLO', 'A', 50, 'G')"));
        for (int n2 = 1; n2 <= 2; ++n2) {
            exec(QStringLiteral(
                     "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, 7)")
                     .arg(69 + n2));
            exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, STATUS, ID_NIVEL1, ID_NIVEL2) "
                                "values (%1, 'A', 1, %2)")
                     .arg(69 + n2)
                     .arg(n2));
        }
        // Customer 123 has a masked CPF and 124 has none. Customer 125 is inactive but has a code,
        // a phone, a CPF and a name like the others, so an empty result for any of them comes from
        // the status and not from missing data.
        cliente(123, QStringLiteral("MARIA DA SILVA"), QStringLiteral("A"), QStringLiteral("123.456.789-09"));
        cliente(124, QStringLiteral("JOSÉ D'ÁVILA"), QStringLiteral("A"), QString());
        cliente(125, QStringLiteral("PEDRO INATIVO"), QStringLiteral("I"), QStringLiteral("987.654.321-00"));
    }

    // Writes one plain product as three rows: stock, identifier (id * 10) and product. The status
    // goes to the stock row alone; the TB_EST_PRODUTO row is written as 'A' whatever is passed, so
    // an inactive product here is inactive by its stock row.
    static void produto(int id, const QString &desc, const QString &barra, const QString &ref,
                        const QString &status = QStringLiteral("A"))
    {
        platform::db::Query q(conexao());
        // Description and status are bound as parameters, so a text such as D'ÁGUA needs no
        // doubled quotes. The grade lambda further down builds its SQL by text and can't take such
        // a description.
        q.setSql(
            QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA, GRADE_SERIE) "
                           "values (:ID, :D, :S, 10, 'N')"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("D")).setString(desc);
        q.param(QStringLiteral("S")).setString(status);
        q.execute();
        exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                 .arg(id * 10)
                 .arg(id));
        q.setSql(
            QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, REFERENCIA, STATUS) "
                           "values (:ID, :B, :R, 'A')"));
        // The query object is used again with new SQL, and ID now means the identifier, not the
        // stock code: product 2 is bound as 20.
        q.param(QStringLiteral("ID")).setInteger(id * 10);
        // A product without a bar code gets null, not an empty text, and the same goes for the
        // reference below.
        if (barra.isEmpty())
            q.param(QStringLiteral("B")).setNull();
        else
            q.param(QStringLiteral("B")).setString(barra);
        if (ref.isEmpty())
            q.param(QStringLiteral("R")).setNull();
        else
            q.param(QStringLiteral("R")).setString(ref);
        q.execute();
    }

    // Writes a customer with a phone made from the last digit of the code: 123 gives 323456783 and
    // 125 gives 323456785. The phone is stored in its display format, while the phone cases search
    // by bare digits.
    static void cliente(int id, const QString &nome, const QString &status, const QString &cpf)
    {
        platform::db::Query q(conexao());
        q.setSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, FONE_COMER) values "
                                "(:ID, :N, :S, :F)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("N")).setString(nome);
        q.param(QStringLiteral("S")).setString(status);
        q.param(QStringLiteral("F"))
            .setString(shared::FormataTelefoneExibicao(QStringLiteral("32345678%1").arg(id % 10)));
        q.execute();
        // An empty cpf writes no TB_CLI_PF row at all, so customer 124 exists without a document.
        if (!cpf.isEmpty()) {
            q.setSql(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (:ID, :C)"));
            q.param(QStringLiteral("ID")).setInteger(id);
            q.param(QStringLiteral("C")).setString(cpf);
            q.execute();
        }
    }

    // Reads one field of the whole result, in result order. fetchAll comes first so that rows
    // beyond the first packet count too. The loop leaves the cursor past the last row, so a caller
    // that needs a current row has to move back to one.
    static QStringList coluna(platform::dataset::ClientDataSet &cds, const QString &campo)
    {
        QStringList r;
        cds.fetchAll();
        for (cds.first(); !cds.eof(); cds.next())
            r << cds.fieldByName(campo).asString();
        return r;
    }
};

// One search in the product frame. identificadores is compared as an ordered list of texts, and
// escolhido is what both escolhaAutomatica and bselecionado must give afterwards.
struct CasoProduto
{
    const char *nome;
    TModoPesquisa modo;
    QString texto;
    QStringList identificadores; // in order
    bool escolhido;
};

TEST_F(ProductSearchTest, FrameFindsProductsByEveryKindOfText)
{
    // Finding a single row is not enough to choose it: "CRISTAL" lists 30 alone and still expects
    // false, while a bar code, a stock code, an identifier or the whole description expects true.
    // Order is checked as well: "KG 1" matches three descriptions and gives 30, 10, 20, since
    // AÇÚCAR comes before ARROZ and ARROZ before FEIJÃO.
    const std::vector<CasoProduto> casos = {
        {"bar code chooses at once",
         TModoPesquisa::ComecandoCom,
         QStringLiteral("7891000200200"),
         {"20"},
         true},
        {"stock code chooses", TModoPesquisa::ComecandoCom, QStringLiteral("3"), {"30"}, true},
        {"identifier with a price chooses", TModoPesquisa::ComecandoCom, QStringLiteral("40"), {"40"}, true},
        {"reference, any case", TModoPesquisa::ComecandoCom, QStringLiteral("arz-1"), {"10"}, false},
        {"unique word opens the grid", TModoPesquisa::Contendo, QStringLiteral("CRISTAL"), {"30"}, false},
        {"starting with, accents ignored",
         TModoPesquisa::ComecandoCom,
         QStringLiteral("cafe"),
         {"40"},
         false},
        {"whole description chooses",
         TModoPesquisa::CampoInteiro,
         QStringLiteral("açúcar cristal 1kg"),
         {"30"},
         true},
        {"whole field needs the whole text",
         TModoPesquisa::CampoInteiro,
         QStringLiteral("AÇÚCAR"),
         {},
         false},
        {"containing two words, two blanks",
         TModoPesquisa::Contendo,
         QStringLiteral("1KG  CARIOCA"),
         {"20"},
         false},
        {"containing words in any order",
         TModoPesquisa::Contendo,
         QStringLiteral("KG 1"),
         {"30", "10", "20"},
         false},
        {"grid levels in the description",
         TModoPesquisa::ComecandoCom,
         QStringLiteral("CAMISETA POLO - COR 1 / TAM 2"),
         {"71"},
         true},
        {"containing a level's name", TModoPesquisa::Contendo, QStringLiteral("polo tam 2"), {"71"}, false},
        {"whole description of a grid item",
         TModoPesquisa::CampoInteiro,
         QStringLiteral("camiseta polo - cor 1 / tam 1"),
         {"70"},
         true},
        {"whole field refuses a grid item's bare description",
         TModoPesquisa::CampoInteiro,
         QStringLiteral("CAMISETA POLO"),
         {},
         false},
        {"grid product lists its items",
         TModoPesquisa::ComecandoCom,
         QStringLiteral("CAMISETA"),
         {"70", "71"},
         false},
        {"apostrophe, starting with", TModoPesquisa::ComecandoCom, QStringLiteral("D'ÁGUA"), {"60"}, false},
        {"apostrophe, whole field", TModoPesquisa::CampoInteiro, QStringLiteral("D'ÁGUA SUCO"), {"60"}, true},
        {"apostrophe, containing", TModoPesquisa::Contendo, QStringLiteral("D'ÁGUA"), {"60"}, false},
        {"apostrophe in a reference", TModoPesquisa::ComecandoCom, QStringLiteral("FJ'2"), {"20"}, false},
        {"inactive product never found", TModoPesquisa::Contendo, QStringLiteral("SOLÚVEL"), {}, false},
        {"a number too long for a key",
         TModoPesquisa::ComecandoCom,
         QStringLiteral("99999999999999999999999"),
         {},
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new frame for each case, so that neither the rows nor the bselecionado of one case can
        // reach the next.
        TPesquisaPadrao pesq(conexao());
        pesq.modo = c.modo;
        QString erro;
        // True means that the search ran, not that it found something: the cases with an empty
        // list, among them the 23-digit number, must return true as well.
        ASSERT_TRUE(pesq.pesquisa(c.texto, &erro)) << erro.toStdString();
        EXPECT_EQ(coluna(pesq.cdsEstoque(), QStringLiteral("ID_IDENTIFICADOR")), c.identificadores);
        // coluna has left the cursor at the end, so it goes back to the first row before the
        // choice is tried on the result.
        pesq.cdsEstoque().first();
        EXPECT_EQ(pesq.escolhaAutomatica(c.texto), c.escolhido);
        EXPECT_EQ(pesq.bselecionado, c.escolhido);
    }
}

// "Contendo" reads every product's description in the narrow copy of the stock rows: a product renamed,
// inactivated, activated again or removed is found (or not) as its row now reads, in the search frame and in
// the incremental search, and the copy holds exactly the stock rows' status, kind and plain description.
TEST_F(ProductSearchTest, ContainingFollowsTheProductAsItChanges)
{
    // Searches the same text with both classes, checks that they give the same identifiers in the
    // same order, and returns that list. The objects are new at each call, so the rows come from
    // the tables as they now stand. It uses EXPECT because the ASSERT macros can't be used in a
    // function that returns a value.
    const auto achados = [&](const QString &texto) {
        TPesquisaPadrao pesq(conexao());
        pesq.modo = TModoPesquisa::Contendo;
        EXPECT_TRUE(pesq.pesquisa(texto));
        const QStringList quadro = coluna(pesq.cdsEstoque(), QStringLiteral("ID_IDENTIFICADOR"));
        TPesqProdutoConsulta inc(conexao());
        inc.TipoBusca_Descr = TTipoBusca_Descr::bdescr_Contendo;
        inc.pesquisa(texto);
        EXPECT_EQ(coluna(inc.DataSet(), QStringLiteral("ID_IDENTIFICADOR")), quadro) << texto.toStdString();
        return quadro;
    };
    // Counts the rows on which the two tables disagree, which must be zero. The full join keeps a
    // stock row without a copy and a copy without a stock row, and "is distinct from" takes two
    // nulls as equal but a null and a value as different, where a plain <> would let the latter
    // pass.
    const auto copiaConfere = [&](const char *passo) {
        platform::db::Query q(
            conexao(), QStringLiteral("select count(*) from TB_ESTOQUE E full join TB_ESTOQUE_PESQUISA P on "
                                      "P.ID_ESTOQUE = E.ID_ESTOQUE where P.ID_ESTOQUE is null or "
                                      "E.ID_ESTOQUE is null or P.STATUS is distinct from E.STATUS or "
                                      "P.GRADE_SERIE is distinct from E.GRADE_SERIE or P.DESC_PESQUISA is "
                                      "distinct from E.DESC_PESQUISA"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0) << passo;
    };
    // Checked before the first change, so that a difference reported by a later step belongs to
    // that step and not to the inserts of SetUp.
    copiaConfere("cadastrados");
    EXPECT_EQ(achados(QStringLiteral("torrado  forte")), QStringList{"40"});
    EXPECT_EQ(achados(QStringLiteral("camiseta polo")), (QStringList{"70", "71"}));

    // The word that left the description must stop matching and the new one must start, here typed
    // without its accent: "moido" for MOÍDO.
    exec(QStringLiteral("update TB_ESTOQUE set DESCRICAO = 'CAFÉ MOÍDO FORTE' where ID_ESTOQUE = 4"));
    copiaConfere("renomeado");
    EXPECT_EQ(achados(QStringLiteral("torrado forte")), QStringList{});
    EXPECT_EQ(achados(QStringLiteral("moido forte")), QStringList{"40"});

    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 4"));
    copiaConfere("inativado");
    EXPECT_EQ(achados(QStringLiteral("moido forte")), QStringList{});
    // The price changes in the same statement as the status. The copy is not compared on price,
    // but it must still take the new status from a write that touches other columns too.
    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'A', PRC_VENDA = 12 where ID_ESTOQUE = 4"));
    copiaConfere("ativado");
    EXPECT_EQ(achados(QStringLiteral("moido forte")), QStringList{"40"});

    // The rows go in the reverse of the order in which produto wrote them, the stock row last.
    // Identifier 40 belongs to stock code 4.
    exec(QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR = 40"));
    exec(QStringLiteral("delete from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 4"));
    exec(QStringLiteral("delete from TB_ESTOQUE where ID_ESTOQUE = 4"));
    copiaConfere("excluído");
    EXPECT_EQ(achados(QStringLiteral("moido forte")), QStringList{});
}

// A grid item is chosen by its identifier. The text for the edit must carry the level names after
// the description, and the price of 50 is the one SetUp gave to the stock row, since the items
// have no price of their own there.
TEST_F(ProductSearchTest, ChosenRowGivesTheEditItsDescriptionWithLevels)
{
    TPesquisaPadrao pesq(conexao());
    ASSERT_TRUE(pesq.pesquisa(QStringLiteral("71")));
    ASSERT_TRUE(pesq.escolhaAutomatica(QStringLiteral("71")));
    EXPECT_EQ(pesq.textoAtual(), QStringLiteral("CAMISETA POLO - COR 1 / TAM 2"));
    EXPECT_EQ(pesq.cdsEstoque().fieldByName(QStringLiteral("PRC_VAREJO")).asCurrency(),
              platform::Currency(50));
}

TEST_F(ProductSearchTest, PromotionalPriceComesFirst)
{
    // Identifier 10 gets a promotional price and, just below, its product gets a wholesale price
    // too. So row 10 shows that 7.5 wins over both 9 and 10, row 20 that the wholesale 9 wins over
    // 10, and row 30 that the sale price of 10 stays when there is nothing else.
    exec(QStringLiteral("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, PERIODO, DIAS_SEMANA) "
                        "values (10, 7.5, 'N', 'N')"));
    exec(QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = 9 where ID_ESTOQUE in (1, 2)"));
    TPesquisaPadrao pesq(conexao());
    pesq.modo = TModoPesquisa::Contendo;
    ASSERT_TRUE(pesq.pesquisa(QStringLiteral("KG")));
    auto &cds = pesq.cdsEstoque();
    // locate makes the row current, and the field reads that follow depend on it, hence the
    // ASSERT: without the row the prices would be those of another product.
    ASSERT_TRUE(cds.locate(QStringLiteral("ID_IDENTIFICADOR"), 10));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("PRC_VENDA")).asCurrency(), platform::Currency::fromDouble(7.5));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("PRC_PROMOCIONAL")).asCurrency(),
              platform::Currency::fromDouble(7.5));
    ASSERT_TRUE(cds.locate(QStringLiteral("ID_IDENTIFICADOR"), 20));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("PRC_VENDA")).asCurrency(), platform::Currency(9));
    ASSERT_TRUE(cds.locate(QStringLiteral("ID_IDENTIFICADOR"), 30));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("PRC_VENDA")).asCurrency(), platform::Currency(10));
    // Without a promotion the field is null, not zero, so it can be told apart from a price of
    // zero.
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("PRC_PROMOCIONAL")).isNull());
}

TEST_F(ProductSearchTest, ResultsAreReadInPackets)
{
    // Thirty products with three-digit numbers, so that the order by text is the same as the order
    // by number and PARAFUSO 100 comes first.
    for (int i = 100; i < 130; ++i)
        produto(i, QStringLiteral("PARAFUSO %1").arg(i), QString(), QString());
    TPesquisaPadrao pesq(conexao());
    // Set before pesquisa, since that call already reads the first packet.
    pesq.registrosPorPacote = 10;
    ASSERT_TRUE(pesq.pesquisa(QStringLiteral("PARAFUSO")));
    auto &cds = pesq.cdsEstoque();
    // recordCount gives the rows loaded so far, not the rows that match: 10 after the search, 30
    // once everything has been fetched.
    EXPECT_EQ(cds.recordCount(), 10);
    EXPECT_TRUE(cds.canFetchMore());
    // "PARAFUSO" begins every one of these descriptions but is the whole text of none, so nothing
    // is chosen.
    EXPECT_FALSE(pesq.escolhaAutomatica(QStringLiteral("PARAFUSO")));
    EXPECT_EQ(cds.fetchMore(), 10);
    cds.fetchAll();
    EXPECT_EQ(cds.recordCount(), 30);
    cds.first();
    EXPECT_EQ(pesq.textoAtual(), QStringLiteral("PARAFUSO 100"));
}

// Products whose descriptions tie: the order is the description, then the levels (no level first), then the
// identifier, across stock rows of the same description, whatever the size of the packets read.
TEST_F(ProductSearchTest, DescriptionsReadInOrderMatchTheWholeSort)
{
    // The level names sort against their codes: ÂMBAR (12) comes before VERDE (11), and G (12)
    // before P (11). A sort by level code would therefore give another order and fail. ÂMBAR must
    // also sort as if it had no accent, or it could land after VERDE.
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (11, 'VERDE')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (12, 'ÂMBAR')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (11, 'P')"));
    exec(QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (12, 'G')"));
    // Writes a grid product whose items are given as {identifier, level 1, level 2}. The
    // description is placed between quotes in the SQL text, so it must not contain an apostrophe.
    auto grade = [](int estoque, const QString &descricao, std::vector<std::array<int, 3>> itens) {
        exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA, GRADE_SERIE) "
                            "values (%1, '%2', 'A', 10, 'G')")
                 .arg(estoque)
                 .arg(descricao));
        for (const auto &[id, n1, n2] : itens) {
            exec(QStringLiteral(
                     "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                     .arg(id)
                     .arg(estoque));
            exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, STATUS, ID_NIVEL1, ID_NIVEL2) "
                                "values (%1, 'A', %2, %3)")
                     .arg(id)
                     .arg(n1)
                     .arg(n2));
        }
    };
    // Two stock rows whose descriptions differ only in case, so they tie once case is ignored and
    // their items have to be mixed by level instead of being listed one product after the other.
    grade(20, QStringLiteral("bolo"), {{200, 11, 12}, {201, 12, 11}});
    grade(21, QStringLiteral("BOLO"), {{210, 11, 11}, {211, 12, 12}});
    produto(22, QStringLiteral("BOLO"), QString(), QString());
    produto(23, QStringLiteral("BÔLO DE MILHO"), QString(), QString());
    // Inactive, and by its text it belongs between BOLO and BÔLO DE MILHO. It shows up only in the
    // last check, as 240.
    produto(24, QStringLiteral("BOLO ANTIGO"), QString(), QString(), QStringLiteral("I"));

    // Like coluna, but gives the identifiers as numbers, which the range filter at the end of the
    // test needs.
    auto ids = [](platform::dataset::ClientDataSet &cds) {
        cds.fetchAll();
        std::vector<int> r;
        for (cds.first(); !cds.eof(); cds.next())
            r.push_back(int(cds.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger()));
        return r;
    };
    // 220 has no level and comes first. Then come ÂMBAR / G (211), ÂMBAR / P (201), VERDE / G
    // (200) and VERDE / P (210), which alternate between stock rows 21 and 20. 230 is last because
    // its description is longer.
    const std::vector<int> bolos{220, 211, 201, 200, 210, 230};
    struct Caso
    {
        TModoPesquisa modo;
        QString texto;
        std::vector<int> esperado;
    };
    // The levels are part of the searched text. "BOLO" as a whole field finds 220 alone, since a
    // grid item's full text goes on with its levels, and "bolo /" drops 220 and 230 because the
    // slash stands only in grid descriptions.
    const Caso casos[] = {
        {TModoPesquisa::ComecandoCom, QStringLiteral("bolo"), bolos},
        {TModoPesquisa::ComecandoCom, QStringLiteral("bolo - verde"), {200, 210}},
        {TModoPesquisa::CampoInteiro, QStringLiteral("BOLO"), {220}},
        {TModoPesquisa::Contendo, QStringLiteral("bolo"), bolos},
        {TModoPesquisa::Contendo, QStringLiteral("verde  bolo"), {200, 210}},
        {TModoPesquisa::Contendo, QStringLiteral("bolo /"), {211, 201, 200, 210}},
        {TModoPesquisa::Contendo, QStringLiteral("MILHO bôlo"), {230}},
        // A stock code: the keyed rows and the descriptions together.
        {TModoPesquisa::ComecandoCom, QStringLiteral("22"), {220}},
    };
    // With packets of 1 and 2 the ties are cut across packets, so a row lost or repeated at a
    // packet's edge would show; 50 holds each result in a single packet.
    for (int pacote : {1, 2, 50})
        for (const auto &c : casos) {
            SCOPED_TRACE(c.texto.toStdString() + " / " + std::to_string(pacote));
            TPesquisaPadrao pesq(conexao());
            pesq.modo = c.modo;
            pesq.registrosPorPacote = pacote;
            ASSERT_TRUE(pesq.pesquisa(c.texto));
            EXPECT_EQ(ids(pesq.cdsEstoque()), c.esperado);

            TPesqProdutoConsulta inc(conexao());
            inc.registrosPorPacote = pacote;
            // Puts the frame's mode into the matching option of the incremental search, so that
            // both must give the same list for the same text.
            inc.TipoBusca_Descr = c.modo == TModoPesquisa::Contendo ? TTipoBusca_Descr::bdescr_Contendo
                                  : c.modo == TModoPesquisa::CampoInteiro
                                      ? TTipoBusca_Descr::bdescr_Inteiro
                                      : TTipoBusca_Descr::bdescr_Comecando;
            // The frame's half of this case has been checked by now. 22 is a stock code whose
            // identifier is 220, so a search by identifier would not give the expected row.
            if (c.texto == QLatin1String("22"))
                continue; // digits are an identifier there
            inc.pesquisa(c.texto);
            EXPECT_EQ(ids(inc.DataSet()), c.esperado);
        }
    // Everything, in the same order: the inactive product only when asked for.
    TPesqProdutoConsulta todos(conexao());
    todos.registrosPorPacote = 3;
    // An empty text doesn't mean an empty result: it lists the products without a filter on the
    // text.
    todos.pesquisa(QString());
    auto lista = ids(todos.DataSet());
    std::vector<int> destes;
    // Keeps only the identifiers this test created and leaves out those of SetUp, 10 to 71, which
    // are in the full list as well.
    for (int id : lista)
        if (id >= 200 && id < 250)
            destes.push_back(id);
    EXPECT_EQ(destes, bolos);
    // The option takes effect at the next pesquisa, so the search is run again on the same object.
    todos.Apenas_Status_Ativo = false;
    todos.pesquisa(QString());
    destes.clear();
    for (int id : ids(todos.DataSet()))
        if (id >= 200 && id < 250)
            destes.push_back(id);
    // 240 falls between 210 and 230, since BOLO ANTIGO comes after each plain BOLO and before BOLO
    // DE MILHO.
    EXPECT_EQ(destes, (std::vector<int>{220, 211, 201, 200, 210, 240, 230}));
}

// confereSaida compares the text with the chosen product first, so the order matters here: the two
// checks that keep the text rely on product 10 having been chosen just before, and the third one
// changes the current row.
TEST_F(ProductSearchTest, LeavingWithATextThatIsNoProductIsRefused)
{
    TPesquisaPadrao pesq(conexao());
    // The chosen product's own text is kept; part of it too.
    ASSERT_TRUE(pesq.pesquisa(QStringLiteral("7891000100103")));
    ASSERT_TRUE(pesq.escolhaAutomatica(QStringLiteral("7891000100103")));
    EXPECT_TRUE(pesq.confereSaida(pesq.textoAtual()));
    // The beginning of the current description is accepted although it is the whole description of
    // no product.
    EXPECT_TRUE(pesq.confereSaida(QStringLiteral("ARROZ TIPO")));
    // Another product's whole description: found with one keyed query and made current.
    EXPECT_TRUE(pesq.confereSaida(QStringLiteral("feijão carioca 1kg")));
    // The call does more than answer yes: after it the data set stands on the product that was
    // found.
    EXPECT_EQ(pesq.cdsEstoque().fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 20);
    // No product of that text.
    EXPECT_FALSE(pesq.confereSaida(QStringLiteral("PRODUTO QUE NÃO EXISTE")));
    // Product 5 has exactly this description, so the refusal comes from its status and not from
    // the text.
    EXPECT_FALSE(pesq.confereSaida(QStringLiteral("CAFÉ SOLÚVEL"))); // inactive
}

// One search in the customer frame. codigos holds texts, as coluna returns them.
struct CasoCliente
{
    const char *nome;
    QString texto;
    QStringList codigos;
    bool escolhido;
};

TEST_F(ProductSearchTest, FrameFindsCustomersByCodePhoneDocumentOrName)
{
    // A match by code, by CPF or by the whole name chooses the customer, while a phone or the
    // beginning of a name only lists it, even when there is a single row. The CPF is found with or
    // without its mask, although it is stored with one.
    const std::vector<CasoCliente> casos = {
        {"three digits search the code", QStringLiteral("123"), {"123"}, true},
        {"eleven digits search the CPF", QStringLiteral("12345678909"), {"123"}, true},
        {"a masked CPF too", QStringLiteral("123.456.789-09"), {"123"}, true},
        {"phone digits", QStringLiteral("323456783"), {"123"}, false},
        {"name starting with", QStringLiteral("maria"), {"123"}, false},
        {"apostrophe in a name", QStringLiteral("JOSÉ D'ÁVILA"), {"124"}, true},
        {"inactive never by code", QStringLiteral("125"), {}, false},
        {"inactive never by CPF", QStringLiteral("98765432100"), {}, false},
        {"inactive never by phone", QStringLiteral("323456785"), {}, false},
        {"inactive never by name", QStringLiteral("PEDRO"), {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The 'C' makes the frame search customers. The result still comes through cdsEstoque, but
        // with customer fields such as ID_CLIENTE.
        TPesquisaPadrao pesq(conexao(), QLatin1Char('C'));
        QString erro;
        ASSERT_TRUE(pesq.pesquisa(c.texto, &erro)) << erro.toStdString();
        EXPECT_EQ(coluna(pesq.cdsEstoque(), QStringLiteral("ID_CLIENTE")), c.codigos);
        EXPECT_EQ(pesq.escolhaAutomatica(c.texto), c.escolhido);
    }
}

TEST_F(ProductSearchTest, CustomerCodeTextBecomesItsDigits)
{
    TPesquisaPadrao pesq(conexao(), QLatin1Char('C'));
    QString ajustado;
    // The third argument receives the text as the search understood it: "#123" comes back as
    // "123". The error argument may be null.
    ASSERT_TRUE(pesq.pesquisa(QStringLiteral("#123"), nullptr, &ajustado));
    EXPECT_EQ(ajustado, QStringLiteral("123"));
    EXPECT_EQ(pesq.textoAtual(), QStringLiteral("MARIA DA SILVA"));
}

// One incremental search. tipo and referencia are set as options on the object, and escolhido is
// what escolhe must return for the same text.
struct CasoPesq
{
    const char *nome;
    TTipoBusca_Descr tipo;
    bool referencia;
    QString texto;
    QStringList identificadores;
    bool escolhido;
};

TEST_F(ProductSearchTest, IncrementalSearchByIdentifierBarCodeOrDescription)
{
    // The text decides the kind of search before tipo has a say: "30" is an identifier and
    // thirteen digits are a bar code even under bdescr_Contendo, while "5KG" has letters and goes
    // to the description. The two "CF-" cases differ only in the reference option, which is what
    // makes 40 appear.
    const std::vector<CasoPesq> casos = {
        {"digits: identifier", TTipoBusca_Descr::bdescr_Contendo, false, QStringLiteral("30"), {"30"}, true},
        {"thirteen digits: bar code",
         TTipoBusca_Descr::bdescr_Contendo,
         false,
         QStringLiteral("7891000300307"),
         {"30"},
         true},
        {"digits and letters: description",
         TTipoBusca_Descr::bdescr_Contendo,
         false,
         QStringLiteral("5KG"),
         {"10"},
         false},
        {"whole description chooses",
         TTipoBusca_Descr::bdescr_Inteiro,
         false,
         QStringLiteral("cafÉ torrado extra forte"),
         {"40"},
         true},
        {"starting with", TTipoBusca_Descr::bdescr_Comecando, false, QStringLiteral("FEIJAO"), {"20"}, false},
        {"reference with the description",
         TTipoBusca_Descr::bdescr_Comecando,
         true,
         QStringLiteral("CF-"),
         {"40"},
         false},
        {"reference, whole, chooses",
         TTipoBusca_Descr::bdescr_Inteiro,
         true,
         QStringLiteral("CF-4"),
         {"40"},
         true},
        {"reference not searched by default",
         TTipoBusca_Descr::bdescr_Comecando,
         false,
         QStringLiteral("CF-"),
         {},
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TPesqProdutoConsulta pesq(conexao());
        // The options are set before pesquisa, which is the call that applies them.
        pesq.TipoBusca_Descr = c.tipo;
        pesq.Pesq_Referencia_Junto_Descricao = c.referencia;
        pesq.pesquisa(c.texto);
        EXPECT_EQ(coluna(pesq.DataSet(), QStringLiteral("ID_IDENTIFICADOR")), c.identificadores);
        EXPECT_EQ(pesq.escolhe(c.texto), c.escolhido);
    }
}

// One object serves every step, so an option is put back before the next one is tried; otherwise
// an empty result could come from the earlier option.
TEST_F(ProductSearchTest, IncrementalSearchOptions)
{
    TPesqProdutoConsulta pesq(conexao());
    pesq.Apenas_Status_Ativo = false;
    pesq.pesquisa(QStringLiteral("SOLÚVEL"));
    EXPECT_EQ(coluna(pesq.DataSet(), QStringLiteral("ID_IDENTIFICADOR")), QStringList{"50"});
    pesq.Apenas_Status_Ativo = true;
    // CAMISETA POLO is a grid product and the only one with that word, so leaving out the products
    // with a grid must empty the list.
    pesq.Apenas_Tipo_Nenhum = true;
    pesq.pesquisa(QStringLiteral("CAMISETA"));
    EXPECT_TRUE(pesq.DataSet().isEmpty());
    pesq.Apenas_Tipo_Nenhum = false;
    pesq.Tipos_Item = QStringLiteral("9");
    pesq.pesquisa(QStringLiteral("CAMISETA"));
    EXPECT_TRUE(pesq.DataSet().isEmpty());
    // A Tipos_Item that isn't a plain list of numbers makes pesquisa throw std::invalid_argument.
    // The count afterwards shows that the seven stock rows of SetUp are still there.
    pesq.Tipos_Item = QStringLiteral("0); delete from TB_ESTOQUE where (1=1");
    EXPECT_THROW(pesq.pesquisa(QStringLiteral("CAMISETA")), std::invalid_argument);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE")), 7);
}

// setItem loads by identifier without any search before it, and the row carries its levels in
// DESC_COM_NIVEL. Zero and an identifier that doesn't exist both give false.
TEST_F(ProductSearchTest, SetItemLoadsOneIdentifier)
{
    TPesqProdutoConsulta pesq(conexao());
    EXPECT_TRUE(pesq.setItem(70));
    EXPECT_EQ(pesq.DataSet().fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString(),
              QStringLiteral("CAMISETA POLO - COR 1 / TAM 1"));
    EXPECT_FALSE(pesq.setItem(0));
    EXPECT_FALSE(pesq.setItem(999));
}

// RecusaTecla returns the message for a refused key and an empty text for an accepted one, so the
// caller can test and show the same value.
TEST_F(ProductSearchTest, QuotesAreRefusedAsKeys)
{
    EXPECT_EQ(TPesqProdutoConsulta::RecusaTecla(QLatin1Char('\'')),
              QStringLiteral("Não é permitido digitar aspas."));
    EXPECT_EQ(TPesqProdutoConsulta::RecusaTecla(QLatin1Char('"')),
              QStringLiteral("Não é permitido digitar aspas."));
    EXPECT_TRUE(TPesqProdutoConsulta::RecusaTecla(QLatin1Char('A')).isEmpty());
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

// The mapping to plain text exists twice, as a database function and as TextoPesquisa. The two
// must agree letter by letter, or a text mapped by one would not match a text stored by the other.
TEST_F(ProductSearchTest, SearchTextMatchesTheDatabaseMapping)
{
    const QString letras = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçñý ÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÑÝ abc-123 ºª");
    // RDB$DATABASE is Firebird's one-row table, used here to call the function once.
    platform::db::Query q(conexao(), QStringLiteral("select FN_TEXTO_PESQUISA(:T) from RDB$DATABASE"));
    q.param(QStringLiteral("T")).setString(letras);
    q.open();
    EXPECT_EQ(q.field(0).asString(), backoffice::TextoPesquisa(letras));
    // Compares with a fixed text as well, since the check above would also pass if both mappings
    // were wrong in the same way.
    EXPECT_EQ(backoffice::TextoPesquisa(QStringLiteral("Feijão Açúcar")), QStringLiteral("FEIJAO ACUCAR"));
    // produto never writes DESC_PESQUISA, so this value was filled in by the database when the row
    // was inserted.
    EXPECT_EQ(le(QStringLiteral("select DESC_PESQUISA from TB_ESTOQUE where ID_ESTOQUE = 2")),
              QStringLiteral("FEIJAO CARIOCA 1KG"));
}

// The product's plain-text description follows every write of its description (renamed, accents and case
// changed, blanks around it, emptied, written again) and stays as it is through the product's other writes
// (its last sale, its price, its status), always the program's mapping of the description as it now reads.
TEST_F(ProductSearchTest, SearchTextFollowsEveryWriteOfTheDescription)
{
    // sql is the SET part of an update on product 3, and esperado is the plain text the row must
    // have after it.
    struct Caso
    {
        const char *escrita;
        QString sql;
        QString esperado; // null: no text
    };
    // The cases build on one another: each update starts from the row the previous one left. That
    // is why the last sale and the price expect the text of the rename before them, and the sale
    // after "sem descrição" still expects none. Changing the order changes the expected values.
    const Caso casos[] = {
        {"renomeado", QStringLiteral("DESCRICAO = 'Pão de Queijo Congelado'"),
         QStringLiteral("PAO DE QUEIJO CONGELADO")},
        {"última venda", QStringLiteral("ULT_VENDA = DATE '2024-03-05'"),
         QStringLiteral("PAO DE QUEIJO CONGELADO")},
        {"preço", QStringLiteral("PRC_VENDA = 11.5"), QStringLiteral("PAO DE QUEIJO CONGELADO")},
        {"só a caixa", QStringLiteral("DESCRICAO = 'PÃO DE QUEIJO CONGELADO'"),
         QStringLiteral("PAO DE QUEIJO CONGELADO")},
        {"acento trocado", QStringLiteral("DESCRICAO = 'PÂO DE QUEIJO CONGELADO'"),
         QStringLiteral("PAO DE QUEIJO CONGELADO")},
        {"brancos em volta", QStringLiteral("DESCRICAO = '  Açaí Médio  '"), QStringLiteral("ACAI MEDIO")},
        {"brancos tirados", QStringLiteral("DESCRICAO = 'Açaí Médio'"), QStringLiteral("ACAI MEDIO")},
        {"inativado", QStringLiteral("STATUS = 'I'"), QStringLiteral("ACAI MEDIO")},
        {"sem descrição", QStringLiteral("DESCRICAO = NULL"), QString()},
        {"última venda sem descrição", QStringLiteral("ULT_VENDA = DATE '2024-03-06'"), QString()},
        {"descrição de novo", QStringLiteral("DESCRICAO = 'Suco D''Água Ñandu'"),
         QStringLiteral("SUCO D'AGUA NANDU")},
        {"junto com a última venda",
         QStringLiteral("DESCRICAO = 'Refrigerante', ULT_VENDA = DATE '2024-03-07'"),
         QStringLiteral("REFRIGERANTE")},
    };
    // Reads both columns in one query, so they belong to the same state of the row, and turns a
    // database null into a null QString, which isNull can tell from an empty text.
    const auto pesquisa = [] {
        platform::db::Query q(conexao(),
                              QStringLiteral("select DESCRICAO, DESC_PESQUISA from TB_ESTOQUE where "
                                             "ID_ESTOQUE = 3"));
        q.open();
        return std::make_pair(q.field(0).isNull() ? QString() : q.field(0).asString(),
                              q.field(1).isNull() ? QString() : q.field(1).asString());
    };
    EXPECT_EQ(pesquisa().second, QStringLiteral("ACUCAR CRISTAL 1KG")) << "cadastrado";
    for (const Caso &c : casos) {
        exec(QStringLiteral("update TB_ESTOQUE set %1 where ID_ESTOQUE = 3").arg(c.sql));
        const auto [descricao, texto] = pesquisa();
        EXPECT_EQ(texto, c.esperado) << c.escrita;
        // QString's == takes a null and an empty text as equal, so the comparison above can't tell
        // them apart; this line requires the plain text to be null exactly when the description
        // is.
        EXPECT_EQ(texto.isNull(), descricao.isNull()) << c.escrita;
        // The description is trimmed before it is mapped because the plain text has no blanks
        // around it: '  Açaí Médio  ' must give ACAI MEDIO.
        if (!descricao.isNull())
            EXPECT_EQ(texto, backoffice::TextoPesquisa(descricao.trimmed())) << c.escrita;
    }
}

} // namespace
} // namespace tavil::test
