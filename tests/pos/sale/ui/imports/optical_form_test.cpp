// The prescription window ("Receitas") offscreen on the test database, alone and from Insert on an optical
// store's sale screen through the chooser's "Ótica": the month's prescriptions listed on opening, letters
// refused in the number, a number not found, the question, and the prescription brought into a sale opened
// for it; a short lens with a sale open before keeps that sale as it was.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "../../../../shared/routines/prices/price_tables_fixture.h"
#include "../../routines/routines_fixture.h"
#include "../entry/fiscal_config_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/imports/import_chooser.h"
#include "pos/sale/ui/imports/optical_import_form.h"

using namespace tela_venda_teste;

namespace {

// Seeds two prescriptions of today for one customer, each with the same lens in both places.
// Number 1001 uses lens 501, with 10 in stock. Number 1002 uses lens 503 twice with only 1 in
// stock, which is what makes its import fail.
void SemeiaReceitas()
{
    test::TestDatabase::instance().emptyTables({"TB_OTICARECEITA", "TB_CLIENTE", "TB_LOTE", "TB_ESTOQUE_PRECOS",
                                                "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
    rotinas_teste::produto({501, QStringLiteral("LENTE MULTIFOCAL"), QStringLiteral("7890000000501")});
    rotinas_teste::produto({503, QStringLiteral("LENTE RARA"), QStringLiteral("7890000000503")});
    // The order counts: the first update gives 10 to every product, and the next lowers lens 503
    // to 1. Swapped, both would end with 10.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 10"));
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 503"));
    // The stock price of 5 is kept far from the prescription values of 100 and 150, so a total
    // shows which of the two was used.
    executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 5"));
    executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (8, 'MARIA SOUZA')"));
    const QDate hoje = QDate::currentDate();
    // Five values fill seven places, since :L and :V appear twice in the statement: the second
    // lens repeats the first one and its value.
    for (const auto &[id, numero, lente, valor] :
         {std::tuple{80, "1001", 501, "100"}, std::tuple{81, "1002", 503, "150"}})
        executa(QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, NUM_RECEITA, DT_RECEITA, ID_CLIENTE, "
                               "ID_LENTE, VLR_LENTE, ID_LENTE2, VLR_LENTE2, DESCONTO) values (:I, :N, :D, 8, :L, :V, "
                               ":L, :V, 0)"),
                {id, QString::fromLatin1(numero), hoje, lente, QString::fromLatin1(valor)});
}

class JanelaOtica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        hook = test::RecordingMessageHook::install();
        SemeiaReceitas();
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(JanelaOtica, MonthListedOnOpeningAndTheQuestion)
{
    // The list holds the ids of prescriptions already in the sale. With 81 in it, only 80 (number
    // 1001) is offered.
    TFormImportaOtica j(conexao(), {81}, QDate::currentDate());
    std::vector<int> importadas;
    // Replaces the real import with a note of the id, so the test needs no sale.
    j.importa = [&](int id) { importadas.push_back(id); };
    j.show();
    QApplication::setActiveWindow(&j);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Receitas"));
    ASSERT_EQ(j.dbgReceitas->rowCount(), 1); // the one of the sale is left out
    EXPECT_EQ(j.dbgReceitas->item(0, 0)->text(), QStringLiteral("1001"));
    EXPECT_EQ(j.dbgReceitas->item(0, 2)->text(), QStringLiteral("MARIA SOUZA"));
    salvaTela(&j, QStringLiteral("importacao_otica"));
    // Typed key by key, because setText would bypass the key handling that refuses the letters.
    QTest::keyClicks(j.edtNumero, QStringLiteral("12ab"));
    EXPECT_EQ(j.edtNumero->text(), QStringLiteral("12"));
    // No prescription has the number 12: the message comes and the field is emptied for another
    // try.
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma receita encontrada na pesquisa."));
    EXPECT_TRUE(j.edtNumero->text().isEmpty());
    // The period now ends 40 days ago and both prescriptions are dated today, so none is left.
    j.dtpFinal->setDate(j.dtpFinal->date().addDays(-40)); // the period changed: searched again
    EXPECT_EQ(j.dbgReceitas->rowCount(), 0);
    // The period is still the old one, yet 1001 is found: a search by number does not depend on
    // the dates.
    j.edtNumero->setText(QStringLiteral("1001"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_EQ(j.dbgReceitas->rowCount(), 1);
    // The answer is queued before the key, since the question is asked and answered while keyClick
    // runs.
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(j.dbgReceitas, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja importar a receita nº 1001 para finalizar a venda?"));
    EXPECT_EQ(importadas, std::vector<int>{80});
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
}

// Runs the whole path from the sale screen. Insert opens the chooser, where modal takes the
// optical panel. The prescription window then opens through registro->executaModal, which types
// numero and confirms the row found. A test only sets numero and the answers, presses Insert and
// looks at the sale.
class ReceitaNaVenda : public TelaVenda
{
protected:
    void SetUp() override
    {
        SemeiaReceitas();
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        // Works whether or not an emitter is already registered. Branch 26 is what makes the
        // chooser show the optical panel.
        executa(QStringLiteral("update or insert into TB_EMITENTE (ID_EMITENTE, ID_RAMO) values (1, 26) "
                               "matching (ID_EMITENTE)"));
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        modal = [](QDialog &d) {
            auto *f = dynamic_cast<TFormImportaDados *>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return int(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(f->pnOtica->isVisible());
            f->pnOtica->setFocus();
            QTest::keyClick(f->pnOtica, Qt::Key_Return);
            return d.result();
        };
        registro->executaModal = [this](QDialog &d) {
            auto *j = dynamic_cast<TFormImportaOtica *>(&d);
            EXPECT_NE(j, nullptr);
            if (!j)
                return int(QDialog::Rejected);
            j->show();
            QApplication::setActiveWindow(j);
            // numero is read when the window opens, so a test must set it before pressing Insert.
            j->edtNumero->setText(numero);
            QTest::keyClick(j->edtNumero, Qt::Key_Return);
            // With nothing found there is no row to confirm, and the window returns Rejected, the
            // initial result of a QDialog.
            if (j->dbgReceitas->rowCount() > 0)
                QTest::keyClick(j->dbgReceitas, Qt::Key_Return);
            return j->result();
        };
        preparaGanchos = [this](TGanchosPrincipal &g) { registro->Instala(g); };
        TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
    }
    void TearDown() override
    {
        registro.reset();
        // The optical branch must not stay in the database, or the chooser would show the extra
        // panel in other tests.
        executa(QStringLiteral("delete from TB_EMITENTE"));
        TelaVenda::TearDown();
    }
    // Returns a bool because the ASSERT macros work only in functions that return void. The caller
    // asserts on it, since registro->Liga needs a screen that exists.
    bool criaELiga()
    {
        if (!cria())
            return false;
        registro->Liga(*tela);
        tela->show();
        return true;
    }
    std::unique_ptr<TRegistroVendaTela> registro;
    QString numero;
};

TEST_F(ReceitaNaVenda, ThroughTheChooserIntoASaleOpenedForIt)
{
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    numero = QStringLiteral("1001");
    // No sale is open at this point, so the open one checked next was started by the import
    // itself.
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    TGravacaoVenda &g = registro->venda()->gravacao();
    // Each of the two lenses becomes an item, and the total is 2 x 100,00 = 200,00: the
    // prescription's value, not the stock price of 5,00.
    EXPECT_EQ(g.Aberta.itens.quantidade(), 2);
    EXPECT_EQ(g.Aberta.importados.receitas.size(), 1u);
    EXPECT_EQ(g.Aberta.cliente.nome, QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("200,00"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 2);
    salvaTela(tela.get(), QStringLiteral("pos_venda_receita_importada"));
}

TEST_F(ReceitaNaVenda, ShortLensKeepsTheSaleOpenBefore)
{
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    // F2 opens a sale by hand, and code 501 puts one item in it at the stock price, 5,00. This is
    // the state that must survive.
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    tela->EditComando->setText(QStringLiteral("501"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);
    ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
    // Prescription 1002 needs two of lens 503 and the stock has one. The import is dropped as a
    // whole: neither an item nor the prescription is added, and the sale stays open with its
    // single item and its total.
    numero = QStringLiteral("1002");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("A importação será cancelada.")));
    EXPECT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 1);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.importados.receitas.size(), 0u);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
}

// A table chosen by hand for the sale is no longer the sale's once a prescription came in: the footer says
// "Nenhuma".
TEST_F(ReceitaNaVenda, APrescriptionDropsTheTableChosenByHand)
{
    // Emptied first so that table 1 is the only one, and again at the end so that it does not
    // affect the prices of other tests.
    test::TestDatabase::instance().emptyTables({"TB_EST_TAB_PRECO"});
    test::InsereTabelaPreco(conexao(), 1, QStringLiteral("DESCONTO 10"), 0, 0, QStringLiteral("10"));
    ASSERT_TRUE(criaELiga());
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    // Chosen with the sale already open. The footer check that follows proves the table was in
    // force before the import.
    registro->DefineTabelaPrecoDocumento(1);
    ASSERT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("1 - DESCONTO 10"));
    numero = QStringLiteral("1001");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_EQ(registro->venda()->gravacao().Aberta.importados.receitas.size(), 1u);
    // Zero means that no table is chosen by hand. The field and the footer are both checked, since
    // one could change without the other.
    EXPECT_EQ(registro->FID_Tab_Preco_Manual, 0);
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("Nenhuma"));
    // The sale is still open after the import, so it is cancelled before its price table is
    // removed.
    tela->CancelaVendaAtual(false);
    test::TestDatabase::instance().emptyTables({"TB_EST_TAB_PRECO"});
}

} // namespace
