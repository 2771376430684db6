/*
 * Checks how the view boxes of the NFCe/SAT sales form switch other options off, and that its
 * lists and its query match the fixture month. The toggling comes first; both view boxes are off
 * again before the dates are set, so the three item rows come from the default view.
 */
#include "backoffice/reports/sales/ui/rel_nfce_sat_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>

#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormNFCeSat, VisoesSeExcluemECaixaMostraTresDigitos)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaMesLoja(*shared::ConexaoPrincipal);
    TformRelNFCeSatFast f(nullptr, shared::ConexaoPrincipal);
    test::showActive(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de vendas de NFCe/SAT"));
    EXPECT_TRUE(f.rbNFCE->isChecked());
    EXPECT_FALSE(f.cbDescontos->isChecked());
    EXPECT_EQ(f.dblCaixa->itemText(0), QStringLiteral("Todos"));
    // findText returns -1 for an absent entry; the till has to be listed as exactly 234.
    EXPECT_NE(f.dblCaixa->findText(QStringLiteral("234")), -1);
    EXPECT_EQ(f.dblResponsavel->itemText(1), QStringLiteral("ANA VENDEDORA"));
    // Ticked beforehand so that the payment view has something to clear: its box must both untick
    // and disable cbDescontos.
    f.cbDescontos->setChecked(true);
    f.chkFormasPgto->click();
    EXPECT_FALSE(f.cbDescontos->isChecked());
    EXPECT_FALSE(f.cbDescontos->isEnabled());
    EXPECT_FALSE(f.cbChaveAcesso->isEnabled());
    f.chkFormasPgto->click();
    EXPECT_TRUE(f.cbChaveAcesso->isEnabled());
    f.chbxTributacao->click();
    // The taxation view bars another set: cbDescontos stays usable while cbCancelados does not.
    EXPECT_TRUE(f.cbDescontos->isEnabled());
    EXPECT_FALSE(f.cbCancelados->isEnabled());
    f.chbxTributacao->click();
    test::saveScreenshot(&f, QStringLiteral("salesreports_nfce_sat"));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.CarregaConsultas();
    f.ConfiguraRelatorio();
    EXPECT_EQ(f.Dados().itens->rowCount(), 3);
}
