/*
 * Defines the 21 built-in CT-e settings and passes the same constant table to the base class and
 * to chaves(). Rows must keep the order of the Chave enumerators, because the static_assert checks
 * how many there are and not which is which.
 */
#include "shared/routines/parameters/cte_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"CTE_CERT_CAMINHO", "", ""},
    {"CTE_CERT_NUMSERIE", "", "Número de Série do Cerificado"},
    {"CTE_CERT_SENHA", "", "Senha do Cerificado"},
    {"CTE_AMBIENTE", "2", "1-Produção2-Homologação"},
    {"CTE_EMISSAO", "1", "Tipo de Emissão: 1=Normal, 7=SVRS, 8=SVSP"},
    {"CTE_CC_EMAIL", "", "Cópia XML para contador"},
    {"CTE_CNPJCONTADOR", "", "CNPJ autorizado a fazer download XML"},
    {"CTE_IMPRESSORA", "", "Impressora para impressão do DACTE"},
    {"CTE_VIAS_IMPRESSAO", "1", "Número de vias para o CT-e"},
    {"CTE_MENSAGEM1", "", "Primeira linha adicional para observação no CTe"},
    {"CTE_MENSAGEM2", "", "Segunda linha adicional para observação no CTe"},
    {"CTE_MENSAGEM3", "", "Terceira linha adicional para observação no CTe"},
    {"CTE_RNTRC", "", "RNTRC do Emitente"},
    {"CTE_TRANSMITIR", "S", ""},
    {"CTE_DACTE_IMPRIMIR", "S", ""},
    {"CTE_DACTE_ENVIAR", "S", ""},
    {"CTE_VALOR_PARCELA", "0", "Permitir o valor da parcela diferente do total do conhecimento."},
    {"CTE_USA_SINTEGRA", "0", "Indica se utiliza o Sintegra."},
    {"CTE_WINCRYPTLIB", "0", ""},
    {"CTE-ENVIA_CRT", "0", "Indica se a tag CRT será gerada no XML"},
    {"CTE_MODO_ENVIO", "0", "Modo de Envio: 0=Síncrono, 1=Assíncrono"},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TCTE::kQuantidade, "one definition per key");

} // namespace

TCTE::TCTE(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

// Being static, it lists the keys and defaults without a group object or a loader.
std::span<const DefinicaoParametro> TCTE::chaves()
{
    // The array converts to a span that carries its length. Nothing is copied, and the rows stay
    // valid for the whole run.
    return kDefinicoes;
}

} // namespace tavil::shared
