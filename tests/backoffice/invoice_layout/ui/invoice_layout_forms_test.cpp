/*
 * Drives the layout window as a user would, through its buttons, lists and focus changes, and
 * checks the database rows, the grid, the preview and the printed output that result. The window
 * and the helpers here work on the main connection, which the fixture points at the test database
 * before a form is made. Qt emits signals such as editingFinished and activated for user input but
 * not when a value is set from code, so the tests emit them by hand after setting a value.
 */
#include "backoffice/invoice_layout/ui/conf_nf_form.h"
#include "backoffice/invoice_layout/ui/layout_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "forms_test_support.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Uses the global main connection, so it can run only after useTestDatabaseAsMain() has set it.
void Exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

class JanelaLayoutNF : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application must exist before any widget is made, and the main connection must be
        // set before Exec() below uses it.
        test::formsApp();
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables({"TB_NFVENDA_CONF_SIS", "TB_NFVENDA_GEN_ID"});
        Exec("insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
             "values (40, '2', '1', 10, 'A')");
        hook = test::RecordingMessageHook::install();
    }

    // The form shown; with the one series of the fixture, that series is chosen at once.
    std::unique_ptr<TFormConfNF> abre()
    {
        // The caller owns the form, and it is destroyed at the end of the caller's scope. The
        // reopening test relies on this.
        auto f = std::make_unique<TFormConfNF>();
        test::showActive(f.get());
        return f;
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(JanelaLayoutNF, InstaladaNoRegistroDeFormularios)
{
    InstalaLayoutNotaFiscal();
    // Created by class name with no parent, so the test has to own and delete the widget.
    std::unique_ptr<QWidget> f(shared::CriaFormulario(QStringLiteral("TFormConfNF"), nullptr));
    ASSERT_TRUE(qobject_cast<TFormConfNF *>(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Configuração de impressão de Nota Fiscal Matricial"));
}

TEST_F(JanelaLayoutNF, NovaSerieGravadaComoNumerosERecusaARepetida)
{
    auto f = abre();
    f->btnNova->click();
    ASSERT_TRUE(f->PanelNovaNF->isVisible());
    f->edtSerie->setText("1");
    f->edtModelo->setText("01");
    f->edtProxima->setText("000123");
    test::saveScreenshot(f.get(), QStringLiteral("TFormConfNF_nova_serie"));
    f->btnNovaOk->click();
    EXPECT_FALSE(f->PanelNovaNF->isVisible());
    // The columns are joined into one text, so a single comparison covers them: "01" and "000123"
    // must have been stored as 1 and 123.
    platform::db::Query q(
        *shared::ConexaoPrincipal,
        "select NF_SERIE || '|' || NF_MODELO || '|' || NF_PROXIMA || '|' || NF_TIPO || '|' || "
        "NF_STATUS as GRAVADA from TB_NFVENDA_GEN_ID where ID_SERMOD <> 40");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("GRAVADA").asString(), "1|1|123|S|A");
    q.close();
    // The fixture's series and the new one: the list is refreshed without reopening the form.
    EXPECT_EQ(f->DBLookupComboBoxSerieModelo->count(), 2);

    // the same pair written another way is refused when the model is left
    f->btnNova->click();
    f->edtSerie->setText("001");
    f->edtModelo->setText("1");
    // The check runs when the field is left, before OK is pressed, so the button is already
    // disabled.
    Q_EMIT f->edtModelo->editingFinished();
    EXPECT_FALSE(f->btnNovaOk->isEnabled());
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta série/modelo já foi cadastrada."));
}

// With more than one series none is chosen at first: only the series list works. Entering the list again
// closes the rows; leaving it chooses the series shown.
TEST_F(JanelaLayoutNF, EntrarNaListaDeSeriesFechaAsLinhasESairEscolhe)
{
    Exec("insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
         "values (41, '3', '1', 10, 'A')");
    // Gives series 40 exactly one layout row, the count expected each time the series is open
    // below.
    GravaTamanhoPagina(*shared::ConexaoPrincipal, 40, 66);
    auto f = abre();
    // Zero stands for no series chosen; the top panel is then 40 high instead of 160.
    EXPECT_EQ(f->idSermod, 0);
    EXPECT_EQ(f->PanelTopo->height(), 40);
    EXPECT_FALSE(f->DBGridPrincipal->isEnabled());
    EXPECT_FALSE(f->btnAlterar->isEnabled());

    f->DBLookupComboBoxSerieModelo->setFocus(Qt::MouseFocusReason);
    // The item is looked up by its ID_SERMOD, so the test does not depend on the order of the
    // list.
    const int serie40 = f->DBLookupComboBoxSerieModelo->findData(40);
    ASSERT_GE(serie40, 0);
    f->DBLookupComboBoxSerieModelo->setCurrentIndex(serie40);
    Q_EMIT f->DBLookupComboBoxSerieModelo->activated(serie40);
    EXPECT_EQ(f->idSermod, 40);
    EXPECT_EQ(f->PanelTopo->height(), 160);
    EXPECT_TRUE(f->DBGridPrincipal->isEnabled());
    EXPECT_EQ(f->cdsLayout.recordCount(), 1);

    // entering the list again closes the rows and disables the list and buttons
    f->btnNova->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cdsLayout.recordCount(), 1); // leaving for "Nova" with a series chosen keeps it
    f->DBLookupComboBoxSerieModelo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cdsLayout.recordCount(), 0);
    EXPECT_FALSE(f->DBGridPrincipal->isEnabled());
    EXPECT_FALSE(f->btnAlterar->isEnabled());
    EXPECT_EQ(f->PanelTopo->height(), 40);
    // leaving it chooses the series shown again
    f->btnNova->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cdsLayout.recordCount(), 1);
    EXPECT_TRUE(f->DBGridPrincipal->isEnabled());
    EXPECT_EQ(f->PanelTopo->height(), 160);

    // with no series shown, going to "Nova" keeps the window open to create one
    f->DBLookupComboBoxSerieModelo->setFocus(Qt::TabFocusReason);
    // An index of -1 leaves the list with no series to choose when the focus goes.
    f->DBLookupComboBoxSerieModelo->setCurrentIndex(-1);
    f->btnNova->setFocus(Qt::TabFocusReason);
    // Lets queued events run first, so that a close requested during the focus change would show
    // in the check below.
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
}

