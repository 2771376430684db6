#include "issuer/ui/programa_fiscor.h"

#include "issuer/main/inicio_fiscor.h"
#include "issuer/ui/form_principal.h"
#include "platform/core/program_folder.h"
#include "platform/db/firebird_root.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"

namespace tavil::issuer {

int ExecutaFiscor(shared::TAplicacao &aplicacao, const QStringList &argumentos)
{
    QApplication::setApplicationName(QString());
    platform::db::useDataFolderFirebird(platform::programFolder());
    shared::TDM dm;
    shared::ConectaBancoPrincipal(dm);
    aplicacao.DefineManipuladorExcecoes([](const QString &sender, const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(sender, erro);
    });
    GravaParametrosIniciais(dm.SQLConnPrincipal);
    if (shared::ExecutaProgramaExterno(shared::ExecutavelPrograma(), true))
        return 0;
    shared::DefineCaminhosLocais();
    TFormPrincipal principal(dm.SQLConnPrincipal, LeArgumentosFiscor(argumentos),
                             shared::VersaoProgramaEmbutida());
    principal.show();
    return aplicacao.exec();
}

} // namespace tavil::issuer
