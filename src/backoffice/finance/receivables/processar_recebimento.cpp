/*
 * Keeps one posting callback for the whole process in a function-local static, empty until
 * something is installed; a later installation replaces it.
 */
#include "backoffice/finance/receivables/processar_recebimento.h"

namespace tavil::backoffice::contas {

namespace {
ProcessarRecebimento &instalado()
{
    static ProcessarRecebimento p;
    return p;
}
} // namespace

void InstalaProcessarRecebimento(ProcessarRecebimento processar)
{
    instalado() = std::move(processar);
}

const ProcessarRecebimento &ProcessarRecebimentoInstalado()
{
    return instalado();
}

} // namespace tavil::backoffice::contas
