/*
 * Builds the paths of the station's settings files inside PastaLocal, which is filled on first
 * use, and prefers the company's file when it is on disk.
 */
#include "pos/station/station_files.h"

#include <QFileInfo>

#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

namespace {

const QString &pastaLocal()
{
    if (shared::PastaLocal.isEmpty())
        shared::DefineCaminhosLocais();
    return shared::PastaLocal;
}

} // namespace

QString ArquivoIniEstacao()
{
    // Folder and name are joined as they are, so PastaLocal must already end in a separator.
    return pastaLocal() + QStringLiteral("tavilcfe.ini");
}

QString ArquivoIniEmpresaEstacao(const QString &cnpj)
{
    return pastaLocal() + QStringLiteral("tavilcfe_") + shared::SomenteNumeros(cnpj) + QStringLiteral(".ini");
}

QString ArquivoIniEmpresaEmUso(const QString &cnpj)
{
    const QString empresa = ArquivoIniEmpresaEstacao(cnpj);
    return QFileInfo::exists(empresa) ? empresa : ArquivoIniEstacao();
}

} // namespace tavil::pos
