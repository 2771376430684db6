// Pre-sales brought into an open sale on the test database, seeded as the waiters' program records them:
// the fee and cover as other expenses or as item lines, the document's additions, cancelled and service
// items left out, equal items grouped with their item ids, a short product warned about once and all its
// rows left out, a delivery order's quick registration and presence 4; and the customer-account listing.
#include "../routines/routines_fixture.h"

#include "../entry/entry_values.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/presale_import.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "support/recording_message_hook.h"

using namespace rotinas_teste;
using namespace tavil::pos;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

namespace {

void PreVenda(int id, const char *tipo, const char *descricao, const char *servico, const char *couvert,
              const char *acrescimos, const char *cliente = "", const char *entrega = "N")
{
    executa(QStringLiteral("insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, TX_SERVICO, TX_COVER, "
                           "VLR_ACRESC_TOTAL, CLIENTE, ENTREGA_DOMICILIO, STATUS) values (:I, :T, :D, '2026-12-30', "
                           ":S, :C, :A, :N, :E, 'A')"),
            {id, QString::fromLatin1(tipo), QString::fromLatin1(descricao), QString::fromLatin1(servico),
             QString::fromLatin1(couvert), QString::fromLatin1(acrescimos), QString::fromLatin1(cliente),
             QString::fromLatin1(entrega)});
}

void Item(int item, int preVenda, int produto, const char *qtd, const char *unit, const char *cancelado = "N")
{
    executa(QStringLiteral("insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, "
                           "VLR_DESC, VLR_ACRE, ITEM_CANCEL) values (:I, :P, :D, :Q, :U, 0, 0, :C)"),
            {item, preVenda, produto, QString::fromLatin1(qtd), QString::fromLatin1(unit),
             QString::fromLatin1(cancelado)});
}

class ImportacaoPreVenda : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PREVENDA_ITEM_ADICIONAL"), QStringLiteral("TB_PREVENDA_ITEM"),
             QStringLiteral("TB_PREVENDA_CLIENTE"), QStringLiteral("TB_PREVENDA_CADASTRO"),
             QStringLiteral("TB_PREVENDA_CARTAO"), QStringLiteral("TB_PREVENDA"), QStringLiteral("TB_EST_PRODUTO"),
             QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE")});
        produto({401, QStringLiteral("REFRIGERANTE"), QStringLiteral("7890000000401")});
        produto({402, QStringLiteral("PIZZA GRANDE"), QStringLiteral("7890000000402")});
        produto({403, QStringLiteral("MUSICA AO VIVO"), QString(), QString(), QStringLiteral("UN"), QStringLiteral("A"), 9});
        produto({404, QStringLiteral("CERVEJA"), QStringLiteral("7890000000404")});
        produto({490, QStringLiteral("TAXA DE SERVICO"), QString()});
        produto({491, QStringLiteral("COUVERT ARTISTICO"), QString()});
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100"));
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 2 where ID_IDENTIFICADOR = 404"));
        // Table 7: two sodas, a pizza, a cancelled pizza, a show (service); fee 10, cover 5, additions 2.
        PreVenda(50, "M", "7", "10", "5", "2");
        Item(1, 50, 401, "1", "6");
        Item(2, 50, 401, "1", "6");
        Item(3, 50, 402, "1", "60");
        Item(4, 50, 402, "1", "60", "S");
        Item(5, 50, 403, "1", "20");
        executa(QStringLiteral("insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV, "
                               "VLR_ADICIONAL) values (1, 3, 4.5)"));
        // Two of an addition at 1,50: worth 3,00.
        executa(QStringLiteral("insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV, "
                               "VLR_ADICIONAL, QTD_ADICIONAL) values (2, 3, 1.5, 2)"));
        executa(QStringLiteral("insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA) values (33, 50)"));
        // Tab 8: three rows of a beer short in stock (2 in stock, 3 asked) and a soda.
        PreVenda(51, "C", "8", "0", "0", "0");
        Item(6, 51, 404, "1", "9");
        Item(7, 51, 404, "1", "9");
        Item(8, 51, 404, "1", "9");
        Item(9, 51, 401, "1", "6");
        // Delivery order 9 at home: fee 8, a quick registration.
        PreVenda(52, "P", "9", "8", "0", "0", "ANA LIMA", "S");
        Item(10, 52, 401, "2", "6");
        executa(QStringLiteral("insert into TB_PREVENDA_CADASTRO (ID_CLIPREV, NOME, CPF_CNPJ) values "
                               "(70, 'ANA LIMA', '12345678909')"));
        executa(QStringLiteral("insert into TB_PREVENDA_CLIENTE (ID_CLIPREV, ID_PREVENDA) values (70, 52)"));
        // Closed (issued) pre-sale: never listed.
        PreVenda(53, "M", "10", "0", "0", "0");
        executa(QStringLiteral("update TB_PREVENDA set STATUS = 'E' where ID_PREVENDA = 53"));
    }

    void SetUp() override
    {
        opcoes.estoque.estoqueNegativo = false;
        opcoes.braskNovo = true;
        opcoes.tipoImporta = QStringLiteral("M");
        venda = std::make_unique<TVendaPdv>(conexao(), TParametrosVenda{});
        venda->AbreVenda();
    }
    TResultadoPreVenda importa(int id) { return AbreCupomPreVenda(*venda, {{id, QString(), QString(), 0}}, opcoes, acoes); }
    TItensVendaAberta &itens() { return venda->gravacao().Aberta.itens; }
    const TCabecalhoVendaAberta &nota() { return venda->gravacao().Aberta.cabecalho; }

    TOpcoesPreVenda opcoes;
    TAcoesImportacaoDav acoes;
    std::unique_ptr<TVendaPdv> venda;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook = tavil::test::RecordingMessageHook::install();
};