TEST_F(JanelaLayoutNF, ConfiguracoesSobrevivemAoReabrir)
{
    {
        // The inner block destroys this form before the second one opens, so the values read later
        // can only come from the database.
        auto f = abre();
        ASSERT_EQ(f->idSermod, 40);
        ASSERT_TRUE(f->DBGridPrincipal->isEnabled());
        f->SpinEditPagina->setValue(120);
        Q_EMIT f->SpinEditPagina->editingFinished();
        f->SpinEditProdPorPagina->setValue(25);
        Q_EMIT f->SpinEditProdPorPagina->editingFinished();
        f->ComboBoxEspacamento->setCurrentIndex(2);
        Q_EMIT f->ComboBoxEspacamento->activated(2);
        test::saveScreenshot(f.get(), QStringLiteral("TFormConfNF"));
    }
    const auto linhas = CarregaLayout(*shared::ConexaoPrincipal, 40);
    // Without this flag the loop would pass even if the page-length row had never been written.
    bool achou = false;
    for (const auto &l : linhas)
        if (l.CAMPO.trimmed() == "@ TAM PAG") {
            achou = true;
            // The length is kept inside the printer command itself: ESC, "C" and 120.
            EXPECT_EQ(l.MASCARA, "@& CHR(27)+[C]+CHR(120)");
        }
    EXPECT_TRUE(achou);
    auto g = abre();
    EXPECT_EQ(g->SpinEditPagina->value(), 120);
    EXPECT_EQ(g->SpinEditProdPorPagina->value(), 25);
    EXPECT_EQ(g->ComboBoxEspacamento->currentText(), "7/72");
    // the unchosen spacings (line 0) are listed but not drawn
    EXPECT_EQ(g->cdsLayout.recordCount(), 5);
    ASSERT_TRUE(g->preview());
    // Only two of the five rows have a label in the preview.
    EXPECT_EQ(g->preview()->Rotulos().size(), 2);
    g->reject(); // Esc: the preview goes with the form
    EXPECT_FALSE(g->preview());
}

