// An order brought into an open sale on the test database, lines and all: a serial line and a lot line
// with the order's discount, the observation and the unregistered buyer, the price-table notice, the
// order left out of later searches; the stock check of the order's total per product (the reserved
// question, two lines of one product); service lines switched off; a consigned order without default plan
// refused with the sale open before kept as it was.
#include "../routines/routines_fixture.h"

#include "../../../shared/routines/prices/price_tables_fixture.h"
#include "../entry/entry_values.h"
#include "pos/sale/entry/grid_line.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/kit_import.h"
#include "pos/sale/imports/order_lines_import.h"
#include "pos/sale/imports/order_search.h"
#include "pos/sale/imports/service_order_import.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/prices/price_table_picker.h"
#include "support/recording_message_hook.h"

using namespace rotinas_teste;
using namespace tavil::pos;
using tavil::platform::AnswerNo;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

namespace {

// Sets the current and the reserved quantity of a product. Both matter to the stock check: 5 in
// stock with 3 reserved leaves 2 that can be sold without a question.
void Estoque(int id, const char *qtd, const char *reserva = "0")
{
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = :Q, QTD_RESERV = :R where ID_IDENTIFICADOR = :I"),
            {QString::fromLatin1(qtd), QString::fromLatin1(reserva), id});
}

// Customer and seller are 0, so these orders load no customer and bring no seller. A tabela of 0
// is bound as an empty QVariant, which stores null: an order without a price table.
void Pedido(int id, int status, const char *observacao, int tabela = 0)
{
    executa(QStringLiteral("insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, "
                           "DT_PEDIDO, OBSERVACAO, ID_TAB_PRECO) values (:P, 4, 0, 0, :S, current_date, :O, :T)"),
            {id, status, QString::fromUtf8(observacao), tabela > 0 ? QVariant(tabela) : QVariant()});
}

void Linha(int item, int pedido, int produto, const char *qtd, const char *unit, const char *desc, int tipo = 0)
{
    executa(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
                           "VLR_DESC, VLR_TOTAL, PRC_CUSTO, TIPO_ITEM) values (:I, :P, :D, :Q, :U, :V, :Q * :U - :V, 1, :T)"),
            {item, pedido, produto, QString::fromLatin1(qtd), QString::fromLatin1(unit), QString::fromLatin1(desc), tipo});
}

