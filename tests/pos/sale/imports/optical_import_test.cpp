// Optical prescriptions brought into an open sale on the test database: the lenses and frame with the
// prescription's discount percentage on each unit price, its customer, term plan and price table; two
// lenses of one product above its stock undo the import and the sale open before keeps its item; the
// search by number or period, the prescriptions of the sale and the sold ones left out.
#include "../routines/routines_fixture.h"

#include "../entry/entry_values.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/optical_import.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "support/recording_message_hook.h"

using namespace rotinas_teste;
using namespace tavil::pos;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

namespace {

// Inserts one prescription with the same date, customer 8, plan 5 and price table 2, so tests can
// rely on those values. Product id 0 stands for an absent lens or frame. The amounts are passed as
// text, which keeps binary floating point out of the stored values.
void Receita(int id, const char *numero, int lente, const char *vlrLente, int lente2, const char *vlrLente2,
             int armacao, const char *vlrArmacao, const char *desconto, const char *importado = "N")
{
    executa(QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, NUM_RECEITA, DT_RECEITA, ID_CLIENTE, "
                           "ID_VENDEDOR, ID_PARCELA, ID_TAB_PRECO, ID_LENTE, VLR_LENTE, ID_LENTE2, VLR_LENTE2, ID_ARMACAO, "
                           "VLR_ARMACAO, DESCONTO, IMPORTADO) values (:I, :N, '2026-12-20', 8, 0, 5, 2, :L, :VL, :L2, "
                           ":VL2, :A, :VA, :D, :IM)"),
            {id, QString::fromLatin1(numero), lente, QString::fromLatin1(vlrLente), lente2,
             QString::fromLatin1(vlrLente2), armacao, QString::fromLatin1(vlrArmacao), QString::fromLatin1(desconto),
             QString::fromLatin1(importado)});
}

// The prescriptions and products are created once for the suite, while the sale, the recorded
// customers and the message hook are new for each test. A test that changes the tables must put
// them back, or the ones after it see the difference.
class ImportacaoReceita : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The tables are emptied first because the searches below compare exact row counts.
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_OTICARECEITA"), QStringLiteral("TB_PARCELAMENTO"), QStringLiteral("TB_CLIENTE"),
             QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE")});
        produto({501, QStringLiteral("LENTE MULTIFOCAL"), QStringLiteral("7890000000501")});
        produto({502, QStringLiteral("ARMACAO ACETATO"), QStringLiteral("7890000000502")});
        produto({503, QStringLiteral("LENTE RARA"), QStringLiteral("7890000000503")});
        // The order matters: this update touches all the products, so the one giving 503 its
        // single unit must come after it.
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 10"));
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 503"));
        executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (8, 'MARIA SOUZA')"));
        executa(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO) values (5, '30/60', 3)"));
        // 80: two lenses of 501 and a frame, 30,00 off 300,00 (10 %); 81: two lenses of the short 503.
        Receita(80, "1001", 501, "100", 501, "100", 502, "100", "30");
        // Two lenses of 503 against one unit in stock: either lens alone would fit, and just their
        // sum goes over.
        Receita(81, "1002", 503, "150", 503, "150", 0, "0", "0");
        Receita(82, "1003", 502, "100", 0, "0", 0, "0", "0", "S"); // sold already
    }

    // Stock below zero is refused by default, and the customer callback writes down the ids it
    // receives instead of loading anything. The sale is opened here because the imports add to a
    // sale already open.
    void SetUp() override
    {
        opcoes.estoqueNegativo = false;
        acoes.carregaCliente = [this](int id) { clientes.push_back(id); };
        venda = std::make_unique<TVendaPdv>(conexao(), TParametrosVenda{});
        venda->AbreVenda();
    }
    // Goes through the sale on each call, so a check made after an import reads the current items.
    TItensVendaAberta &itens() { return venda->gravacao().Aberta.itens; }

    TOpcoesImportacaoDav opcoes;
    TAcoesImportacaoDav acoes;
    std::vector<int> clientes;
    std::unique_ptr<TVendaPdv> venda;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook = tavil::test::RecordingMessageHook::install();
};

// Takes one unit price and a percentage and needs no database, so it does not use the fixture. A
// negative percentage gives no discount instead of raising the price. The last case detects
// rounding in two steps: 0,41495 taken first to four places is 0,4150, which would then become
// 0,42.
TEST(DescontoReceita, ThePercentageOfTheUnitPrice)
{
    struct Caso
    {
        const char *preco, *percentual, *desconto;
    } casos[] = {{"100", "10", "10"},
                 {"100", "0", "0"},
                 {"100", "-5", "0"},
                 {"33.33", "10", "3.33"},
                 {"21.50", "1.93", "0.41"}}; // 0,41495 rounded to the cent once
    for (const Caso &c : casos)
        EXPECT_EQ(DescontoItemReceita(C(c.preco), C(c.percentual)), C(c.desconto)) << c.preco << " " << c.percentual;
    // Whatever the quantity: two units at 100,00 with 10 % give 10,00 off and 190,00.
    EXPECT_EQ(C("2") * C("100") - DescontoItemReceita(C("100"), C("10")), C("190"));
}

