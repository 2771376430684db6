/*
 * Defines the fifteen built-in DAV settings, used by the base class constructor and by chaves().
 * Rows follow the Chave enumerators one for one, and only their number is checked at compile time.
 * The key texts mix two spellings: "DAV-" starts all of them except "DAV_CARREGAR_IMAGEM".
 */
#include "shared/routines/parameters/dav_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"DAV-COBRANCA", "1", "Tipo de Cobrança na Abertura"},
    {"DAV-CAMPO_PRAZO_ENTREGA", "N", "Exibir o campo prazo de entrega no lançamento dos itens"},
    {"DAV-DESCONTO", "100", "Percentual máximo de desconto"},
    {"DAV-EXIBIR_DETALHES", "S", "Exibir ou não os detalhes no Form Browse"},
    {"DAV-LIMITAR_DESCRICAO_ITEM", "N", "Na impressão, limitar a descrição do item em uma linha"},
    {"DAV-MARGEMINF", "0", "Recuo de Margem Inferior"},
    {"DAV-SITUACAO", "1", "Situação do Orçamento na Abertura"},
    {"DAV-SOLICITARQUANTIDADE", "S", "Solicitar Quantidade ao lançar Item"},
    {"DAV-TAMANHOIMPRESSAO", "1", "Tamanho/Tipo de Impressão"},
    {"DAV-VALIDADE", "30", "Dias de validade do Orçamento"},
    {"DAV-VIAS_IMPRESSAO", "1", "Número de vias para impressão"},
    {"DAV-ZEBRADO", "N", "Intercalar cores na impressão dos itens"},
    {"DAV-BLOQUEAR_DESC_PED_MOVEL", "N", "Bloquear desconto acima do teto no pedidos móveis"},
    {"DAV-DESCONTO_CONVENIO", "N", "Considera o desconto de convênio no DAV"},
    {"DAV_CARREGAR_IMAGEM", "0", ""},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TDAV::kQuantidade, "one definition per key");

} // namespace

// The table is a compile-time constant with static storage, so it outlives any group built on it.
TDAV::TDAV(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

std::span<const DefinicaoParametro> TDAV::chaves()
{
    // Defaults are text even for numbers, such as "30" for the days in DAV-VALIDADE.
    return kDefinicoes;
}

} // namespace tavil::shared