// The database rows are seeded once for the suite, while the sale, the options and the recorded
// messages are new for each test. A test that changed a seeded row would change what the tests
// after it see.
class ImportacaoDav : public ::testing::Test
{
protected:
    // Static, as googletest runs it before the first fixture object exists; it can use the free
    // helpers but not the sale or the hook.
    static void SetUpTestSuite()
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PED_VENDA_SERIAL"), QStringLiteral("TB_PED_VENDA_LOTE"), QStringLiteral("TB_EST_SERIAL"),
             QStringLiteral("TB_LOTE"), QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PED_VENDA_NOME"),
             QStringLiteral("TB_PED_VENDA_CADASTRO"), QStringLiteral("TB_PEDIDO_VENDA"),
             QStringLiteral("TB_EST_KIT_ITEM"), QStringLiteral("TB_FUNCIONARIO"), QStringLiteral("TB_OS_ITEM_SERIAL"), QStringLiteral("TB_OS_ITEM"), QStringLiteral("TB_OS"),
             QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE")});
        produto({201, QStringLiteral("NOTEBOOK"), QStringLiteral("7890000000201")});
        produto({202, QStringLiteral("VACINA"), QStringLiteral("7890000000202")});
        produto({203, QStringLiteral("CADEIRA"), QStringLiteral("7890000000203")});
        produto({204, QStringLiteral("MESA"), QStringLiteral("7890000000204")});
        // The service: its last value, 9, is also the TIPO_ITEM of the line in order 126. It has
        // no barcode and gets no quantity below.
        produto({205, QStringLiteral("INSTALACAO"), QString(), QString(), QStringLiteral("UN"), QStringLiteral("A"), 9});
        produto({206, QStringLiteral("CANETA"), QStringLiteral("7890000000206")});
        Estoque(201, "10");
        Estoque(202, "10");
        // 5 in stock less 3 reserved leaves 2. Order 124 asks for 4, which fits the stock but not
        // the free part, so it leads to the reserved question.
        Estoque(203, "5", "3");
        // The shortage cases rest on these 5: order 125 asks for 3 + 3, service order 52 for 6,
        // and two of kit 9 for 6.
        Estoque(204, "5");
        Estoque(206, "50");
        // Makes the notebook a product sold by serial number. The id 201 serves here as ID_ESTOQUE
        // and elsewhere as ID_IDENTIFICADOR.
        executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 201"));
        executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOTE_VENDA = 'S', BAIXA_LOTE_PDV = 'A' "
                               "where ID_IDENTIFICADOR = 202"));
        executa(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) "
                               "values (31, 201, 'SN-0031', 'A')"));
        // The expiry date is counted from today, so the lot is still valid whenever the tests are
        // run.
        executa(QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                               "values (7, 202, 'L7', dateadd(30 day to current_date), 10)"));
        // The one order here with a price table (2), an observation and a buyer's name, so a
        // single import covers all three.
        Pedido(123, 1, "Entregar à tarde", 2);
        Linha(1, 123, 201, "1", "2500", "100");
        Linha(2, 123, 202, "2", "40", "0");
        executa(QStringLiteral("insert into TB_PED_VENDA_SERIAL (ID_ITEMPED, ID_SERIAL) values (1, 31)"));
        executa(QStringLiteral("insert into TB_PED_VENDA_LOTE (ID_ITEMPED, ID_LOTE, QTIDADE) values (2, 7, 2)"));
        executa(QStringLiteral("insert into TB_PED_VENDA_NOME (ID_PEDIDO, NOME, CPF_CNPJ) values "
                               "(123, 'CARLOS SOUZA', '123.456.789-09')"));
        executa(QStringLiteral("insert into TB_PED_VENDA_CADASTRO (ID_PEDIDO, E_MAIL) values "
                               "(123, 'carlos@exemplo.com.br')"));
        Pedido(124, 1, "");
        Linha(3, 124, 203, "4", "100", "0");
        Linha(4, 124, 206, "1", "3", "0");
        Pedido(125, 1, "");
        // Each of the two lines fits the 5 in stock by itself; together they ask for 6. That shows
        // whether the check adds up the lines of one product.
        Linha(5, 125, 204, "3", "500", "0");
        Linha(6, 125, 204, "3", "500", "0");
        Pedido(126, 1, "");
        Linha(7, 126, 205, "1", "80", "0", 9);
        // Status 16 makes this the consigned order; it is refused as long as the default plan
        // parameter is empty.
        Pedido(127, 16, "Consignado");
        Linha(8, 127, 206, "2", "3", "0");
        // Service orders: 50 of services only; 51 of a serial product, a service and a price table.
        executa(QStringLiteral("insert into TB_OS (ID_OS, ID_STATUS, DT_OS, VLR_TOTAL) values (50, 1, current_date, 80)"));
        // The total is 2500 for the notebook plus 80 for the service, the amount the sale must
        // show after the import.
        executa(QStringLiteral("insert into TB_OS (ID_OS, ID_STATUS, DT_OS, VLR_TOTAL, ID_TAB_PRECO) values "
                               "(51, 1, current_date, 2580, 3)"));
        const auto itemOs = [](int item, int os, int produto, const char *qtd, const char *unit) {
            executa(QStringLiteral("insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNITARIO, "
                                   "VLR_DESCONTO, VLR_TOTAL, PRC_CUSTO) values (:I, :O, :P, :Q, :U, 0, :T, 1)"),
                    {item, os, produto, QString::fromLatin1(qtd), QString::fromLatin1(unit),
                     QString::fromLatin1(unit)});
        };
        itemOs(1, 50, 205, "1", "80");
        itemOs(2, 51, 201, "1", "2500");
        itemOs(3, 51, 205, "1", "80");
        executa(QStringLiteral("insert into TB_OS_ITEM_SERIAL (ID_ITEMOS, ID_SERIAL) values (2, 31)"));
        // 52: six tables where five are in stock.
        executa(QStringLiteral(
            "insert into TB_OS (ID_OS, ID_STATUS, DT_OS, VLR_TOTAL) values (52, 1, current_date, 3000)"));
        itemOs(4, 52, 204, "6", "500");
        executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'MARIA', 'A')"));
        executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (7, 'CAIXA JOAO', 'A')"));
        // Written out instead of using Pedido, which stores seller 0; the seller question needs an
        // order with a seller of its own, here 4.
        executa(QStringLiteral("insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, "
                               "DT_PEDIDO) values (128, 4, 0, 4, 1, current_date)"));
        Linha(9, 128, 206, "1", "3", "0");
        // Kits: 10 one table each; 9 three pens and three tables each; 11 a pen and an inactive product.
        produto({207, QStringLiteral("LAPIS"), QStringLiteral("7890000000207"), QString(), QStringLiteral("UN"),
                 QStringLiteral("I")});
        // Plenty of stock for the inactive product, so kit 11 is refused for its status and not
        // for a shortage.
        Estoque(207, "50");
        // A kit row has its own price: a table costs 450 in a kit and 500 in the orders, so a
        // subtotal shows which price was taken.
        const auto itemKit = [](int item, int kit, int produto, const char *qtd, const char *valor) {
            executa(QStringLiteral("insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM) "
                                   "values (:I, :K, :P, :Q, :V)"),
                    {item, kit, produto, QString::fromLatin1(qtd), QString::fromLatin1(valor)});
        };
        itemKit(1, 10, 204, "1", "450");
        itemKit(2, 9, 206, "3", "2.5");
        itemKit(3, 9, 204, "3", "450");
        // The pen of kit 11 is active and in stock, so taking the kit out has to cover a line that
        // could have been sold.
        itemKit(4, 11, 206, "1", "2.5");
        itemKit(5, 11, 207, "1", "1");
    }

    // Some tests call this again midway to get a new sale. It sets the parameter, three options
    // and the sale; importaServico, composicaoAuto, acoes, tabelasDefinidas and the hook keep what
    // the test gave them.
    void SetUp() override
    {
        estacao_teste::parametro(QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO"), QString());
        // With negative stock off, a line above the stock is refused, which the shortage tests
        // rely on.
        opcoes.estoqueNegativo = false;
        opcoes.solicitaSerial = true;
        opcoes.nivelReserva = 1;
        // Replaces and destroys the sale of an earlier SetUp call, so a reference taken into that
        // one must not be used afterwards.
        venda = std::make_unique<TVendaPdv>(conexao(), TParametrosVenda{});
        venda->AbreVenda();
        venda->gravacao().Aberta.cabecalho.informacaoComplementar = QStringLiteral("Troca de mercadoria");
    }

    // The fixed false switches the seller check off, so no seller question mixes with the messages
    // a test counts. The seller test calls the import directly to switch it on.
    TResultadoImportacaoDav importa(int pedido, bool observacao = false)
    {
        return AbreCupomPedidoOrcamento(*venda, pedido, observacao, false, opcoes, acoes);
    }
    TItensVendaAberta &itens() { return venda->gravacao().Aberta.itens; }
    // Takes the item number as the sale shows it, counted from 1. A number outside the list, 0
    // included, makes at() throw instead of reading past the end.
    const TItemVendaPdv &item(int linha) { return itens().linhas.at(std::size_t(linha - 1)); }

    TOpcoesImportacaoDav opcoes;
    // The callbacks are filled by position: four are empty and the fifth notes the price table
    // handed over. Tests assign the others by name when they need them.
    TAcoesImportacaoDav acoes{{}, {}, {}, {}, [this](int id) { tabelasDefinidas << id; }};
    QList<int> tabelasDefinidas;
    std::unique_ptr<TVendaPdv> venda;
    // Installed while the fixture object is built, so a second SetUp call keeps the same hook with
    // its texts and answers; that is why tests clear it between two parts.
    std::shared_ptr<tavil::test::RecordingMessageHook> hook = tavil::test::RecordingMessageHook::install();
};

