// The options stored per printer model and the product sources on the test database: the searches with
// bound texts, the lots, the purchase invoices and the label counts.
#include "backoffice/labels/label_options.h"
#include "backoffice/labels/label_sources.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

void Exec(const QString &sql)
{
    platform::db::Query q(Conexao(), sql);
    q.execute();
}

// Keeps order and duplicates, so comparing with an expected list also checks the order of the
// rows.
QList<int> Ids(const std::vector<TProdutoFonte> &l)
{
    QList<int> r;
    for (const TProdutoFonte &p : l)
        r << p.identificador;
    return r;
}

// The rows are rebuilt before each test, so a test may change them freely. Their values are picked
// to collide: codes 4521 and 14521 share digits and a bar code, products 14521 and 40 share a
// reference, and "%" and "_" occur inside descriptions.
class Etiquetas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tables that refer to others come before the ones they refer to, such as TB_NFC_ITEM
        // before TB_NFCOMPRA; the inserts below run the other way round. Keep both orders when
        // adding a table, or foreign keys can reject the statements.
        test::TestDatabase::instance().emptyTables({"TB_ETIQUETA_BOBINA", "TB_LOTE", "TB_NFC_ITEM",
                                                    "TB_NFCOMPRA", "TB_EST_ADICIONAL", "TB_EST_PRODUTO",
                                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE",
                                                    "TB_EST_PROD_NIVEL1", "TB_EST_PROD_NIVEL2"});
        // 'X''1' is SQL for the text X'1. Product 30 has two lots of 2 and 1 that add up to its
        // stock of 3, product 40 has a negative stock of -1, and of the two purchase invoices
        // number 78 has status 'C'.
        const char *linhas[] = {
            "insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'AZUL')",
            "insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (2, 'G')",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA) values (1, 'Camiseta 100% algodão', "
            "1234.5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA) values (2, 'Caneca_grande', 2.675)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA) values (3, 'Remédio', 10)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA) values (4, 'Caneca pequena', 5)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (4521, 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (14521, 2)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (30, 3)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (40, 4)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA, ID_NIVEL1, "
            "ID_NIVEL2) "
            "values (4521, 2.5, '7891234567895', 'CAM', 1, 2)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA) values (14521, "
            "3.5, "
            "'7891234567895', 'X''1')",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA, "
            "CONTROLA_LOTE_VENDA) "
            "values (30, 3, '', 'LOTE', 'S')",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA) values (40, -1, "
            "'', 'X''1')",
            "insert into TB_EST_ADICIONAL (ID_ESTOQUE, ADICIONAL1) values (1, 'Algodão')",
            "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_FABRICACAO, DT_VALIDAD, QTD_ATUAL) "
            "values (1, 30, 'L1', '2026-01-02', '2027-01-02', 2)",
            "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_FABRICACAO, DT_VALIDAD, QTD_ATUAL) "
            "values (2, 30, 'L2', '2026-02-03', '2027-02-03', 1)",
            "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values (1, 77, "
            "'1', '55', 'A')",
            "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values (2, 78, "
            "'1', '55', 'C')",
            "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM) values (10, 1, "
            "40, 2.5)",
            "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM) values (11, 1, "
            "4521, 3)",
        };
        for (const char *l : linhas)
            Exec(QString::fromUtf8(l));
    }
};

} // namespace

TEST_F(Etiquetas, OpcoesPorModeloVoltamExatas)
{
    TOpcoesEtiquetaBobina argox;
    argox.modeloImpressora = "Argox Modelo OS 214";
    argox.modeloEtiqueta = QString::fromUtf8("3 colunas 35 x 60 mm (destacável)");
    argox.imprimirParcelamento = true;
    argox.parcelas = "3";
    argox.porJuro = "2,5";
    argox.margem = "7";
    argox.recuoSuperior = "";
    argox.ocultarPreco = true;
    argox.imprimirPreco = true;
    ASSERT_TRUE(GravaOpcoesEtiqueta(Conexao(), argox));
    // Saving writes the new row's key back into the struct it was given, which is why a later save
    // can address the same row.
    EXPECT_GT(argox.idEtibob, 0);
    TOpcoesEtiquetaBobina zebra;
    zebra.modeloImpressora = "Zebra Modelo TLP 2844";
    zebra.modeloEtiqueta = "1 coluna";
    zebra.margem = "0";
    ASSERT_TRUE(GravaOpcoesEtiqueta(Conexao(), zebra));
    EXPECT_NE(zebra.idEtibob, argox.idEtibob);
    // The loaded value is an optional, and an empty one equals no struct, so this comparison also
    // proves that the row was found.
    EXPECT_EQ(CarregaOpcoesEtiqueta(Conexao(), "Argox Modelo OS 214"), argox);
    EXPECT_EQ(CarregaOpcoesEtiqueta(Conexao(), "Zebra Modelo TLP 2844"), zebra);
    EXPECT_FALSE(CarregaOpcoesEtiqueta(Conexao(), "Elgin Modelo BTP-L42").has_value());
    // a later save of the same model updates its row; a form holding no key finds the model's row
    argox.margem = "9";
    // With the key cleared, only the model name can lead to the stored row.
    argox.idEtibob = 0;
    ASSERT_TRUE(GravaOpcoesEtiqueta(Conexao(), argox));
    EXPECT_EQ(CarregaOpcoesEtiqueta(Conexao(), "Argox Modelo OS 214")->margem, "9");
    platform::db::Query n(Conexao(), "select count(*) from TB_ETIQUETA_BOBINA");
    n.open();
    // Three saves leave two rows, one per model: the third one updated the Argox row instead of
    // inserting another.
    EXPECT_EQ(n.field(0).asInteger(), 2);
    // an empty text reads back empty; a flag other than "S" reads as not ticked
    Exec("update TB_ETIQUETA_BOBINA set OCULTAR_PRECO = 'x' where MODELO_IMPRESSORA = 'Argox Modelo OS 214'");
    EXPECT_FALSE(CarregaOpcoesEtiqueta(Conexao(), "Argox Modelo OS 214")->ocultarPreco);
    EXPECT_EQ(CarregaOpcoesEtiqueta(Conexao(), "Argox Modelo OS 214")->recuoSuperior, "");
}

