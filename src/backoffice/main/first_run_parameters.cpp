/*
 * Fills in system parameters that have no value yet, using a table of defaults built in code, and
 * returns the parameters as they then stand. GravaParametrizacaoSistema loads the stored values,
 * goes through the table inside one transaction, writes a default where the value is blank and
 * mirrors that write in the loaded copy. Filled values are left alone, so it can run at every
 * start. Database errors are collected along the way and reported after the transaction has ended.
 * Without a completed commit the copy is read again, so it does not show values that were rolled
 * back.
 */
#include "backoffice/main/first_run_parameters.h"

#include <optional>
#include <vector>

#include "platform/db/db_error.h"
#include "platform/db/statement_cache.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/parametros_carregados.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::backoffice {

namespace {

// Used by the four CARNE_OBS keys. Being non-blank, the placeholder counts as a value once stored,
// so later calls leave those keys alone.
const QString kTextoCarne = QStringLiteral("Digite aqui seu texto...");
// Description shared by NFE-AMBIENTE and NFCE_AMBIENTE. Both default to 0, which this text gives
// as not used, so a new database starts with neither environment chosen.
const QString kAmbiente = QStringLiteral("0-Não utilizado 1-Produção  2-Homologação");

} // namespace

// The table is built afresh on each call because two defaults depend on the arguments:
// BACKUP_PARAM1 takes the program folder, and EMITENTE_CRT takes "1" when emitenteSimples is true,
// otherwise "3". A changed default reaches databases where the key is still blank; one that
// already holds the former default keeps it. A renamed key counts as a new one, and the row under
// the former name stays.
QList<TParametroInicial> ParametrosIniciais(const QString &pastaPrograma, bool emitenteSimples)
{
    // Each entry gives key, default and description. Defaults are text in the form they are
    // stored, so a fraction has a decimal comma: PERC_JUROS is "1,5".
    return {
        // Money and collection
        {"CASAS_DEC_PRECO", "2", "Casas decimais do preço"},
        {"CASAS_DEC_QTDE", "2", "Casas decimais da quantidade"},
        {"DIAS_CARENCIA", "5", "Dias de carência para cobrança de juros"},
        {"DIAS_COMPENSACAO", "0", "Dias para compensação"},
        {"NAVEGADOR", "FIREFOX", "Navegador de internet"},
        {"PERC_MULTA", "2", "Percentual de multa"},
        {"TIPO_JUROS", "S", "S-Simples  C-Composto"},
        {"PERC_JUROS", "1,5", "Percentual de juros ao mês"},
        {"RECEBER_COM_JUROS", "S", "Receber contas com juros"},
        {"HISTORICO_DIFERENCA_CONTA", "N", "Histórico da diferença de conta"},
        {"VCTO_DIA_UTIL", "P", "Vencimento dia útil anterior=A ou Próximo=P ou Fixo=F"},
        {"LIMITE_IRRF", "11000", "Limite para retenção do IRRF"},
        {"PERC_IRRF", "8", "Percentual de retenção do IRRF"},
        {"DESC_RET_TOT", "S", "Descontar a retenção do total da nota fiscal"},
        // ICMS bases and series
        {"BASE_FRETE", "N", "Frete na base do ICMS"},
        {"BASE_SEGURO", "S", "Seguro na base do ICMS"},
        {"BASE_OUTRAS_DESP", "S", "Outras despesas na base do ICMS"},
        {"BASE_IPI", "N", "IPI na base do ICMS"},
        {"SERIE_EM_USO", "1", "Série em uso"},
        {"MODELO_EM_USO", "01", "Modelo em uso"},
        {"SERIE_TESTES_NFE", "2", "Série de testes da NFe"},
        // Accounts of the chart of accounts
        {"CTA_DESC_CONC", "152", "Conta de descontos concedidos"},
        {"CTA_CAIXA", "5", "Conta do caixa"},
        {"CTA_DESC_FUNC", "113", "Conta de descontos de funcionários"},
        {"CTA_VENDA_MERC", "22", "Conta de venda de mercadorias"},
        {"CTA_VENDA_SERV", "148", "Conta de venda de serviços"},
        {"CTA_CTAS_RECEBER", "30", "Conta de contas a receber"},
        {"CTA_VENDA_CANCELAMENTO", "152", "Conta de cancelamento de vendas"},
        {"CTA_CTAS_PAGAR", "75", "Conta de contas a pagar"},
        {"CTA_JUROS_REC", "167", "Conta de juros recebidos"},
        {"CTA_BAIXA_REC", "139", "Conta de baixa de contas a receber"},
        {"CTA_BAIXA_PAG", "150", "Conta de baixa de contas a pagar"},
        {"CTA_ACRESC_RECEBIDOS", "150", "Conta de acréscimos recebidos"},
        {"CTA_DESC_OBTIDOS", "150", "Conta de descontos obtidos"},
        {"CTA_ACRESC_PAGOS", "141", "Conta de acréscimos pagos"},
        {"BCO_MOV_EM_USO", "0", "Conta bancária em uso"},
        // Orders
        {"NAT_OPE_PEDVEN", "5102", "Natureza de operação do pedido de venda"},
        {"FRETE_PEDVEN", "2", "Frete do pedido de venda"},
        {"DESC_PEDVEN", "S", "Permitir desconto no pedido de venda"},
        // Backup copies
        {"BACKUP_EXE1", "KvB.EXE", "Programa da cópia de segurança 1"},
        {"BACKUP_NOME1", "DATA", "Nome da cópia de segurança 1"},
        {"BACKUP_PARAM1", pastaPrograma, "Pasta da cópia de segurança 1"},
        {"BACKUP_EXE2", "", "Programa da cópia de segurança 2"},
        {"BACKUP_NOME2", "", "Nome da cópia de segurança 2"},
        {"BACKUP_PARAM2", "", "Pasta da cópia de segurança 2"},
        {"BACKUP_COMANDO", "S", "S=Ao Sair do Sistema"},
        // NF-e
        {"NFE-CAMINHO", "", ""},
        {"NFE-SENHA", "", ""},
        {"NFE-NUMSERIE", "", "Número de série do certificado digital"},
        {"NFE-IMPRESSORA", "", "Impressora do DANFE (vazio: a impressora padrão do sistema)"},
        {"NFE-MENSAGEM1", "", "Mensagem 1 da NFe"},
        {"NFE-MENSAGEM2", "", "Mensagem 2 da NFe"},
        {"NFE-MENSAGEM3", "", "Mensagem 3 da NFe"},
        {"NFE-AMBIENTE", "0", kAmbiente},
        {"NFE-LOGO", "1", "1-200 x 37 pixels 2-88 x 76 pixels"},
        {"NFE-DANFE", "1", "1-Retrato 2-Paisagem"},
        {"NFE-EMISSAO", "1", "Tipo de Emissão (1-Normal 3- SCAN 6-SVCAN 7-SVCRS)"},
        {"NFE-D_CONTINGENCIA", "", ""},
        {"NFE-H_CONTINGENCIA", "", ""},
        {"NFE-JUST_CONTINGENCIA", "", ""},
        {"NFE-CC_EMAIL", "", "Cópia do e-mail da NFe"},
        {"NFE-CNPJCONTADOR", "", "CNPJ do contador autorizado a obter o XML"},
        {"NFE-LISTRADO", "0", "DANFE listrado"},
        // General
        {"DUPLIC_CNPJ_CPF", "S", "Permitir CNPJ/CPF duplicado"},
        {"VIAS_RECIBO", "2", "Vias do recibo"},
        {"COR_LISTRA", "00F3F3E9", "Cor da listra das grades"},
        {"RECIBO_IMPRESSORA_TIPO", "3", "Tipo de impressora do recibo"},
        {"CTA_COMPRA_MERC", "22", "Conta de compra de mercadorias"},
        {"INVENTARIO", "N", "Impressão do Inventário"},
        {"SENHA_GERENTE_NFV", "N", "Solicitar senha de gerente na nota fiscal de venda"},
        {"SENHA_GERENTE_NFV_TETO", "0",
         "Solicita senha de Gerente na NF de venda apenas se estiver acima do teto informado"},
        {"NFC_SOMAR_IMPORTACAO_BASE_ICMS", "N", "Somar importação na base do ICMS da nota de compra"},
        {"TIPO_PESQUISA", "COMEÇANDO",
         "INTEIRO=Pesquisa pelo Campo inteiro, COMEÇANDO=(Padrão) CONTENDO=pesquisa dentro do campo"},
        {"ART-ESTOQUE", "0", ""},
        {"ECF_IMPORTAR_SERVICO", "N", ""},
        {"TETO_ECF", "N", "Utilizar teto do cupom fiscal"},
        {"VALOR_TETO_ECF", "0", "Valor do teto do cupom fiscal"},
        // Printed documents
        {"CARNE_OBS1", kTextoCarne, "Observação 1 do carnê"},
        {"CARNE_OBS2", kTextoCarne, "Observação 2 do carnê"},
        {"CARNE_OBS3", kTextoCarne, "Observação 3 do carnê"},
        {"CARNE_OBS4", kTextoCarne, "Observação 4 do carnê"},
        {"DUPLICATA_DESCONTO", "", "Desconto da duplicata"},
        {"DUPLICATA_CONDICOES", "A prazo", "Condições da duplicata"},
        {"DUPLICATA_PRACA", "Loja", "Praça de pagamento da duplicata"},
        // Fiscal and sales
        {"TIPO_PESQUISA_FISCAL", "CONTENDO", "Tipo de pesquisa fiscal"},
        {"DF_CONCESSAO_CREDITO", "N", "Concessão de crédito no Distrito Federal"},
        {"NFV_IMPORTACAO_DAV_DESCONTO", "N", "Importar o desconto do DAV na nota fiscal de venda"},
        {"LD1", "0292013", "Lei de transparência 1"},
        {"LD2", "0302013", "Lei de transparência 2"},
        {"LD3", "0312013", "Lei de transparência 3"},
        {"INVENTARIO_MENSAGEM_ANUAL", "", "Ano do aviso anual do inventário"},
        {"CTA_CONHECIMENTO_FRETE", "136", "Conta do conhecimento de frete"},
        {"NFCE_AMBIENTE", "0", kAmbiente},
        {"NFCE_PROXNF_HOMOLOGACAO", "1", "Próxima NFCe em homologação"},
        {"NFCE_SERIE_PRODUCAO", "", "Série da NFCe em produção"},
        {"NFCE_IMPRIME_ITENS", "S", "Imprimir os itens da NFCe"},
        {"NFV_GRID_RESUMIDA", "S", "Grade resumida na nota fiscal de venda"},
        {"CTA_ADIANT_FORNEC", "28", "Conta de adiantamento a fornecedores"},
        {"CTA_ADIANT_CLIENTE", "76", "Conta de adiantamento de clientes"},
        {"FILTROS_INICIAIS", "N", "Filtros iniciais"},
        {"VERSAO_ALIQUOTAS_IBPT", "", "Versão das alíquotas IBPT carregadas"},
        {"NFE-TRANSMITIR", "S", "S = Marca a opção Transmitir após a gravação da NFe"},
        {"NFE-DANFE-IMPRIMIR", "S", "S = Marca a opção imprimir Danfe após a gravação da NFe"},
        {"NFE-DANFE-ENVIAR", "S", "S = Marca a opção enviar xml após a gravação da NFe"},
        {"NFE-GNRE", "N", "S = Marca a opção gerar GNRE após gravação da NFe"},
        {"NFE-VIAS_IMPRESSAO", "1", "Vias de impressão do DANFE"},
        {"LIMITE_TROCO_CARTAO", "S", "Limita o troco no TEF para SC em 10,00, PAF"},
        {"CTA_DESP_COBR", "139", "Conta de despesas de cobrança"},
        {"FONTE_ALIQUOTAS_IBPT", "", ""},
        {"CHAVE_ALIQUOTAS_IBPT", "", ""},
        {"VERSAO_ALIQUOTAS_IBPT_VIGENTE", "24.1.D", ""},
        {"EMITENTE_CRT", emitenteSimples ? "1" : "3",
         "Código do Regime Tributário. Utilizado na transmissão da NFe."},
        {"CARTAO_LIMITE_CREDITO", "S", "Controlar o limite de crédito nas vendas com cartão"},
        {"NFV_DESCONTO_CONDICIONAL", "S",
         "Tipo de desconto na nota fiscal de venda. S = Condicional. N = Incondicional"},
        {"LISTA_DIA1", "", "Dias da lista 1"},
        {"LISTA_DIA2", "", "Dias da lista 2"},
        {"LISTA_DIA3", "", "Dias da lista 3"},
        {"LISTA_ACRESC1", "", "Acréscimo da lista 1"},
        {"LISTA_ACRESC2", "", "Acréscimo da lista 2"},
        {"LISTA_ACRESC3", "", "Acréscimo da lista 3"},
        {"NFE-CNPJCONTADOR", "", "CNPJ do contador autorizado a obter o XML"},
        {"NFE-RATEIOICMS", "60X40", "Rateio do ICMS interestadual"},
        {"PREVENDA_TAXA_SERVICO", "0", "Taxa de serviço da pré-venda"},
        {"CALCULA_FCP_INTERNO", "N",
         "Calcular o FCP (Fundo de combate a pobreza) para vendas estaduais. (S-Sim/N-Não)"},
        {"UTILIZA_APELIDO_FUNCIONARIO", "N", "Utilizar o apelido do funcionário"},
        {"VCTO_MESMO_DIA", "N", "Vencimento no mesmo dia"},
        {"LIMITE_DESC_RECEB_CONTAS", "100", "Limite de desconto no recebimento de contas"},
        {"VENDAS_ESTOQUE_NEGATIVO", "N", "Permitir vendas com estoque negativo"},
        {"NUMERO_SEQ_REMESSA_CARTORIO", "1", "Número sequencial da remessa ao cartório"},
        {"CARTORIO_CONTA_CREDITO", "", "Conta de crédito do cartório"},
        {"CARTORIO_CODIGO_APRESENTANTE", "", "Código do apresentante no cartório"},
        {"API_ENVIO_NFCE", "S", "Enviar o XML das NFCe ao arquivo de documentos"},
        {"API_ENVIO_NFE", "S", "Enviar o XML das NFe ao arquivo de documentos"},
        {"API_ENVIO_SAT", "S", "Enviar o XML dos CFe SAT ao arquivo de documentos"},
        {"RECEBER_CONTAS_SEPARADAS", "N", "Receber contas separadamente"},
        {"NFE_REFERENCIA_NO_XML", "N", "Referência do produto no XML da NFe"},
        {"CARTAO_MEDIA_ATRASO", "S", "Média de atraso nas vendas com cartão"},
        // Credit bureau and invoice checks
        {"SPC_DIAS_CARENCIA_CONSULTA", "0", "Dias de carência entre consultas ao SPC"},
        {"SPC_USUARIO", "", "Usuário do SPC"},
        {"SPC_SENHA", "", "Senha do SPC"},
        {"SPC_UTILIZA_CONSULTA_API", "N", "Consultar o SPC pela API"},
        {"SPC_AMBIENTE", "1", "Ambiente SPC - Homologacao = 0 / Producao = 1"},
        {"NFE_TIPO_CONTRIBUINTE_CLI", "N", "Tipo de contribuinte do cliente na NFe"},
        {"SOLICITAR_TROCO_COMO_CREDITO", "N", "Solicitar o troco como crédito do cliente"},
        {"MSG_RECALCULAR_VALOR_ITENS", "S", "Mensagem para recalcular o valor dos itens"},
        {"SOLICITAR_ATUALIZACAO_CST_49", "S", "Solicitar a atualização do CST 49"},
        {"CONFERIR_ITENS_SEM_CST_ICMS", "S", "Conferir itens sem CST de ICMS"},
        ParametroExibirLoteQtdZero(),
    };
}

