/*
 * Checks the helpers for focus, combo selection, query names, wait popup, message boxes and status
 * panels on real widgets, all under one QApplication. The hooks that the tests install are shared
 * by the whole process, so a test that sets them clears or restores them before it ends. Message
 * boxes block their caller, so a timer started beforehand presses the button from inside the box's
 * own event loop. Where focus or layout is checked, pending events are processed first.
 */
#include "shared/routines/ui/control_helpers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/dialog_message_hook.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/ui_hooks.h"
#include "shared/routines/ui/wait_popup.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// Built on the first call and handed out again on later ones, since Qt allows one application
// object per process.
QApplication &app()
{
    // QApplication keeps references to argc and argv, so both have to live as long as it does.
    static int argc = 1;
    static char nome[] = "test_shared_routines_ui";
    static char *argv[] = {nome, nullptr};
    // Never destroyed: at exit Qt's own globals go after it.
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

class RoutinesUiTest : public ::testing::Test
{
protected:
    // Runs before the test body, because no QWidget may be built without an application.
    void SetUp() override { app(); }
};

TEST_F(RoutinesUiTest, FocaControleOnlyWhenTheControlCanTakeTheFocus)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *visivel = new QLineEdit;
    auto *desabilitado = new QLineEdit;
    auto *oculto = new QLineEdit;
    // Adding the edits to the layout makes them children of janela, which deletes them when it
    // leaves scope.
    layout->addWidget(visivel);
    layout->addWidget(desabilitado);
    layout->addWidget(oculto);
    desabilitado->setEnabled(false);
    oculto->hide();

    // The same edit is tried before and after show(): a child isn't visible until its window is,
    // so the first try has to fail.
    EXPECT_FALSE(FocaControle(visivel)); // the window is not shown yet
    janela.show();
    EXPECT_TRUE(FocaControle(visivel));
    EXPECT_FALSE(FocaControle(desabilitado));
    EXPECT_FALSE(FocaControle(oculto));
    EXPECT_FALSE(FocaControle(nullptr));
}

TEST_F(RoutinesUiTest, SelecionaItemComboBancoComparesTrimmedUpperCaseAndWritesTheField)
{
    platform::dataset::ClientDataSet dados;
    dados.addField(QStringLiteral("UF"), platform::ftString, 20);
    dados.createDataSet();
    platform::dataset::DataSource fonte;
    fonte.setDataSet(&dados);

    QComboBox combo;
    // The trailing blank in the second item is deliberate: "  PARANÁ" still finds it, and the
    // field later gets the item with that blank, not the text searched for.
    combo.addItems({QStringLiteral("Santa Catarina"), QStringLiteral("Paraná ")});

    dados.append(); // inserting: the field receives the item as stored
    EXPECT_TRUE(SelecionaItemComboBanco(&combo, QStringLiteral("  PARANÁ"), &fonte, QStringLiteral("UF")));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(dados.fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("Paraná "));

    // A search without a match isn't neutral: it drops the selection made above and, as the record
    // is still being inserted, empties the field too.
    EXPECT_FALSE(SelecionaItemComboBanco(&combo, QStringLiteral("Bahia"), &fonte, QStringLiteral("UF")));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.currentText().isEmpty());
    EXPECT_TRUE(dados.fieldByName(QStringLiteral("UF")).asString().isEmpty());

    dados.post(); // browsing: the field is left alone
    EXPECT_TRUE(
        SelecionaItemComboBanco(&combo, QStringLiteral("santa catarina"), &fonte, QStringLiteral("UF")));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Santa Catarina"));
    // The field is still empty from the failed search, though the combo has moved to the first
    // item.
    EXPECT_TRUE(dados.fieldByName(QStringLiteral("UF")).asString().isEmpty());
}

TEST_F(RoutinesUiTest, QueriesAreNamedAfterTheFocusedControl)
{
    // These hooks supply the control name and the wait cursor checked below; the two setters at
    // the end clear them for the tests that follow.
    InstalaGanchosInterface();
    QWidget janela;
    janela.setObjectName(QStringLiteral("FormTeste"));
    auto *layout = new QVBoxLayout(&janela);
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("edtCodigo"));
    layout->addWidget(edit);
    janela.show();
    // Qt reports a focus widget only for the active window, so the window is activated and the
    // events processed before a query is named.
    QApplication::setActiveWindow(&janela);
    edit->setFocus();
    QApplication::processEvents();

    platform::db::Connection conexao;
    const QString nome = NovaQuery(&conexao)->name();
    // Just the start of the name is compared, up to the underscore after the control's name.
    EXPECT_TRUE(nome.startsWith(QStringLiteral("qryKvF30edtCodigo_"))) << nome.toStdString();

    {
        // The wait cursor lasts as long as this object; once the block ends, overrideCursor()
        // gives null again.
        Ampulheta ampulheta;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    setIndicadorOcupado({});
    setFonteNomesInterface({});
}