TEST_F(ImportacaoPreVenda, FeeAndCoverAsExpensesAdditionsAsSurcharge)
{
    const TResultadoPreVenda r = importa(50);
    EXPECT_EQ(r.documentos, 1);
    // Two sodas and the pizza; the cancelled pizza and the show stay out.
    ASSERT_EQ(itens().quantidade(), 3);
    EXPECT_EQ(itens().linhas.at(0).aberto.itensPreVenda, QStringLiteral("1"));
    EXPECT_EQ(itens().linhas.at(2).aberto.itensPreVenda, QStringLiteral("3"));
    EXPECT_EQ(venda->SubTotal(), C("72"));
    EXPECT_EQ(nota().despesas, C("17"));   // 10 + 5 + 2
    EXPECT_EQ(nota().acrescimo, C("7.5")); // 4,50 and 2 x 1,50
    EXPECT_EQ(nota().indicadorPresenca, 1);
    const auto &lista = venda->gravacao().Aberta.importados.preVendas;
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, 50);
    EXPECT_EQ(lista[0].idCartao, 33);
    EXPECT_EQ(lista[0].tipo, QStringLiteral("M"));
    EXPECT_EQ(venda->gravacao().PreVendasImportadas(), QList<int>{50});
}

TEST_F(ImportacaoPreVenda, FeeAndCoverAsItemsAndEqualItemsGrouped)
{
    opcoes.produtoServico = 490;
    opcoes.produtoCouvert = 491;
    opcoes.agrupar = true;
    importa(50);
    // The two sodas as one line, the pizza, the fee and the cover.
    ASSERT_EQ(itens().quantidade(), 4);
    std::map<QString, std::pair<QString, Currency>> linhas;
    for (const TItemVendaPdv &l : itens().linhas)
        linhas[QString::number(l.idIdentificador)] = {l.aberto.itensPreVenda, l.quantidade};
    EXPECT_EQ(linhas[QStringLiteral("401")].second, C("2"));
    EXPECT_TRUE(linhas[QStringLiteral("401")].first == QStringLiteral("1,2") ||
                linhas[QStringLiteral("401")].first == QStringLiteral("2,1"));
    EXPECT_EQ(linhas[QStringLiteral("490")].first, QStringLiteral("0"));
    EXPECT_EQ(linhas[QStringLiteral("491")].first, QStringLiteral("0"));
    EXPECT_EQ(venda->SubTotal(), C("87")); // 12 + 60 + 10 + 5
    EXPECT_EQ(nota().despesas, C("2"));
}

