/*
 * Tests the delivery report and the cargo manifest as opened for a carrier. The carrier and, for
 * deliveries, the invoice are passed in as properties before the form is shown, and the tests then
 * check the title, the enabled options, the loaded rows and the report variables. The preview
 * count accumulates over a form's life, so a second successful run is expected to read 2.
 */
#include "backoffice/reports/commercial/ui/rel_entregas_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class FormEntregas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        rel::CarregaEntregasMes();
    }
};

TEST_F(FormEntregas, DaNotaEPorPeriodoSintetico)
{
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelEntregasFast> f(nullptr, shared::ConexaoPrincipal);
    // Only ids and the invoice number are passed; the carrier's name in the title and its phone in
    // the report have to be looked up from id 50.
    f.setProperty("sNFNumero", QStringLiteral("1001"));
    f.setProperty("iTransportador", 50);
    f.setProperty("iIDNFVenda", 1);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Entregas - TRANSPORTES RAPIDO"));
    EXPECT_EQ(f.rbDaNF->text(), QStringLiteral("Da NF: 1001"));
    // With a single invoice selected the period has no meaning, so its date and the summary box
    // stay disabled until rbPorPeriodo is chosen.
    EXPECT_FALSE(f.dtpInicial->isEnabled());
    EXPECT_FALSE(f.cbSintetico->isEnabled());
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.Dados().entregas->rowCount(), 2);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("FoneTransportadora")).toString(),
              QStringLiteral("- Fone: 47 33331111"));
    f.rbPorPeriodo->click();
    EXPECT_TRUE(f.cbSintetico->isEnabled());
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.cbSintetico->click();
    // Selects the period by departure date, which the report must then state in TipoData.
    f.cbConsidDataSaida->click();
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Dados().sintetico->rowCount(), 2);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("TipoData")).toString(), QStringLiteral("Saída"));
    test::saveScreenshot(&f, QStringLiteral("commercialreports_entregas"));
    // back to the one invoice: the period boxes are cleared
    f.rbDaNF->click();
    // Going back to the invoice must untick both boxes, so that period options do not linger in a
    // mode where they cannot be changed.
    EXPECT_FALSE(f.cbSintetico->isChecked());
    EXPECT_FALSE(f.cbConsidDataSaida->isChecked());
}

TEST_F(FormEntregas, RomaneioDaTransportadoraSemFoneNaoTemDados)
{
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelRomaneioCargasFast> f(nullptr, shared::ConexaoPrincipal);
    // Carrier 51 can be opened and named in the title but has nothing to load in the month, so the
    // preview ends in a message.
    f.setProperty("iTransportador", 51);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Romaneio de Cargas - TRANSPORTES SEM FONE"));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
    // The same period with carrier 50 gives two rows, which shows that the empty result above was
    // due to the carrier and not to the dates.
    rel::SemPrevia<TformRelRomaneioCargasFast> g(nullptr, shared::ConexaoPrincipal);
    g.setProperty("iTransportador", 50);
    ASSERT_TRUE(test::showActive(&g));
    g.dtpInicial->setDate(rel::kInicioMes);
    g.dtpFinal->setDate(rel::kFimMes);
    g.btnVisualizar->click();
    ASSERT_EQ(g.previas, 1);
    EXPECT_EQ(g.Dados().romaneio->rowCount(), 2);
}

} // namespace
