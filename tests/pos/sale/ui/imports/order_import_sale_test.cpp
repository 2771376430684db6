// Orders brought into the sale from the sale screen offscreen on the test database: Insert, "Pedido
// Orçamento", the order found by its number and Enter: with no sale open one is opened for it and its lines
// fill the grid and the total; the same order is not offered again in that sale; a consigned order without
// the default plan is refused and the sale open before keeps its item and total.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "../../../../shared/routines/prices/price_tables_fixture.h"
#include "../../routines/routines_fixture.h"
#include "../entry/fiscal_config_fixture.h"
#include "../tela_venda_fixture.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/imports/order_header_import.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "pos/sale/ui/entry/lot_picker.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "pos/sale/ui/imports/import_chooser.h"
#include "pos/sale/ui/imports/order_import_form.h"
#include "support/wait_popup_recorder.h"
#include <QLabel>

using namespace tela_venda_teste;

namespace {

// Runs order imports through the real sale screen: Insert opens the chooser, the chooser leads to
// the order window, and the chosen order's lines end up in the open sale. SetUp seeds the orders,
// builds registro on the base fixture's data module and replaces the modal calls with functions
// that press the keys a cashier would. A test calls criaELiga(), sets numero and the hook's
// answers, and then sends Insert; the whole chain has finished when that key press returns. Tests
// that meet further dialogs wrap registro->executaModal and pass on what they do not recognise.
// The results are read both from the sale in memory and from the screen.
class PedidoNaVenda : public TelaVenda
{
protected:
    void SetUp() override
    {
        // Detail rows are listed before the orders, lots and products they refer to. Serials and
        // price tables are not in this list, so the tests that use them clear those themselves.
        test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_SERIAL", "TB_PED_VENDA_LOTE", "TB_PED_VENDA_PARCELAS",
                                                    "TB_PED_VENDA_ITEM", "TB_PED_VENDA_NOME", "TB_PED_VENDA_CADASTRO",
                                                    "TB_PEDIDO_VENDA", "TB_LOTE", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO",
                                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        rotinas_teste::produto({301, QStringLiteral("CAFE 500G"), QStringLiteral("7890000000301")});
        rotinas_teste::produto({302, QStringLiteral("ACUCAR 1KG"), QStringLiteral("7890000000302")});
        executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100"));
        // The shelf price of 5 differs from the order prices of 18 and 4.50 on purpose: at shelf
        // prices order 130 would total 15,00 and not 39,50, so the total tells which prices were
        // used.
        executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 5"));
        // Order 130 has 2 x 18 less 1 of discount, 35, plus 1 x 4.50, which makes 39.50. Order 131
        // has another status, and ConsignedWithoutPlanKeepsTheSaleOpenBefore expects it to be
        // refused as consigned.
        for (const char *sql :
             {"insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO) "
              "values (130, 4, 0, 0, 1, current_date)",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, "
              "VLR_TOTAL, TIPO_ITEM) values (1, 130, 301, 2, 18, 1, 35, 0)",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, "
              "VLR_TOTAL, TIPO_ITEM) values (2, 130, 302, 1, 4.5, 0, 4.5, 0)",
              "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO) "
              "values (131, 4, 0, 0, 16, current_date)",
              "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, "
              "VLR_TOTAL, TIPO_ITEM) values (3, 131, 302, 1, 4.5, 0, 4.5, 0)"})
            executa(QString::fromUtf8(sql));
        // Left without a value so that there is no default plan, the condition under which the
        // consigned order is refused.
        estacao_teste::parametro(QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO"), QString());
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        // Has to come after the base SetUp, because registro is built on *dm.
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        // The chooser: Enter on its first panel, "Pedido Orçamento".
        modal = [](QDialog &d) {
            d.show();
            QApplication::setActiveWindow(&d);
            // The key goes to whatever has the focus, so this also relies on the chooser opening
            // with the focus on its first panel.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return d.result();
        };
        // The order window: the number typed, Enter to search and Enter on the order.
        registro->executaModal = [this](QDialog &d) {
            // Any other dialog fails the test here and is answered as rejected. A test that
            // expects one has to replace executaModal and handle it first.
            auto *j = dynamic_cast<TFormImportaDav *>(&d);
            EXPECT_NE(j, nullptr);
            if (!j)
                return int(QDialog::Rejected);
            j->show();
            QApplication::setActiveWindow(j);
            // comObservacao and numero are read when the window opens and not when this function
            // is stored, so a test can change them between two Inserts.
            j->cbImpOBS->setChecked(comObservacao);
            j->edtNumero->setText(numero);
            QTest::keyClick(j->edtNumero, Qt::Key_Return);
            // One entry for each opening of the window, zero included. This is how a test sees
            // that an order was not offered.
            encontrados << j->dbgDavs->rowCount();
            // With nothing found there is no row to press Enter on. The window is not accepted,
            // and its result goes back as it is.
            if (j->dbgDavs->rowCount() > 0) {
                salvaTela(j, QStringLiteral("importacao_dav_na_venda"));
                QTest::keyClick(j->dbgDavs, Qt::Key_Return);
            }
            return j->result();
        };
        // registro fills in the screen's hooks, so it must exist before the screen is created in
        // criaELiga().
        preparaGanchos = [this](TGanchosPrincipal &g) { registro->Instala(g); };
        TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
    }
    void TearDown() override
    {
        // registro was built on the base fixture's data module and is destroyed before the base
        // class tears down.
        registro.reset();
        TelaVenda::TearDown();
    }
    // Liga() needs the finished screen, so it follows cria(). False means that there is no screen
    // to work with, which is why the tests wrap this call in ASSERT_TRUE.
    bool criaELiga()
    {
        if (!cria())
            return false;
        registro->Liga(*tela);
        tela->show();
        return true;
    }
    std::unique_ptr<TRegistroVendaTela> registro;
    // The order number to be typed in the order window. It keeps its value, so a second Insert
    // asks for the same order unless the test changes it.
    QString numero;
    bool comObservacao = false; // "Importar observações" ticked in the order window
    QList<int> encontrados;
};

// One order chosen with "Importar observações" carries its observation into the sale it opens and, after
// "; ", into a sale already open.
TEST_F(PedidoNaVenda, ObservationOfOneChosenOrderGoesIntoAnOpenSaleToo)
{
    executa(QStringLiteral(
        "update TB_PEDIDO_VENDA set OBSERVACAO = 'ENTREGAR NA PORTARIA' where ID_PEDIDO = 130"));
    executa(QStringLiteral(
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, "
        "DT_PEDIDO, OBSERVACAO) values (132, 4, 0, 0, 1, current_date, 'PAGO NO BALCAO')"));
    executa(
        QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, "
                       "VLR_UNIT, VLR_DESC, VLR_TOTAL, TIPO_ITEM) values (4, 132, 302, 1, 4.5, 0, 4.5, 0)"));
    ASSERT_TRUE(criaELiga());
    // Covers every question that has no queued answer, so these tests need not know how many the
    // import asks.
    hook->defaultAnswer = platform::AnswerYes;
    comObservacao = true;
    numero = QStringLiteral("130");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    // No sale was opened beforehand: the import opened this one.
    ASSERT_TRUE(tela->bCupomAberto);
    const auto &nota = registro->venda()->gravacao().Aberta.cabecalho;
    EXPECT_EQ(nota.informacaoComplementar, QStringLiteral("ENTREGAR NA PORTARIA"));
    numero = QStringLiteral("132");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    // Two lines from order 130 and one from order 132: the second order joined the open sale
    // instead of starting another.
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 3);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.informacaoComplementar,
              QStringLiteral("ENTREGAR NA PORTARIA; PAGO NO BALCAO"));
    tela->CancelaVendaAtual(false);
}

