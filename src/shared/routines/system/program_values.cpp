/*
 * Defines the program-wide variables with their start values; VersaoBuildAtual fills VersaoBuild
 * on demand and leaves a text already there unchanged.
 */
#include "shared/routines/system/program_values.h"

#include "shared/routines/system/file_version.h"

namespace tavil::shared {

qint16 CodigoFuncionarioLogado = 0;
bool PrimeiroEnterEmTexto = false;
qint16 CodigoFuncionarioConfirmado = 0;
QString ModuloAtual;
int CorGradeZebrada = 0;
QString VersaoBuild;

const QString &VersaoBuildAtual()
{
    if (VersaoBuild.isEmpty())
        VersaoBuild = VersaoProgramaEmbutida();
    return VersaoBuild;
}

} // namespace tavil::shared
