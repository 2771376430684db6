/*
 * Drives the two-page commission form as a user would: choices on the first page, salesperson and
 * formula options on the second, then the preview. It checks how the choices enable or clear one
 * another, which data reaches the report, which options are stored in the database and read back
 * by the next form, and which messages stop a preview. The tests share one loaded month and one
 * stored options parameter, so a changed parameter has to be restored.
 */
#include "backoffice/reports/commercial/ui/rel_comissoes_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
#include "commercial_test_support.h"
#include "commission_fixture.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "platform/ui/kv_num_edit.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

using FormComissoesTeste = rel::SemPrevia<TformRelComissoesFast>;

class FormRelComissoes : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaComissoesMes(*shared::ConexaoPrincipal);
    }
    // Management documents are a global switch. Turning it on before a form is built is what makes
    // chbxDocGR visible in the first test, and turning it off afterwards keeps it from leaking
    // into other suites.
    void SetUp() override { shared::DefineDocumentosGRAtivos(true); }
    void TearDown() override { shared::DefineDocumentosGRAtivos(false); }
};

void mes(TformRelComissoesFast &f)
{
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
}

TEST_F(FormRelComissoes, AbrePeloRegistroNaPrimeiraPaginaEAsEscolhasSeAmarram)
{
    InstalaRelatoriosComerciais();
    // Created without a parent, so the pointer owns the form; the cast then proves that the
    // registered name yields the expected class.
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelComissoesFast"), nullptr));
    auto *f = qobject_cast<TformRelComissoesFast *>(w.get());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(test::showActive(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Comissões"));
    EXPECT_TRUE(f->pnlPrincipal->isVisible());
    EXPECT_EQ(f->btnVisualizar->text(), QStringLiteral("Próximo"));
    EXPECT_FALSE(f->btnAnterior->isEnabled());
    EXPECT_TRUE(f->rdgrpApartirComissoes->isChecked());
    EXPECT_TRUE(f->rbTodas->isChecked());
    EXPECT_FALSE(f->CheckBoxVlrReceb->isEnabled());
    EXPECT_FALSE(f->CheckBoxVlrReceb->isChecked());
    EXPECT_TRUE(f->chbxItemPorItem->isEnabled());
    EXPECT_FALSE(f->KvnedtComissaoPercentual->isEnabled());
    EXPECT_TRUE(f->chbxDocGR->isVisible());
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    EXPECT_EQ(f->cbxVendedor->itemText(0), QStringLiteral("Todos os Vendedores"));
    // the account choices
    f->rbRecebidos->click();
    EXPECT_TRUE(f->CheckBoxVlrReceb->isEnabled());
    EXPECT_FALSE(f->chbxItemPorItem->isEnabled());
    // A disabled box can still be ticked from code. Ticking it here shows that the next account
    // choice really clears it and does not merely leave it greyed out.
    f->chbxItemPorItem->setChecked(true);
    f->rbNaoRecebidas->click();
    EXPECT_FALSE(f->CheckBoxVlrReceb->isEnabled());
    EXPECT_FALSE(f->chbxItemPorItem->isChecked());
    // "Vendas" forces every account; back to "Comissões" the choice stays
    f->rdgrpApartirVendas->click();
    // The choice before this click was rbNaoRecebidas, so the check proves that selecting sales
    // moves it to all accounts.
    EXPECT_TRUE(f->rbTodas->isChecked());
    EXPECT_FALSE(f->rbRecebidos->isEnabled());
    EXPECT_TRUE(f->KvnedtComissaoPercentual->isEnabled());
    f->rdgrpApartirComissoes->click();
    EXPECT_TRUE(f->rbRecebidos->isEnabled());
    EXPECT_TRUE(f->rbTodas->isChecked());
    // page 2
    f->btnVisualizar->click();
    EXPECT_FALSE(f->pnlPrincipal->isVisible());
    EXPECT_EQ(f->btnVisualizar->text(), QStringLiteral("Visualizar"));
    EXPECT_TRUE(f->btnAnterior->isEnabled());
    EXPECT_TRUE(f->cbxVendedor->isVisible());
    // The two freight options exclude each other: ticking one unticks the other, and the formula
    // label must follow so that freight is not named twice.
    f->cbConsidFreteEmitente->click();
    EXPECT_FALSE(f->cbConsidFrete->isChecked());
    EXPECT_TRUE(f->lblFormula->text().contains(QStringLiteral("+Frete (por conta do emitente)")));
    EXPECT_FALSE(f->lblFormula->text().contains(QStringLiteral("+Frete (todos)")));
    f->cbConsidFrete->click();
    EXPECT_FALSE(f->cbConsidFreteEmitente->isChecked());
    test::saveScreenshot(f, QStringLiteral("commercialreports_comissoes_pagina2"));
    f->btnAnterior->click();
    EXPECT_TRUE(f->pnlPrincipal->isVisible());
    EXPECT_EQ(f->btnVisualizar->text(), QStringLiteral("Próximo"));
}

TEST_F(FormRelComissoes, VisualizaPeloTecladoEGuardaAsOpcoesDaBase)
{
    auto hook = test::RecordingMessageHook::install();
    FormComissoesTeste f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    f.rbRecebidos->click();
    QTest::mouseClick(f.btnVisualizar, Qt::LeftButton);
    mes(f);
    // the salesperson of the long name reports under the right id
    const int carlos = f.cbxVendedor->findText(QStringLiteral("CARLOS"), Qt::MatchStartsWith);
    // findText gives -1 when nothing matches and index 0 is the entry for all salespeople, so a
    // usable match has to be above 0.
    ASSERT_GT(carlos, 0);
    // The entry ends in the six digits of the id, 000003, which leaves 80 characters for the name
    // part. The row checked later must carry the same id, 3, in column 6.
    EXPECT_EQ(f.cbxVendedor->itemText(carlos).size(), 86);
    EXPECT_TRUE(f.cbxVendedor->itemText(carlos).endsWith(QStringLiteral("000003")));
    // Turns the tax option off, then goes back to change the account choice. The preview must use
    // the final state of both pages: all accounts, and a formula without taxes.
    f.cbConsidImpostos->click();
    f.btnAnterior->click();
    f.rbTodas->click();
    f.btnVisualizar->click();
    f.cbxVendedor->setCurrentIndex(carlos);
    f.btnVisualizar->setFocus();
    // The space key activates the focused button, so this covers the keyboard path that the mouse
    // click above does not.
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(f.Dados().comissao->rowCount(), 1);
    EXPECT_EQ(f.Dados().comissao->value(0, 6).toInt(), 3);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("bTodasContas")).toBool(), true);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Formula")).toString(),
              QStringLiteral("Valor do Item, -Descontos, +Frete (todos), +Seguro, +Despesas, +Acréscimos"));
    // The preview stores the ticked options as codes, each between its own semicolons. With taxes
    // unticked ;IMP; is missing, and the next form opens with that box clear.
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("REL_COMISSAO_OPCOES")),
              QStringLiteral("Opções: ;FRT;;SEG;;DESP;"));
    // the next show reads them back
    FormComissoesTeste g(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&g));
    EXPECT_FALSE(g.cbConsidImpostos->isChecked());
    EXPECT_TRUE(g.cbConsidFrete->isChecked());
    // Puts ;IMP; back, because the parameter lives in the shared database and later forms would
    // otherwise open with taxes unticked.
    shared::GravaParametro(*shared::ConexaoPrincipal, QStringLiteral("REL_COMISSAO_OPCOES"),
                           QStringLiteral("Opções: ;FRT;;SEG;;DESP;;IMP;"), QString());
}

