// The service-order and kit windows offscreen on the test database, alone and from Insert on the sale
// screen through the chooser: the service order found by its number with its instalments and brought into
// a sale opened for it; the kit found by a word, the number of kits asked and its lines in the grid; the
// refusals (nothing found, nothing selected, the quantity cancelled).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "../../../../shared/routines/prices/price_tables_fixture.h"
#include "../../routines/routines_fixture.h"
#include "../entry/fiscal_config_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/price_table_window.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "pos/sale/ui/imports/import_chooser.h"
#include "pos/sale/ui/imports/kit_import_form.h"
#include "pos/sale/ui/imports/order_import_form.h"
#include "pos/station/station_files.h"
#include "shared/routines/prices/ui/price_table_frame.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/quantity_prompt.h"

using namespace tela_venda_teste;

namespace {

// The import windows keep their multiple selection (and the order window its filter) in the station file:
// every test of this program starts with it unticked, whatever the test before it left there.
class SelecaoMultiplaDesmarcada : public ::testing::EmptyTestEventListener
{
    // GoogleTest calls this before the fixture's SetUp, so windows built in SetUp or in the test
    // body find the reset file.
    void OnTestStart(const ::testing::TestInfo &) override
    {
        // The try sits inside the loop so that a failed write for one window does not skip the
        // other. A failure is swallowed: the test then runs with whatever the file holds.
        for (const char *janela : {"FormImportaDav", "FormImportaDavOs"})
            try {
                shared::GravaParametroIni(ArquivoIniEstacao(), QString::fromLatin1(janela),
                                          QStringLiteral("cbSelecMultiplos"), platform::ftBoolean, false);
            } catch (const shared::IniWriteError &) {
            }
        // ... and the order window's filter on "Todos".
        try {
            shared::GravaParametroIni(ArquivoIniEstacao(), QStringLiteral("CFE"),
                                      QStringLiteral("FiltroDAVs"), platform::ftString, QStringLiteral("0"));
        } catch (const shared::IniWriteError &) {
        }
    }
};

// Initialising this constant adds the listener before main runs the tests, without touching main.
// The listener list takes ownership of the object, so it is not deleted here, and it acts on all
// tests of the program, not just the ones below.
const bool kSelecaoMultiplaDesmarcada = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SelecaoMultiplaDesmarcada);
    // The value serves only to give the constant something to be initialised with; the
    // registration is the side effect.
    return true;
}();

// Seeds three service orders and three kits of which only some may be found. Order 45 is open and
// worth 2 x 15 + 1 x 10 = 40 in two instalments of 20; 46 and 47 must stay out of the lists. Kits
// 9 and 11 are active and 10 is not. Kit 9 is worth 1 x 14 + 2 x 4 = 22.
void Semeia()
{
    test::TestDatabase::instance().emptyTables({"TB_OS_PARCELAS", "TB_OS_ITEM_SERIAL", "TB_OS_ITEM", "TB_OS",
                                                "TB_EST_KIT_ITEM", "TB_EST_KIT", "TB_LOTE",
                                                "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR",
                                                "TB_ESTOQUE", "TB_CLIENTE"});
    rotinas_teste::produto({301, QStringLiteral("CAFE 500G"), QStringLiteral("7890000000301")});
    rotinas_teste::produto({302, QStringLiteral("ACUCAR 1KG"), QStringLiteral("7890000000302")});
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 100"));
    // The shelf price of 5 differs from the prices in the service order (15 and 10) and in kit 9
    // (14 and 4), so a total tells which price a line was sold at.
    executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 5"));
    for (const char *sql :
         {"insert into TB_CLIENTE (ID_CLIENTE, NOME) values (8, 'JOSE DA SILVA')",
          "insert into TB_OS (ID_OS, ID_STATUS, DT_OS, VLR_TOTAL, ID_CLIENTE) values (45, 1, current_date, "
          "40, 8)",
          "insert into TB_OS (ID_OS, ID_STATUS, DT_OS, VLR_TOTAL, IMPORTADO) values (46, 1, current_date, "
          "10, 'T')",
          "insert into TB_OS (ID_OS, ID_STATUS, DT_OS, VLR_TOTAL) values (47, 9, current_date, 10)",
          "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNITARIO, VLR_DESCONTO, "
          "VLR_TOTAL, PRC_CUSTO) values (1, 45, 301, 2, 15, 0, 30, 1)",
          "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNITARIO, VLR_DESCONTO, "
          "VLR_TOTAL, PRC_CUSTO) values (2, 45, 302, 1, 10, 0, 10, 1)",
          "insert into TB_OS_PARCELAS (ID_OS_PARCELA, ID_OS, DT_VENCTO, VALOR) values (1, 45, '2027-01-10', "
          "20)",
          "insert into TB_OS_PARCELAS (ID_OS_PARCELA, ID_OS, DT_VENCTO, VALOR) values (2, 45, '2027-02-10', "
          "20)",
          "insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS, DATA) values (9, 'CESTA CAFE DA MANHA', 'A', "
          "'2026-12-01')",
          "insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS, DATA) values (10, 'CESTA ANTIGA', 'I', "
          "'2026-01-01')",
          "insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS, DATA) values (11, 'DOCE O''BRIEN', 'A', "
          "'2026-12-02')",
          "insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM) values "
          "(1, 9, 301, 1, 14)",
          "insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM) values "
          "(2, 9, 302, 2, 4)",
          "insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM) values "
          "(3, 11, 302, 1, 3)"})
        executa(QString::fromUtf8(sql));
}

class JanelasOsKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        hook = test::RecordingMessageHook::install();
        Semeia();
        // Written in each SetUp because one test below switches it to "N".
        estacao_teste::parametro(QStringLiteral("DAVOS-GERARPARCELAS"), QStringLiteral("S"));
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(JanelasOsKit, ServiceOrderByNumberWithItsInstalments)
{
    // The empty list means that no service order is in the sale yet, and today's date matches the
    // current_date of the seeded orders.
    TFormImportaDavOs j(conexao(), {}, QDate::currentDate());
    QList<QList<int>> importados;
    // Keeps the identifiers only; the two flags that come with them are not looked at here.
    j.importa = [&](const QList<int> &ids, bool, bool) { importados << ids; };
    j.show();
    QApplication::setActiveWindow(&j);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Ordens de Serviço"));
    // The observation box and the filter for orders must not show in the service-order window.
    EXPECT_FALSE(j.cbImpOBS->isVisible());
    EXPECT_FALSE(j.rbPedidos->isVisible());
    auto *dicas = j.findChild<QLabel *>(QStringLiteral("lblDicas"));
    ASSERT_NE(dicas, nullptr);
    EXPECT_EQ(dicas->text(),
              QStringLiteral("- Enter para pesquisar\n- Deixar em branco para buscar todos\n- F2 para "
                             "efetuar uma nova pesquisa\n- Enter para importar o documento selecionado"));
    // Imported ("T") and delivered (status 9) service orders are never listed.
    for (const char *numero : {"46", "47"}) {
        j.edtNumero->setText(QString::fromLatin1(numero));
        QTest::keyClick(j.edtNumero, Qt::Key_Return);
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma ordem de serviço encontrada na pesquisa."))
            << numero;
        // The refused number is cleared, so the next one can be typed at once.
        EXPECT_TRUE(j.edtNumero->text().isEmpty());
    }
    j.edtNumero->setText(QStringLiteral("45"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_EQ(j.dbgDavOs->rowCount(), 1);
    EXPECT_EQ(j.dbgDavOs->columnCount(), 6);
    EXPECT_EQ(j.dbgDavOs->item(0, 3)->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(j.dbgDavOs->item(0, 5)->text(), QStringLiteral("40,00"));
    // The two instalments of service order 45 come with its row, without a further key.
    ASSERT_EQ(j.DBGridFatura->rowCount(), 2);
    // The number joins the service order padded to seven digits and the position of the
    // instalment: 45 and 2 give "0000045-02".
    EXPECT_EQ(j.DBGridFatura->item(1, 1)->text(), QStringLiteral("0000045-02"));
    salvaTela(&j, QStringLiteral("importacao_os"));
    hook->answers = {platform::AnswerYes};
    // In single selection Enter on the row asks and imports; in multiple selection the same key
    // only toggles the mark.
    QTest::keyClick(j.dbgDavOs, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Deseja importar a ordem de serviço nº 45 para finalizar a venda?"));
    // One call carrying a list of one identifier.
    EXPECT_EQ(importados, QList<QList<int>>{{45}});
}

TEST_F(JanelasOsKit, InstalmentsHiddenWithoutTheSetting)
{
    estacao_teste::parametro(QStringLiteral("DAVOS-GERARPARCELAS"), QStringLiteral("N"));
    // Service order 45 is passed as already part of the sale.
    TFormImportaDavOs j(conexao(), {45}, QDate::currentDate());
    j.show();
    EXPECT_FALSE(j.DBGridFatura->isVisible());
    // The result grid takes over the room of the hidden instalments.
    EXPECT_GT(j.dbgDavOs->height(), 300);
    j.edtNome->setText(QStringLiteral("SILVA"));
    QTest::keyClick(j.edtNome, Qt::Key_Return); // the one of the open sale is left out
    // "SILVA" fits only the customer of order 45, so leaving that one out empties the result. A
    // search that ignored the open sale would have found it.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma ordem de serviço encontrada na pesquisa."));
}

// Multiple selection outlives the window in the station file and, restored ticked, opens with the month's
// service orders listed; unticking it closes the result and its instalments.
TEST_F(JanelasOsKit, MultipleSelectionKeptByTheStationAndUntickingClosesTheResult)
{
    {
        TFormImportaDavOs j(conexao(), {}, QDate::currentDate());
        j.show();
        EXPECT_FALSE(j.cbSelecMultiplos->isChecked());
        j.cbSelecMultiplos->setChecked(true);
        // Ticking the box lists the service orders without a search; the imported 46 and the
        // delivered 47 stay out, so 45 is the only row.
        ASSERT_EQ(j.dbgDavOs->rowCount(), 1);
        EXPECT_EQ(j.DBGridFatura->rowCount(), 2);
        j.cbSelecMultiplos->setChecked(false);
        EXPECT_EQ(j.dbgDavOs->rowCount(), 0);
        EXPECT_EQ(j.DBGridFatura->rowCount(), 0);
        // The search fields come back once the box is unticked; the second window below finds them
        // disabled while it is ticked.
        EXPECT_TRUE(j.edtNumero->isEnabled());
        // Ticked again before Escape, so that the file ends with the box on for the next window.
        j.cbSelecMultiplos->setChecked(true);
        QTest::keyClick(&j, Qt::Key_Escape);
    }
    {
        // Not shown on purpose: the restored tick and its list must be there after construction
        // alone.
        TFormImportaDavOs j(conexao(), {}, QDate::currentDate());
        EXPECT_TRUE(j.cbSelecMultiplos->isChecked());
        EXPECT_EQ(j.dbgDavOs->rowCount(), 1);
        // Column 0 carries the marks and is visible in multiple selection.
        EXPECT_FALSE(j.dbgDavOs->isColumnHidden(0));
        EXPECT_FALSE(j.edtNumero->isEnabled());
        // The order window keeps its own.
        TFormImportaDav pedidos(conexao(), {}, QDate::currentDate());
        // The setting is kept under each window's own name, so the tick of the service orders must
        // not reach the orders.
        EXPECT_FALSE(pedidos.cbSelecMultiplos->isChecked());
        pedidos.reject();
        // Unticked before closing, which is the state the third window has to find.
        j.cbSelecMultiplos->setChecked(false);
        j.reject();
    }
    TFormImportaDavOs j(conexao(), {}, QDate::currentDate());
    EXPECT_FALSE(j.cbSelecMultiplos->isChecked());
    EXPECT_EQ(j.dbgDavOs->rowCount(), 0);
}

// In multiple selection Space, Enter and a double-click on the row each mark or unmark it; without it a
// double-click neither marks nor imports.
TEST_F(JanelasOsKit, SpaceEnterAndDoubleClickToggleTheMarkInMultipleSelection)
{
    QList<QList<int>> importados;
    // The middle of column 3, the customer's name, lies well away from the check box in column 0.
    // A mark that changes there comes from the window's handling of the row and not from the box
    // itself.
    const auto ponto = [](TFormImportaDavOs &janela) {
        return janela.dbgDavOs->visualItemRect(janela.dbgDavOs->item(0, 3)).center();
    };
    const auto clicaDuasVezes = [&ponto](TFormImportaDavOs &janela) {
        QTest::mouseDClick(janela.dbgDavOs->viewport(), Qt::LeftButton, {}, ponto(janela));
    };
    {
        TFormImportaDavOs um(conexao(), {}, QDate::currentDate());
        um.importa = [&](const QList<int> &ids, bool, bool) { importados << ids; };
        um.show();
        QApplication::setActiveWindow(&um);
        um.edtNumero->setText(QStringLiteral("45"));
        QTest::keyClick(um.edtNumero, Qt::Key_Return);
        ASSERT_EQ(um.dbgDavOs->rowCount(), 1);
        // The cashier's hand first lands on the row (a click marks nothing), then double-clicks it.
        QTest::mouseClick(um.dbgDavOs->viewport(), Qt::LeftButton, {}, ponto(um));
        // Proves that the double-click reached a cell. Without it, a click that missed the row
        // would pass for one rightly ignored.
        QSignalSpy duplos(um.dbgDavOs, &QTableWidget::cellDoubleClicked);
        clicaDuasVezes(um);
        ASSERT_EQ(duplos.count(), 1);
        // The item of column 0 can be asked for its state in single selection too.
        EXPECT_EQ(um.dbgDavOs->item(0, 0)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(importados.isEmpty());
        um.reject();
    }

    TFormImportaDavOs j(conexao(), {}, QDate::currentDate());
    j.importa = [&](const QList<int> &ids, bool, bool) { importados << ids; };
    j.show();
    QApplication::setActiveWindow(&j);
    j.cbSelecMultiplos->setChecked(true);
    ASSERT_EQ(j.dbgDavOs->rowCount(), 1);
    // A first single click must leave the row unmarked, so that the toggles below start from a
    // known state.
    QTest::mouseClick(j.dbgDavOs->viewport(), Qt::LeftButton, {}, ponto(j));
    const auto marcada = [&j] { return j.dbgDavOs->item(0, 0)->checkState() == Qt::Checked; };
    EXPECT_FALSE(marcada());
    // The mark goes on and off with two double-clicks, on with Space and off with Enter, so each
    // gesture is seen to change the state left by the one before.
    clicaDuasVezes(j);
    EXPECT_TRUE(marcada());
    clicaDuasVezes(j);
    EXPECT_FALSE(marcada());
    QTest::keyClick(j.dbgDavOs, Qt::Key_Space);
    EXPECT_TRUE(marcada());
    QTest::keyClick(j.dbgDavOs, Qt::Key_Return);
    EXPECT_FALSE(marcada());
    // The row is still the current one but no longer marked; F3 must go by the marks and refuse.
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum registro marcado para importação."));
    clicaDuasVezes(j);
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Deseja importar os registros marcados para finalizar a venda?"));
    // Exactly one import over both windows: the single-selection window and the refused F3 added
    // nothing.
    EXPECT_EQ(importados, QList<QList<int>>{{45}});
}

// The kit window opens a quantity dialog of its own, which is driven through executaQuantidade and
// made to cancel first and confirm later.
TEST_F(JanelasOsKit, KitFoundByWordAndNumberOfKitsAsked)
{
    TFormImportaKit j(conexao());
    std::vector<std::pair<int, int>> importados;
    j.importa = [&](int kit, int kits) { importados.emplace_back(kit, kits); };
    // The callback below captures this by reference, so changing it in the middle of the test
    // changes how the next quantity dialog ends.
    int resposta = QDialog::Rejected;
    j.executaQuantidade = [&](QDialog &d) {
        // The cast to a reference throws if the window opens any other dialog, which fails the
        // test.
        auto &q = dynamic_cast<shared::TformQtde &>(d);
        // 3 is entered even when the dialog is then cancelled, so a window that ignored the cancel
        // would import 3 kits and be noticed.
        q.SpinQtde->setValue(3);
        if (resposta == QDialog::Accepted)
            q.btnOKClick();
        else
            q.reject();
        return q.result();
    };
    j.show();
    QApplication::setActiveWindow(&j);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("KIT"));
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum kit selecionado para importação."));
    QTest::keyClick(j.edtNumero, Qt::Key_Return); // blank: every active kit
    // Kits 9 and 11; the inactive kit 10 is left out even of a blank search.
    ASSERT_EQ(j.dbgKit->rowCount(), 2);
    EXPECT_EQ(j.dbgKit->item(0, 1)->text(), QStringLiteral("CESTA CAFE DA MANHA"));
    // The kit's value is the sum of quantity times price over its items: 1 x 14 + 2 x 4 = 22.
    EXPECT_EQ(j.dbgKit->item(0, 3)->text(), QStringLiteral("22,00"));
    // Focus moves to the grid, so that the next Enter picks the kit instead of searching again.
    EXPECT_TRUE(j.dbgKit->hasFocus());
    salvaTela(&j, QStringLiteral("importacao_kit"));
    // A quote in the text is an ordinary character; an inactive kit's number finds nothing.
    j.edtNumero->setText(QStringLiteral("o'brien"));
    // The lower-case text finds "DOCE O'BRIEN", so upper and lower case do not matter either.
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_EQ(j.dbgKit->rowCount(), 1);
    EXPECT_EQ(j.dbgKit->item(0, 0)->text(), QStringLiteral("11"));
    j.edtNumero->setText(QStringLiteral("10"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum Kit encontrado na pesquisa."));
    j.edtNumero->setText(QStringLiteral("9"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_EQ(j.dbgKit->rowCount(), 1);
    // With resposta still Rejected, the cancelled quantity only leads back to the kit list.
    QTest::keyClick(j.dbgKit, Qt::Key_Return); // the quantity cancelled: nothing, the window stays
    EXPECT_TRUE(importados.empty());
    EXPECT_TRUE(j.isVisible());
    resposta = QDialog::Accepted;
    QTest::keyClick(j.dbgKit, Qt::Key_Return);
    // The pair is the kit and then the number of kits. The cancelled attempt left no entry.
    EXPECT_EQ(importados, (std::vector<std::pair<int, int>>{{9, 3}}));
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
}

// From the sale screen: Insert, the chooser's panel, then the kind's window.
class OsKitNaVenda : public TelaVenda
{
protected:
    // Two callbacks split the work: modal answers the chooser, and registro->executaModal answers
    // the windows that come after it. Each test sets the fields below and presses Insert, and the
    // callbacks play the user from them.
    void SetUp() override
    {
        Semeia();
        estacao_teste::parametro(QStringLiteral("DAVOS-GERARPARCELAS"), QStringLiteral("S"));
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        // Only the chooser is expected here; another dialog fails the test and counts as rejected.
        modal = [this](QDialog &d) {
            auto *f = dynamic_cast<TFormImportaDados *>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return int(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            // Each kind of document has its own panel, and Enter on the focused panel chooses it.
            TPainelImportacao *p = painel == kImportaKit ? f->pnKit : f->pnService;
            p->setFocus();
            QTest::keyClick(p, Qt::Key_Return);
            return d.result();
        };
        // Recognises the window by its type and gives it the input the fields prescribe. A type
        // not listed is shown and returns its untouched result.
        registro->executaModal = [this](QDialog &d) {
            d.show();
            QApplication::setActiveWindow(&d);
            if (auto *os = dynamic_cast<TFormImportaDavOs *>(&d); os && marcaOs) {
                // The month's service orders, the first marked with Space, imported with F3.
                os->cbSelecMultiplos->setChecked(true);
                encontrados << os->dbgDavOs->rowCount();
                os->dbgDavOs->setFocus();
                // Space works on the current row, so the first one is made current; column 1 is
                // used because column 0 holds the mark.
                os->dbgDavOs->setCurrentCell(0, 1);
                QTest::keyClick(os->dbgDavOs, Qt::Key_Space);
                QTest::keyClick(os, Qt::Key_F3);
            } else if (os) {
                os->edtNumero->setText(numero);
                QTest::keyClick(os->edtNumero, Qt::Key_Return);
                // Noted before Enter, which may import and close the window.
                encontrados << os->dbgDavOs->rowCount();
                // With no row found there is nothing to confirm. The window then returns the
                // result it was created with, 0, which equals Rejected.
                if (os->dbgDavOs->rowCount() > 0)
                    QTest::keyClick(os->dbgDavOs, Qt::Key_Return);
            } else if (auto *kit = dynamic_cast<TFormImportaKit *>(&d)) {
                kit->edtNumero->setText(numero);
                QTest::keyClick(kit->edtNumero, Qt::Key_Return);
                encontrados << kit->dbgKit->rowCount();
                if (kit->dbgKit->rowCount() > 0)
                    QTest::keyClick(kit->dbgKit, Qt::Key_Return);
            } else if (auto *t = dynamic_cast<TFTabelaPrecos *>(&d)) {
                QTableWidget *g = t->fraPesqTabelaPrecos->DBGridTabPreco;
                // The table is picked by its name in column 0, so the order of the rows does not
                // matter; F3 then confirms the current row.
                for (int i = 0; i < g->rowCount(); ++i)
                    if (g->item(i, 0)->text() == tabela)
                        g->setCurrentCell(i, 0);
                QTest::keyClick(t, Qt::Key_F3);
            } else if (auto *q = dynamic_cast<shared::TformQtde *>(&d)) {
                q->SpinQtde->setValue(kits);
                q->btnOKClick();
            }
            return d.result();
        };
        preparaGanchos = [this](TGanchosPrincipal &g) { registro->Instala(g); };
        TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
    }
    void TearDown() override
    {
        // Goes first because it holds on to the screen and the dm that the base class releases
        // next.
        registro.reset();
        TelaVenda::TearDown();
    }
    // Builds the screen, links the registration and shows it, in that order. It returns a bool so
    // that a test can stop with ASSERT_TRUE before it touches a missing screen.
    bool criaELiga()
    {
        if (!cria())
            return false;
        registro->Liga(*tela);
        tela->show();
        return true;
    }
    std::unique_ptr<TRegistroVendaTela> registro;
    // The input for the next windows: the chooser's panel, the text searched for and the name of
    // the price table. They are read when a window opens, so set them before the key that opens
    // it.
    QString painel, numero, tabela;
    int kits = 1;
    bool marcaOs = false;
    // One row count for each import window opened, in order; a window that found nothing adds 0.
    QList<int> encontrados;
};

TEST_F(OsKitNaVenda, ServiceOrderThroughTheChooserOpensASaleForIt)
{
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    painel = kImportaService;
    numero = QStringLiteral("45");
    // No sale is open yet: the import itself has to open one.
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    ASSERT_NE(registro->venda(), nullptr);
    TGravacaoVenda &g = registro->venda()->gravacao();
    EXPECT_EQ(g.Aberta.itens.quantidade(), 2);
    EXPECT_EQ(g.Aberta.importados.ordensServico.size(), 1u);
    // Comparing with a record that holds only service order 45 and its value of 40 also shows that
    // no other kind of document was registered.
    tavil::pos::TDocumentosImportadosVenda importados;
    importados.ordensServico = {{45, platform::Currency(40)}};
    EXPECT_EQ(g.Aberta.importados, importados);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 2);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("40,00"));
    salvaTela(tela.get(), QStringLiteral("pos_venda_os_importada"));
    // Not offered again in this sale.
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    // The first search found service order 45; the second, in the same sale, found none.
    EXPECT_EQ(encontrados, (QList<int>{1, 0}));
}

// A service order marked in multiple selection goes into the sale already open without the seller's
// question: the sale keeps the seller it opened with.
TEST_F(OsKitNaVenda, AMarkedServiceOrderIntoAnOpenSaleKeepsTheSalesSeller)
{
    // The service order gets a seller different from the sale's, which is the situation where the
    // seller's question could come up.
    executa(QStringLiteral("update TB_OS set ID_VENDEDOR = 77 where ID_OS = 45"));
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    // F2 opens the sale first and an item is entered, so the import meets a sale that already has
    // its seller.
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    tela->EditComando->setText(QStringLiteral("301"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);
    TGravacaoVenda &g = registro->venda()->gravacao();
    const int vendedor = g.Aberta.cabecalho.idVendedor;
    // If the sale already had seller 77, the check at the end could not tell a kept seller from a
    // replaced one.
    ASSERT_NE(vendedor, 77);
    painel = kImportaService;
    marcaOs = true;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    // The station file as it was: one document at a time.
    shared::GravaParametroIni(ArquivoIniEstacao(), QStringLiteral("FormImportaDavOs"),
                              QStringLiteral("cbSelecMultiplos"), platform::ftBoolean, false);
    EXPECT_EQ(encontrados, QList<int>{1});
    // The item typed in plus the two of the service order.
    EXPECT_EQ(g.Aberta.itens.quantidade(), 3);
    EXPECT_EQ(g.Aberta.importados.ordensServico.size(), 1u);
    EXPECT_EQ(g.Aberta.cabecalho.idVendedor, vendedor);
    // Looks through all the texts and not just the last, as the question could have come before
    // the import's own.
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.contains(QStringLiteral("possui um vendedor"))) << t.toStdString();
}

TEST_F(OsKitNaVenda, KitThroughTheChooserWithTheNumberOfKits)
{
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    tela->EditComando->setText(QStringLiteral("301"));
    QTest::keyClick(tela->EditComando, Qt::Key_Return);
    // Product 301 typed by hand sells at the shelf price of 5.
    ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
    painel = kImportaKit;
    // The word occurs in the description of kit 9 alone, so the first row is the right one.
    numero = QStringLiteral("CAFE");
    kits = 2;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    TGravacaoVenda &g = registro->venda()->gravacao();
    ASSERT_EQ(g.Aberta.itens.quantidade(), 3);
    // Kit 9 holds 2 of product 302, and 2 kits make 4. Index 2 is the third line, after the typed
    // item and product 301.
    EXPECT_EQ(g.Aberta.itens.linhas.at(2).quantidade, platform::Currency(4));
    EXPECT_EQ(g.Aberta.importados.kits.size(), 1u);
    // The kit is listed once, however many of it were sold.
    EXPECT_EQ(g.Aberta.importados.kits, std::vector<int>{9});
    // 5,00 before, then 2 x 14,00 and 4 x 4,00.
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("49,00"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 3);
    salvaTela(tela.get(), QStringLiteral("pos_venda_kit_importado"));
}

// A kit item of a serial product: its serials are ticked in the picker; with DAV-SOLICITA-SERIAL "S" serials
// come only from a document's own rows, so none is asked and the item is left out with its warning.
TEST_F(OsKitNaVenda, AKitItemOfASerialProductTakesTheSerialsTickedOrIsLeftOut)
{
    // Semeia does not empty TB_EST_SERIAL, so rows of an earlier run are removed here and again at
    // the end.
    executa(QStringLiteral("delete from TB_EST_SERIAL where ID_IDENTIFICADOR = 302"));
    executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 302"));
    // Serials 71 to 73, named SN-71 to SN-73: one more than the kit needs, so that ticking is a
    // real choice.
    for (int i = 1; i <= 3; ++i)
        executa(QStringLiteral(
                    "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values "
                    "(:I, 302, :N, 'A')"),
                {70 + i, QStringLiteral("SN-7%1").arg(i)});
    ASSERT_TRUE(criaELiga());
    hook->defaultAnswer = platform::AnswerYes;
    // Kept so that every window but the serial picker is still driven by the fixture.
    const auto janelas = registro->executaModal;
    int pickers = 0;
    registro->executaModal = [&](QDialog &d) {
        auto *seriais = dynamic_cast<TFormSeriais *>(&d);
        if (!seriais)
            return janelas(d);
        ++pickers;
        seriais->show();
        // Ticks 2 of the 3, the quantity of product 302 in one kit.
        for (int i = 0; i < 2; ++i)
            seriais->CheckListBoxSeriais->item(i)->setCheckState(Qt::Checked);
        seriais->btnOkClick();
        return seriais->result();
    };
    painel = kImportaKit;
    numero = QStringLiteral("9");
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    // Product 301 has no serials, so only one of the two kit items opens the picker.
    EXPECT_EQ(pickers, 1);
    // A reference into the open sale, used only up to the cancelling below; the second sale is
    // read anew.
    const auto &itens = registro->venda()->gravacao().Aberta.itens.linhas;
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[1].quantidade, platform::Currency(2));
    EXPECT_EQ(itens[1].seriais.size(), 2u);
    // Cancelled so that the second Insert starts a new sale with the other setting.
    tela->CancelaVendaAtual(false);

    estacao_teste::parametro(QStringLiteral("DAV-SOLICITA-SERIAL"), QStringLiteral("S"));
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    ASSERT_TRUE(tela->bCupomAberto);
    // Still 1: the second import did not open the picker.
    EXPECT_EQ(pickers, 1);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "Não foi informado nenhum serial para o item 302 - ACUCAR 1KG. Este item não será importado.")));
    // Only product 301 is left, as the item without serials was dropped and not the whole kit.
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.quantidade(), 1);
    tela->CancelaVendaAtual(false);
    // The parameter and the serials are stored in the database, so both are put back for the tests
    // that follow.
    estacao_teste::parametro(QStringLiteral("DAV-SOLICITA-SERIAL"), QStringLiteral("N"));
    executa(QStringLiteral("delete from TB_EST_SERIAL where ID_IDENTIFICADOR = 302"));
}

TEST_F(OsKitNaVenda, KitLinesTakeTheTableChosenWithAltP)
{
    // Leaves the table inserted next as the only one.
    test::TestDatabase::instance().emptyTables({"TB_EST_TAB_PRECO"});
    test::InsereTabelaPreco(conexao(), 1, QStringLiteral("DESCONTO 10"), 0, 0, QStringLiteral("10"));
    ASSERT_TRUE(criaELiga());
    // Allows choosing a table by hand; set on the running screen, after cria() has built it.
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    hook->defaultAnswer = platform::AnswerYes;
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    // Read by the fixture when Alt+P opens the price table window.
    tabela = QStringLiteral("DESCONTO 10");
    QTest::keyClick(tela->EditComando, Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("1 - DESCONTO 10"));
    // Forgets the texts of the choice itself, so that the count below covers the kit import alone.
    hook->clear();
    painel = kImportaKit;
    numero = QStringLiteral("9");
    kits = 2;
    QTest::keyClick(tela->EditComando, Qt::Key_Insert);
    TGravacaoVenda &g = registro->venda()->gravacao();
    ASSERT_EQ(g.Aberta.itens.quantidade(), 2);
    // The warning comes once for the import and not once for each of its two lines.
    EXPECT_EQ(hook->texts().count(QStringLiteral("Atenção:\r\nTabela de Preços indicada.\r\nOs valores serão "
                                                 "calculados com base na Tabela.")),
              1);
    // 2 x 14,00 less 2,80 and 4 x 4,00 less 1,60, each line under table 1.
    const char *descontos[] = {"2.8", "1.6"};
    for (int i = 0; i < 2; ++i) {
        platform::Currency esperado;
        // Parsed from text, which keeps the expected amounts exact instead of passing through a
        // binary fraction.
        platform::Currency::tryParse(QString::fromLatin1(descontos[i]), &esperado);
        EXPECT_EQ(g.Aberta.itens.linhas.at(std::size_t(i)).descontoItem, esperado) << i;
        EXPECT_EQ(g.Aberta.itens.linhas.at(std::size_t(i)).idTabelaPreco, 1) << i;
    }
    // 28,00 - 2,80 = 25,20 and 16,00 - 1,60 = 14,40, together 39,60.
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("39,60"));
    salvaTela(tela.get(), QStringLiteral("pos_venda_kit_tabela_preco"));
}

} // namespace