TEST_F(ImportacaoDav, OrderLinesWithSerialLotObservationBuyerAndPriceTable)
{
    const TResultadoImportacaoDav r = importa(123, true);
    EXPECT_EQ(r.cabecalho, ResultadoCabecalhoPedido::Importado);
    EXPECT_EQ(r.linhasImportadas, 2);
    ASSERT_EQ(itens().quantidade(), 2);
    EXPECT_EQ(item(1).idItemPedido, 1);
    EXPECT_EQ(item(1).descontoItem, C("100"));
    // The product has a code of 13 digits; the item keeps it with a zero in front, 14 in all.
    EXPECT_EQ(item(1).aberto.codigoBarras, QStringLiteral("07890000000201"));
    EXPECT_EQ(item(2).idItemPedido, 2);
    // 2500 - 100 for the notebook plus 2 * 40 for the vaccine.
    EXPECT_EQ(venda->SubTotal(), C("2480"));
    auto &g = venda->gravacao();
    // linhas counts from 0, unlike item(): entry 0 is the serial line and entry 1 the lot line.
    // Each must hold its own kind of record and leave the other list empty.
    EXPECT_EQ(g.Aberta.itens.linhas[0].seriais, QList<int>{31});
    EXPECT_TRUE(g.Aberta.itens.linhas[0].lotes.empty());
    EXPECT_TRUE(g.Aberta.itens.linhas[1].seriais.isEmpty());
    EXPECT_EQ(g.Aberta.itens.linhas[1].lotes, (std::vector<TLoteItemVendaPdv>{{7, C("2")}}));
    // The grid: the serial line, its discount line and the lot line.
    ASSERT_EQ(venda->cupom().linhas().size(), 3);
    EXPECT_EQ(LeLinhaCupom(venda->cupom().linhas().at(1)).descricao, QStringLiteral("Desconto sobre o item anterior"));
    // The third grid line is item 002: the discount line takes a place in the grid but no item
    // number.
    EXPECT_EQ(LeLinhaCupom(venda->cupom().linhas().at(2)).item, QStringLiteral("002"));
    EXPECT_EQ(g.Aberta.cabecalho.informacaoComplementar,
              QStringLiteral("Troca de mercadoria; Entregar à tarde"));
    EXPECT_EQ(g.Aberta.cliente.nome, QStringLiteral("CARLOS SOUZA"));
    EXPECT_EQ(g.Aberta.cliente.cpfCnpj, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(g.Aberta.cliente.email, QStringLiteral("carlos@exemplo.com.br"));
    EXPECT_EQ(g.Aberta.cabecalho.idTabelaPreco, 2);
    // Comparing the whole list also proves that the import showed no second message.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Atenção:\r\nDAV com Tabela de Preços, os valores serão mantidos.")});
    // The order's table becomes the sale's.
    EXPECT_EQ(tabelasDefinidas, QList<int>{2});
    // The sale's orders are left out of the next search.
    TFiltroPedidos f;
    f.numero = QStringLiteral("123");
    // The list is taken from the sale itself, so the step from a finished import to the next
    // search is tested together.
    f.jaImportados = PedidosImportados(g);
    EXPECT_EQ(f.jaImportados, QList<int>{123});
    EXPECT_TRUE(PesquisaPedidos(conexao(), f).empty());
}

TEST_F(ImportacaoDav, ReservedQuestionNoLeavesTheLineOut)
{
    // Four chairs fit the 5 in stock but not the 2 left after the reservation, so the import asks.
    // No refuses that line; the pen line needs no answer.
    hook->answers = {AnswerNo};
    const TResultadoImportacaoDav r = importa(124);
    EXPECT_EQ(r.linhasImportadas, 1);
    EXPECT_EQ(r.linhasRecusadas, 1);
    ASSERT_EQ(itens().quantidade(), 1);
    // The pen is the second line of the order but item 1 of the sale: items are numbered as they
    // come in, and a refused line leaves no gap.
    EXPECT_EQ(item(1).idIdentificador, 206);
    const QStringList t = hook->texts();
    // The question comes first, then, after No, the notice that the line is left out.
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("Existe quantidade em estoque mas está RESERVADA."))) << t[0].toStdString();
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("Quantidade insuficiente em estoque."))) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains(QStringLiteral("Qtd. DAV: 4,00"))) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains(QStringLiteral("Quantidade reservada: 3,00"))) << t[1].toStdString();
    EXPECT_TRUE(t[1].endsWith(QStringLiteral("A importação desse item será cancelada."))) << t[1].toStdString();
}