TEST_F(JanelaLayoutNF, DuplicatasExtrasAdicionadasUmaVez)
{
    auto f = abre();
    f->actInserirDuplicatas->trigger();
    // The second run must add nothing; the counts below stay at 30.
    f->actInserirDuplicatas->trigger();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Campos adicionados com sucesso!"),
                           QStringLiteral("A configuração de duplicatas extras já foi adicionada.")}));
    EXPECT_EQ(CarregaLayout(*shared::ConexaoPrincipal, 40).size(), 30u);
    EXPECT_EQ(f->cdsLayout.recordCount(), 30);
    ASSERT_TRUE(f->preview());
    EXPECT_EQ(f->preview()->Rotulos().size(), 30);
    // the section filter: the receivables are all in "Fatura"
    f->ComboBoxGrupo->setCurrentIndex(4);
    // None of the thirty rows belongs to the section at index 4, so the grid is empty although the
    // rows still exist.
    EXPECT_EQ(f->cdsLayout.recordCount(), 0);
    f->ComboBoxGrupo->setCurrentIndex(3);
    EXPECT_EQ(f->cdsLayout.recordCount(), 30);
    f->preview()->resize(900, 640);
    f->preview()->FormClick(f->linhas);
    QLabel *valorK = nullptr;
    for (QLabel *r : f->preview()->Rotulos())
        if (r->toolTip().startsWith("Valor da duplicata K"))
            valorK = r;
    ASSERT_TRUE(valorK);
    // The sample value is set to the right in the ten characters of its mask, hence the five
    // blanks.
    EXPECT_EQ(valorK->text(), "     44,18");
    EXPECT_TRUE(valorK->toolTip().endsWith("Linha: 22\nColuna: 55")) << valorK->toolTip().toStdString();
    // a click on the row highlights its element in the preview
    ASSERT_TRUE(f->cdsLayout.locate("INFORMACAO", QStringLiteral("Valor da duplicata K")));
    f->DBGridPrincipalClick();
    EXPECT_TRUE(valorK->font().bold());
    EXPECT_EQ(valorK->font().pointSize(), 12);
    test::saveScreenshot(f->preview(), QStringLiteral("TFormLayOutDaNotaFiscal"));
}

TEST_F(JanelaLayoutNF, ImprimeAListaEmPaginaHTML)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pastaAnterior = shared::PastaLocal;
    // The page is written to a folder held in a global. The old value is put back before the first
    // ASSERT that follows, since a failed ASSERT leaves the test at once and would leave the
    // change to later tests.
    shared::PastaLocal = pasta.path() + "/";
    // Requests to open a file on the desktop are recorded, so the test can count them.
    const auto abertos = test::recordDesktopOpens();
    auto f = abre();
    // With no layout rows the button gives a message and opens nothing; the same button works once
    // rows exist.
    f->btnImprimir->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não há dados a exibir.")});
    EXPECT_TRUE(abertos->targets.isEmpty());
    f->actInserirDuplicatas->trigger();
    f->btnImprimir->click();
    shared::PastaLocal = pastaAnterior;
    ASSERT_EQ(abertos->targets.size(), 1);
    QFile pagina(pasta.filePath("tavil_exportado.htm"));
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(pagina.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Relatório de Configuração de NF")));
    EXPECT_TRUE(html.contains(QStringLiteral("Vencimento da duplicata T")));
}

TEST_F(JanelaLayoutNF, ReguaNoArquivoIgualAReferencia)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString saida = pasta.filePath("regua.prn");
    {
        // The block closes the file, and so writes it out, before the form reads the settings.
        QFile ini(pasta.filePath("tavil_local.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The port is the path of a plain file, so the ruler's bytes land where the test can read
        // them.
        ini.write("[Nota Fiscal 1]\nImpressora=01\n[Impressora 01]\nTipo=Matricial\nNome=Matricial\nPorta=" +
                  saida.toUtf8() + "\n");
    }
    const QString iniAnterior = shared::ArquivoIniLocal;
    shared::ArquivoIniLocal = pasta.filePath("tavil_local.ini");
    auto f = abre();
    // Together with the compressed element added below, this gives the two settings that the ruler
    // test without a window builds by hand. Both tests share one golden file, so the form has to
    // produce the same bytes.
    f->ComboBoxEspacamento->setCurrentIndex(1);
    Q_EMIT f->ComboBoxEspacamento->activated(1);
    // a compressed-pitch element on line 5, through the element sheet
    f->btnNovo->click();
    ASSERT_TRUE(f->PanelFicha->isVisible());
    ASSERT_TRUE(f->ComboBoxTipo->isVisible());
    f->ComboBoxTipo->setCurrentIndex(1);
    Q_EMIT f->ComboBoxTipo->activated(1);
    // Choosing the type fills in the mask; the user types only the line.
    EXPECT_EQ(f->edtMascara->text(), "@& CHR(15)");
    f->SpinEditLinha->setValue(5);
    test::saveScreenshot(f.get(), QStringLiteral("TFormConfNF_ficha"));
    f->btnFichaOk->click();
    EXPECT_FALSE(f->PanelFicha->isVisible());
    ASSERT_TRUE(f->preview());
    EXPECT_EQ(f->preview()->tamanhoFonte, 6); // drawn from line 5 on in compressed pitch
    f->btnRegua->click();
    // Put back before the checks, for the same reason as the folder in the test above.
    shared::ArquivoIniLocal = iniAnterior;
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('\n').toStdString();
    QFile impresso(saida),
        golden(QStringLiteral(TAVIL_SOURCE_DIR
                              "/tests/backoffice/invoice_layout/golden/regua_comprimido/regua.prn"));
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(impresso.readAll(), golden.readAll());
}

} // namespace