TEST_F(PedidoNaVenda, InsertImportsTheOrderIntoASaleOpenedForIt)
{
    ASSERT_TRUE(criaELiga());
    numero = QStringLiteral("130");
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    ASSERT_NE(registro->venda(), nullptr);
    // The sale counts items and the grid counts printed lines, so the two numbers differ once an
    // item has a discount.
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 2);
    // Two items and the first one's discount line.
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 3);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("39,50"));
    salvaTela(tela.get(), QStringLiteral("pos_venda_dav_importado"));
    // The order is not offered again in this sale.
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    // The first Insert found the order and the second found nothing, although numero is still 130.
    // The unchanged grid confirms that no line came in twice.
    EXPECT_EQ(encontrados, (QList<int>{1, 0}));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 3);
}

// An order of another seller: the question names both, then the order comes in under the wait window,
// which is gone once its lines are in the sale. An order without a seller shows no such wait.
TEST_F(PedidoNaVenda, AnotherSellersOrderComesInUnderTheWaitWindow)
{
    executa(
        QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (31, 'VENDEDORA DO "
                       "PEDIDO', 'A')"));
    // Order 130 was seeded without a seller. Giving it one brings in the question about the seller
    // and the third wait text.
    executa(QStringLiteral("update TB_PEDIDO_VENDA set ID_VENDEDOR = 31 where ID_PEDIDO = 130"));
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    QList<bool> aguardeNasMensagens;
    // Runs as each message is shown and notes whether the wait window is up at that moment. A wait
    // window left over a question would be in the cashier's way.
    hook->aoMostrar = [&](const test::RecordingMessageHook::Entry &) {
        aguardeNasMensagens << test::RegistroAguarde::visivel();
    };
    // Created after the screen, so the list holds the wait texts of the import and none from the
    // start-up.
    test::RegistroAguarde aguarde;
    numero = QStringLiteral("130");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.idVendedor, 31);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 2);
    EXPECT_TRUE(
        hook->texts().join(u'|').contains(QStringLiteral("Vendedor do documento: 31 - VENDEDORA DO PEDIDO")));
    // The whole list is compared, so a missing, extra or reordered wait text fails the test.
    EXPECT_EQ(aguarde.textos,
              (QStringList{QStringLiteral("Pesquisando pedidos/orçamentos"),
                           QStringLiteral("Aguarde, reabrindo venda..."),
                           QStringLiteral("Aguarde, importando dados para o cupom fiscal eletrônico...")}));
    EXPECT_FALSE(aguardeNasMensagens.contains(true));
    EXPECT_FALSE(test::RegistroAguarde::visivel());
    // While the sale is open, order 130 would not be offered again. Cancelling it lets the second
    // Insert find the order.
    tela->CancelaVendaAtual(false);

    executa(QStringLiteral("update TB_PEDIDO_VENDA set ID_VENDEDOR = 0 where ID_PEDIDO = 130"));
    // The recorder keeps adding to its list, so the texts of the first import have to go before
    // the second.
    aguarde.textos.clear();
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(aguarde.textos, (QStringList{QStringLiteral("Pesquisando pedidos/orçamentos"),
                                           QStringLiteral("Aguarde, reabrindo venda...")}));
}