TEST_F(Etiquetas, GravacaoRecusadaMantemLinhaAnterior)
{
    TOpcoesEtiquetaBobina o;
    o.modeloImpressora = "Argox Modelo OS 214";
    o.margem = "7";
    ASSERT_TRUE(GravaOpcoesEtiqueta(Conexao(), o));
    // The copy carries the key set by the first save, so the refused save aims at the existing row
    // and not at a new one.
    TOpcoesEtiquetaBobina ruim = o;
    ruim.margem = "12345"; // longer than the column
    // The database's refusal comes back as false and not as an exception, and the row must keep
    // its old margin "7".
    EXPECT_FALSE(GravaOpcoesEtiqueta(Conexao(), ruim));
    EXPECT_EQ(CarregaOpcoesEtiqueta(Conexao(), "Argox Modelo OS 214")->margem, "7");
}

TEST_F(Etiquetas, ProcuraPorCodigoBarrasDescricaoEReferencia)
{
    struct Caso
    {
        const char *texto;
        // In the order the search must return them, not just as a set.
        QList<int> ids;
    };
    // The text decides which search runs. Digits look for codes holding them, so "4521" also finds
    // 14521, but 13 digits are taken as a bar code. Other text searches the descriptions, and the
    // reference only when no description holds it: "CAM" finds nothing among the descriptions, as
    // "Camiseta" differs in case, and then matches the reference of 4521.
    const Caso casos[] = {
        {"4521", {4521, 14521}},          // codes holding the digits
        {"7891234567895", {4521, 14521}}, // 13 digits: the bar code, both products holding it
        {"Caneca", {40, 14521}},          // descriptions holding the text
        {"caneca", {}},                   // as stored (case-sensitive)
        {"100%", {4521}},                 // "%" matches itself
        {"a_p", {}},                      // "_" matches itself only (not the blank of "Caneca pequena")
        {"Caneca_", {14521}},
        {"CAM", {4521}},      // no description holds it: the reference
        {"X'1", {40, 14521}}, // a reference held by two products, quotes bound
        {"", {}},
        {"789123456789x", {}}, // digits with a letter: a description search, then the reference
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Ids(ProcuraProdutosRelacionar(Conexao(), QString::fromUtf8(c.texto))), c.ids) << c.texto;
    const std::vector<TProdutoFonte> r = ProcuraProdutosRelacionar(Conexao(), "4521");
    ASSERT_FALSE(r.empty());
    // The product name joins the description with both level names from their own tables, while
    // descricao below stays the bare description.
    EXPECT_EQ(r[0].produto, QString::fromUtf8("Camiseta 100% algodão - AZUL / G"));
    EXPECT_EQ(r[0].descricao, QString::fromUtf8("Camiseta 100% algodão"));
    EXPECT_EQ(r[0].adicional1, QString::fromUtf8("Algodão"));
    EXPECT_EQ(r[0].quantidade, 2.5);
    // No promotion is stored for the product, which reads as a zero price.
    EXPECT_EQ(r[0].prcPromocional, platform::Currency());
}

TEST_F(Etiquetas, EstoqueNaOrdemDaLista)
{
    // The rows follow the list passed in and not the order of the codes, and 999, which does not
    // exist, is left out without an error.
    EXPECT_EQ(Ids(ProdutosEstoque(Conexao(), {40, 4521, 999, 30})), (QList<int>{40, 4521, 30}));
    QList<int> muitos;
    // 450 entries but only two different codes, 225 times each: a repeated code must give a row
    // per entry, where a plain "in" search would return two rows.
    for (int i = 0; i < 450; ++i)
        muitos << (i % 2 ? 30 : 40);
    EXPECT_EQ(ProdutosEstoque(Conexao(), muitos).size(), 450u);
}

