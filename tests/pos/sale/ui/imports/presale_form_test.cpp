// The customer-account window ("Pré-Vendas") offscreen on the test database, alone and from Insert on the
// sale screen through the chooser: the open pre-sales listed (blank: all, or by number), the question, and
// the chosen one brought into a sale opened for it with its fee as other expenses; nothing found; nothing
// selected.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "../../routines/routines_fixture.h"
#include "../entry/fiscal_config_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/entry/grid_line.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/imports/import_chooser.h"
#include "pos/sale/ui/imports/presale_import_form.h"

using namespace tela_venda_teste;

namespace {

// Leaves two open pre-sales of one coffee: key 60 is the one shown as number 7, key 61 the one
// shown as number 12. Tests type the shown number and compare the key, so the two must stay
// different.
void SemeiaPreVendas()
{
    // Detail tables stand ahead of the ones their rows point to, items before pre-sales and prices
    // before products. Keep that order when adding a table.
    test::TestDatabase::instance().emptyTables({"TB_PREVENDA_ITEM_ADICIONAL", "TB_PREVENDA_ITEM", "TB_PREVENDA_CARTAO",
                                                "TB_PREVENDA", "TB_LOTE", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO",
                                                "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
    rotinas_teste::produto({301, QStringLiteral("CAFE 500G"), QStringLiteral("7890000000301")});
    // No where clause: each product row left gets 100, well above the three coffees of pre-sale
    // 60. The test of the short line lowers it afterwards.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100"));
    // Pre-sale 60 comes to 3 x 10,00 plus its fee of 3,00, the 33,00 expected in the window and on
    // the sale screen. Pre-sale 61 names no fee.
    for (const char *sql : {
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, TX_SERVICO, CLIENTE, STATUS) values "
             "(60, 'M', '7', '2026-12-30', 3, 'CONTA DO JOAO', 'A')",
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, DT_PREVENDA, CLIENTE, STATUS) values "
             "(61, 'M', '12', '2026-12-30', 'CONTA DA ANA', 'A')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (1, 60, 301, 3, 10, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (2, 61, 301, 1, 10, 0, 0, 'N')"})
        executa(QString::fromUtf8(sql));
}

// Drives the window by itself, with no sale screen behind it; what it would import is caught by a
// callback.
class JanelaPreVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget is built, and the hook before any
        // message can be raised.
        app();
        hook = test::RecordingMessageHook::install();
        SemeiaPreVendas();
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(JanelaPreVenda, ListedByNumberAndTheQuestion)
{
    // The second argument holds the keys already in the sale. With 61 there, number 12 is not
    // found and the blank search gives one row instead of two.
    TFormImportaPreVenda j(conexao(), {61});
    std::vector<std::vector<TPreVendaImportar>> importados;
    // Each call adds one entry, so the size of the outer list tells how many times the window
    // handed over a choice.
    j.importa = [&](const std::vector<TPreVendaImportar> &l) { importados.push_back(l); };
    j.show();
    // A widget only reports focus while its window is active, and the grid's focus is checked
    // further down.
    QApplication::setActiveWindow(&j);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Pré-Vendas"));
    // Nothing has been searched yet, so F3 meets an empty grid and must answer with the message,
    // not with the question.
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum documento selecionado para importação."));
    j.edtNumero->setText(QStringLiteral("12")); // the one already in the sale
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma pré-venda encontrada na pesquisa."));
    // The failed search empties the field by itself; the next Return relies on that to be a blank
    // search.
    EXPECT_TRUE(j.edtNumero->text().isEmpty());
    QTest::keyClick(j.edtNumero, Qt::Key_Return); // blank: every open one
    // Fatal on purpose: without a row, item(0, 0) would be null and the next line would
    // dereference it.
    ASSERT_EQ(j.dbgPreVenda->rowCount(), 1);
    EXPECT_EQ(j.dbgPreVenda->item(0, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(j.dbgPreVenda->item(0, 2)->text(), QStringLiteral("CONTA DO JOAO"));
    // 3 x 10,00 and the fee of 3,00.
    EXPECT_EQ(j.dbgPreVenda->item(0, 3)->text(), QStringLiteral("33,00"));
    // Focus on the grid is what lets a second Return choose the row without the mouse.
    EXPECT_TRUE(j.dbgPreVenda->hasFocus());
    salvaTela(&j, QStringLiteral("importacao_prevenda"));
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(j.dbgPreVenda, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja importar a pré-venda nº 7 para finalizar a venda?"));
    // Answering No must leave both things undone: no call to the callback and no closing of the
    // window.
    EXPECT_TRUE(importados.empty());
    EXPECT_TRUE(j.isVisible());
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(j.dbgPreVenda, Qt::Key_Return);
    ASSERT_EQ(importados.size(), 1u);
    ASSERT_EQ(importados.front().size(), 1u);
    EXPECT_EQ(importados.front().front().idPreVenda, 60);
    EXPECT_EQ(importados.front().front().numeros, QStringLiteral("7"));
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
}

// Plays the whole path from the sale screen. Insert opens the chooser, driven by modal; its
// pre-sale panel opens the import window, driven by executaModal, which types number 7 and takes
// the row found.
class PreVendaNaVenda : public TelaVenda
{
protected:
    void SetUp() override
    {
        SemeiaPreVendas();
        // registro is built on the base fixture's dm, so the base set-up has to run before it.
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        // Stands in for running the chooser modally: the dialog is shown, one key is sent and its
        // result returned, so no nested event loop waits for a user.
        modal = [](QDialog &d) {
            auto *f = dynamic_cast<TFormImportaDados *>(&d);
            EXPECT_NE(f, nullptr);
            // EXPECT_NE does not stop the lambda, so a dialog of another type is turned away here
            // before the pointer is used.
            if (!f)
                return int(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            f->pnPreVenda->setFocus();
            QTest::keyClick(f->pnPreVenda, Qt::Key_Return);
            return d.result();
        };
        registro->executaModal = [this](QDialog &d) {
            auto *j = dynamic_cast<TFormImportaPreVenda *>(&d);
            EXPECT_NE(j, nullptr);
            if (!j)
                return int(QDialog::Rejected);
            j->show();
            QApplication::setActiveWindow(j);
            j->edtNumero->setText(QStringLiteral("7"));
            QTest::keyClick(j->edtNumero, Qt::Key_Return);
            // Recorded before the choice, and also when nothing is found, so each opening of the
            // window leaves one count.
            encontrados << j->dbgPreVenda->rowCount();
            // With no row nothing is pressed, and the dialog keeps its initial result, which is
            // Rejected.
            if (j->dbgPreVenda->rowCount() > 0)
                QTest::keyClick(j->dbgPreVenda, Qt::Key_Return);
            return j->result();
        };
        preparaGanchos = [this](TGanchosPrincipal &g) { registro->Instala(g); };
        TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
    }
    void TearDown() override
    {
        // Released ahead of the base tear-down, the reverse of the set-up, because it works on the
        // base fixture's dm.
        registro.reset();
        TelaVenda::TearDown();
    }
    // The screen up, Insert and pre-sale nº 7 taken through the chooser (every question answered Yes).
    void importaPeloSeletor()
    {
        // A fatal assertion returns from this helper only, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(cria());
        registro->Liga(*tela);
        tela->show();
        hook->defaultAnswer = platform::AnswerYes;
        QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    }
    std::unique_ptr<TRegistroVendaTela> registro;
    QList<int> encontrados;
};

TEST_F(PreVendaNaVenda, ChosenThroughTheChooserIntoASaleOpenedForIt)
{
    ASSERT_NO_FATAL_FAILURE(importaPeloSeletor());
    ASSERT_TRUE(tela->bCupomAberto);
    TGravacaoVenda &g = registro->venda()->gravacao();
    ASSERT_EQ(g.Aberta.itens.quantidade(), 1);
    // The sale line keeps the key of the pre-sale item it came from, here ID_ITEMPREV 1.
    EXPECT_EQ(g.Aberta.itens.linhas.at(0).aberto.itensPreVenda, QStringLiteral("1"));
    EXPECT_EQ(g.Aberta.importados.preVendas.size(), 1u);
    // The fee goes to the header and not to a line of its own: one item stays in the sale while
    // the subtotal rises from 30,00 to 33,00.
    EXPECT_EQ(g.Aberta.cabecalho.despesas, platform::Currency(3));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("33,00")); // three coffees and the fee
    salvaTela(tela.get(), QStringLiteral("pos_venda_prevenda_importada"));
    // The import window does open again, but the search for number 7 now finds no row; hence the
    // counts 1 and then 0.
    QTest::keyClick(tela->EditComando, Qt::Key_Insert); // not offered again in this sale
    EXPECT_EQ(encontrados, (QList<int>{1, 0}));
}

// A line short in stock: its message, and the screen back to its logo.
TEST_F(PreVendaNaVenda, AShortLineIsLeftOutAndTheScreenShowsItsLogoAgain)
{
    // Three are wanted and one is left. It runs after the set-up, which had put 100 in stock.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 301"));
    ASSERT_TRUE(cria());
    registro->Liga(*tela);
    tela->show();
    // Puts the screen in its product state first; otherwise the logo could be visible at the end
    // without anything having changed it. This has to happen between show and Insert, so the
    // helper is not used.
    tela->ImageProduto->show();
    tela->ImageLogo->hide();
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    // The sale opened for the import stays open, only without lines.
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 0);
    EXPECT_TRUE(hook->texts().join(QLatin1Char('\n')).contains(QStringLiteral("Qtd. Brask: 3,00")));
    EXPECT_FALSE(tela->ImageProduto->isVisible());
    EXPECT_TRUE(tela->ImageLogo->isVisible());
}

// The pre-sale imported and its line then taken out on the command line ("-1"): the open sale holds the
// pre-sale (no kind and no tab card off the new tab control) and the line taken out, as values.
TEST_F(PreVendaNaVenda, ThePreSaleAndItsLineTakenOutAreValuesOfTheOpenSale)
{
    ASSERT_NO_FATAL_FAILURE(importaPeloSeletor());
    ASSERT_TRUE(tela->bCupomAberto);
    // A reference into the open sale, so the second comparison below sees the state after the
    // cancellation without reading it again.
    const tavil::pos::TDocumentosImportadosVenda &importados =
        registro->venda()->gravacao().Aberta.importados;
    tavil::pos::TDocumentosImportadosVenda esperado;
    esperado.preVendas = {{60, QString(), 0}};
    EXPECT_EQ(importados, esperado);

    tela->EditComando->setText(QStringLiteral("-1"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);

    // Taking the line out adds a row to the grid instead of removing one. On failure the messages
    // raised are printed, as they may tell why.
    ASSERT_GT(tela->GridCupom->model()->rowCount(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(
        LeLinhaCupom(
            tela->GridCupom->model()->index(tela->GridCupom->model()->rowCount() - 1, 0).data().toString())
            .descricao,
        QStringLiteral("Cancelado o item \"001\""));
    // The 1 is the pre-sale item's key. Only this field is added to the expected value, so
    // pre-sale 60 itself must still be listed as imported.
    esperado.itensPreVendaExcluidos = {1};
    EXPECT_EQ(importados, esperado);
}

} // namespace