// A line of a product whose lots are written off by hand and that the order gives no lots for: the cashier
// spreads the line's quantity in the lot picker, headed by what is being imported; its lots are the line's.
TEST_F(PedidoNaVenda, LotsWrittenOffByHandArePickedForTheImportedLine)
{
    executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOTE_VENDA = 'S', BAIXA_LOTE_PDV = 'M' where "
                           "ID_IDENTIFICADOR = 301"));
    // Each lot has 5 in stock and the line needs 2, so one lot would do. The test still splits the
    // quantity, to see both lots arrive on the line.
    executa(QStringLiteral(
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) values "
        "(41, 301, 'L41', '2027-03-01', 5)"));
    executa(QStringLiteral(
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) values "
        "(42, 301, 'L42', '2027-06-01', 5)"));
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    // The function from SetUp is kept so that the wrapper below can still hand it the order
    // window.
    const auto janelaPedido = registro->executaModal;
    QStringList rotulos, lotes;
    // Starts as true so that the check further down passes only if the picker was opened and found
    // no wait window.
    bool aguardeNoSeletor = true;
    registro->executaModal = [&](QDialog &d) {
        auto *seletor = dynamic_cast<TfrmBaixaLote *>(&d);
        if (!seletor)
            return janelaPedido(d);
        seletor->show();
        QApplication::setActiveWindow(seletor);
        aguardeNoSeletor = test::RegistroAguarde::visivel();
        rotulos << seletor->windowTitle() << seletor->lblDocImportado->text()
                << seletor->lblDescImportado->text();
        EXPECT_FALSE(seletor->lblInforme->isVisible());
        for (int i = 0; i < seletor->DBGrid1->rowCount(); ++i)
            lotes << seletor->DBGrid1->item(i, 0)->text();
        salvaTela(seletor, QStringLiteral("importacao_dav_lotes"));
        seletor->DefineQuantidade(0, platform::Currency(1)); // 1 of 2: refused, the picker stays
        QTest::keyClick(seletor, Qt::Key_F3);
        EXPECT_TRUE(seletor->isVisible());
        // The first lot still has its 1, so this makes 1 + 1 = 2, the line's quantity, and F3 now
        // closes the picker.
        seletor->DefineQuantidade(1, platform::Currency(1));
        QTest::keyClick(seletor, Qt::Key_F3);
        return seletor->result();
    };
    numero = QStringLiteral("130");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(rotulos,
              (QStringList{QStringLiteral("Controle de Lotes"),
                           QStringLiteral("Quantidade sendo importada: 2,00"), QStringLiteral("CAFE 500G")}));
    EXPECT_EQ(lotes, (QStringList{QStringLiteral("L42"), QStringLiteral("L41")})); // latest expiry first
    EXPECT_FALSE(aguardeNoSeletor);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("É necessário informar 2 lote(s) para baixar.")));
    const auto &itens = registro->venda()->gravacao().Aberta.itens.linhas;
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].quantidade, platform::Currency(2));
    ASSERT_EQ(itens[0].lotes.size(), 2u);
    // 41 + 42 = 83, whichever of the two lots comes first.
    EXPECT_EQ(itens[0].lotes[0].idLote + itens[0].lotes[1].idLote, 83);
    EXPECT_EQ(itens[0].lotes[0].quantidade, platform::Currency(1));
}

