// The makers TavilStore installs: the windows other subsystems open by class name, and the settings'
// automatic-return form among them.
#include "apps/tavilstore/installed_forms.h"

#include <gtest/gtest.h>

#include <memory>

#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "forms_test_support.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;

TEST(FormulariosInstalados, TheAutomaticReturnFormOfTheSettingsIsInstalled)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    EXPECT_FALSE(shared::FormularioInstalado(QStringLiteral("TFormDevolucaoAutomatica")));
    InstalaFormulariosTavilStore();
    ASSERT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormDevolucaoAutomatica")));
    std::unique_ptr<QWidget> form(
        shared::CriaFormulario(QStringLiteral("TFormDevolucaoAutomatica"), nullptr));
    EXPECT_NE(qobject_cast<backoffice::TFormDevolucaoAutomatica *>(form.get()), nullptr);
    // the module browse window and the forms the browse windows reach are there too
    for (const char *classe :
         {"TFormBrowse", "TFormCadClientes", "TFormCadFuncionarios", "TFormCadDescontos",
          "MenuItemNovoClienteClick", "MenuItemNovoEstoqueClick", "MenuItemNovaNFVClick", "TFormNFCompra",
          "MenuItemNovaNFCClick", "MenuItemAlterarNFCClick", "TformConsultaSPC"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(classe))) << classe;
}
