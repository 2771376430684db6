/*
 * Defines the rental keys; campo picks them by TLOCACAO::Chave, so their order must follow that
 * enumeration.
 */
#include "shared/routines/parameters/rental_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"LOCACAO_DIAS_VENCIMENTO", "0", ""},
    {"LOCACAO_EXIBIR_CUSTO_DO_SERV", "N", ""},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TLOCACAO::kQuantidade, "one definition per key");

} // namespace

// The base keeps only a span over the table, which has static storage.
TLOCACAO::TLOCACAO(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

std::span<const DefinicaoParametro> TLOCACAO::chaves()
{
    return kDefinicoes;
}

} // namespace tavil::shared
