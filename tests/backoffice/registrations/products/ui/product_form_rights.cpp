// The rights the product form's tests give the logged-in employee, written by the users dialog's routine.
#include <gtest/gtest.h>

#include "backoffice/registrations/staff/permissoes_usuario.h"
#include "product_form_rights.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::test {

void DefinePermissao(int funcionario, ModuloDireitos modulo, const QString &nivel)
{
    const backoffice::ModuloUsuario m =
        modulo == ModuloDireitos::Custos
            ? backoffice::ModuloUsuario{56, QStringLiteral("Alteração de Custos no Estoque")}
            : backoffice::ModuloUsuario{50, QStringLiteral("Alteração de Quantidade no Estoque")};
    EXPECT_TRUE(backoffice::GravaPermissaoModulo(*shared::ConexaoPrincipal, funcionario, m, nivel, 0));
}

} // namespace tavil::test
