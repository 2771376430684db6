/*
 * Holds the built-in values of the general settings, from decimal places and interest to e-mail
 * and messaging, in one constant table. The constructor passes it to the base class and chaves()
 * exposes it, so both work from the same rows. Each row gives key, default and description, in
 * that order. The rows should be kept in step with the TGerais enumerators: the static_assert
 * stops the build when the counts differ, but it can't see two rows in the wrong order. The
 * unnamed namespace lets each parameter file have its own kDefinicoes without a clash at link
 * time.
 */
#include "shared/routines/parameters/general_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"CASAS_DEC_PRECO", "2", "Casas decimais no preço"},
    {"CASAS_DEC_VENDA", "2", "Casas decimais na venda"},
    {"CASAS_DEC_QTDE", "2", "Casas decimais na quantidade"},
    {"DIAS_COMPENSACAO", "0", "Número de dias de compensação na cobrança"},
    {"NAVEGADOR", "FIREFOX", "Nome do browser"},
    {"PERC_MULTA", "2", "Percentual de multa"},
    {"TIPO_JUROS", "S", "S-SimplesC-Composto"},
    {"PERC_JUROS", "1,5", "Percentual de juros"},
    {"RECEBER_COM_JUROS", "S", "Fazer o cálculo dos juros e sugerir no Ctas a receber"},
    {"VCTO_DIA_UTIL", "P", "Vencimento dia útil anterior=A ou Próximo=P ou Fixo=F"},
    {"LIMITE_IRRF", "11000", "Teto limite para tributação de IR sobre serviços"},
    {"PERC_IRRF", "8", "Aliquota de IRRF"},
    {"DESC_RET_TOT", "S", "Descontar retenção de IRRF do total da NF"},
    {"BASE_FRETE", "N", "Incluir frete na Base de ICMS"},
    {"BASE_SEGURO", "S", "Incluir Seguro na Base de ICMS"},
    {"BASE_OUTRAS_DESP", "S", "Incluir Outras despesas na Base de ICMS"},
    {"BASE_IPI", "N", "Incluir IPI na Base de ICMS"},
    {"SERIE_EM_USO", "1", "Série da NF em uso"},
    {"MODELO_EM_USO", "01", "Modelo da NF em uso"},
    {"SERIE_TESTES_NFE", "2", "Série da NF para testes da NFE"},
    {"BCO_MOV_EM_USO", "0", "Conta bancária em uso"},
    {"NAT_OPE_PEDVEN", "5102", "CFOP da natureza de operação do pedido"},
    {"FRETE_PEDVEN", "2", "Frete no Pedido de Venda"},
    {"DESC_PEDVEN", "S", "Permite Desconto no Pedido de Venda"},
    {"DUPLIC_CNPJ_CPF", "S", "Permitir Duplicidade de CNPJ e CPF nos cadastros"},
    {"VIAS_RECIBO", "2", "Número de vias para o recibo"},
    {"COR_LISTRA", "", "Cor listra"},
    {"RECIBO_IMPRESSORA_TIPO", "3", "Tipo de impressora para os recibos"},
    {"INVENTARIO", "N", "Se já foi ou não impresso o inventário"},
    {"SENHA_GERENTE_NFV", "N", "Solicita senha de Gerente na NF de venda"},
    {"SENHA_GERENTE_NFV_TETO", "0", "Solicita senha de Gerente na NF de venda apenas se estiver acima do teto informado"},
    {"NFC_SOMAR_IMPORTACAO_BASE_ICMS", "N", "S=O valor dos impostos de importação devem ser somados na base do ICMS"},
    {"TIPO_PESQUISA", "COMEÇANDO", "INTEIRO=Pesquisa pelo Campo inteiro, COMEÇANDO=(Padrão) CONTENDO=pesquisa dentro do campo"},
    {"ART-ESTOQUE", "0", ""},
    {"ECF_IMPORTAR_SERVICO", "N", ""},
    {"TETO_ECF", "N", "Atribui \"S\" para os clientes que possuem obrigatoriedade de informar CPF e nome no cupom."},
    {"VALOR_TETO_ECF", "0", "Valor do teto se TETO_ECF estiver \"S\"."},
    {"CARNE_OBS1", "Digite aqui seu texto...", "Primeira linha de observações do carnê"},
    {"CARNE_OBS2", "Digite aqui seu texto...", "Segunda linha de observações do carnê"},
    {"CARNE_OBS3", "Digite aqui seu texto...", "Terceira linha de observações do carnê"},
    {"CARNE_OBS4", "Digite aqui seu texto...", "Quarta linha de observações do carnê"},
    {"DUPLICATA_DESCONTO", "", "Desconto da duplicata"},
    {"DUPLICATA_CONDICOES", "A prazo", "Condições de pagamento duplicata"},
    {"DUPLICATA_PRACA", "Loja", "Praça de pagamento duplicata"},
    {"TIPO_PESQUISA_FISCAL", "CONTENDO", "Tipo do filtro para a busca de produtos no módulo Fiscal"},
    {"DF_CONCESSAO_CREDITO", "N", "Para o DF. Indica se o contribuinte participa do programa de concessão de crédito. S=Sim. N=Não."},
    {"NFV_IMPORTACAO_DAV_DESCONTO", "N", "S=Transferir o desconto para o item na importação de DAV na NF"},
    {"INVENTARIO_MENSAGEM_ANUAL", "", "Não exibir mensagem diariamente para gerar o inventário, no final do ano"},
    {"NFV_GRID_RESUMIDA", "S", "S = NF Venda: exibe apenas os principais campos na grade de itens"},
    {"FILTROS_INICIAIS", "N", "Usado para definir se abre os módulos com os filtros iniciais"},
    {"VERSAO_ALIQUOTAS_IBPT", "", "UF/Versão da tabela de alíquotas IBPT"},
    {"LIMITE_TROCO_CARTAO", "S", "Limita o troco no TEF para SC em 10,00, PAF"},
    {"FONTE_ALIQUOTAS_IBPT", "", ""},
    {"CHAVE_ALIQUOTAS_IBPT", "", ""},
    {"VERSAO_ALIQUOTAS_IBPT_VIGENTE", "18.2.C", ""},
    {"EMITENTE_CRT", "1", "Código do Regime Tributário. Utilizado na transmissão da NFe."},
    {"CARTAO_LIMITE_CREDITO", "S", "Considerar contas a receber de vendas a cartao no limite de credito."},
    {"NFV_DESCONTO_CONDICIONAL", "S", "Tipo de desconto na nota fiscal de venda. S = Condicional. N = Incondicional"},
    {"LISTA_DIA1", "", "Dia 1 para gerar relatório lista de preços"},
    {"LISTA_DIA2", "", "Dia 2 para gerar relatório lista de preços"},
    {"LISTA_DIA3", "", "Dia 3 para gerar relatório lista de preços"},
    {"LISTA_ACRESC1", "", "Acréscimo 1 para gerar relatório lista de preços"},
    {"LISTA_ACRESC2", "", "Acréscimo 2 para gerar relatório lista de preços"},
    {"LISTA_ACRESC3", "", "Acréscimo 3 para gerar relatório lista de preços"},
    {"PREVENDA_TAXA_SERVICO", "0", "Taxa de serviço para a pré-venda: % garçom, atendente, vendedor."},
    {"CALCULA_FCP_INTERNO", "N", "Calcular o FCP (Fundo de combate a pobreza) para vendas estaduais. (S-Sim/N-Não)"},
    {"UTILIZA_APELIDO_FUNCIONARIO", "N", "Utilizar apelido do funcionário na impressão de documentos para clientes"},
    {"VCTO_MESMO_DIA", "N", "Parcelas no contas a receber com o vencimento no mesmo dia da primeira parcela"},
    {"LIMITE_DESC_RECEB_CONTAS", "100", "Limite para desconto no recebimento de contas."},
    {"VENDAS_ESTOQUE_NEGATIVO", "N", "Permitir efetuar vendas com estoque zerado/negativo."},
    {"NUMERO_SEQ_REMESSA_CARTORIO", "1", "Numero sequencial da remessa."},
    {"CARTORIO_CONTA_CREDITO", "", "Conta para credito dos títulos do cartório."},
    {"API_ENVIO_NFCE", "S", "Parâmetro para envio ou não da NFCe à api"},
    {"API_ENVIO_NFE", "S", "Parâmetro para envio ou não da NFe à api"},
    {"API_ENVIO_SAT", "S", "Parâmetro para envio ou não dos CFes SAT à api"},
    {"RECEBER_CONTAS_SEPARADAS", "N", "Recebimento das contas separadas no movimento diario"},
    {"NFCE-DT_MUDAR_VERSAO", "01/10/2018", "Data que vai mudar a versão da NFCe"},
    {"MARKETPLACE", "N", ""},
    {"DIAS_CARENCIA", "0", "Número de dias de carência na cobrança"},
    {"NFCE_VERSAO", "4.00", "Versão da NFCe"},
    {"MULTI_EMPRESA_ATIVO", "N", ""},
    {"MULTI_EMPRESA_LIMITE", "N", ""},
    {"EXIBE_DASHBOARD", "S", "Exibir módulo Dashboard na abertura do Tavil"},
    {"SMTP_ENVIO", "N", "Utiliza a configuração do SMTP para envio de e-mail"},
    {"EMAIL_OUTLOOK", "N", "Utiliza classe específica para envio pelo Outlook"},
    {"SMTP_FROM", "", "E-mail from"},
    {"SMTP_HOST", "", "Servidor SMTP"},
    {"SMTP_PORT", "", "Porta do Servidor SMTP"},
    {"SMTP_USER", "", "Usuário Servidor SMTP"},
    {"SMTP_PWD", "", "Senha Servidor SMTP"},
    {"SMTP_SSL", "", "Usa SSL"},
    {"SMTP_TLS", "", "Usa TLS"},
    {"SMTP_CONFIRMA_LEITURA", "", "Confirmação de leitura"},
    {"SMTP_EMAIL_COPY", "", "E-mail para envio da cópia"},
    {"URL_SHORTENER_TOKEN", "", "Token do Encurtador de URL."},
    {"ENVIAR_WHATSAPP", "N", "Enviar mensagem por WhatsApp"},
    {"ENVIAR_SMS", "N", "Enviar mensagem por SMS"},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TGerais::kQuantidade, "one definition per key");

} // namespace