// A serial product's line whose discount is not below its total at the number of serials chosen: the
// cashier drops the discount, or the line is left out with its warning.
TEST_F(PedidoNaVenda, AnImportedSerialLineWhoseDiscountExceedsItsTotal)
{
    // Serials left by other tests would appear in the list, where the first entry is ticked
    // without looking at its number.
    executa(QStringLiteral("delete from TB_EST_SERIAL where ID_IDENTIFICADOR = 301"));
    executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 301"));
    executa(
        QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values "
                       "(61, 301, 'SN-61', 'A')"));
    // A discount of 20 is below the ordered 2 x 18 = 36. It becomes too large when one serial is
    // chosen and the line shrinks to 1 x 18 = 18.
    executa(QStringLiteral("update TB_PED_VENDA_ITEM set VLR_DESC = 20 where ID_ITEMPED = 1"));
    ASSERT_TRUE(criaELiga());
    const auto janelaPedido = registro->executaModal;
    registro->executaModal = [&](QDialog &d) {
        // The serial window comes up during the import, after the order window has closed. Both
        // pass through this one function and are told apart by their type.
        auto *seriais = dynamic_cast<TFormSeriais *>(&d);
        if (!seriais)
            return janelaPedido(d);
        seriais->show();
        seriais->CheckListBoxSeriais->item(0)->setCheckState(Qt::Checked);
        seriais->btnOkClick();
        return seriais->result();
    };
    const QString pergunta = QStringLiteral(
        "Item: 301 - CAFE 500G\r\rO valor desejado para desconto é maior que o preço total do "
        "produto.\r\rValor do "
        "desconto: R$ 20,00\rValor Unitário X Quantidade: R$ 18,00\r\rDeseja cancelar esse desconto?");
    numero = QStringLiteral("130");
    // Answers are used in order: Yes to importing the order, then No to dropping the discount,
    // which leaves the item out.
    hook->answers = {platform::AnswerYes, platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_TRUE(hook->texts().contains(pergunta));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("O valor de desconto do item 301 - CAFE 500G é maior que o valor "
                             "total do item. Este item não será importado."));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 1); // the sugar alone
    // Ends this sale so that order 130 is offered once more for the other answer.
    tela->CancelaVendaAtual(false);

    // The second Yes drops the discount, so the line stays in the sale.
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    const auto &itens = registro->venda()->gravacao().Aberta.itens.linhas;
    ASSERT_EQ(itens.size(), 2u);
    // The order asked for 2, but the line takes the number of serials chosen.
    EXPECT_EQ(itens[0].quantidade, platform::Currency(1));
    EXPECT_EQ(itens[0].descontoItem, platform::Currency());
    // 18 for the one serial without its discount, plus 4.50 for the sugar.
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("22,50"));
    tela->CancelaVendaAtual(false);
    // SetUp does not empty the serial table, so the row is removed here.
    executa(QStringLiteral("delete from TB_EST_SERIAL where ID_IDENTIFICADOR = 301"));
}

