// tavil-setup DIR [--script FILE] [--reference FOLDER] [--schemas FOLDER] [--sefaz-standin FOLDER]
//
// Prepares the data folder DIR: tavil.ini and an embedded tavil.fdb when missing, the folder's Firebird
// root, and the database brought to the current build by the build script (by default script.sql beside
// this program). Run again, it changes nothing. The database administrator's password is taken from the
// environment variable TAVIL_DB_PASSWORD, else from the installation settings (the default administrator
// password of tavil.ini [CONFIG]); the embedded engine does not check it. With --reference, the official
// reference tables found in FOLDER (the IBGE municipalities) are loaded into the database. The sale
// screen's scheme pictures beside this program (EsquemaNFCe*.bmp) are copied into DIR when missing there.
// With --schemas, the NF-e/NFC-e and CT-e schema packages found in FOLDER (its "nfe" and "cte" folders) are
// installed into DIR's "Schemas" and "SchemasCTe" folders, where the programs read them. With
// --sefaz-standin, DIR is pointed at the tax-authority stand-in whose folder (its --pasta) is FOLDER: its
// services table copied into DIR and its test authority named in tavil.ini (docs/fiscal-webservices.md).
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "backoffice/main/database_setup.h"
#include "backoffice/main/reference_tables.h"
#include "platform/db/connection.h"
#include "shared/routines/settings/schema_folders.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/settings/test_authority_folder.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString script = QCoreApplication::applicationDirPath() + QStringLiteral("/script.sql");
    const qsizetype scriptOption = args.indexOf(QStringLiteral("--script"));
    if (scriptOption >= 0 && scriptOption + 1 < args.size()) {
        script = args.at(scriptOption + 1);
        args.remove(scriptOption, 2);
    }
    QString reference;
    const qsizetype referenceOption = args.indexOf(QStringLiteral("--reference"));
    if (referenceOption >= 0 && referenceOption + 1 < args.size()) {
        reference = args.at(referenceOption + 1);
        args.remove(referenceOption, 2);
    }
    QString schemas;
    const qsizetype schemasOption = args.indexOf(QStringLiteral("--schemas"));
    if (schemasOption >= 0 && schemasOption + 1 < args.size()) {
        schemas = args.at(schemasOption + 1);
        args.remove(schemasOption, 2);
    }
    QString standIn;
    const qsizetype standInOption = args.indexOf(QStringLiteral("--sefaz-standin"));
    if (standInOption >= 0 && standInOption + 1 < args.size()) {
        standIn = args.at(standInOption + 1);
        args.remove(standInOption, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "uso: tavil-setup PASTA [--script ARQUIVO] [--reference PASTA_DADOS] "
                             "[--schemas PASTA_SCHEMAS] [--sefaz-standin PASTA_DO_SEFAZ_STANDIN]\n");
        return 2;
    }
    QString password = qEnvironmentVariable("TAVIL_DB_PASSWORD");
    if (password.isEmpty())
        password = tavil::shared::LeConfiguracaoSistema(args.first()).senhaAdministradorPadrao;

    const tavil::backoffice::DataFolderSetup result =
        tavil::backoffice::setUpDataFolder(args.first(), script, password);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.message.toUtf8().constData());
        return 1;
    }
    if (result.createdIni)
        std::printf("tavil.ini criado\n");
    const QDir programas(QCoreApplication::applicationDirPath());
    const QDir dados(args.first());
    for (const QString &figura : programas.entryList({QStringLiteral("EsquemaNFCe*.bmp")}, QDir::Files)) {
        if (!dados.exists(figura) && !QFile::copy(programas.filePath(figura), dados.filePath(figura))) {
            std::fprintf(stderr, "não foi possível copiar %s\n", figura.toUtf8().constData());
            return 1;
        }
    }
    if (result.createdDatabase)
        std::printf("banco de dados criado: %s\n", result.databasePath.toUtf8().constData());
    if (!schemas.isEmpty()) {
        const tavil::shared::TInstalacaoSchemas instalados =
            tavil::shared::InstalaPacotesSchemas(schemas, args.first());
        if (!instalados.erro.isEmpty()) {
            std::fprintf(stderr, "%s\n", instalados.erro.toUtf8().constData());
            return 1;
        }
        if (!instalados.pastaNFe.isEmpty())
            std::printf("schemas NF-e e NFC-e: %d arquivos em %s (%d copiados)\n", instalados.presentesNFe,
                        instalados.pastaNFe.toUtf8().constData(), instalados.copiadosNFe);
        if (!instalados.pastaCTe.isEmpty())
            std::printf("schemas CT-e: %d arquivos em %s (%d copiados)\n", instalados.presentesCTe,
                        instalados.pastaCTe.toUtf8().constData(), instalados.copiadosCTe);
    }
    if (!standIn.isEmpty()) {
        const QString erro = tavil::shared::ApontaParaAutoridadeDeTeste(standIn, args.first());
        if (!erro.isEmpty()) {
            std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
            return 1;
        }
        std::printf("SEFAZ de teste: tabela de serviços e autoridade de %s\n",
                    QFileInfo(standIn).absoluteFilePath().toUtf8().constData());
    }
    if (!reference.isEmpty()) {
        try {
            tavil::platform::db::ConnectionParams params;
            params.database = result.databasePath;
            params.user = QStringLiteral("SYSDBA");
            params.password = password;
            tavil::platform::db::Connection connection(params);
            connection.open();
            const tavil::backoffice::TCargaReferencia carga =
                tavil::backoffice::CarregaTabelasReferencia(connection, reference);
            std::printf("municípios carregados: %d\n", carga.cidades);
            std::printf("bancos incluídos: %d\n", carga.bancos);
            std::printf("contas referenciais carregadas: %d\n", carga.contasReferenciais);
            std::printf("CEST por NCM carregados: %d\n", carga.cest);
            std::printf("itens da lista de serviços carregados: %d\n", carga.servicos);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    return 0;
}
