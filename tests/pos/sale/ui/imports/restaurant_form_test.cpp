// The restaurant window offscreen on the test database with seeded tables, tabs and orders: the tiles of the
// three pages, a document already in the sale shown closed, the card mode's fee from the percentage, two
// marked tables imported together, a table closed by another station meanwhile, a tab with every item
// cancelled freed; and Insert on the sale screen with table control, the finishing hook run once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../../routines/routines_fixture.h"
#include "../entry/fiscal_config_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/imports/restaurant_import_form.h"
#include "support/widget_overlaps.h"

using namespace tela_venda_teste;

namespace {

// Reads the first column of the first row as trimmed text. A query without rows and a SQL null
// both give "<null>", so a test that expects "<null>" needs another check to show that the row
// exists.
QString Consulta(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString().trimmed();
}

// Rebuilds the same restaurant before each test. The amounts on the tiles come from quantity times
// VLR_TOTAL plus the charges of the document: table 5 is 2 x 10 = 20, table 7 is 10 x 10 = 100,
// table 9 is 1 x 10 + 2 of service = 12, and order 90 is 3 x 10 = 30. Tab 21 has only a cancelled
// item, so its 8 of cover is all that is left.
void SemeiaRestaurante()
{
    test::TestDatabase::instance().emptyTables({"TB_PREVENDA_ITEM_ADICIONAL", "TB_PREVENDA_ITEM", "TB_PREVENDA_CARTAO",
                                                "TB_PREVENDA_ENTREGA", "TB_PREVENDA_CLIENTE", "TB_PREVENDA_CADASTRO",
                                                "TB_PREVENDA", "TB_LOTE", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO",
                                                "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
    rotinas_teste::produto({301, QStringLiteral("CAFE 500G"), QStringLiteral("7890000000301")});
    // No where clause: the tables were just emptied and hold only the product seeded above.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100"));
    // These parameters live in the database and outlast a test. One test leaves
    // PADRAO_IMPORTACAO_BRASK at 2 and another PREVENDA_TAXA_SERVICO at 10; without the blanks the
    // next window would open on another page or add a fee to its tiles.
    for (const char *p : {"PREVENDA_TAXA_SERVICO", "BRASK_TAXA_COUVERT_PROD", "PADRAO_IMPORTACAO_BRASK",
                          "PREVENDA_NOME_CARTAO", "BRASK_TAXA_SERVICO_PROD"})
        estacao_teste::parametro(QString::fromLatin1(p), QString());
    // Cards 5, 7, 9 and 21 point at documents 70, 71, 72 and 80 through ID_PREVENDA. Order 90 has
    // no card: it is tied to a delivery row and to a customer instead. Tests that change one of
    // these rows rely on the next SetUp to seed it afresh.
    for (const char *sql : {
             // Tables 5, 7 and 9 in use; 5 is already in the open sale in some tests; tab 21 all cancelled.
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, HR_PREVENDA, STATUS, SENHA, "
             "TX_SERVICO) values (70, 'M', 'MESA 5', '2026-12-30', '12:30:00', 'U', '555', 0)",
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, STATUS, SENHA) values "
             "(71, 'M', 'MESA 7', '2026-12-30', 'U', '777')",
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, STATUS, TX_SERVICO) values "
             "(72, 'M', 'MESA 9', '2026-12-30', 'U', 2)",
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, STATUS, TX_COVER) values "
             "(80, 'C', 'COMANDA 21', '2026-12-30', 'U', 8)",
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, STATUS, ID_CLIENTE) values "
             "(90, 'P', 'PEDIDO', '2026-12-30', 'A', 0)",
             "insert into TB_PREVENDA_ENTREGA (ID_ENTREGA, ID_PREVENDA, STATUS) values (1, 90, '1')",
             "insert into TB_PREVENDA_CADASTRO (ID_CLIPREV, NOME) values (1, 'MARIA DA SILVA')",
             "insert into TB_PREVENDA_CLIENTE (ID_CLIPREV, ID_PREVENDA) values (1, 90)",
             "insert into TB_PREVENDA_CARTAO (ID_CARTAO, DESCRICAO, TIPO, STATUS, ID_PREVENDA) values (5, '5', 'M', 'U', 70)",
             "insert into TB_PREVENDA_CARTAO (ID_CARTAO, DESCRICAO, TIPO, STATUS, ID_PREVENDA) values (7, '7', 'M', 'U', 71)",
             "insert into TB_PREVENDA_CARTAO (ID_CARTAO, DESCRICAO, TIPO, STATUS, ID_PREVENDA) values (9, '9', 'M', 'U', 72)",
             "insert into TB_PREVENDA_CARTAO (ID_CARTAO, DESCRICAO, TIPO, STATUS, ID_PREVENDA) values (21, '21', 'C', 'U', 80)",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (1, 70, 301, 2, 10, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (2, 71, 301, 10, 10, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (3, 72, 301, 1, 10, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (4, 80, 301, 1, 10, 0, 0, 'S')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (5, 90, 301, 3, 10, 0, 0, 'N')"})
        executa(QString::fromUtf8(sql));
}

// Finds a tile by its text, since tables and tabs begin with the number on a line of its own and
// orders end with "Nº " and the number. The line break after the number keeps "5" from matching a
// tile "55". The list owns the item, so the tests look it up again instead of keeping the pointer
// across a reload. Returns null when no tile matches.
QListWidgetItem *Tile(QListWidget *g, const QString &numero)
{
    for (int i = 0; i < g->count(); ++i)
        if (g->item(i)->text().startsWith(numero + QLatin1Char('\n')) || g->item(i)->text().endsWith(QStringLiteral("Nº ") + numero))
            return g->item(i);
    return nullptr;
}

// Clicks a tile as the mouse would. The ASSERT leaves only this function, so after a missing tile
// the test itself goes on with a failure recorded.
void Clica(QListWidget *g, const QString &numero)
{
    QCoreApplication::processEvents(); // the tiles laid out
    QListWidgetItem *t = Tile(g, numero);
    ASSERT_NE(t, nullptr) << numero.toStdString();
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates; a click sent to the list itself would miss the tile.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(t).center());
}

// Drives the import window without a sale behind it: the importa callback only notes what the
// window hands over, so the tests can check both the documents passed and that nothing was passed
// after a refusal.
class JanelaRestaurante : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        // Installed before a window exists, so that its questions are answered from the hook and
        // its texts can be read back, with no message box waiting for a person.
        hook = test::RecordingMessageHook::install();
        SemeiaRestaurante();
    }
    // Call it once the window is built and any field such as agruparItens is set. Windows opened
    // by the same test share importados and tipos, so a second window adds to the counts of the
    // first.
    void abre(TFormImportaBrask &j)
    {
        // Returning true tells the window that the import worked; the test with two marked tables
        // then expects the window to close as accepted.
        j.importa = [this](const std::vector<TPreVendaImportar> &l, const QString &tipo) {
            importados.push_back(l);
            tipos << tipo;
            return true;
        };
        // Showing comes before any check with isVisible, which is false for every child while the
        // window itself is not shown.
        j.show();
        // Offscreen there is no window manager to activate the window, and keyboard focus needs an
        // active one.
        QApplication::setActiveWindow(&j);
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
    // One entry for each call of importa, holding the documents of that call: two tables imported
    // together are one entry of size 2, not two entries.
    std::vector<std::vector<TPreVendaImportar>> importados;
    // Runs parallel to importados, with the page letter received in the same call.
    QStringList tipos;
};

// Walks the three pages in document mode. The last constructor argument lists the documents
// already in the sale, here 70, which is table 5.
TEST_F(JanelaRestaurante, DocumentModeTilesAndADocumentAlreadyInTheSale)
{
    TFormImportaBrask j(conexao(), true, {70});
    abre(j);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Controle de Contas"));
    // Tables 5, 7 and 9; card 21 is of type "C" and belongs to the second page.
    ASSERT_EQ(j.dbcMesas->count(), 3);
    // 2 x 10 with a service fee of 0.
    EXPECT_EQ(Tile(j.dbcMesas, QStringLiteral("5"))->text(), QStringLiteral("5\nR$ 20,00"));
    EXPECT_FALSE(Tile(j.dbcMesas, QStringLiteral("5"))->data(Qt::UserRole + 1).toBool()); // the closed picture
    EXPECT_EQ(Tile(j.dbcMesas, QStringLiteral("9"))->text(), QStringLiteral("9\nR$ 12,00"));  // with its fee
    salvaTela(&j, QStringLiteral("restaurante_mesas"));
    j.edtNumero->setText(QStringLiteral("5"));
    // With marking off, searching for the table already in the sale is refused and no details
    // open. The same table gets a different message below, when it is clicked with marking on.
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta Mesa encontra-se fechada."));
    // isHidden looks at the panel's own state, so it holds whether or not the window is shown.
    EXPECT_TRUE(j.pnDetalhes->isHidden());
    j.chkSelecionar->setChecked(true);
    Clica(j.dbcMesas, QStringLiteral("5"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta mesa já foi importada na nota atual."));
    // ListaAtiva is the list behind the current page, in the order of the tiles: index 0 is table
    // 5, 1 is table 7 and 2 is table 9.
    EXPECT_FALSE(j.ListaAtiva()[0].marcado);
    // Found by its password, shown with its items.
    j.chkSelecionar->setChecked(false);
    // 777 is the SENHA of document 71 and not a table number; the details still have to show table
    // 7.
    j.edtNumero->setText(QStringLiteral("777"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    EXPECT_EQ(j.lbDetMesa->text(), QStringLiteral("Mesa: 7"));
    // Quantity 10 at 10 each.
    EXPECT_EQ(j.lbDetValor->text(), QStringLiteral("R$ 100,00"));
    EXPECT_EQ(j.lbDetCliente->text(), QStringLiteral("Cliente: Não informado"));
    // Counts lines, not units: the single line has a quantity of 10.
    EXPECT_EQ(j.lbDetCount->text(), QStringLiteral("Total de itens: 1"));
    EXPECT_EQ(j.dbgItens->item(0, 2)->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(j.btnImprimirConferencia->isEnabled());
    // Joining the overlaps into one text makes a failure print all of them at once.
    EXPECT_EQ(test::SobreposicoesJanela(&j).join(QLatin1Char('|')).toStdString(),
              std::string()); // the item grid's values shown whole
    salvaTela(&j, QStringLiteral("restaurante_mesa_exibida"));
    // Page 0 holds the tables, page 1 the tabs and page 2 the orders; other tests use the same
    // indexes.
    j.pgcBrask->setCurrentIndex(1);
    ASSERT_EQ(j.dbcComandas->count(), 1);
    EXPECT_EQ(j.dbcComandas->item(0)->text(), QStringLiteral("21\nR$ 8,00")); // the cover alone
    salvaTela(&j, QStringLiteral("restaurante_comandas"));
    j.pgcBrask->setCurrentIndex(2);
    ASSERT_EQ(j.dbcPedidos->count(), 1);
    // An order's tile leads with the customer, which is why Tile also has to look at the end of
    // the text.
    EXPECT_EQ(j.dbcPedidos->item(0)->text(), QStringLiteral("MARIA DA SILVA\nR$ 30,00\nNº 90"));
    salvaTela(&j, QStringLiteral("restaurante_pedidos"));
    // Leaving with Escape while the orders are shown must leave their page index, 2, in the
    // parameter.
    QTest::keyClick(&j, Qt::Key_Escape);
    EXPECT_EQ(Consulta(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'PADRAO_IMPORTACAO_BRASK'")),
              QStringLiteral("2"));
    // This window is never shown: the page has to be restored already when it is constructed.
    TFormImportaBrask outra(conexao(), true, {});
    EXPECT_EQ(outra.pgcBrask->currentIndex(), 2); // the next opening starts there
}

// One table is marked with the mouse and the other from the keyboard, and both must reach importa
// in a single call.
TEST_F(JanelaRestaurante, TwoMarkedTablesImportedTogether)
{
    TFormImportaBrask j(conexao(), true, {});
    abre(j);
    // Nothing is marked and no table is displayed, so F3 has nothing to work on and only reports
    // it.
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma Mesa selecionada para importação."));
    j.chkSelecionar->setChecked(true);
    Clica(j.dbcMesas, QStringLiteral("7"));
    j.dbcMesas->setFocus(); // table 9 from the keyboard
    // Makes table 9 current without a click, because a click would already toggle its mark; Space
    // must be what marks it.
    j.dbcMesas->setCurrentItem(Tile(j.dbcMesas, QStringLiteral("9")));
    QTest::keyClick(j.dbcMesas, Qt::Key_Space);
    EXPECT_TRUE(j.ListaAtiva()[1].marcado);
    EXPECT_TRUE(j.ListaAtiva()[2].marcado);
    // Answering No imports nothing and keeps the window with its marks: the second F3 finds both
    // tables without a new click.
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja importar as Mesas selecionadas  e finalizar a venda?"));
    EXPECT_TRUE(importados.empty());
    EXPECT_TRUE(j.isVisible());
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(&j, Qt::Key_F3);
    ASSERT_EQ(importados.size(), 1u);
    ASSERT_EQ(importados[0].size(), 2u);
    // The documents arrive in the order of the tiles, 71 before 72.
    EXPECT_EQ(importados[0][0].idPreVenda, 71);
    EXPECT_EQ(importados[0][0].tipo, QStringLiteral("a Mesa nº "));
    EXPECT_EQ(importados[0][1].idPreVenda, 72);
    // One call, so one page letter: "M" for the tables.
    EXPECT_EQ(tipos, QStringList{QStringLiteral("M")});
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
}

// The details on screen can be out of date when the user confirms, so the status has to be looked
// at again at the import.
TEST_F(JanelaRestaurante, OneTableAskedByNumberAndClosedMeanwhile)
{
    TFormImportaBrask j(conexao(), true, {});
    abre(j);
    j.edtNumero->setText(QStringLiteral("7"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    // Written straight to the database once the details are open, so the window has no notice of
    // it.
    executa(QStringLiteral("update TB_PREVENDA set STATUS = 'E' where ID_PREVENDA = 71")); // another station
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(&j, Qt::Key_F3);
    // F3 yields two texts, the question and then the refusal. The size is asserted first because
    // the next check indexes from the end.
    ASSERT_GE(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts()[hook->texts().size() - 2], QStringLiteral("Deseja importar a Mesa  nº  7 e finalizar a venda?"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta Mesa já foi encerrada."));
    EXPECT_TRUE(importados.empty());
    EXPECT_TRUE(j.pnDetalhes->isHidden());
    // The refusal also reloads the page: table 7 is gone and tables 5 and 9 remain.
    EXPECT_EQ(j.dbcMesas->count(), 2);
    EXPECT_TRUE(j.isVisible());
}

// The second constructor argument false selects card mode, where there is one page for all cards
// and no marking.
TEST_F(JanelaRestaurante, CardModeFeeFromThePercentage)
{
    // Set before the window is built, and undone by the blank parameters of the next SetUp.
    estacao_teste::parametro(QStringLiteral("PREVENDA_TAXA_SERVICO"), QStringLiteral("10"));
    TFormImportaBrask j(conexao(), false, {});
    abre(j);
    EXPECT_FALSE(j.chkSelecionar->isVisible());
    EXPECT_FALSE(j.RadioGroupFiltro->isVisible());
    EXPECT_FALSE(j.pgcBrask->isTabVisible(1));
    // Cards 5, 7, 9 and also 21, which in document mode sits on the page of the tabs.
    EXPECT_EQ(j.dbcMesas->count(), 4); // every card
    // 100 plus 10 percent = 110. Document 71 stores no fee of its own, so the amount can only come
    // from the parameter.
    EXPECT_EQ(Tile(j.dbcMesas, QStringLiteral("7"))->text(), QStringLiteral("7\nR$ 110,00"));
    j.edtNumero->setText(QStringLiteral("7"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    EXPECT_TRUE(j.lbTaxaServico->isVisible());
    EXPECT_EQ(j.lbTaxaServico->text(), QStringLiteral("Taxa de Serviço: R$ 10,00 - Total: R$ 110,00"));
    // Document 71 has no TX_COVER, so the cover label stays out of sight while the service label
    // beside it shows.
    EXPECT_FALSE(j.LblTaxaCover->isVisible());
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(&j, Qt::Key_F3);
    // Card mode words the question with one space after "Mesa" where document mode has two; the
    // texts are compared exactly.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja importar a Mesa nº  7 e finalizar a venda?"));
    ASSERT_EQ(importados.size(), 1u);
    EXPECT_EQ(importados[0][0].idPreVenda, 71);
    // A list with one empty string, not an empty list: importa was called once and got no page
    // letter.
    EXPECT_EQ(tipos, QStringList{QString()});
}

// A tab whose only item is cancelled has nothing to sell. With BRASK_TAXA_COUVERT_PROD left blank
// by the seeding, its cover of 8 does not become an item either, and the window offers to free the
// tab instead.
TEST_F(JanelaRestaurante, TabWithEveryItemCancelledFreed)
{
    TFormImportaBrask j(conexao(), true, {});
    abre(j);
    j.pgcBrask->setCurrentIndex(1);
    Clica(j.dbcComandas, QStringLiteral("21"));
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    // Cancelled items stay in the grid and are told apart by their red text.
    EXPECT_EQ(j.dbgItens->item(0, 0)->foreground().color(), QColor(Qt::red));
    // This Yes agrees to freeing the tab; no import follows from it.
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Todos os itens dessa Comanda estão cancelados.\r\nPara importar apenas com a taxa "
                             "Couvert configure a opção \"Usar taxa Couvert como item\" no Tavil Brask.\r\n\r\n"
                             "Deseja liberar a Comanda?"));
    EXPECT_TRUE(importados.empty());
    // A result of its own, so that the caller can tell a freed tab from an import and from a
    // cancelled window.
    EXPECT_EQ(j.result(), TFormImportaBrask::kResultadoLiberado);
    EXPECT_EQ(Consulta(QStringLiteral("select STATUS from TB_PREVENDA_CARTAO where ID_CARTAO = 21")), QStringLiteral("L"));
    // "<null>" would also come back for a missing row; the status read just above shows that the
    // card still exists and has only lost its document.
    EXPECT_EQ(Consulta(QStringLiteral("select ID_PREVENDA from TB_PREVENDA_CARTAO where ID_CARTAO = 21")),
              QStringLiteral("<null>"));
    EXPECT_EQ(Consulta(QStringLiteral("select STATUS from TB_PREVENDA where ID_PREVENDA = 80")), QStringLiteral("E"));
}

// The same order is refused, completed and imported, and then refused again in a second window.
TEST_F(JanelaRestaurante, HomeDeliveryNeedsACompleteCustomer)
{
    // Changed before the window opens, so the order is read as a home delivery from the start.
    executa(QStringLiteral("update TB_PREVENDA set ENTREGA_DOMICILIO = 'S' where ID_PREVENDA = 90"));
    TFormImportaBrask j(conexao(), true, {});
    abre(j);
    j.pgcBrask->setCurrentIndex(2);
    Clica(j.dbcPedidos, QStringLiteral("90"));
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    EXPECT_EQ(j.lbDetMesa->text(), QStringLiteral("Pedido: 90"));
    EXPECT_EQ(j.lbDetCliente->text(), QStringLiteral("Cliente: MARIA DA SILVA"));
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(&j, Qt::Key_F3);
    // The seeded customer has only a name, which is enough for the tile and the details but not
    // for a delivery.
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Para Entrega a domicílio é necessário informar um cliente (nome, CPF/CNPJ válido, "
                             "endereço, número, bairro e cidade).\r\nVerifique os dados do cliente ou desmarque a "
                             "opção no Tavil Brask."));
    EXPECT_TRUE(importados.empty());
    // Fills in each field named by the refusal. The check digits of the CPF are right, as the
    // message asks for a valid one.
    executa(QStringLiteral("update TB_PREVENDA_CADASTRO set CPF_CNPJ = '52998224725', END_LOGRAD = 'RUA A', "
                           "END_NUMERO = '1', END_BAIRRO = 'CENTRO', ID_CIDADE = 9001"));
    // F5 reads the page again, and the order is then opened anew so that the import works on the
    // completed customer.
    QTest::keyClick(&j, Qt::Key_F5);
    Clica(j.dbcPedidos, QStringLiteral("90"));
    QTest::keyClick(&j, Qt::Key_F3);
    ASSERT_EQ(importados.size(), 1u);
    EXPECT_EQ(tipos, QStringList{QStringLiteral("P")});
    // An order finished by the delivery meanwhile: closed, not imported.
    TFormImportaBrask outra(conexao(), true, {});
    abre(outra);
    outra.pgcBrask->setCurrentIndex(2);
    Clica(outra.dbcPedidos, QStringLiteral("90"));
    // Only the delivery row changes; TB_PREVENDA keeps its status "A". The window therefore has to
    // look at the delivery too before it imports.
    executa(QStringLiteral("update TB_PREVENDA_ENTREGA set STATUS = '9' where ID_PREVENDA = 90"));
    QTest::keyClick(&outra, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Este Pedido já foi encerrado."));
    // Still the one import of the first window, since both windows write to the same list.
    EXPECT_EQ(importados.size(), 1u);
    EXPECT_EQ(outra.dbcPedidos->count(), 0);
}

// Follows one search field through its outcomes: found by number, found by description, not found
// and left empty.
TEST_F(JanelaRestaurante, SearchRefusalsAndTheReloadOfATableFoundByItsDescription)
{
    TFormImportaBrask j(conexao(), true, {});
    abre(j);
    // Marking: a table found by its number keeps the marks, one found by its description is read again.
    j.chkSelecionar->setChecked(true);
    Clica(j.dbcMesas, QStringLiteral("9"));
    ASSERT_TRUE(j.ListaAtiva()[2].marcado);
    // Table 7 is on the page already, so its details open without a reload and the mark on table 9
    // survives.
    j.edtNumero->setText(QStringLiteral("7"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    EXPECT_TRUE(j.ListaAtiva()[2].marcado);
    // "MESA 7" is the DESCRICAO of document 71 and neither its number nor its password.
    j.edtNumero->setText(QStringLiteral("MESA 7"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    EXPECT_EQ(j.lbDetMesa->text(), QStringLiteral("Mesa: 7"));
    // Reading the list again builds new entries, so the mark set on table 9 is lost.
    EXPECT_FALSE(j.ListaAtiva()[2].marcado);
    // A number no table has: the table shown before is no longer shown, and F3 has nothing to import.
    j.edtNumero->setText(QStringLiteral("999"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não encontramos mesas com este número ou senha."));
    EXPECT_TRUE(j.pnDetalhes->isHidden());
    // Checks that the failed search also dropped table 7 as the document to import, not just its
    // panel.
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma Mesa selecionada para importação."));
    EXPECT_TRUE(importados.empty());
    // An empty number on each page.
    const struct
    {
        int pagina;
        const char *texto;
    } casos[] = {{0, "Informe um número de Mesa para buscar os dados."},
                 {1, "Informe um número de Comanda para buscar os dados."},
                 {2, "Informe um número de Pedido para buscar os dados."}};
    for (const auto &c : casos) {
        // The page is chosen before the search because the wording depends on it; the index is
        // also printed when a check fails.
        j.pgcBrask->setCurrentIndex(c.pagina);
        j.edtNumero->clear();
        QTest::keyClick(j.edtNumero, Qt::Key_Return);
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(c.texto)) << c.pagina;
        EXPECT_TRUE(j.pnDetalhes->isHidden());
    }
}

// Grouping must go by the product's identifier, as two products may share a description.
TEST_F(JanelaRestaurante, GroupedItemsJoinOnlyTheSameProduct)
{
    rotinas_teste::produto({302, QStringLiteral("CAFE 500G"), QStringLiteral("7890000000302")});
    // Table 7 now has three lines: 10 and 1 of product 301 and 1 of product 302.
    for (
        const char *sql :
        {"insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
         "VLR_ACRE, ITEM_CANCEL) values (6, 71, 301, 1, 10, 0, 0, 'N')",
         "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
         "VLR_ACRE, ITEM_CANCEL) values (7, 71, 302, 1, 12, 0, 0, 'N')"})
        executa(QString::fromUtf8(sql));
    TFormImportaBrask j(conexao(), true, {});
    // Set before the table is looked up, since the item grid is filled at that moment.
    j.agruparItens = true;
    abre(j);
    j.edtNumero->setText(QStringLiteral("7"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_TRUE(j.pnDetalhes->isVisible());
    ASSERT_EQ(j.dbgItens->rowCount(),
              2); // two lines of product 301 as one; product 302 of the same name apart
    // 10 + 1 units in one row; the total in the next column is 11 x 10 = 110.
    EXPECT_EQ(j.dbgItens->item(0, 1)->text(), QStringLiteral("11,00"));
    EXPECT_EQ(j.dbgItens->item(0, 2)->text(), QStringLiteral("110,00"));
    EXPECT_EQ(j.dbgItens->item(1, 2)->text(), QStringLiteral("12,00"));
    // The count follows the grouped rows, 2, and not the 3 lines stored.
    EXPECT_EQ(j.lbDetCount->text(), QStringLiteral("Total de itens: 2"));
}

// The printed check is for a single displayed document, so marks block it with two texts: one mark
// asks to turn marking off, and two marks report more than one item.
TEST_F(JanelaRestaurante, ConferenceRefusedWithMarks)
{
    TFormImportaBrask j(conexao(), true, {});
    abre(j);
    j.chkSelecionar->setChecked(true);
    Clica(j.dbcMesas, QStringLiteral("7"));
    QTest::mouseClick(j.btnImprimirConferencia, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Desative a opção de \"selecionar itens para importação\" e "
                                                   "selecione o registro novamente."));
    Clica(j.dbcMesas, QStringLiteral("9"));
    QTest::mouseClick(j.btnImprimirConferencia, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não é possível imprimir conferência com mais de 1 item selecionado"));
}

// Runs the window from the real sale screen. TRegistroVendaTela is wired to the screen, and its
// two callbacks are replaced so that the dialogs are driven by code and the closing is only
// counted.
class RestauranteNaVenda : public TelaVenda
{
protected:
    void SetUp() override
    {
        SemeiaRestaurante();
        TelaVenda::SetUp();
        // Both parameters are stored before a test calls cria(), because the screen reads the
        // window's mode at its start-up.
        estacao_teste::parametro(QStringLiteral("NFCE_BRASK_CONTROLE_MESA"), QStringLiteral("S"));
        estacao_teste::parametro(QStringLiteral("BRASK_NOVO"), QStringLiteral("S"));
        ConfiguraNFCeHomologacao();
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        registro->finalizaVendaImportacao = [this] { ++finalizacoes; };
        // Stands in for the modal run of a dialog: it shows the window, plays the user's input at
        // once and returns the result, so no nested event loop waits. A dialog of another type
        // fails the test and counts as rejected.
        registro->executaModal = [this](QDialog &d) {
            auto *j = dynamic_cast<TFormImportaBrask *>(&d);
            EXPECT_NE(j, nullptr);
            if (!j)
                return int(QDialog::Rejected);
            j->show();
            QApplication::setActiveWindow(j);
            j->chkSelecionar->setChecked(true);
            Clica(j->dbcMesas, QStringLiteral("7"));
            Clica(j->dbcMesas, QStringLiteral("9"));
            QTest::keyClick(j, Qt::Key_F3);
            return j->result();
        };
        // Lets the registration put its handlers into the hooks of the screen that cria() will
        // build.
        preparaGanchos = [this](TGanchosPrincipal &g) { registro->Instala(g); };
        TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
    }
    void TearDown() override
    {
        // Released before the base class tears down, since it was built on the base's dm and
        // linked to its screen.
        registro.reset();
        // Back to blank, because the values are stored in the database and would reach tests that
        // expect no table control.
        estacao_teste::parametro(QStringLiteral("NFCE_BRASK_CONTROLE_MESA"), QString());
        estacao_teste::parametro(QStringLiteral("BRASK_NOVO"), QString());
        TelaVenda::TearDown();
    }
    std::unique_ptr<TRegistroVendaTela> registro;
    // Counts the calls of finalizaVendaImportacao; a test that installs another callback leaves it
    // at 0.
    int finalizacoes = 0;
};

TEST_F(RestauranteNaVenda, InsertWithTableControlImportsTheMarkedTablesAndFinishesOnce)
{
    ASSERT_TRUE(cria());
    // The order is cria(), Liga() and then show(): there has to be a screen to link, and the keys
    // below need it linked.
    registro->Liga(*tela);
    tela->show();
    // Answers any question of the whole path, whereas answers, used with the window alone, is a
    // list given for the step at hand.
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    TGravacaoVenda &g = registro->venda()->gravacao();
    // Being the last text, the question also shows that no refusal or warning came after it.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja importar as Mesas selecionadas  e finalizar a venda?"));
    EXPECT_EQ(g.Aberta.importados.preVendas.size(), 2u);
    // Each table brings one line of product 301, and the sale keeps the two lines apart.
    EXPECT_EQ(g.Aberta.itens.quantidade(), 2);
    EXPECT_EQ(finalizacoes, 1);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 2);
    salvaTela(tela.get(), QStringLiteral("pos_venda_mesas_importadas"));
}

// The window's mode is the one the screen read at its start-up, its grouping the screen's own setting:
// parameters changed afterwards by another station do not reach it.
TEST_F(RestauranteNaVenda, TheWindowTakesTheStartUpModeAndTheScreensGrouping)
{
    ASSERT_TRUE(cria());
    registro->Liga(*tela);
    tela->show();
    // These two writes play the other station: they come after cria() and say the opposite of what
    // the window must use.
    estacao_teste::parametro(QStringLiteral("BRASK_NOVO"), QStringLiteral("N"));
    estacao_teste::parametro(QStringLiteral("NFCE_BRASK_AGUPAR_ITENS"), QStringLiteral("N"));
    tela->bBrask_AgruparItens = true;
    // Both start as false, so the test also fails if Insert never opens the window.
    bool modoDocumento = false, agrupa = false;
    registro->executaModal = [&](QDialog &d) {
        auto *j = dynamic_cast<TFormImportaBrask *>(&d);
        EXPECT_NE(j, nullptr);
        if (j) {
            // Card mode hides the tabs after the first, so seeing both means document mode.
            modoDocumento = j->pgcBrask->isTabVisible(1) && j->pgcBrask->isTabVisible(2);
            agrupa = j->agruparItens;
        }
        // Rejecting leaves nothing imported, and the finishing hook must then not run.
        return int(QDialog::Rejected);
    };
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    EXPECT_TRUE(modoDocumento);
    EXPECT_TRUE(agrupa);
    EXPECT_EQ(finalizacoes, 0);
    // TearDown does not restore this parameter, so the test does it here.
    estacao_teste::parametro(QStringLiteral("NFCE_BRASK_AGUPAR_ITENS"), QString());
}

// The closing straight after the import asks no customer: the hub opens over the tables with the station's
// message in the sale's additional information and "Finalizando venda" on the help line.
TEST_F(RestauranteNaVenda, TheImportedTablesGoStraightToTheHubWithoutTheCustomer)
{
    ASSERT_TRUE(cria());
    registro->Liga(*tela);
    tela->show();
    estacao_teste::escreve(tela->Configuracoes.sArquivoIni, "[CAIXA]\r\nMENSAGEM=Volte sempre\r\n");
    TFormPrincipal *t = tela.get();
    TRegistroVendaTela *r = registro.get();
    // Replaces the counter with the real closing, so that the step after the import can be
    // observed.
    registro->finalizaVendaImportacao = [r] { r->FinalizaVendaImportacao(); };
    // A copy taken before the callback is replaced; the new one hands the restaurant window over
    // to it. Calling registro->executaModal from inside would call itself without end.
    const auto janelaMesas = registro->executaModal;
    QStringList janelas;
    QString ajuda, informacao;
    registro->executaModal = [&](QDialog &d) {
        janelas << d.objectName();
        if (dynamic_cast<TFormImportaBrask *>(&d))
            return janelaMesas(d);
        if (dynamic_cast<tavil::pos::fechamento::TFormFechamentoPagamento *>(&d)) {
            // Read while the hub is open, as the help line and the additional information are
            // checked for that moment and not for after it closes.
            ajuda = t->LabelAjuda->text();
            informacao = r->venda()->gravacao().Aberta.cabecalho.informacaoComplementar;
        }
        return int(QDialog::Rejected);
    };
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    // The full list in order: a customer window between the two would make it longer and fail
    // here.
    EXPECT_EQ(janelas,
              (QStringList{QStringLiteral("FormImportaBrask"), QStringLiteral("FormFechamentoPagamento")}));
    EXPECT_EQ(ajuda, QStringLiteral("Finalizando venda"));
    EXPECT_EQ(informacao, QStringLiteral("Volte sempre"));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 2);
    // The hub was rejected, so the sale is still open and is cancelled before the fixture goes
    // down.
    tela->CancelaVendaAtual(false);
}

} // namespace
