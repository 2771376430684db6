/*
 * Drives a small agreement dialog, derived from the general form base, with synthetic keys and
 * clicks, and reads the table through a separate query where the stored result matters. The
 * fixture refills TB_CLI_CONVENIO with rows 1 and 2 before each test; a test that edits calls abre
 * with one of those codes, shows the dialog and only then sends keys. Edits go from the bound
 * controls through DSALTERACAO into CDSALTERACAO, and the save handler's applyUpdates writes them
 * to the database.
 */
#include "shared/routines/ui/padrao_form_geral.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using namespace tavil::platform::ui;
using tavil::platform::db::Query;

namespace {

// An agreement dialog as the registrations derive them: description, discount, a note and a kind.
class TFormConvenioTeste : public TFPadraoFormGeral
{
public:
    TKvDBEdit *edtDescricao;
    TKvDBEdit *edtDesconto;
    QPlainTextEdit *mmoObs;
    QGroupBox *rgTipo;
    int gravacoes = 0;

    // Creation order matters: Qt chains the focus in the order the widgets are made, so
    // edtDescricao gets the first focus and edtDesconto comes next, as the first test expects.
    explicit TFormConvenioTeste(int largura = 560)
    {
        setObjectName("FormConvenioTeste");
        auto *grade = new QGridLayout(Conteudo());
        grade->addWidget(new QLabel("Descrição:", Conteudo()), 0, 0);
        edtDescricao = new TKvDBEdit(Conteudo());
        edtDescricao->setObjectName("edtDescricao");
        edtDescricao->setDataSource(DSALTERACAO);
        edtDescricao->setDataField("DESCRICAO");
        grade->addWidget(edtDescricao, 0, 1);
        grade->addWidget(new QLabel("Desconto:", Conteudo()), 1, 0);
        edtDesconto = new TKvDBEdit(Conteudo());
        edtDesconto->setObjectName("edtDesconto");
        edtDesconto->setDataSource(DSALTERACAO);
        edtDesconto->setDataField("DESCONTO");
        grade->addWidget(edtDesconto, 1, 1);
        mmoObs = new QPlainTextEdit(Conteudo());
        mmoObs->setObjectName("mmoObs");
        mmoObs->setTabChangesFocus(true);
        grade->addWidget(mmoObs, 2, 1);
        rgTipo = new QGroupBox("Tipo", Conteudo());
        rgTipo->setObjectName("rgTipo");
        // A plain QGroupBox takes no focus by default; without this policy the setFocus calls on
        // rgTipo would do nothing.
        rgTipo->setFocusPolicy(Qt::StrongFocus);
        auto *tipos = new QHBoxLayout(rgTipo);
        for (const char *t : {"Empresa", "Sindicato"}) {
            auto *b = new QRadioButton(QString::fromUtf8(t), rgTipo);
            // Gives rbEmpresa and rbSindicato, the names the Enter test looks for.
            b->setObjectName(QStringLiteral("rb") + t);
            tipos->addWidget(b);
        }
        grade->addWidget(rgTipo, 3, 1);
        // Row 4 is empty and takes the spare height, keeping the controls together at the top.
        grade->setRowStretch(4, 1);
        resize(largura, 300);
    }

    // The opener's part: the record of `codigo` in edit state.
    void abre(int codigo)
    {
        setTabela("TB_CLI_CONVENIO");
        icodigo = codigo;
        QRYALTERACAO->setSql("select * from TB_CLI_CONVENIO where ID_CONVENIO = :ID");
        // The key must be bound before the dataset opens, and the dataset must be open before
        // edit().
        QRYALTERACAO->param("ID").setInteger(codigo);
        CDSALTERACAO.open();
        CDSALTERACAO.edit();
        setTitleCaption("Convênio");
    }

    // Counts each call that gets past the base handler, even when there is nothing to write: with
    // CDSALTERACAO closed it returns early and leaves the dialog open. Otherwise it applies the
    // edits, notes the saved key and ends with mrOk.
    void btngravarClick() override
    {
        TFPadraoFormGeral::btngravarClick();
        ++gravacoes;
        if (!CDSALTERACAO.active())
            return;
        CDSALTERACAO.applyUpdates();
        iUltimoCodigo = int(CDSALTERACAO.fieldByName("ID_CONVENIO").asInteger());
        Modal = mrOk;
        done(mrOk);
    }

