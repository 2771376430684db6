// The import chooser offscreen: the panels, the selection frame following focus, Enter, a click and Esc;
// the optical panel from the emitter's branch; and Insert on the sale screen opening it with the register
// open, then the chosen kind's window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "../entry/fiscal_config_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/imports/import_steps.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/imports/import_chooser.h"

using namespace tela_venda_teste;

namespace {

class EscolhaImportacao : public ::testing::Test
{
protected:
    void SetUp() override { app(); }
};

// The false given to the window hides the optical panel. The others stand from left to right, and
// the frame sits 2 pixels to the left of the panel that has the focus.
TEST_F(EscolhaImportacao, PanelsInARowAndTheFrameFollowsTheFocus)
{
    TFormImportaDados f(false);
    f.show();
    // Without an active window Qt has no focus widget, and the Tab sent below would have no
    // target.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Importar Documento"));
    EXPECT_FALSE(f.pnOtica->isVisible());
    EXPECT_TRUE(f.pnKit->isVisible());
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblDAV"))->text(), QStringLiteral("Pedido Orçamento"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblService"))->text(), QStringLiteral("TavilService"));
    EXPECT_LT(f.pnDAV->x(), f.pnPreVenda->x());
    EXPECT_LT(f.pnKit->x(), f.pnService->x());
    EXPECT_EQ(f.shSelecao->x(), f.pnDAV->x() - 2);
    EXPECT_EQ(f.shSelecao->width(), 100);
    salvaTela(&f, QStringLiteral("importacao_escolha"));

    // The key goes to whichever panel holds the focus, which also proves that the window opens
    // with the focus on the first one. Tab then moves both the focus and the frame to the second.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(f.pnPreVenda->hasFocus());
    EXPECT_EQ(f.shSelecao->x(), f.pnPreVenda->x() - 2);
    QTest::keyClick(f.pnPreVenda, Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.sPnImportacao, kImportaPreVenda);
}

TEST_F(EscolhaImportacao, ClickChoosesAndEscapeLeavesEmpty)
{
    {
        TFormImportaDados f(true);
        f.show();
        EXPECT_TRUE(f.pnOtica->isVisible());
        EXPECT_GT(f.pnOtica->x(), f.pnService->x());
        // One click is enough to choose: it fills in the choice and moves the frame without any
        // key.
        QTest::mouseClick(f.pnKit, Qt::LeftButton);
        EXPECT_EQ(f.sPnImportacao, kImportaKit);
        EXPECT_EQ(f.shSelecao->x(), f.pnKit->x() - 2);
    }
    {
        TFormImportaDados f(true);
        f.show();
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.pnDAV, Qt::Key_Escape);
        EXPECT_EQ(f.result(), int(QDialog::Rejected));
        // An empty choice is how the caller knows that the user gave up, so Esc must not leave the
        // focused panel's name here.
        EXPECT_TRUE(f.sPnImportacao.isEmpty());
    }
    struct Caso
    {
        // A pointer to member lets the table name a panel before any window exists. Each case then
        // builds its own window, since a choice closes it.
        TPainelImportacao *TFormImportaDados::*painel;
        QString escolha;
    } casos[] = {{&TFormImportaDados::pnDAV, kImportaDav},     {&TFormImportaDados::pnService, kImportaService},
                 {&TFormImportaDados::pnOtica, kImportaOtica}, {&TFormImportaDados::pnPreVenda, kImportaPreVenda}};
    for (const Caso &c : casos) {
        TFormImportaDados f(true);
        f.show();
        QApplication::setActiveWindow(&f);
        (f.*c.painel)->setFocus();
        // Key_Enter is the numeric keypad's key and Key_Return the main one used in the first
        // test. Both must choose.
        QTest::keyClick(f.*c.painel, Qt::Key_Enter);
        EXPECT_EQ(f.sPnImportacao, c.escolha);
    }
}

// Stands in for the user in two steps: modal answers the chooser, and registro->executaModal
// answers the window of the chosen kind. Both return a result at once instead of waiting in a
// dialog loop, and they note what they saw in escolhas, otica and janelas for the test to check.
class ImportacaoNaTela : public TelaVenda
{
protected:
    void SetUp() override
    {
        // The base comes first because registro is built on its dm.
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        modal = [this](QDialog &d) {
            auto *f = dynamic_cast<TFormImportaDados *>(&d);
            EXPECT_NE(f, nullptr);
            // EXPECT_NE does not leave the lambda, so this check keeps a dialog of another type
            // from being used through a null pointer.
            if (!f)
                return int(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            otica.push_back(f->pnOtica->isVisible());
            if (tecla == Qt::Key_Escape)
                QTest::keyClick(f->pnDAV, Qt::Key_Escape);
            else {
                // From the first panel Tab goes to the pre-sale one, so the Return key chooses
                // kImportaPreVenda.
                QTest::keyClick(f->pnDAV, Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            escolhas << f->sPnImportacao;
            return d.result();
        };
        // The chosen kind's window: its name, then closed.
        registro->executaModal = [this](QDialog &d) {
            // Rejected stands for a window closed without importing, so the sale is left alone.
            janelas << d.objectName();
            return int(QDialog::Rejected);
        };
        preparaGanchos = [this](TGanchosPrincipal &g) {
            g.abreCaixa = [this] { TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao()); };
            registro->Instala(g);
        };
    }
    void TearDown() override
    {
        // registro holds on to the base's objects, so it is released before the base takes them
        // down.
        registro.reset();
        TelaVenda::TearDown();
    }
    std::unique_ptr<TRegistroVendaTela> registro;
    Qt::Key tecla = Qt::Key_Return;
    QStringList escolhas, janelas;
    std::vector<bool> otica;
};

TEST_F(ImportacaoNaTela, InsertOpensTheChooserWithTheRegisterOpen)
{
    // The register is opened before the screen is created, so Insert finds it open and goes
    // straight to the chooser.
    TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
    ASSERT_TRUE(cria());
    registro->Liga(*tela);
    tela->show();
    // Messages may have been recorded while the screen opened. Comparing with this count shows
    // that Insert added none.
    const qsizetype antes = hook->texts().size();
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_EQ(escolhas, QStringList{kImportaPreVenda});
    EXPECT_EQ(otica, std::vector<bool>{false});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FormImportaPreVenda")});
    EXPECT_EQ(hook->texts().size(), antes);

    // The second Insert adds an empty choice to escolhas, while janelas stays at the one window
    // from before.
    tecla = Qt::Key_Escape; // no choice: nothing more
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    EXPECT_EQ(escolhas.size(), 2);
    EXPECT_TRUE(escolhas.last().isEmpty());
    EXPECT_EQ(janelas.size(), 1);
    EXPECT_EQ(hook->texts().size(), antes);
}

// With no emitter registered the answer is false. Branch 26 turns it to true and branch 5 back to
// false, so the table is read on each call.
TEST_F(ImportacaoNaTela, OpticalBranchShowsThePrescriptions)
{
    EXPECT_FALSE(EmitenteRamoOtica(conexao()));
    executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, ID_RAMO) values (1, 26)"));
    EXPECT_TRUE(EmitenteRamoOtica(conexao()));
    executa(QStringLiteral("update TB_EMITENTE set ID_RAMO = 5"));
    EXPECT_FALSE(EmitenteRamoOtica(conexao()));
}

} // namespace