TEST_F(ImportacaoDav, TwoLinesOfOneProductAboveTheStockOneMessageBothOut)
{
    // 3 + 3 = 6 against 5 in stock: the product is judged by the order's total, so one message
    // stands for both refused lines.
    const TResultadoImportacaoDav r = importa(125);
    EXPECT_EQ(r.linhasImportadas, 0);
    EXPECT_EQ(r.linhasRecusadas, 2);
    EXPECT_EQ(itens().quantidade(), 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("Qtd. DAV: 6,00")));
    // Automatic composition produces the shortage for the first line; the second is still left out, silently,
    // as the product was examined in this import already.
    hook->clear();
    opcoes.composicaoAuto = true;
    Currency pedida;
    // Receives the quantity that is short and answers true for produced. It just notes the amount
    // and writes no stock row.
    acoes.produzComposicao = [&](int, Currency falta) { pedida = falta; return true; };
    // Starts from an empty sale that does not have order 125 in its list yet.
    SetUp();
    opcoes.composicaoAuto = true;
    EXPECT_EQ(importa(125).linhasImportadas, 1);
    // The shortage is 6 asked less 5 in stock, so 1 is requested and not the whole quantity of the
    // line.
    EXPECT_EQ(pedida, C("1"));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(ImportacaoDav, ServiceLinesOffImportNothing)
{
    opcoes.importaServico = false;
    const TResultadoImportacaoDav r = importa(126);
    EXPECT_EQ(r.cabecalho, ResultadoCabecalhoPedido::Importado);
    EXPECT_EQ(r.linhasImportadas, 0);
    EXPECT_EQ(itens().quantidade(), 0);
    // The header alone is enough to list the order in the sale, even when none of its lines came
    // in.
    EXPECT_EQ(PedidosImportados(venda->gravacao()), QList<int>{126});
    // Switched on, the service line comes in without a stock check.
    SetUp();
    opcoes.importaServico = true;
    const TResultadoImportacaoDav s = importa(126);
    EXPECT_EQ(s.linhasImportadas, 1) << s.linhasRecusadas << hook->texts().join(u'|').toStdString();
}