TEST_F(ImportacaoReceita, LensesAndFrameWithTheDiscountCustomerAndPlan)
{
    // The stored discount is an amount, 30 on a total of 300. It becomes 10 %, so the three items
    // at 100 get 10 off each and the subtotal is 270.
    ASSERT_EQ(AbreCupomReceita(*venda, 80, opcoes, acoes), ResultadoReceita::Importada);
    ASSERT_EQ(itens().quantidade(), 3);
    for (int i = 1; i <= 3; ++i) {
        // The loop counts items from 1 while the vector starts at 0, hence the subtraction.
        EXPECT_EQ(itens().linhas.at(std::size_t(i - 1)).descontoItem, C("10")) << i;
        EXPECT_EQ(itens().linhas.at(std::size_t(i - 1)).idTabelaPreco, 2) << i;
    }
    EXPECT_EQ(venda->SubTotal(), C("270"));
    // Comparing the whole vector also proves that the customer was requested once, not once per
    // item.
    EXPECT_EQ(clientes, std::vector<int>{8});
    EXPECT_EQ(venda->gravacao().Aberta.cabecalho.idParcelaPrazo, 5);
    const auto &lista = venda->gravacao().Aberta.importados.receitas;
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].numero, QStringLiteral("1001"));
    // The open sale keeps the prescription with its number, and this function returns the ids of
    // those imported; both must agree after an import.
    EXPECT_EQ(ReceitasImportadas(venda->gravacao()), QList<int>{80});
}

TEST_F(ImportacaoReceita, TwoLensesAboveTheStockUndoTheImport)
{
    ASSERT_EQ(AbreCupomReceita(*venda, 80, opcoes, acoes), ResultadoReceita::Importada);
    // The first prescription goes in before the failing one so that the undo has something to
    // spare: it must remove what 81 brought and nothing else.
    ASSERT_EQ(AbreCupomReceita(*venda, 81, opcoes, acoes), ResultadoReceita::EstoqueInsuficiente);
    ASSERT_FALSE(hook->texts().isEmpty());
    // The text gives 2,00 for the prescription, the sum of both lenses, and says the whole import
    // is cancelled rather than a single item.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 503 - LENTE RARA\r"
                                                   "Qtd. estoque: 1,00\rQtd. receita: 2,00\r\rA importação será "
                                                   "cancelada."));
    // The earlier prescription stays as it came in.
    EXPECT_EQ(itens().quantidade(), 3);
    EXPECT_EQ(venda->SubTotal(), C("270"));
    // The refused prescription is not listed as imported, which leaves it free to be tried again
    // below.
    EXPECT_EQ(ReceitasImportadas(venda->gravacao()), QList<int>{80});
    // Selling without stock takes both lenses.
    opcoes.estoqueNegativo = true;
    // The same call with the same sale now succeeds because the option is read at each import. The
    // 3 items kept plus 2 lenses make 5.
    ASSERT_EQ(AbreCupomReceita(*venda, 81, opcoes, acoes), ResultadoReceita::Importada);
    EXPECT_EQ(itens().quantidade(), 5);
}

TEST_F(ImportacaoReceita, SearchByNumberOrPeriod)
{
    const QDate i(2026, 12, 1), f(2026, 12, 31);
    auto r = PesquisaReceitas(conexao(), QString(), i, f, {});
    ASSERT_EQ(r.size(), 2u); // 1003 was sold
    EXPECT_EQ(r.front().cliente, QStringLiteral("MARIA SOUZA"));
    // With a number given, invalid dates do not stop the search.
    EXPECT_EQ(PesquisaReceitas(conexao(), QStringLiteral("1002"), QDate(), QDate(), {}).size(), 1u);
    // The last argument lists prescriptions already in the sale; 81 is left out even though its
    // number matches exactly.
    EXPECT_TRUE(PesquisaReceitas(conexao(), QStringLiteral("1002"), i, f, {81}).empty());
    EXPECT_TRUE(PesquisaReceitas(conexao(), QStringLiteral("1003"), i, f, {}).empty());
    // Text that is not a number finds nothing, and neither does a period with one end missing when
    // no number is given. Both return an empty list.
    EXPECT_TRUE(PesquisaReceitas(conexao(), QStringLiteral("10a"), i, f, {}).empty());
    EXPECT_TRUE(PesquisaReceitas(conexao(), QString(), i, QDate(), {}).empty());
}

// Guards against a limit on the number of rows returned. The block spreads its rows over 1 to 28
// November, so the newest one expected is the fixture's of 20 December and the oldest falls on 1
// November.
TEST_F(ImportacaoReceita, EveryOpenPrescriptionOfThePeriodIsListed)
{
    // A busy month: 600 open prescriptions besides the two of the fixture, all listed, newest first.
    executa(QStringLiteral(
        "execute block as declare n integer = 0; begin while (n < 600) do begin "
        "insert into TB_OTICARECEITA (ID_OTICARECEITA, NUM_RECEITA, DT_RECEITA, ID_CLIENTE, "
        "ID_VENDEDOR, ID_PARCELA, ID_TAB_PRECO, IMPORTADO) values (1000 + :n, 5000 + :n, "
        "dateadd(mod(:n, 28) day to date '2026-11-01'), 8, 0, 5, 2, 'N'); n = n + 1; end end"));
    const auto r = PesquisaReceitas(conexao(), QString(), QDate(2026, 11, 1), QDate(2026, 12, 31), {});
    // The rows are removed before any check, because a fatal failure leaves the test at once and
    // would leave 600 extra prescriptions for the rest of the suite.
    executa(QStringLiteral("delete from TB_OTICARECEITA where ID_OTICARECEITA >= 1000"));
    // 600 inserted plus 80 and 81; the prescription marked as sold is not counted.
    ASSERT_EQ(r.size(), 602u);
    EXPECT_EQ(r.front().data, QDate(2026, 12, 20));
    EXPECT_EQ(r.back().data, QDate(2026, 11, 1));
}

} // namespace
