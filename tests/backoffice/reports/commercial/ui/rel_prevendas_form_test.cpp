/*
 * Checks the rules between the options of the pre-sales window and the data it loads for one
 * seller. The first case is a single long walk: each block of clicks starts from the state the
 * previous one left, so moving or removing a click changes what later checks see. The second case
 * prints a month for a seller picked with the keyboard, then a period without data. The rows come
 * from the suite setup, and other suites' sellers may be in the same database.
 */
#include "backoffice/reports/commercial/ui/rel_prevendas_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormRelPreVendas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaPreVendasMes();
    }
};

TEST_F(FormRelPreVendas, OsTiposSeExcluemEAListaSegueOTipo)
{
    // Must come before CriaFormulario, which finds the window by its registered name.
    InstalaRelatoriosComerciais();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TformRelPreVendasFast"), nullptr));
    auto *f = qobject_cast<TformRelPreVendasFast *>(w.get());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(test::showActive(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Pré-Vendas"));
    EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
    EXPECT_TRUE(f->rdbTodas->isChecked());
    EXPECT_FALSE(f->chkAdiantamentos->isEnabled());
    EXPECT_FALSE(f->cbxAtendente->isVisible());
    EXPECT_TRUE(f->cbConferencia->isEnabled()); // offered unless the opener hides it
    // Turns on a report kind and the grouping that depends on it, so that the next kind has
    // something to switch off.
    f->chkItemPorItem->click();
    EXPECT_TRUE(f->chkAgrupadoItemItem->isEnabled());
    f->chkPorAtendente->click();
    EXPECT_FALSE(f->chkItemPorItem->isChecked());
    EXPECT_FALSE(f->chkAgrupadoItemItem->isEnabled());
    EXPECT_TRUE(f->cbAtendItemPorItem->isEnabled());
    ASSERT_TRUE(f->cbxAtendente->isVisible());
    EXPECT_EQ(f->lblAtendente->text(), QStringLiteral("Atendente"));
    QStringList nomes;
    for (int i = 0; i < f->cbxAtendente->count(); ++i)
        nomes << f->cbxAtendente->itemText(i);
    // "Todos" and the sellers by name (other suites' sellers may be there too), no deliverer
    EXPECT_EQ(nomes.value(0), QStringLiteral("Todos"));
    // Together with the next check this proves that both sellers are listed. indexOf gives -1 for
    // a missing name, so without BRUNO the order check fails, and without ANA the check for a
    // position above 0 fails.
    EXPECT_LT(nomes.indexOf(QStringLiteral("ANA VENDEDORA")),
              nomes.indexOf(QStringLiteral("BRUNO ATENDENTE")));
    EXPECT_GT(nomes.indexOf(QStringLiteral("ANA VENDEDORA")), 0);
    EXPECT_FALSE(nomes.contains(QStringLiteral("CARLOS ENTREGA")));
    // The same combo box serves both kinds: label and names change from sellers to deliverers,
    // with the deliverer right after the entry at position 0.
    f->chkPorEntregador->click();
    EXPECT_EQ(f->lblAtendente->text(), QStringLiteral("Entregador"));
    EXPECT_EQ(f->cbxAtendente->itemText(1), QStringLiteral("CARLOS ENTREGA"));
    EXPECT_TRUE(f->chkTotBairro->isEnabled());
    // "Totalizar ocupantes" clears every report kind
    f->chkTotOcupantes->click();
    for (QCheckBox *c : {f->chkItemPorItem, f->chkPorDia, f->chkPorAtendente, f->chkPorEntregador,
                         f->chkItemCancelado, f->chkAdiantamentos})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(f->cbxAtendente->isVisible());
    // The exclusion works in both directions: a report kind clears the occupants total just as the
    // total cleared the kinds.
    f->chkItemCancelado->click();
    EXPECT_FALSE(f->chkTotOcupantes->isChecked());
    // "Com Adiantamentos" only for the open ones
    f->rdbAbertas->click();
    EXPECT_TRUE(f->chkAdiantamentos->isEnabled());
    f->chkAdiantamentos->click();
    // Leaving the open pre-sales has to untick the box as well as disable it, or a hidden choice
    // would remain in force.
    f->rdbFechadas->click();
    EXPECT_FALSE(f->chkAdiantamentos->isEnabled());
    EXPECT_FALSE(f->chkAdiantamentos->isChecked());
    // the management radio disables every kind
    f->rbPreVendaGerencial->setVisible(true);
    f->rbPreVendaGerencial->click();
    for (QCheckBox *c : {f->chkItemPorItem, f->chkPorDia, f->chkPorAtendente, f->chkTotOcupantes})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // no conference page for the management documents
    EXPECT_FALSE(f->cbConferencia->isEnabled());
    // "Emitidas" only with the management radio, cleared when leaving it
    EXPECT_TRUE(f->chbxPreVendaGerEmitida->isEnabled());
    // Ticked so that leaving the management radio has something to clear.
    f->chbxPreVendaGerEmitida->click();
    EXPECT_TRUE(f->Opcoes().emitidas);
    f->rdbTodas->click();
    EXPECT_TRUE(f->chkPorDia->isEnabled());
    EXPECT_FALSE(f->chbxPreVendaGerEmitida->isEnabled());
    EXPECT_FALSE(f->chbxPreVendaGerEmitida->isChecked());
    // the conference page: only the status radios, "Item por Item" and "Totalizar por dia" stay
    f->chkPorAtendente->click();
    ASSERT_TRUE(f->cbConferencia->isEnabled());
    f->cbConferencia->click();
    // The seller kind was ticked just before, so the loop sees the conference page untick a box
    // and not merely disable it. The expression is false only when the box is neither enabled nor
    // checked.
    for (QCheckBox *c : {f->chkPorAtendente, f->chkPorEntregador, f->chkItemCancelado, f->chkTotOcupantes,
                         f->chkAdiantamentos})
        EXPECT_FALSE(c->isEnabled() || c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(f->chkItemPorItem->isEnabled());
    EXPECT_TRUE(f->chkPorDia->isEnabled());
    f->chkPorDia->click();
    EXPECT_TRUE(f->chkAgrupadoItemData->isEnabled());
    // This radio enabled the advances earlier, but the conference page takes precedence. Once that
    // is unticked below, the box becomes available again because the open pre-sales are still
    // selected.
    f->rdbAbertas->click();
    EXPECT_FALSE(f->chkAdiantamentos->isEnabled());
    EXPECT_TRUE(f->Opcoes().conferencia);
    f->cbConferencia->click();
    EXPECT_TRUE(f->chkPorAtendente->isEnabled());
    EXPECT_TRUE(f->chkAdiantamentos->isEnabled());
    f->DefineConferenciaVisivel(false);
    EXPECT_FALSE(f->Opcoes().conferencia);
}

TEST_F(FormRelPreVendas, VisualizaUmAtendenteESemDados)
{
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelPreVendasFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.chkPorAtendente->click();
    f.cbxAtendente->setFocus();
    // Steps down by text because the seller's position depends on which other sellers exist. The
    // index check ends the loop at the last entry, so a missing name fails the assertion below
    // instead of looping forever.
    while (f.cbxAtendente->currentText() != QLatin1String("BRUNO ATENDENTE") &&
           f.cbxAtendente->currentIndex() < f.cbxAtendente->count() - 1)
        QTest::keyClick(f.cbxAtendente, Qt::Key_Down);
    ASSERT_EQ(f.cbxAtendente->currentText(), QStringLiteral("BRUNO ATENDENTE"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.Dados().preVendas->rowCount(), 2);
    // The chosen name also has to reach the report as a variable, apart from filtering the rows.
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Atendente")).toString(),
              QStringLiteral("BRUNO ATENDENTE"));
    test::saveScreenshot(&f, QStringLiteral("commercialreports_prevendas"));
    // a period without pre-sales: the message and no report
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    // Still 1 from the first print: the empty period must not open a preview.
    EXPECT_EQ(f.previas, 1);
    EXPECT_TRUE(hook->texts().join(QLatin1Char('\n')).contains(QStringLiteral("Não há dados para exibir.")));
}

} // namespace
