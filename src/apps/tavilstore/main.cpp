#include <QLabel>
#include <QMainWindow>

#include "platform/core/program_folder.h"
#include "platform/db/firebird_root.h"
#include "platform/ui/dialog_message_hook.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/errors/error_report.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/ui/tax_prompts_ui.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/ui_hooks.h"
#include "shared/sharing_central/client_module_multi.h"

using namespace tavil;

int main(int argc, char **argv)
{
    shared::TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavilStore"));
    platform::installDialogMessageHook();
    shared::InstalaGanchosInterface();
    shared::InstalaGanchosTributos();
    shared::InstalaServicoChavesCentral();
    shared::DefineCaminhosLocais();
    platform::db::useDataFolderFirebird(platform::programFolder());

    shared::TDM dm;
    // Shows the failure and ends the program when the database cannot be opened.
    shared::ConectaBancoPrincipal(dm);
    shared::InstalaTratamentoErros();
    shared::LeCasasDecimais(dm.SQLConnPrincipal);
    app.DefineManipuladorExcecoes([](const QString &sender, const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(sender, erro);
    });

    QMainWindow janela;
    janela.setObjectName(QStringLiteral("Form_Principal"));
    janela.setWindowTitle(QStringLiteral("TavilStore"));
    janela.setCentralWidget(
        new QLabel(QStringLiteral("Banco de dados aberto: ") + dm.SQLConnPrincipal.params().database));
    janela.resize(640, 120);
    janela.show();
    const int resultado = app.exec();
    shared::AguardaRelatoriosErro(5000);
    return resultado;
}