// Defaults reach the base class as text, and their formats differ by key. PERC_JUROS is "1,5" with
// a decimal comma, while NFCE_VERSAO is "4.00" with a point, so one numeric conversion does not
// fit both. MODELO_EM_USO is "01", and its leading zero would be lost if it were read as a number
// and written back. Yes-or-no settings use "S" and "N", although some other keys with "S" stand
// for a kind, as TIPO_JUROS does with S for simple and C for compound interest.
TGerais::TGerais(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

// Callers see the rows in table order, starting with CASAS_DEC_PRECO, and can read them before any
// TGerais exists. VCTO_DIA_UTIL and VCTO_MESMO_DIA also appear in TCTA::chaves() with the same
// defaults, "P" and "N", so code that merges the lists of several groups must expect repeated
// keys, and a changed default has to be changed in both tables. Most keys use underscores, but
// ART-ESTOQUE and NFCE-DT_MUDAR_VERSAO contain a hyphen that must be kept when comparing key
// texts.
std::span<const DefinicaoParametro> TGerais::chaves()
{
    // The span only points at the table, which is safe to hold because the array is never
    // destroyed before the program ends. Its elements are const, so callers can't alter a default
    // through it. Some rows depend on others by their descriptions: VALOR_TETO_ECF applies when
    // TETO_ECF is "S", and that one defaults to "N". Changing one default of such a pair therefore
    // calls for a look at its partner.
    return kDefinicoes;
}

} // namespace tavil::shared
