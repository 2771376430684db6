/*
 * Works out where the fiscal schema folders lie under a program folder and fills them from
 * downloaded packages. InstalaPacotesSchemas finds the package folders by a marker file, asks
 * PastaSchemasNFe and PastaSchemasCTe for the destinations and lets copiaSchemas add what is
 * missing. Counts and the error text travel back by reference in the result, so a run that stops
 * halfway still holds what it did before.
 */
#include "shared/routines/settings/schema_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"

namespace tavil::shared {

namespace {

// An empty text would come out as "/", the root folder, which is why PastaSchemasCTe tests its
// setting for empty before it gets here.
QString comBarra(const QString &pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

// The folder under `raiz` (itself included) that holds `marca`, or empty.
QString pastaDoPacote(const QString &raiz, const QString &marca)
{
    if (!QFileInfo(raiz).isDir())
        return {};
    // The root is tested first, so a marker lying directly in it wins over copies in subfolders.
    if (QFileInfo::exists(QDir(raiz).filePath(marca)))
        return raiz;
    QDirIterator it(raiz, {marca}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
}

// Copies the missing .xsd files of `origem` into `destino`; false with `erro` when a copy fails.
bool copiaSchemas(const QString &origem, const QString &destino, int &copiados, int &presentes, QString &erro)
{
    if (!QDir().mkpath(destino)) {
        erro = QStringLiteral("Não foi possível criar a pasta %1").arg(destino);
        return false;
    }
    const QDir de(origem);
    const QDir para(destino);
    for (const QString &nome : de.entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name)) {
        // QFile::copy refuses to overwrite, so without this skip a second installation would fail
        // on the first file already there.
        if (para.exists(nome))
            continue;
        if (!QFile::copy(de.filePath(nome), para.filePath(nome))) {
            erro = QStringLiteral("Não foi possível copiar %1 para %2").arg(de.filePath(nome), destino);
            return false;
        }
        // QFile::copy carries the permissions of the source along; this sets the copy to owner
        // read and write, everyone else read.
        QFile::setPermissions(para.filePath(nome), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther);
        ++copiados;
    }
    // Counts what the folder holds now, not what was copied: 3 files there before and 7 added give
    // copiados 7 and presentes 10. A failed copy returns earlier and leaves it at 0.
    presentes = int(para.entryList({QStringLiteral("*.xsd")}, QDir::Files).size());
    return true;
}

} // namespace

QString PastaSchemasCTe()
{
    return PastaSchemasCTe(platform::programFolder());
}

QString PastaSchemasCTe(const QString &pastaPrograma)
{
    const QString programa = comBarra(pastaPrograma);
    platform::IniFile tavilIni(programa + QStringLiteral("tavil.ini"));
    QString pasta = tavilIni.ReadString(QStringLiteral("FISCAL"), QStringLiteral("SCHEMAS_CTE")).trimmed();
    if (pasta.isEmpty())
        return programa + QStringLiteral("SchemasCTe/");
    // With the program in /opt/tavil, "xsd/cte" becomes "/opt/tavil/xsd/cte/"; an absolute path is
    // kept.
    if (QFileInfo(pasta).isRelative())
        pasta = programa + pasta;
    return comBarra(pasta);
}

QString PastaSchemasNFe(const QString &pastaPrograma)
{
    return comBarra(pastaPrograma) + QStringLiteral("Schemas/");
}

TInstalacaoSchemas InstalaPacotesSchemas(const QString &pastaPacotes, const QString &pastaPrograma)
{
    TInstalacaoSchemas r;
    if (!QFileInfo(pastaPacotes).isDir()) {
        r.erro = QStringLiteral("Pasta dos pacotes de schemas não encontrada: %1").arg(pastaPacotes);
        return r;
    }
    const QDir pacotes(pastaPacotes);
    const QString nfe =
        pastaDoPacote(pacotes.filePath(QStringLiteral("nfe")), QStringLiteral("nfe_v4.00.xsd"));
    const QString cte =
        pastaDoPacote(pacotes.filePath(QStringLiteral("cte")), QStringLiteral("cte_v4.00.xsd"));
    // One package is enough to go on; it is an error when neither marker is found.
    if (nfe.isEmpty() && cte.isEmpty()) {
        r.erro = QStringLiteral("Nenhum pacote de schemas NF-e ou CT-e encontrado em %1").arg(pastaPacotes);
        return r;
    }
    if (!nfe.isEmpty()) {
        r.pastaNFe = PastaSchemasNFe(pastaPrograma);
        if (!copiaSchemas(nfe, r.pastaNFe, r.copiadosNFe, r.presentesNFe, r.erro))
            return r;
    }
    if (!cte.isEmpty()) {
        // The destination follows the SCHEMAS_CTE setting, so it may lie outside the program
        // folder. An NF-e failure has already returned by now, leaving the CT-e folder untouched.
        r.pastaCTe = PastaSchemasCTe(pastaPrograma);
        if (!copiaSchemas(cte, r.pastaCTe, r.copiadosCTe, r.presentesCTe, r.erro))
            return r;
    }
    return r;
}

} // namespace tavil::shared