TEST_F(ImportacaoDav, ConsignedWithoutPlanKeepsTheSaleOpenBefore)
{
    // The answer is for the chair line of order 124; the consigned order is refused without a
    // question. Clearing the hook afterwards leaves just the refusal's message to count.
    hook->answers = {AnswerNo};
    ASSERT_EQ(importa(124).linhasImportadas, 1);
    hook->clear();
    const Currency antes = venda->SubTotal();
    const TResultadoImportacaoDav r = importa(127);
    EXPECT_EQ(r.cabecalho, ResultadoCabecalhoPedido::ConsignadoSemPlano);
    EXPECT_EQ(itens().quantidade(), 1);
    EXPECT_EQ(venda->SubTotal(), antes);
    EXPECT_EQ(PedidosImportados(venda->gravacao()), QList<int>{124});
    EXPECT_EQ(hook->texts().size(), 1);
}

TEST_F(ImportacaoDav, ServiceOrderOfServicesOnlyImportsNothingAndTheSaleKeepsItsItem)
{
    // Order 124 comes first to put a pen in the sale, so the test can show that the empty import
    // leaves an existing item in place.
    hook->answers = {AnswerNo};
    ASSERT_EQ(importa(124).linhasImportadas, 1);
    hook->clear();
    opcoes.importaServico = false;
    const TResultadoImportacaoDav r = AbreCupomDavOs(*venda, 50, false, opcoes, acoes);
    EXPECT_EQ(r.cabecalho, ResultadoCabecalhoPedido::Importado);
    EXPECT_EQ(r.linhasImportadas, 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhum item do DAV-OS foi importado.\r\n\r\nO DAV-OS possuí "
                                                        "apenas serviço e a importação dos serviços não está habilitada.")});
    EXPECT_EQ(itens().quantidade(), 1);
    // Service order 50 is listed as imported although it gave the sale no line.
    EXPECT_EQ(OrdensServicoImportadas(venda->gravacao()), QList<int>{50});
}