    int modal() const { return Modal; }
    // Presets the result that closing the window will report.
    void defineModal(int m) { Modal = m; }
    bool carregaIcones() const { return Carrega_IconeBtn; }
};

struct Convenio
{
    QString descricao;
    double desconto;
    // Refers to DESCONTO, not to DESCRICAO.
    bool nulo;
};

// Uses a query of its own, so a test compares with the stored row and not with what the dialog
// still holds in memory. The row must exist, as the fields are read straight after the open.
Convenio leConvenio(int id)
{
    Query q(*ConexaoPrincipal, "select DESCRICAO, DESCONTO from TB_CLI_CONVENIO where ID_CONVENIO = :ID");
    q.param("ID").setInteger(id);
    q.open();
    // The values follow the member order of Convenio; change both together.
    return {q.field(0).asString(), q.field(1).asDouble(), q.field(1).isNull()};
}

class PadraoFormGeral : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::useTestDatabaseAsMain();
        // Emptying first lets the fixed keys 1 and 2 be inserted again for every test.
        test::TestDatabase::instance().emptyTables({"TB_CLI_CONVENIO"});
        Query q(*ConexaoPrincipal,
                "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (1, 'Sindicato', 5)");
        q.execute();
        Query q2(*ConexaoPrincipal,
                 "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (2, 'Clube', 10)");
        q2.execute();
    }
};

} // namespace

