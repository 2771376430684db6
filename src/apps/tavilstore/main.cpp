#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "platform/core/program_folder.h"
#include "platform/db/firebird_root.h"
#include "platform/ui/dialog_message_hook.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/ui/ui_hooks.h"

using namespace tavil;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavilStore"));
    platform::installDialogMessageHook();
    shared::InstalaGanchosInterface();
    platform::db::useDataFolderFirebird(platform::programFolder());

    shared::TDM dm;
    shared::ConectaBancoPrincipal(
        dm); // shows the failure and ends the program when the database cannot be opened

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("TavilStore"));
    janela.setCentralWidget(
        new QLabel(QStringLiteral("Banco de dados aberto: ") + dm.SQLConnPrincipal.params().database));
    janela.resize(640, 120);
    janela.show();
    return app.exec();
}
