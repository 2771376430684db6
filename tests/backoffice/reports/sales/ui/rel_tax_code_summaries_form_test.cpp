/*
 * Checks the PIS/Cofins and NCM sales summaries through their screens: the default boxes, the
 * boxes that depend on others, the rows queried and the message for an empty result. SetUp loads
 * the month and then adjusts tax codes with exec, so the adjustments have to follow
 * CarregaMesLoja. The PastaLocal folder and the managerial documents switch are global; SetUp
 * records both and TearDown restores them, so a test may change the switch without undoing it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "backoffice/reports/sales/ui/install_sales_reports.h"
#include "backoffice/reports/sales/ui/rel_resumo_ncm_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_pis_cofins_form.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Runs one statement on the main connection, so useTestDatabaseAsMain must have been called
// before. The text is read as UTF-8.
void exec(const char *sql)
{
    platform::db::Query(*shared::ConexaoPrincipal, QString::fromUtf8(sql)).execute();
}

class FormResumosFiscais : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaMesLoja(*shared::ConexaoPrincipal);
        // Items 3 and 5 get CST 04, a single-phase code, and item 4 gets 06, which the report
        // takes in through a box of its own.
        exec("update TB_NFV_ITEM set CST_PIS = '04' where ID_NFVITEM in (3, 5)");
        exec("update TB_NFV_ITEM set CST_PIS = '06' where ID_NFVITEM = 4");
        exec("update TB_ESTOQUE set NAT_RECEITA = '918' where ID_ESTOQUE = 11");
        // a nature whose CFOP begins with 4 is offered too
        exec("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (6, 'OUTRA SAIDA', "
             "'4949', 'A')");
        anterior = shared::PastaLocal;
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
        // Recorded, not assumed to be off, so that TearDown puts back whatever was in force.
        gerenciais = shared::DocumentosGRAtivos();
    }
    void TearDown() override
    {
        shared::PastaLocal = anterior;
        shared::DefineDocumentosGRAtivos(gerenciais);
    }
    // A template because the two forms are different classes; it needs no more of them than
    // dtpInicial and dtpFinal.
    template <typename Form> static void mes(Form &f)
    {
        f.dtpInicial->setDate(rel::kInicioMes);
        f.dtpFinal->setDate(rel::kFimMes);
    }
    QTemporaryDir pasta;
    QString anterior;
    bool gerenciais = false;
};

TEST_F(FormResumosFiscais, PisCofinsPelasCaixasDaTela)
{
    // In place before the form is made, so the one message expected at the end is the one that
    // btnVisualizar raises.
    auto hook = test::RecordingMessageHook::install();
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelResumoVendasPisCofins"), nullptr));
    auto *f = qobject_cast<TformRelResumoVendasPisCofins *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Resumo das Vendas por PIS/Cofins"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // Thirty days back, not a calendar month: on 31 March the start is 1 March.
    EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
    // natures of CFOP 5, 6, 7 and 4, active, every one ticked
    ASSERT_EQ(f->naturezas.chbOperacoes->count(), 4);
    EXPECT_EQ(f->naturezas.chbOperacoes->item(0)->text(), QStringLiteral("OUTRA SAIDA"));
    // Marcadas gives the ticked natures, so four out of four means that the list opens fully
    // ticked.
    EXPECT_EQ(f->naturezas.Marcadas().size(), 4);
    // CST 06 only with the single-phase box, cleared with it
    EXPECT_FALSE(f->chbxCST06->isEnabled());
    f->chbxMonofasicos->click();
    EXPECT_TRUE(f->chbxCST06->isEnabled());
    f->chbxCST06->click();
    // Read from Opcoes, which shows that the tick reaches the options and not just the screen.
    EXPECT_TRUE(f->Opcoes().cst06);
    // Switching the single-phase box off has to untick CST 06 as well; disabling it alone would
    // leave a tick that the user can no longer remove.
    f->chbxMonofasicos->click();
    EXPECT_FALSE(f->chbxCST06->isEnabled());
    EXPECT_FALSE(f->chbxCST06->isChecked());
    test::saveScreenshot(f, QStringLiteral("salesreports_resumo_pis_cofins"));
    mes(*f);
    // The round above left both boxes off. The order matters: chbxCST06 has to be enabled by
    // chbxMonofasicos first, as click() on a disabled button does nothing.
    f->chbxMonofasicos->click();
    f->chbxCST06->click();
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_EQ(f->Linhas()->rowCount(), 3);
    EXPECT_TRUE(f->frxReportPrincipal->variable(QStringLiteral("bMonofasico")).toBool());
    // The pages must be prepared before their text can be searched. indexOf gives -1 for a missing
    // text, so a position above -1 means that the single-phase heading was printed.
    f->frxReportPrincipal->prepare();
    EXPECT_GT(
        f->frxReportPrincipal->prepared().dump().indexOf(QStringLiteral("Operação Tributável Monofásica")),
        -1);
    // no nature ticked: nothing to show
    f->naturezas.chbxMarcarDesmarcar->click();
    // Month and boxes are those that gave three rows above, so the unticked natures alone empty
    // the result.
    f->btnVisualizar->click();
    const auto msgs = hook->entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

TEST_F(FormResumosFiscais, CaixasDeAutorizacaoLembradasPorRelatorio)
{
    {
        TformRelResumoVendasPisCofins f(nullptr, shared::ConexaoPrincipal);
        test::showActive(&f);
        EXPECT_FALSE(f.cbAut->isChecked());
        f.cbAut->click();
        // Closed and then destroyed at the end of the block, so g can find the tick only in what f
        // stored.
        f.close();
    }
    TformRelResumoVendasPisCofins g(nullptr, shared::ConexaoPrincipal);
    EXPECT_TRUE(g.cbAut->isChecked());
    // the NCM report keeps a key of its own
    TformRelResumoVendasNCMFast n(nullptr, shared::ConexaoPrincipal);
    // Checked while the PIS/Cofins tick is stored, so a key shared by the two reports would show
    // here as a ticked box.
    EXPECT_FALSE(n.cbAut->isChecked());
}

TEST_F(FormResumosFiscais, NcmComOuSemDocumentosGerenciais)
{
    auto hook = test::RecordingMessageHook::install();
    // Points sale item 6 at product 100 before either form queries.
    exec("update TB_NFV_ITEM set ID_IDENTIFICADOR = 100 where ID_NFVITEM = 6");
    // Set before the form is created: with the switch off, chbxDocGR must stay hidden.
    shared::DefineDocumentosGRAtivos(false);
    InstalaRelatoriosVendas();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelResumoVendasNCMFast"), nullptr));
    auto *f = qobject_cast<TformRelResumoVendasNCMFast *>(w.get());
    ASSERT_NE(f, nullptr);
    test::showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Resumo das vendas por NCM"));
    EXPECT_FALSE(f->chbxDocGR->isVisible());
    mes(*f);
    f->CarregaConsultas();
    f->ConfiguraRelatorio();
    EXPECT_EQ(f->Dados().itens->rowCount(), 1);
    f->close();
    shared::DefineDocumentosGRAtivos(true);
    // A second form, built after the switch changed, must show the box. The first is closed but
    // still owned by w.
    TformRelResumoVendasNCMFast g(nullptr, shared::ConexaoPrincipal);
    test::showActive(&g);
    ASSERT_TRUE(g.chbxDocGR->isVisible());
    EXPECT_EQ(g.chbxDocGR->text(), QStringLiteral("Considerar Pré Venda Gerencial"));
    test::saveScreenshot(&g, QStringLiteral("salesreports_resumo_ncm"));
    mes(g);
    g.chbxDocGR->click();
    g.CarregaConsultas();
    g.ConfiguraRelatorio();
    // The column is looked up by name; row 0 is then the NCM whose net sales are compared.
    const int venda = int(g.Dados().ncms->fieldIndex(QStringLiteral("TOT_VENDA_LIQ")));
    EXPECT_DOUBLE_EQ(g.Dados().ncms->value(0, venda).toDouble(), 320.0);
    // no product with an NCM: nothing to show
    exec("update TB_EST_PRODUTO set COD_NCM = null");
    // g has just held 320.0, so the button must query again instead of reusing those rows. The
    // update has no where clause, so every product loses its code.
    g.btnVisualizar->click();
    const auto msgs = hook->entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

} // namespace
