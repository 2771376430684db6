/*
 * Supplies three built-in settings to the base class and, through chaves(), to callers.
 * MARGEMESQUERDA is the one key without the BRASK_ prefix, so filtering by that prefix would miss
 * it.
 */
#include "shared/routines/parameters/brask_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"BRASK_OCULTA_TOTALMESA", "", ""},
    {"BRASK_INFORMAR_VALOR", "", ""},
    {"MARGEMESQUERDA", "0", ""},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TBRASK::kQuantidade, "one definition per key");

} // namespace

TBRASK::TBRASK(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

std::span<const DefinicaoParametro> TBRASK::chaves()
{
    return kDefinicoes;
}

} // namespace tavil::shared
