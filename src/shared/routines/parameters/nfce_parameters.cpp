#include "shared/routines/parameters/nfce_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"NFCE_AMBIENTE", "0", "0-Não utilizado 1-Produção2-Homologação"},
    {"NFCE_PROXNF_HOMOLOGACAO", "1", "Número de NF utilizado para testes em homologação"},
    {"NFCE_SERIE_PRODUCAO", "", "Série utilizada para envio em produção"},
    {"NFCE_IMPRIME_ITENS", "S", "Usado para definir se imprime ou não os detalhes de venda na NFCe"},
    {"NFCE_TOKEN", "", "Token para validação do QRCode. Composto por IdToken + Token."},
    {"NFCE_VERSAO", "4.00", "Versão da NFCe."},
    {"NFCE_DESONERACAO_CST20", "", "Desoneração para CST 20"},
    {"NFCE_DESONERACAO_CST4041", "", "Desoneração para CST4041"},
    {"NFCE_SUBTRAIR_ICMS_DESON", "", "Subtrair o valor do ICMS Desonerado do total da NFCe"},
    {"NFCE_IMPRESSAO_REDUZIDA", "N", "Impressao reduzida para NFCE/SAT"},
    {"NFCE_NOTAS_PENDENTES", "1", "Aviso do dia de notas pendentes"},
    {"NFCE_TEF_REDUZIDO", "1", "Impressão reduzida do comprovante TEF"},
    {"TEF_CNPJ_SOFTHOUSE", "", "CNPJ da softhouse usada pelo TEF"},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TNFCE::kQuantidade, "one definition per key");

} // namespace

TNFCE::TNFCE(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

std::span<const DefinicaoParametro> TNFCE::chaves()
{
    return kDefinicoes;
}

} // namespace tavil::shared