TEST_F(FormRelComissoes, PeriodoInvertidoEVendedorSemDados)
{
    auto hook = test::RecordingMessageHook::install();
    FormComissoesTeste f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    // This first click only turns to the second page; the click after the dates are set is the one
    // that validates the period.
    f.btnVisualizar->click();
    f.dtpInicial->setDate(rel::kFimMes);
    f.dtpFinal->setDate(rel::kInicioMes);
    f.btnVisualizar->click();
    // Asserted before the text is read, since indexing an empty list of messages would be out of
    // range.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."));
    EXPECT_EQ(QApplication::focusWidget(), f.dtpFinal);
    mes(f);
    f.cbxVendedor->setCurrentIndex(f.cbxVendedor->findText(QStringLiteral("BRUNO"), Qt::MatchStartsWith));
    f.btnVisualizar->click();
    ASSERT_EQ(hook->entries().size(), 2u);
    EXPECT_EQ(hook->entries()[1].text,
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
    // Neither the inverted period nor the salesperson without sales may reach the preview, so the
    // count is still zero after two messages.
    EXPECT_EQ(f.previas, 0);
    // every salesperson: ANA's documents and CARLOS's
    f.cbxVendedor->setCurrentIndex(0);
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(f.Dados().comissao->rowCount(), 8);
}

} // namespace