TEST_F(RoutinesUiTest, BankClientsCloseTheWaitPopupBeforeTheirMessages)
{
    InstalaGanchosInterface();
    ASSERT_NE(uFuncoesKv::MostraAguarde(0, QStringLiteral("Registrando o boleto..."), false, false), nullptr);
    FechaAguardeBancos();
    EXPECT_TRUE(uFuncoesKv::FormAguarde.isNull());
    setFechamentoAguardeBancos({});
    setIndicadorOcupado({});
    setFonteNomesInterface({});
}

TEST_F(RoutinesUiTest, DialogHookShowsLinesAndAnswersWithTheButtonPressed)
{
    // The former hook is kept so that the last line can put it back.
    auto anterior = platform::installMessageHook(std::make_shared<platform::DialogMessageHook>());
    QString texto;
    QString titulo;
    // Has to be started before CaixaMensagem, which doesn't return until a button is pressed.
    QTimer::singleShot(50, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        texto = caixa->text();
        titulo = caixa->windowTitle();
        caixa->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(CaixaMensagem(QStringLiteral("Linha 1\rLinha 2"), QStringLiteral("Atenção"),
                            platform::MbYesNo | platform::MbIconQuestion),
              platform::AnswerNo);
    // The carriage return in the message reaches the box as a line feed.
    EXPECT_EQ(texto, QStringLiteral("Linha 1\nLinha 2"));
    EXPECT_EQ(titulo, QStringLiteral("Atenção"));

    // Starts at a value that the check below would refuse, so a box that was never seen can't
    // pass.
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QTimer::singleShot(50, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        icone = caixa->icon();
        titulo = caixa->windowTitle();
        caixa->button(QMessageBox::Ok)->click();
    });
    MostraMensagem(QStringLiteral("Pronto."), MessageKind::Information);
    EXPECT_EQ(icone, QMessageBox::Information);
    // No title is passed to MostraMensagem; this one follows from the message kind.
    EXPECT_EQ(titulo, QStringLiteral("Informação"));
    platform::installMessageHook(anterior);
}

} // namespace

namespace {

// A list's window whose status bar holds, beside its three panels, a warning and a button; the panels are
// shared out each time the window is resized, as the browse windows do.
class JanelaComBarra : public QMainWindow
{
public:
    JanelaComBarra()
    {
        setCentralWidget(new QWidget(this));
        auto *barra = new QStatusBar(this);
        barra->setSizeGripEnabled(false);
        for (int i = 0; i < 3; ++i) {
            paineis << new QLabel(barra);
            paineis.last()->setFixedWidth(i == 2 ? 50 : 300);
            barra->addWidget(paineis.last());
        }
        barra->addPermanentWidget(new QLabel(QStringLiteral("ROTINA EM DESENVOLVIMENTO"), barra));
        barra->addPermanentWidget(new QPushButton(QStringLiteral("Analisar fornecedores"), barra));
        setStatusBar(barra);
        // Comes last, so that the resize event finds the status bar and its three panels in place.
        resize(1071, 417);
    }
    QList<QLabel *> paineis;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QMainWindow::resizeEvent(event);
        AjustaPaineisProporcionais(statusBar(), paineis);
    }
};

} // namespace

// The panels share only what the bar's other widgets leave: the window keeps the width it was given and
// nothing of the bar lies over anything.
TEST_F(RoutinesUiTest, StatusPanelsLeaveTheRoomOfTheBarsOtherWidgets)
{
    JanelaComBarra janela;
    janela.show();
    // Handling one layout event can post another, so several rounds let the window settle before
    // it is measured.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Fixed-width panels count towards the bar's minimum width. Shares that ignored the label and
    // the button would push the window beyond the 1071 it was given.
    EXPECT_EQ(janela.width(), 1071);
    EXPECT_EQ(tavil::test::SobreposicoesJanela(&janela).join(u'\n').toStdString(), "");
    janela.resize(1200, 417);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.width(), 1200);
    EXPECT_EQ(tavil::test::SobreposicoesJanela(&janela).join(u'\n').toStdString(), "");
}