// A line left out for want of stock is told with the document's quantity, a blank line before the closing
// sentence, and the screen's product photo gives way to the logo; a kit's short item likewise.
TEST_F(ImportacaoDav, AShortLineIsToldAndThePhotoGivesWayToTheLogo)
{
    int fotos = 0;
    // Counts the calls: one is expected for each import with a short product, so 1, 2 and 3 in the
    // course of this test.
    acoes.ocultaFoto = [&fotos] { ++fotos; };
    const TResultadoImportacaoDav r = AbreCupomDavOs(*venda, 52, false, opcoes, acoes);
    EXPECT_EQ(r.linhasImportadas, 0);
    ASSERT_GE(hook->texts().size(), 1) << hook->texts().join(u'|').toStdString();
    // Product 204 has nothing reserved, so the text has no reserved quantity line, unlike the one
    // for the chairs.
    EXPECT_EQ(hook->texts()[0],
              QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 204 - MESA\rQtd. estoque: "
                             "5,00\rQtd. DAV-OS: 6,00\r\rA importação desse item será cancelada."));
    EXPECT_EQ(fotos, 1);
    hook->clear();
    EXPECT_EQ(importa(125).linhasImportadas, 0); // an order's message has no blank line before it
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts()[0].endsWith(QStringLiteral("Qtd. DAV: 6,00\rA importação desse item será cancelada.")))
        << hook->texts()[0].toStdString();
    EXPECT_EQ(fotos, 2);
    hook->clear();
    // Two kits need 6 tables and 5 are in stock, so the tables stay out. The pens come in, and the
    // kit still counts as imported.
    ASSERT_EQ(AbreCupomKit(*venda, 9, 2, opcoes, acoes), ResultadoKit::Importado);
    EXPECT_EQ(fotos, 3);
}

TEST_F(ImportacaoDav, ServiceOrderLinesWithTheirSerialsAndThePriceTable)
{
    opcoes.importaServico = true;
    opcoes.solicitaSerial = false; // a service order's serials come as recorded, without asking
    const TResultadoImportacaoDav r = AbreCupomDavOs(*venda, 51, false, opcoes, acoes);
    EXPECT_EQ(r.linhasImportadas, 2);
    ASSERT_EQ(itens().quantidade(), 2);
    // A line from a service order is tied to its source by idItemOs, and idItemPedido stays 0;
    // order lines fill idItemPedido instead.
    EXPECT_EQ(item(1).idItemOs, 2);
    EXPECT_EQ(item(1).idItemPedido, 0);
    EXPECT_EQ(item(2).idItemOs, 3);
    EXPECT_EQ(venda->gravacao().Aberta.itens.Seriais(), QList<int>{31});
    // 2500 + 80: the recorded values are kept although the service order names a price table.
    EXPECT_EQ(venda->SubTotal(), C("2580"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção:\r\nDAV-OS com Tabela de Preços, os valores serão mantidos.")});
    EXPECT_EQ(tabelasDefinidas, QList<int>{3});
}

TEST_F(ImportacaoDav, SellerQuestionNamesTheSaleSellerAndYesTakesTheOrders)
{
    auto &nota = venda->gravacao().Aberta.cabecalho;
    // The sale already has seller 7 and order 128 has seller 4; the question depends on the two
    // being different.
    nota.idVendedor = 7;
    QString rodape;
    acoes.mostraVendedor = [&](const QString &nome) { rodape = nome; };
    hook->answers = {tavil::platform::AnswerYes};
    ASSERT_EQ(AbreCupomPedidoOrcamento(*venda, 128, false, true, opcoes, acoes).linhasImportadas, 1);
    ASSERT_FALSE(hook->texts().isEmpty());
    // The sale's seller is named first and the order's second; swapping them would turn the
    // meaning of Yes around.
    EXPECT_EQ(hook->texts()[0], PerguntaVendedorImportacao(7, QStringLiteral("CAIXA JOAO"), 4, QStringLiteral("MARIA")));
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("7 - CAIXA JOAO")));
    EXPECT_EQ(nota.idVendedor, 4);
    EXPECT_EQ(rodape, QStringLiteral("MARIA"));
    // Without the check (several orders of different sellers) the sale's seller stays, unasked.
    SetUp();
    // The hook outlives SetUp, so the seller question from the first part has to be removed before
    // checking that nothing is asked.
    hook->clear();
    // A new reference is needed: SetUp replaced the sale, and nota still refers to the one that
    // was destroyed.
    auto &outra = venda->gravacao().Aberta.cabecalho;
    outra.idVendedor = 7;
    ASSERT_EQ(AbreCupomPedidoOrcamento(*venda, 128, false, false, opcoes, acoes).linhasImportadas, 1);
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(outra.idVendedor, 7);
}