// With NFCE_BLOQUEAR_ALTER_IMPORTACAO an imported order keeps its items and discounts: F4, an item typed and
// F8 are refused with their warnings and the sale stays as it came.
TEST_F(PedidoNaVenda, AnImportedOrderThatMayNotBeChangedRefusesItemsAndDiscounts)
{
    // A station parameter outlives the test, so it is put back to "N" at the end.
    estacao_teste::parametro(QStringLiteral("NFCE_BLOQUEAR_ALTER_IMPORTACAO"), QStringLiteral("S"));
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    numero = QStringLiteral("130");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    ASSERT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 2);
    // F4 would cancel an item. The refusal must be the last message, with no further question
    // after it.
    QTest::keyClick(tela->EditComando, Qt::Key_F4);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é permitido cancelar item durante importação de documento."));
    tela->EditComando->setText(QStringLiteral("302"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é permitido incluir item durante importação de documento."));
    // Counts dialogs that are neither the closing nor the customer window. After F8 it must still
    // be zero: the refusal comes before any discount window opens.
    int janelas = 0;
    const auto janelaPedido = registro->executaModal;
    // Starts as false, so the check after F3 also fails if the closing window never opens.
    bool totalSomenteLeitura = false;
    registro->executaModal = [&](QDialog &d) {
        if (auto *hub = dynamic_cast<fechamento::TFormFechamentoPagamento *>(&d)) {
            hub->show();
            // Read while the window is shown. Rejecting it afterwards leaves the sale unpaid and
            // still open, so it can be cancelled below.
            totalSomenteLeitura = hub->KvDBTotalCupom->isReadOnly();
            return int(QDialog::Rejected);
        }
        // The customer window may come up on the way to the closing. It is confirmed as it stands
        // so that it does not block F3.
        if (auto *cliente = dynamic_cast<fechamento::TFormFechamentoCliente *>(&d)) {
            cliente->show();
            cliente->btnOkClick();
            return cliente->result();
        }
        ++janelas;
        // An unexpected dialog still goes to the usual function, which reports whatever is not the
        // order window.
        return janelaPedido(d);
    };
    QTest::keyClick(tela->EditComando, Qt::Key_F8);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é permitido aplicar desconto/acréscimo durante importação de documento."));
    EXPECT_EQ(janelas, 0);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 2);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("39,50"));
    // The closing keeps the imported total too.
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    EXPECT_TRUE(totalSomenteLeitura);
    tela->CancelaVendaAtual(false);
    estacao_teste::parametro(QStringLiteral("NFCE_BLOQUEAR_ALTER_IMPORTACAO"), QStringLiteral("N"));
}

TEST_F(PedidoNaVenda, ConsignedWithoutPlanKeepsTheSaleOpenBefore)
{
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    // The sale is opened by hand and gets an item at the shelf price of 5 before the import is
    // tried, so there is something to lose.
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    tela->EditComando->setText(QStringLiteral("301"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);
    ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
    numero = QStringLiteral("131");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    // The order was found and confirmed, and the refusal came afterwards, once its status was
    // checked against the missing plan.
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgConsignadoSemPlano));
    EXPECT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 1);
    // The refused order must not stay noted as imported in the sale, not even without lines.
    EXPECT_EQ(registro->venda()->gravacao().Aberta.importados.pedidos.size(), 0u);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
}

// An order of price table 1: its lines keep their prices, the notice is shown and the table becomes the
// sale's, named in the footer and recorded on the sale's header.
TEST_F(PedidoNaVenda, TheOrdersPriceTableBecomesTheSales)
{
    // This table is not among those SetUp empties, so a table 1 from another test could clash with
    // the one inserted next.
    test::TestDatabase::instance().emptyTables({"TB_EST_TAB_PRECO"});
    test::InsereTabelaPreco(conexao(), 1, QStringLiteral("DESCONTO 10"), 0, 0, QStringLiteral("10"));
    executa(QStringLiteral("update TB_PEDIDO_VENDA set ID_TAB_PRECO = 1 where ID_PEDIDO = 130"));
    ASSERT_TRUE(criaELiga());
    // The setting belongs to the screen object, so it can be changed only after criaELiga() has
    // made it.
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    numero = QStringLiteral("130");
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Atenção:\r\nDAV com Tabela de Preços, os valores serão mantidos.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    // The same total as without a price table: the order's own prices were kept and the table was
    // not applied to them.
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("39,50"));
    // The table has to show up in three places: the value registro keeps for the sale, the footer,
    // and the header that is recorded.
    EXPECT_EQ(registro->FID_Tab_Preco_Manual, 1);
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("1 - DESCONTO 10"));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.idTabelaPreco, 1);
    executa(QStringLiteral("update TB_PEDIDO_VENDA set ID_TAB_PRECO = null where ID_PEDIDO = 130"));
}

} // namespace