// Gives a caller this one entry without building the table. The table takes its last entry from
// here, so a change reaches both.
TParametroInicial ParametroExibirLoteQtdZero()
{
    return {QStringLiteral("EXIBIR_LOTE_QTD_ZERO"), QStringLiteral("S"),
            QStringLiteral("Exibir lotes com quantidade zero ao efetuar venda")};
}

// A DbError raised while the transaction is opened, read, written or committed is collected and
// not thrown, so the caller still gets a result. The second read, done after such a failure,
// stands outside the try, and an error thrown there does reach the caller. One failed statement
// costs its own key; a failure outside the inner try costs the whole set of writes.
shared::TParametrosCarregados GravaParametrizacaoSistema(platform::db::Connection &conexao,
                                                         const QString &pastaPrograma, bool emitenteSimples,
                                                         int idFuncionario)
{
    // The one key of the table that is handled per employee; the loop uses employee 0 for the
    // others.
    const QString contaEmUso = QStringLiteral("BCO_MOV_EM_USO");
    // The writes share two statements (an insert, an update or insert), each prepared once for every
    // default of the start.
    const platform::db::PreparedStatementScope preparadas(conexao);
    // Optional, so that the transaction can be opened inside the try and ended by reset() before
    // anything is reported.
    std::optional<platform::db::Transaction> transacao;
    // Stays empty if opening the transaction or the first load throws, which is why the report
    // after the transaction tests it before use.
    std::optional<shared::TParametrosCarregados> lidos;
    std::vector<platform::db::DbError> falhas;
    bool concluida = false;
    try {
        // one transaction reads the keys and writes their defaults
        transacao.emplace(conexao, platform::db::TransactionOptions::readWrite());
        lidos.emplace(conexao, *transacao, idFuncionario);
        for (const TParametroInicial &p : ParametrosIniciais(pastaPrograma, emitenteSimples)) {
            // With idFuncionario 7, BCO_MOV_EM_USO is looked up and written for employee 7, while
            // CASAS_DEC_PRECO uses 0. An employee whose lookup comes back blank gets the default
            // "0" for that key.
            const int funcionario = p.informacao == contaEmUso ? idFuncionario : 0;
            // Tests the value, not the row: a missing row and a row with blank content both go on
            // to be written. A stored "0" or "N" is not blank and is kept. Keys with an empty
            // default, such as SPC_USUARIO, pass through here again on later calls until they are
            // filled in.
            if (!lidos->valor(p.informacao, funcionario).isEmpty())
                continue;
            // a statement that fails leaves the others of the transaction standing
            try {
                // a key without a row takes a plain insert
                if (lidos->temLinha(p.informacao, funcionario))
                    shared::GravaParametroTransacao(conexao, *transacao, p.informacao, p.conteudo,
                                                    p.descricao, funcionario);
                else
                    shared::GravaParametroNovoTransacao(conexao, *transacao, p.informacao, p.conteudo,
                                                        p.descricao, funcionario);
                // Follows the write, so a statement that threw leaves the key blank in the copy,
                // matching the database. After a write that worked, the copy shows the default
                // without another read: a missing CASAS_DEC_QTDE now gives "2".
                lidos->define(p.informacao, p.conteudo, funcionario);
            } catch (const platform::db::DbError &erro) {
                // Kept and not rethrown, so the loop goes on: if the third key fails, the fourth
                // is still tried and the commit keeps those that worked.
                falhas.push_back(erro);
            }
        }
        transacao->commit();
        // A commit that throws skips this line, and the false value leads to the second read.
        concluida = true;
    } catch (const platform::db::DbError &erro) {
        // Takes what the inner catch does not, such as a failure to open the transaction, to load
        // the values or to commit. Blank keys are then left for the next call.
        falhas.push_back(erro);
    }
    // Ends a transaction that was not committed, before the reports and the second read. A load
    // failure must also be reported before that read, because the emplace replaces the object that
    // holds it.
    transacao.reset();
    // reported once the transaction has ended
    if (lidos && lidos->falhaDaLeitura())
        shared::RelataErroBanco(QStringLiteral("LeParametro"), *lidos->falhaDaLeitura(), &conexao);
    for (const platform::db::DbError &erro : falhas)
        shared::RelataErroBanco(QStringLiteral("GravaParametrizacao"), erro, &conexao);
    // a transaction that did not end in its commit wrote nothing: the rows as they stand
    if (!concluida)
        lidos.emplace(conexao, idFuncionario);
    // Filled on both paths: by the load inside the try, or by the second read when the commit did
    // not complete.
    return *lidos;
}

} // namespace tavil::backoffice