TEST_F(Etiquetas, QuantidadesDeEtiquetas)
{
    struct Caso
    {
        TFonteProdutos fonte;
        bool emEstoque;
        int umParaCada;
        double quantidade;
        int esperado;
    };
    // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3. The fixed
    // count (3) applies only to the stock source with emEstoque off; related products and purchase
    // invoices use their own quantity whatever the flag says, so 10 stays 10. A negative stock is
    // passed through as -1.
    const Caso casos[] = {
        {TFonteProdutos::Estoque, true, 1, 2.5, 2},     {TFonteProdutos::Estoque, true, 1, 3.5, 4},
        {TFonteProdutos::Estoque, true, 1, 2.6, 3},     {TFonteProdutos::Estoque, true, 1, -1, -1},
        {TFonteProdutos::Estoque, true, 1, 0, 0},       {TFonteProdutos::Estoque, false, 3, 0, 3},
        {TFonteProdutos::Relacionar, false, 3, 10, 10}, {TFonteProdutos::NotaCompra, true, 3, 2.5, 2},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QuantidadeEtiquetasItem(c.fonte, c.emEstoque, c.umParaCada, c.quantidade), c.esperado)
            << c.quantidade;
}

TEST_F(Etiquetas, LotesDaEtiquetaELimites)
{
    std::vector<TLoteProduto> lotes = LotesProduto(Conexao(), 30);
    ASSERT_EQ(lotes.size(), 2u);
    EXPECT_EQ(lotes[0].numLote, "L1");
    EXPECT_EQ(lotes[0].dataValidade, QDate(2027, 1, 2));
    // The label count per lot is taken from qtd, and LinhasLotes repeats a lot's line that many
    // times: 2 of L1 and 1 of L2 give three lines and a total of 3.
    lotes[0].qtd = 2;
    lotes[1].qtd = 1;
    int total = 0;
    const std::vector<TLoteEtiqueta> linhas = LinhasLotes(30, lotes, &total);
    EXPECT_EQ(total, 3);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].numLote, "L1");
    EXPECT_EQ(linhas[1].numLote, "L1");
    EXPECT_EQ(linhas[2].numLote, "L2");
    // The dates are already text in day/month/year order here: the stored 2026-02-03 becomes
    // 03/02/2026.
    EXPECT_EQ(linhas[2].dataFabricacao, "03/02/2026");
    EXPECT_EQ(ValidaQuantidadeLote(-1, 2), QString::fromUtf8("Não é permitido informar valores negativos."));
    EXPECT_EQ(ValidaQuantidadeLote(3, 2), QString::fromUtf8("Quantidade informada é maior que a atual."));
    // An empty text means accepted. 2.5 passes against 2.4, so the limit is not applied to the
    // exact fractions.
    EXPECT_EQ(ValidaQuantidadeLote(2.5, 2.4), QString());
    EXPECT_TRUE(LotesProduto(Conexao(), 40).empty());
}

TEST_F(Etiquetas, NotasDeCompraESeusItens)
{
    const std::vector<TNotaCompra> notas = NotasCompra(Conexao());
    ASSERT_EQ(notas.size(), 1u); // the cancelled one is left out
    EXPECT_EQ(notas[0].nota, "77");
    // Invoice 78 exists but is cancelled, so asking for its number does not bring it back.
    EXPECT_TRUE(NotasCompra(Conexao(), "78").empty());
    // The number is found even with other characters typed before it.
    EXPECT_EQ(NotasCompra(Conexao(), "Nº 77").size(), 1u);
    const std::vector<TProdutoFonte> itens = ProdutosNotaCompra(Conexao(), 1);
    EXPECT_EQ(Ids(itens), (QList<int>{40, 4521}));
    // The quantity comes from the invoice item (2.5) and not from the stock, which is -1 for
    // product 40.
    EXPECT_EQ(itens[0].quantidade, 2.5);
    EXPECT_EQ(itens[1].descricao, QString::fromUtf8("Camiseta 100% algodão"));
    EXPECT_TRUE(ProdutosNotaCompra(Conexao(), 0).empty());
}

TEST(VariaveisRelatorio, TextosCitados)
{
    // The values are written as report expressions: texts stand in single quotes with inner quotes
    // doubled, so 2'5 becomes '2''5', while the flag is the bare word True. Without the doubling,
    // a quote typed by the user would end the text early.
    const QMap<QString, QString> v = VariaveisRelatorioEtiqueta(true, "3", "2'5");
    EXPECT_EQ(v.value("ImprimirParcelamento"), "True");
    EXPECT_EQ(v.value("Parcelas"), "'3'");
    EXPECT_EQ(v.value("Juro"), "'2''5'");
}