TEST_F(PadraoFormGeral, EditsARecordWithTheKeyFiltersAndSavesWithCtrlG)
{
    TFormConvenioTeste dlg;
    dlg.abre(1);
    ASSERT_TRUE(test::showActive(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Convênio");
    EXPECT_EQ(QApplication::focusWidget(), dlg.edtDescricao); // the first control in tab order
    EXPECT_EQ(dlg.edtDescricao->text(), "Sindicato");
    EXPECT_FALSE(dlg.btngravar->icon().isNull()); // glyph from the image repository

    dlg.edtDescricao->selectAll();
    QTest::keyClicks(dlg.edtDescricao, "D'Avila");
    // The typed apostrophe is turned into an acute accent, and that is also what gets stored.
    EXPECT_EQ(dlg.edtDescricao->text(), "D´Avila");
    QTest::keyClick(dlg.edtDescricao, Qt::Key_Return); // Enter moves on
    EXPECT_EQ(QApplication::focusWidget(), dlg.edtDesconto);
    dlg.edtDesconto->selectAll();
    QTest::keyClicks(dlg.edtDesconto, "1234.5E6");
    // The E is dropped and the point becomes the decimal comma, so the keys 1234.5E6 leave
    // 1234,56, saved as 1234.56.
    EXPECT_EQ(dlg.edtDesconto->text(), "1234,56");
    test::saveScreenshot(&dlg, "TFPadraoFormGeral");

    // Sent while edtDesconto still has the focus, so the save must also pick up text the user has
    // not yet left.
    QTest::keyClick(dlg.edtDesconto, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dlg.gravacoes, 1);
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_EQ(dlg.UltimoCodigo(), 1);
    const Convenio c = leConvenio(1);
    EXPECT_EQ(c.descricao, "D´Avila");
    EXPECT_EQ(c.desconto, 1234.56);
}

TEST_F(PadraoFormGeral, SavesThroughTheProviderWithBoundParameters)
{
    TFormConvenioTeste dlg;
    dlg.abre(2);
    ASSERT_TRUE(test::showActive(&dlg));
    // Set on the field and not typed, so the key filter plays no part and the apostrophe must
    // survive as it is.
    dlg.CDSALTERACAO.fieldByName("DESCRICAO").setAsString("O'Brien & Filhos");
    // Here the point groups thousands and the comma is the decimal sign: the stored number is
    // 1234.56.
    dlg.CDSALTERACAO.fieldByName("DESCONTO").setAsString("1.234,56");
    dlg.btngravar->click();
    EXPECT_EQ(dlg.result(), mrOk);
    const Convenio c = leConvenio(2);
    EXPECT_EQ(c.descricao, "O'Brien & Filhos");
    EXPECT_EQ(c.desconto, 1234.56);
    // A value written into the SQL text would show up here; a bound one does not.
    for (const QString &sql : dlg.DSPALTERACAO->lastStatements())
        EXPECT_FALSE(sql.contains("Brien")) << sql.toStdString();
    // read back through a new dialog, the value shows as typed
    TFormConvenioTeste outro;
    outro.abre(2);
    // The field gives its text back with the decimal comma but without the thousands point.
    EXPECT_EQ(outro.CDSALTERACAO.fieldByName("DESCONTO").asString(), "1234,56");
    EXPECT_EQ(outro.CDSALTERACAO.fieldByName("DESCRICAO").asString(), "O'Brien & Filhos");
}

TEST_F(PadraoFormGeral, EscCancelsOnlyWithTheCancelButtonShownAndLeavesTheRowUntouched)
{
    TFormConvenioTeste dlg;
    dlg.abre(1);
    ASSERT_TRUE(test::showActive(&dlg));
    dlg.edtDescricao->selectAll();
    QTest::keyClicks(dlg.edtDescricao, "Outro nome");
    QTest::keyClick(dlg.edtDescricao, Qt::Key_Escape); // Cancel hidden: the dialog stays
    EXPECT_TRUE(dlg.isVisible());

    // Only the button's visibility changes between the two Esc presses, so it alone decides
    // whether the key cancels.
    dlg.btnCancelar->setVisible(true);
    dlg.edtDesconto->setFocus();
    dlg.edtDesconto->selectAll();
    QTest::keyClicks(dlg.edtDesconto, "99");
    QTest::keyClick(dlg.edtDesconto, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_EQ(dlg.gravacoes, 0);
    const Convenio c = leConvenio(1);
    // Both typed edits, the name and the 99, are gone: neither reached the table.
    EXPECT_EQ(c.descricao, "Sindicato");
    EXPECT_EQ(c.desconto, 5.0);
}

TEST_F(PadraoFormGeral, OnlyPlainCtrlGSavesEvenWithTheButtonDisabled)
{
    TFormConvenioTeste dlg;
    dlg.abre(1);
    ASSERT_TRUE(test::showActive(&dlg));
    // Shift or Alt added to Ctrl+G must not save.
    QTest::keyClick(dlg.edtDescricao, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(dlg.edtDescricao, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(dlg.gravacoes, 0);
    // A disabled button ignores click(), so the shortcut has to reach the handler without going
    // through it.
    dlg.btngravar->setEnabled(false);
    QTest::keyClick(dlg.edtDescricao, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dlg.gravacoes, 1);
}

TEST_F(PadraoFormGeral, EnterInAMemoARadioGroupAndF1)
{
    auto abertos = test::recordDesktopOpens();
    TFormConvenioTeste dlg;
    dlg.abre(1);
    ASSERT_TRUE(test::showActive(&dlg));
    dlg.mmoObs->setFocus();
    QTest::keyClicks(dlg.mmoObs, "a");
    // In the memo Enter starts a new line, where in the edits it moves the focus on.
    QTest::keyClick(dlg.mmoObs, Qt::Key_Return);
    QTest::keyClicks(dlg.mmoObs, "b");
    EXPECT_EQ(dlg.mmoObs->toPlainText(), "a\nb");
    EXPECT_EQ(QApplication::focusWidget(), dlg.mmoObs);

    dlg.rgTipo->setFocus();
    QTest::keyClick(dlg.rgTipo, Qt::Key_Return);
    // With no option checked, Enter on the group goes to its first button; once rbSindicato is
    // checked, it goes to that one.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "rbEmpresa");
    dlg.findChild<QRadioButton *>("rbSindicato")->setChecked(true);
    dlg.rgTipo->setFocus();
    QTest::keyClick(dlg.rgTipo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "rbSindicato");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(abertos->targets.size(), 1);
    EXPECT_TRUE(abertos->targets[0].endsWith("/inicial.htm"));
}

TEST_F(PadraoFormGeral, CreationSizesTheStatusPanelsAndTheCloseBoxReportsModal)
{
    TFormConvenioTeste dlg(1000);
    dlg.show();
    QApplication::processEvents();
    // 61% and 39% of what the status bar gives its panels (its width less its spaces), side by side
    const int juntos = dlg.LarguraPainel(0) + dlg.LarguraPainel(1);
    // For example, 980 pixels together put the first panel near 598; the tolerance of 2 covers
    // rounding.
    EXPECT_NEAR(dlg.LarguraPainel(0), juntos * 0.61, 2);
    EXPECT_LT(juntos, 1000);
    EXPECT_GT(juntos, 960);
    EXPECT_FALSE(dlg.PainelStatus(0)->geometry().intersects(dlg.PainelStatus(1)->geometry()));
    EXPECT_LE(dlg.PainelStatus(1)->geometry().right(), dlg.StatusBar1->contentsRect().right());
    // The width given at construction also becomes the narrowest the window may get.
    EXPECT_EQ(dlg.minimumWidth(), 1000);
    dlg.close(); // the close box with Modal at mrCancel
    EXPECT_EQ(dlg.result(), mrCancel);

    TFormConvenioTeste ok;
    ok.show();
    ok.defineModal(mrOk);
    ok.close();
    EXPECT_EQ(ok.result(), mrOk);
}