TEST_F(ImportacaoDav, KitLinesCountWhatTheSaleHolds)
{
    ASSERT_EQ(AbreCupomKit(*venda, 10, 2, opcoes, acoes), ResultadoKit::Importado);
    ASSERT_EQ(itens().quantidade(), 1);
    EXPECT_EQ(item(1).aberto.idKit, 10);
    // Two kits of one table each become a single line with quantity 2, not two lines.
    EXPECT_EQ(item(1).quantidade, C("2"));
    // Two kits of three tables each: 5 in stock, 2 in the sale; the pens come in, the tables do not.
    ASSERT_EQ(AbreCupomKit(*venda, 9, 2, opcoes, acoes), ResultadoKit::Importado);
    ASSERT_EQ(itens().quantidade(), 2);
    EXPECT_EQ(item(2).idIdentificador, 206);
    EXPECT_EQ(item(2).quantidade, C("6"));
    // 2 tables at 450 plus 6 pens at 2.50: 900 + 15.
    EXPECT_EQ(venda->SubTotal(), C("915"));
    ASSERT_EQ(hook->texts().size(), 1);
    // The message counts the 6 tables of this kit and the 2 the sale already holds, as both draw
    // on the same 5 in stock.
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("Qtd. Kit: 8,00"))) << hook->texts()[0].toStdString();
    // The kit imported last again: No leaves it out.
    hook->answers = {AnswerNo};
    // Kit 9 was the last one imported, so the import asks first; after No the sale keeps its two
    // items.
    EXPECT_EQ(AbreCupomKit(*venda, 9, 1, opcoes, acoes), ResultadoKit::Repetido);
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kPerguntaKitRepetido));
    EXPECT_EQ(itens().quantidade(), 2);
}

TEST_F(ImportacaoDav, KitWithAnInactiveProductIsTakenOutAndTheSaleKept)
{
    ASSERT_EQ(AbreCupomKit(*venda, 10, 1, opcoes, acoes), ResultadoKit::Importado);
    const Currency antes = venda->SubTotal();
    EXPECT_EQ(AbreCupomKit(*venda, 11, 1, opcoes, acoes), ResultadoKit::ProdutoInativo);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Produto inativo no estoque.\r\rItem: 207 - LAPIS")));
    EXPECT_EQ(itens().quantidade(), 1);
    EXPECT_EQ(venda->SubTotal(), antes);
    EXPECT_EQ(venda->gravacao().Aberta.importados.kits, std::vector<int>{10});
    // One grid line, the table of kit 10: the pen of kit 11 is gone from the grid as well as from
    // the items and the subtotal.
    EXPECT_EQ(venda->cupom().linhas().size(), 1);
}

