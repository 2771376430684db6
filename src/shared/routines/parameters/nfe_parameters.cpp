#include "shared/routines/parameters/nfe_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"NFE-CAMINHO", "", ""},
    {"NFE-SENHA", "", ""},
    {"NFE-NUMSERIE", "", "Número de Série do Cerificado"},
    {"NFE-IMPRESSORA", "", ""},
    {"NFE-MENSAGEM1", "", "Primeira linha adicional para observação na NFe"},
    {"NFE-MENSAGEM2", "", "Segunda linha adicional para observação na NFe"},
    {"NFE-MENSAGEM3", "", "Terceira linha adicional para observação na NFe"},
    {"NFE-AMBIENTE", "0", "0-Não utilizado 1-Produção2-Homologação"},
    {"NFE-LOGO", "1", "1-200 x 37 pixels 2-88 x 76 pixels"},
    {"NFE-DANFE", "1", "1-Retrato 2-Paisagem 3-Simplificado"},
    {"NFE-EMISSAO", "1", "Tipo de Emissão (1-Normal 3- SCAN 6-SVCAN 7-SVCRS)"},
    {"NFE-D_CONTINGENCIA", "", ""},
    {"NFE-H_CONTINGENCIA", "", ""},
    {"NFE-JUST_CONTINGENCIA", "", ""},
    {"NFE-CC_EMAIL", "", "Cópia XML para contador"},
    {"NFE-CNPJCONTADOR", "", "CNPJ autorizado a fazer download XML"},
    {"NFE-LISTRADO", "0", "Cores diferentes na impressão dos itens"},
    {"NFE-TRANSMITIR", "S", "S = Marca a opção Transmitir após a gravação da NFe"},
    {"NFE-DANFE-IMPRIMIR", "S", "S = Marca a opção imprimir Danfe após a gravação da NFe"},
    {"NFE-DANFE-ENVIAR", "S", "S = Marca a opção enviar xml após a gravação da NFe"},
    {"NFE-GNRE", "N", "S = Marca a opção gerar GNRE após gravação da NFe"},
    {"NFE-VIAS_IMPRESSAO", "1", "Quantidade de vias de impressão"},
    {"NFE-RATEIOICMS", "100X0", "Percentual do rateio de ICMS"},
    {"NFE-EXP_IMPRIMIR_TRIBUTAVEIS", "S", "Imprimir no DANFE (exportação) campos Unidade Tributável, Quantidade Tributável e Valor Tributável"},
    {"NFE_DANFE_INFO_RODAPE", "0", "1 - Mostra as Informações Adicionais no rodapé do Danfe"},
    {"NFV_DESCONTO_CONDICIONAL", "S", "Tipo de desconto na nota fiscal de venda. S = Condicional. N = Incondicional"},
    {"NFV_NOTAS_PENDENTES", "1", "Aviso do dia de notas pendentes"},
    {"NFE-DANFEFSC", "0", "DANFE Padrão Fsc"},
    {"NFE-DANFEMARGESQ", "0", "DANFE Margem esquerda"},
};

// What the NF-e issuer program writes at its start-up for a key that reads empty.
constexpr DefinicaoParametro kInicioEmissor[] = {
    {"NFE-CAMINHO", "", ""},
    {"NFE-SENHA", "", ""},
    {"NFE-NUMSERIE", "", "Número de Série do Cerificado"},
    {"NFE-IMPRESSORA", "", "Impressora para impressão DANFE"},
    {"NFE-MENSAGEM1", "", "Primeira linha adicional para observação na NFe"},
    {"NFE-MENSAGEM2", "", "Segunda linha adicional para observação na NFe"},
    {"NFE-MENSAGEM3", "", "Terceira linha adicional para observação na NFe"},
    {"NFE-AMBIENTE", "0", "0-Não utilizado 1-Produção  2-Homologação"},
    {"NFE-LOGO", "1", "1-200 x 37 pixels 2-88 x 76 pixels"},
    {"NFE-DANFE", "1", "1-Retrato 2-Paisagem"},
    {"NFE-EMISSAO", "1", "Tipo de Emissão (1-Normal 3- SCAN 6-SVCAN 7-SVCRS)"},
    {"NFE-D_CONTINGENCIA", "", ""},
    {"NFE-H_CONTINGENCIA", "", ""},
    {"NFE-JUST_CONTINGENCIA", "", ""},
    {"NFE-VERSAO", "3.10", "Versão da NFe  3.10 - 4.00"},
    {"NFE-CC_EMAIL", "", "Cópia XML para contador"},
    {"NFE-CNPJCONTADOR", "", "CNPJ autorizado a fazer download XML"},
    {"NFE-LISTRADO", "0", "Cores diferentes na impressão dos itens"},
    {"NFE-RATEIOICMS", "60X40", "Percentual do rateio de ICMS"},
    {"NFE-VIAS_IMPRESSAO", "1", "Número de vias para a NFe"},
    {"NFE-EXP_IMPRIMIR_TRIBUTAVEIS", "S", "Imprimir no DANFE (exportação) campos Unidade Tributável, Quantidade Tributável e Valor Tributável"},
};

// What the issuer's settings window creates for a missing key.
constexpr DefinicaoParametro kConfiguracaoEmissor[] = {
    {"NFE-EMISSAO", "1", "Tipo de Emissão (1-Normal 3- SCAN 6-SVCAN 7-SVCRS)"},
    {"NFE_DANFE_INFO_RODAPE", "0", ""},
    {"NFE-D_CONTINGENCIA", "", ""},
    {"NFE-H_CONTINGENCIA", "", ""},
    {"NFE-JUST_CONTINGENCIA", "", ""},
    {"NFE-CAMINHO", "", ""},
    {"NFE-SENHA", "", ""},
    {"NFE-NUMSERIE", "", ""},
    {"NFE-MENSAGEM1", "", ""},
    {"NFE-MENSAGEM2", "", ""},
    {"NFE-MENSAGEM3", "", ""},
    {"NFE-LOGO", "1", "Tamamnho do Logotipo"},
    {"NFE-DANFE", "1", "1-Retrato 2-Paisagem"},
    {"NFE-IMPRESSORA", "", ""},
    {"NFE-CC_EMAIL", "", "Cópia XML para contador"},
    {"NFE-CNPJCONTADOR", "", "CNPJ autorizado a fazer download XML"},
    {"NFE-LISTRADO", "0", "Cores diferentes na impressão dos itens"},
    {"NFE-RATEIOICMS", "0X100", "Percentual do rateio de ICMS"},
    {"NFE-DANFESIMPLIFICADA", "", "DANFE Simplificada"},
    {"NFE-DANFEMARGESQ", "", "DANFE Margem esquerda"},
    {"NFE-DANFEFSC", "", "DANFE padrão Fsc"},
};
// clang-format on

static_assert(std::size(kInicioEmissor) == 21, "the issuer's start-up writes 21 keys");

static_assert(std::size(kDefinicoes) == TNFE::kQuantidade, "one definition per key");

} // namespace

TNFE::TNFE(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

std::span<const DefinicaoParametro> TNFE::chaves()
{
    return kDefinicoes;
}

std::span<const DefinicaoParametro> TNFE::chavesInicioEmissor()
{
    return kInicioEmissor;
}

std::span<const DefinicaoParametro> TNFE::chavesConfiguracaoEmissor()
{
    return kConfiguracaoEmissor;
}

} // namespace tavil::shared
