/*
 * Checks the sales by customer window: the filter by document, the customers handed over by the
 * opener, the managerial documents and the lists of sellers and groups. One case goes from a
 * search that finds nothing to one that prints, on the same window; the other opens it through the
 * registry and tries the two combo filters. The sales are loaded once for the suite, while the
 * switch for managerial documents is set around each case.
 */
#include "backoffice/reports/commercial/ui/rel_vendas_por_cliente_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormVendasPorCliente : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaVendasClienteMes();
    }
    // Turned on before the window is built, because the managerial radio is expected to be
    // visible; TearDown turns it off so that the setting does not reach other suites.
    void SetUp() override { shared::DefineDocumentosGRAtivos(true); }
    void TearDown() override { shared::DefineDocumentosGRAtivos(false); }
};

// Moves the period to the seeded month, as the window opens on one that starts 30 days before
// today.
void marco(TformRelVendasPorClienteFast &f)
{
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
}

TEST_F(FormVendasPorCliente, DocumentoPeloTecladoEClienteForaDoBrowse)
{
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelVendasPorClienteFast> f(nullptr, shared::ConexaoPrincipal);
    // Hands over the customer ids as a browse would, here customer 2 alone. It limits the first
    // search below.
    f.setProperty("identificadores", QVariantList{2});
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Vendas por Cliente"));
    EXPECT_EQ(f.cbxVendedor->itemText(0), QStringLiteral("Todos os Vendedores"));
    EXPECT_EQ(f.cbxGrupo->itemText(0), QStringLiteral("Todos os grupos"));
    EXPECT_TRUE(f.rbDocGR->isVisible());
    EXPECT_FALSE(f.eNumero->isEnabled());
    marco(f);
    f.cbDocumento->click();
    EXPECT_TRUE(f.rbNFe->isChecked());
    EXPECT_EQ(f.lNome->text(), QStringLiteral("Número da NF:"));
    f.rbCupom->click();
    EXPECT_EQ(f.lNome->text(), QStringLiteral("COO do Cupom:"));
    EXPECT_EQ(QApplication::focusWidget(), f.eNumero);
    // The letter is typed on purpose: the field drops it and keeps 700.
    QTest::keyClicks(f.eNumero, QStringLiteral("7a00"));
    EXPECT_EQ(f.eNumero->text(), QStringLiteral("700"));
    // COO 700 belongs to MARIA SILVA, whom the browse filtered out
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
    // "Venda Ger." ticks the managerial box; unticking "Por documento:" empties kind and number
    f.rbDocGR->click();
    EXPECT_TRUE(f.chbxDocGR->isChecked());
    // Unticking must clear the number too; a leftover 700 would go on narrowing the next search.
    f.cbDocumento->click();
    EXPECT_TRUE(f.eNumero->text().isEmpty());
    EXPECT_FALSE(f.rbCupom->isChecked() || f.rbNFe->isChecked() || f.rbNFCe->isChecked() ||
                 f.rbDocGR->isChecked());
    // Switches to the miscellaneous customers, which gives 4 sales where the first search gave
    // none, and the report states this choice in its filter text.
    f.cbCdiversos->click();
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.Dados().vendas->rowCount(), 4);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Exibindo Clientes Diversos; "));
    // Keeps the window within the height of a 768 pixel screen.
    EXPECT_LE(f.height(), 768);
    test::saveScreenshot(&f, QStringLiteral("commercialreports_vendas_por_cliente"));
}

TEST_F(FormVendasPorCliente, AbrePeloRegistro)
{
    InstalaRelatoriosComerciais();
    std::unique_ptr<QWidget> w(
        shared::CriaFormulario(QStringLiteral("TformRelVendasPorClienteFast"), nullptr));
    auto *f = qobject_cast<TformRelVendasPorClienteFast *>(w.get());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(test::showActive(f));
    EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate().addDays(-30));
    f->cbVendedor->click();
    EXPECT_TRUE(f->cbxVendedor->isEnabled());
    f->chbxPorGrupo->click();
    EXPECT_TRUE(f->cbxGrupo->isEnabled());
    // Compares the start of the entry, so text after the group name does not matter; findText
    // gives -1 when nothing matches.
    EXPECT_NE(f->cbxGrupo->findText(QStringLiteral("VESTUARIO"), Qt::MatchStartsWith), -1);
}

} // namespace
