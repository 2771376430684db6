#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The feature-use log: how many times each program feature was used, per module (TB_USO_RECURSO_MODULO,
// with the features' names in TB_USO_RECURSO). The programs install it as the RegistraUsoRecurso hook.
namespace tavil::shared {

// The program features whose uses are counted, by their fixed numbers.
enum TRecursoSis : int {
    trec40_Rel_Vendas_Notas_Canceladas = 40,
    trec41_Rel_Vendas_Correlacao = 41,
    trec42_Rel_Vendas_Comissoes = 42,
    trec43_Rel_Vendas_Entregas_Para = 43,
    trec44_Rel_Vendas_Romaneio_Cargas = 44,
    trec52_Rel_Caixa_Gerencial_Hoje = 52,
    trec54_Rel_Receber_Cobrancas = 54,
    trec62_Rel_MovDiario_Balancete_Por_Periodo = 62,
    trec66_Acessos_Modulo_Dashboard = 66,
    trec67_Acessos_Modulo_Clientes = 67,
    trec68_Acessos_Modulo_Fornecedores = 68,
    trec69_Acessos_Modulo_Estoque = 69,
    trec70_Acessos_Modulo_DAV = 70,
    trec71_Acessos_Modulo_NFVenda = 71,
    trec72_Acessos_Modulo_NFCompra = 72,
    trec73_Acessos_Modulo_Caixa = 73,
    trec74_Acessos_Modulo_Bancos = 74,
    trec75_Acessos_Modulo_Cheques = 75,
    trec76_Acessos_Modulo_Contas_Receber = 76,
    trec77_Acessos_Modulo_Contas_Pagar = 77,
    trec78_Acessos_Modulo_Cadastros = 78,
    trec79_Acessos_Modulo_Ajustes_Configuracoes = 79,
    trec80_Acessos_Modulo_Backup = 80,
    trec81_NFVenda_ImpDoc_Cupom = 81,
    trec82_NFVenda_ImpDoc_NFCe_SAT = 82,
    trec83_NFVenda_ImpDoc_DAV = 83,
    trec84_NFVenda_ImpDoc_Pre_Venda = 84,
    trec85_NFVenda_ImpDoc_DAV_OS = 85,
    trec86_NFCompra_Importar_XML = 86,
    trec87_MovDiario_Novo = 87,
    trec88_Bancos_Conciliacao_Importar = 88,
    trec90_Contas_Receber_ArqRemessa = 90,
    trec91_Contas_Receber_RecebimentoContas = 91,
    trec92_Contas_Receber_ImpDocumento = 92,
    trec110_Emissao_NFEntrada_Compras = 110,
    trec111_Etiqueta_Bobina = 111,
    trec112_Etiqueta_Pagina = 112,
    trec122_Troco_Simples_Login = 122,
    trec126_Exportacao_Tributos = 126,
    trec127_MarketPlace = 127,
    trec134_Consulta_API_Selvon = 134,
    trec136_Exportar_Dados = 136,
    trec137_Gerador_Relatorios = 137,
    trec138_Importar_Atualizacao_Estoque = 138,
    trec139_Etiquetas_Customizadas = 139,
    trec140_Importar_XML_MDe = 140,
    trec141_Gerenciamento_Cobranca = 141,
    trec143_Cadastro_Promocoes_Scantech = 143,
    trec144_Usa_SPC = 144,
    trec145_Usa_SMTP = 145,
    trec152_NFCe_WhatsApp = 152,
    trec153_NFCe_Contingencia_Automatica = 153,
    trec154_NFCe_ShiPay = 154,
    trec155_NFVenda_ImpDoc_Itens_NFCompra = 155,
    trec158_Cadastro_Unidades_Medida = 158,
    trec159_Composicao_Automatica_NFV = 159,
    trec160_Composicao_Automatica_CFe = 160,
};

// The feature's name ("Acessos Modulo Clientes"), or "Recurso <n>" for a number without a name here.
QString NomeRecurso(int recurso);

// Adds `quantidade` uses of the feature in the module, in one statement (the feature's row made when
// missing, the count added to or inserted), in a transaction of its own. Feature 0 or a quantity below 1
// records nothing. Never raises: a failure (two stations counting the same row at once, a lost
// connection) is tried again twice, then logged and dropped.
void GravaUsoRecurso(platform::db::Connection &conexao, int modulo, int recurso, int quantidade = 1);

// The uses of the feature recorded in the module (0 when none).
int QuantidadeUsoRecurso(platform::db::Connection &conexao, int modulo, int recurso);

// Whether the feature was ever recorded (TB_USO_RECURSO has its row): the features counted once.
bool RecursoJaUsado(platform::db::Connection &conexao, int recurso);

// Installs GravaUsoRecurso on `conexao` (null: the main connection, ConexaoPrincipal) as the program's
// RegistraUsoRecurso.
void InstalaRegistroUsoRecurso(platform::db::Connection *conexao = nullptr);

} // namespace tavil::shared
