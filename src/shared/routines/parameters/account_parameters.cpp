/*
 * Holds the built-in account settings as sixteen rows of key, default value as text and
 * description. The constructor hands the rows to the base class, and chaves() exposes the same
 * rows to callers. Their order must follow the Chave enumerators: the static_assert compares only
 * the two counts, so a swapped pair of rows would still compile.
 */
#include "shared/routines/parameters/account_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"CTA_DESC_CONC", "152", "Descontos concedidos"},
    {"CTA_CAIXA", "5", "Conta Caixa"},
    {"CTA_DESC_FUNC", "113", "Conta para descontos de funcionários"},
    {"CTA_VENDA_MERC", "22", "Conta para Venda de mercadorias"},
    {"CTA_VENDA_SERV", "148", "Conta para Venda de Serviços"},
    {"CTA_CTAS_RECEBER", "30", "Conta para Contas a Receber de Clientes"},
    {"CTA_VENDA_CANCELAMENTO", "152", "Conta para Estorno de Nota Fiscal de Venda"},
    {"CTA_CTAS_PAGAR", "75", "Conta para Contas a Pagar de Fornecedores"},
    {"CTA_JUROS_REC", "167", "Conta para Juros recebidos"},
    {"CTA_ACRESC_RECEBIDOS", "150", "Conta para Acréscimos recebidos"},
    {"CTA_DESC_OBTIDOS", "150", "Conta para Descontos Obtidos"},
    {"CTA_ACRESC_PAGOS", "141", "Conta para Acréscimos Pagos"},
    {"CTA_COMPRA_MERC", "22", "Conta para Compra de mercadorias"},
    {"CTA_TROCO_SIMPLES", "169", "Conta para Troco Simples"},
    {"VCTO_MESMO_DIA", "N", "Parcelas no contas a receber com o vencimento no mesmo dia da primeira parcela"},
    {"VCTO_DIA_UTIL", "P", "Vencimento dia útil anterior=A ou Próximo=P ou Fixo=F"},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TCTA::kQuantidade, "one definition per key");

} // namespace

TCTA::TCTA(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

std::span<const DefinicaoParametro> TCTA::chaves()
{
    // Keys are unique here but defaults are not: "152" serves both CTA_DESC_CONC and
    // CTA_VENDA_CANCELAMENTO, so a row can't be identified by its value.
    return kDefinicoes;
}

} // namespace tavil::shared