TEST_F(ImportacaoPreVenda, ShortProductWarnedOnceAndAllItsRowsOut)
{
    importa(51);
    ASSERT_EQ(itens().quantidade(), 1);
    EXPECT_EQ(itens().linhas.at(0).idIdentificador, 401);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Quantidade insuficiente em estoque.")));
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 404 - CERVEJA\r"
                             "Qtd. estoque: 2,00\rQtd. Brask: 3,00\r\r"
                             "A importação desse item será cancelada."));
    // Selling without stock looks at nothing.
    opcoes.estoque.estoqueNegativo = true;
    SetUp();
    opcoes.estoque.estoqueNegativo = true;
    importa(51);
    EXPECT_EQ(itens().quantidade(), 4);
}

TEST_F(ImportacaoPreVenda, DeliveryOrderQuickRegistrationAndFeeAsExpense)
{
    opcoes.produtoServico = 490; // a delivery fee never becomes an item
    importa(52);
    ASSERT_EQ(itens().quantidade(), 1);
    EXPECT_EQ(nota().despesas, C("8"));
    EXPECT_EQ(nota().indicadorPresenca, 4);
    const tavil::pos::TClienteAberto &cliente = venda->gravacao().Aberta.cliente;
    EXPECT_EQ(cliente.nome, QStringLiteral("ANA LIMA"));
    EXPECT_EQ(cliente.cpfCnpj, QStringLiteral("12345678909"));
    EXPECT_EQ(cliente.idCliente, 0);
    EXPECT_EQ(cliente.idPvCadastro, 70);
    EXPECT_EQ(cliente.perfilDeRisco, QStringLiteral("N"));
}

// A second delivery order of the same sale without a registration of its own does not keep the first one's.
TEST_F(ImportacaoPreVenda, ADeliveryWithoutRegistrationTakesNoneFromAnEarlierOne)
{
    PreVenda(54, "P", "11", "0", "0", "0", "RUI COSTA", "N");
    Item(11, 54, 401, "1", "6");
    importa(52);
    EXPECT_EQ(venda->gravacao().Aberta.cliente.idPvCadastro, 70);
    importa(54);
    const tavil::pos::TClienteAberto &cliente = venda->gravacao().Aberta.cliente;
    EXPECT_EQ(cliente.nome, QStringLiteral("RUI COSTA"));
    EXPECT_EQ(cliente.idPvCadastro, 0);
    EXPECT_EQ(nota().indicadorPresenca, 1);
    executa(QStringLiteral("delete from TB_PREVENDA_ITEM where ID_PREVENDA = 54"));
    executa(QStringLiteral("delete from TB_PREVENDA where ID_PREVENDA = 54"));
}

TEST_F(ImportacaoPreVenda, CustomerAccountListing)
{
    const auto todas = PesquisaPreVendas(conexao(), QString(), {});
    ASSERT_EQ(todas.size(), 3u); // the issued one is not open
    EXPECT_EQ(todas.front().descCartao, QStringLiteral("9")); // by description, last first
    const auto mesa = PesquisaPreVendas(conexao(), QStringLiteral("7"), {});
    ASSERT_EQ(mesa.size(), 1u);
    // Consumption 92 (the cancelled pizza out) less the show 20, plus the fee 10 and no additional value.
    EXPECT_EQ(mesa.front().totalPagar, C("82"));
    EXPECT_TRUE(PesquisaPreVendas(conexao(), QStringLiteral("7"), {50}).empty());
    EXPECT_TRUE(PesquisaPreVendas(conexao(), QStringLiteral("7' or '1'='1"), {}).empty());
}

} // namespace