// A table chosen for the sale prices each kit line and is announced once: table 5 takes 5 % off the unit
// value, table 6 10 % through the discount; the lines record their table.
TEST_F(ImportacaoDav, KitLinesFollowTheSalesPriceTable)
{
    // The price tables are not among those the suite empties, so rows with ids 5 and 6 from
    // elsewhere are cleared here.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_EST_TAB_PRECO")});
    // Apart from the percentage, the two tables differ in the fifth argument: 1 for the one that
    // lowers the unit value, 0 for the one that fills the discount.
    tavil::test::InsereTabelaPreco(conexao(), 5, QStringLiteral("UNITARIO 5"), 0, 1, QStringLiteral("5"));
    tavil::test::InsereTabelaPreco(conexao(), 6, QStringLiteral("DESCONTO 10"), 0, 0, QStringLiteral("10"));
    tavil::shared::TPesqTabelaPrecos tabela(conexao());
    tabela.setUsar_Tab_Preco(true);
    tabela.setTabelaPreco(5, false, true);
    // The sale gets a pointer to this local object, not a copy, so a table chosen later through
    // tabela also counts for the next import. The object must live as long as the sale uses it.
    venda->tabelaPrecos = &tabela;
    ASSERT_EQ(AbreCupomKit(*venda, 9, 1, opcoes, acoes), ResultadoKit::Importado);
    ASSERT_EQ(itens().quantidade(), 2);
    // One notice for two lines: the table is announced once for the kit, not per product.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Atenção:\r\nTabela de Preços indicada.\r\nOs valores serão "
                                                        "calculados com base na Tabela.")});
    struct Esperado
    {
        int linha;
        const char *unitario, *desconto, *tabela;
    };
    // Checks one line against unit value, discount and table, all given as text. The trace adds
    // the line number to a failure, since the same checks serve four lines.
    const auto confere = [&](const Esperado &e) {
        SCOPED_TRACE(e.linha);
        EXPECT_EQ(item(e.linha).unitario, C(e.unitario));
        EXPECT_EQ(item(e.linha).descontoItem, C(e.desconto));
        EXPECT_EQ(item(e.linha).idTabelaPreco, QString::fromLatin1(e.tabela).toInt()); // "": none
    };
    // Three pens at 2,50 and three tables at 450,00, each 5 % less.
    for (const Esperado &e : {Esperado{1, "2.38", "0", "5"}, Esperado{2, "427.5", "0", "5"}})
        confere(e);
    // The unit value is rounded before it is multiplied: 2.50 less 5 % is 2.375, stored as 2.38.
    // So 3 * 2.38 = 7.14, plus 3 * 427.50 = 1282.50.
    EXPECT_EQ(venda->SubTotal(), C("1289.64"));
    // Table 6 on a later kit: the discount field takes it (one table at 450,00: 45,00 off).
    tabela.setTabelaPreco(6, false, true);
    hook->clear();
    ASSERT_EQ(AbreCupomKit(*venda, 10, 1, opcoes, acoes), ResultadoKit::Importado);
    ASSERT_EQ(itens().quantidade(), 3);
    confere({3, "450", "45", "6"});
    // 1289.64 + 450 - 45: the earlier lines keep the prices of table 5 after the change to table
    // 6.
    EXPECT_EQ(venda->SubTotal(), C("1694.64"));
    EXPECT_EQ(hook->texts().size(), 1);
    // Without a table the kit's own prices stand; only the repeated kit is asked about.
    venda->tabelaPrecos = nullptr;
    hook->clear();
    hook->answers = {tavil::platform::AnswerYes};
    // This brings the tables in the sale to 3 + 1 + 1 = 5, exactly the stock, so no shortage
    // message joins the question.
    ASSERT_EQ(AbreCupomKit(*venda, 10, 1, opcoes, acoes), ResultadoKit::Importado);
    confere({4, "450", "0", ""});
    EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(kPerguntaKitRepetido)});
}

} // namespace
