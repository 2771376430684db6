/*
 * Describes the settings form as data and converts between the text stored for a parameter and the
 * value a control shows. montaTabela builds one row per plain setting, with its page, group,
 * control, key, encoding and limits; TabelaParametrizacoes keeps that list for the whole run, and
 * the two ParametroPor functions search it. The Le functions turn stored text into a value and the
 * Grava functions turn a value back into text. The caller must pick the pair that fits the row's
 * encoding, since most of these functions do not check it.
 */
#include "backoffice/settings/settings_table.h"

#include "platform/core/format.h"
#include "shared/routines/controls/item_search.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

// Titles shared by the table rows and PaginasParametrizacoes, so that a row's pagina equals the
// page title letter for letter. The remaining pages repeat their title as a literal in both
// places, and there a change must be made twice.
const QString kImpostos = QStringLiteral("Impostos");
const QString kNotaFiscal = QStringLiteral("Nota Fiscal");
const QString kAjustes = QStringLiteral("Ajustes");
const QString kCamposAdicionais = QStringLiteral("Campos adicionais");

// Fills the fields that each row has and leaves limits, item list, default and maximum length as
// TParametroForm sets them. limites, lista and tamanho wrap the result to add those. The argument
// aparar decides whether the stored text is trimmed before it is compared or shown; setting it on
// a flag makes "S " count as marked, where otherwise it would not.
TParametroForm item(const QString &pagina, const QString &grupo, const char *controle, const QString &legenda,
                    const char *chave, TCodificacao codificacao, bool aparar, const QString &descricao)
{
    TParametroForm p;
    p.pagina = pagina;
    p.grupo = grupo;
    p.controle = QString::fromLatin1(controle);
    p.legenda = legenda;
    p.chave = QString::fromLatin1(chave);
    p.codificacao = codificacao;
    p.aparar = aparar;
    p.descricao = descricao;
    return p;
}

// Takes the row by value and returns the changed copy, so calls can be nested around item. The
// default need not lie within the limits: LeInteiro clamps it as well, so limits 1 to 2 with
// default 0 give 1 when the stored text is no number.
TParametroForm limites(TParametroForm p, int minimo, int maximo, int padrao)
{
    p.minimo = minimo;
    p.maximo = maximo;
    p.padrao = padrao;
    return p;
}

// Derives the limits from the list, so they follow when an option is added: four options give 0 to
// 3. It leaves padrao alone. For an Indice row the position in the list is what gets stored, so
// new options belong at the end; one inserted earlier would change the meaning of values already
// saved.
TParametroForm lista(TParametroForm p, const QStringList &itens)
{
    p.itens = itens;
    p.minimo = 0;
    p.maximo = int(itens.size()) - 1;
    return p;
}

// Sets only the maximum length recorded in the row. The readers and writers below do not look at
// it, so a longer stored text passes through LeTexto uncut.
TParametroForm tamanho(TParametroForm p, int maximo)
{
    p.tamanhoMaximo = maximo;
    return p;
}

// Builds the rows page by page. Keys and control names should stay unique, because both lookups
// stop at the first match and a second row with the same key would be out of their reach. The
// order of pages here differs from the tab order, which PaginasParametrizacoes gives; rows are
// tied to their page by its title, not by position.
QList<TParametroForm> montaTabela()
{
    using C = TCodificacao;
    // Group titles used by several rows are held in variables, so that the rows of one group carry
    // identical text.
    const QString ir = QStringLiteral("Imposto de renda");
    const QString icms = QStringLiteral("ICMS");
    const QString custo = QStringLiteral("Custo do Item");
    const QString difAliq = QStringLiteral("Incluir diferença de alíquota no custo do item");
    const QString ipi = QStringLiteral("IPI");
    const QString xml = QStringLiteral("Importação de XML");
    // Two lists in the tax rows are stored differently. PERC_IRRF is a ComboValor and keeps the
    // rate itself, so the list from AliquotasIR can be extended without touching saved values.
    // DIFERENCA_ALIQUOTA_CUSTO_ITEM is an Indice and keeps the position: "2" selects "Valor
    // Total", while "3" lies beyond the last option and falls back to the row's default.
    QList<TParametroForm> t;
    // "Impostos"
    t << item(kImpostos, ir, "kvnedtTetoIR",
              QStringLiteral("Teto limite para tributação de IR sobre serviços (R$):"), "LIMITE_IRRF",
              C::Decimal, true, QStringLiteral("Teto limite para tributação de IR sobre serviços"))
      << lista(item(kImpostos, ir, "ComboBoxAliqIR",
                    QStringLiteral("Alíquota de IR sobre notas de serviços acima do teto (%):"), "PERC_IRRF",
                    C::ComboValor, false, QStringLiteral("Aliquota de IRRF")),
               AliquotasIR())
      << item(kImpostos, icms, "CheckBoxBase_Frete",
              QStringLiteral("Incluir FRETE na base de cálculo do ICMS"), "BASE_FRETE", C::SimNao, true,
              QStringLiteral("Incluir frete na Base de ICMS"))
      << item(kImpostos, icms, "CheckBoxBase_Seguro",
              QStringLiteral("Incluir SEGURO na base de cálculo do ICMS"), "BASE_SEGURO", C::SimNao, true,
              QStringLiteral("Incluir Seguro na Base de ICMS"))
      << item(kImpostos, icms, "CheckBoxBase_Outras_Desp",
              QStringLiteral("Incluir OUTRAS DESPESAS na base de cálculo do ICMS "), "BASE_OUTRAS_DESP",
              C::SimNao, true, QStringLiteral("Incluir Outras despesas na Base de ICMS"))
      << item(kImpostos, icms, "CheckBoxBase_IPI", QStringLiteral("Incluir IPI na base de cálculo do ICMS "),
              "BASE_IPI", C::SimNao, true, QStringLiteral("Incluir IPI na Base de ICMS"))
      << item(kImpostos, icms, "CheckBoxSomaImportacaoBaseICMS",
              QStringLiteral("Somar no total da NF de compra o valor do ICMS da NF de importação"),
              "NFC_SOMAR_IMPORTACAO_BASE_ICMS", C::SimNao, false,
              QStringLiteral("S=O valor dos impostos de importação devem ser somados na base do ICMS"))
      << item(kImpostos, custo, "chbxDebitarPISCOFINS", QStringLiteral("Debitar PIS/COFINS do custo do item"),
              "DEBITAR_PISCOFINS_CUSTO", C::SimNao, false,
              QStringLiteral("Debitar valor de PIS e COFINS do custo do item"))
      << item(kImpostos, custo, "CheckBoxSubtrairICMS",
              QStringLiteral("Não considerar ICMS no cálculo de custo do item"), "SUBTRAI_ICMS_CUSTO",
              C::SimNao, false, QStringLiteral("Subtrair ICMS do custo do item."))
      << tamanho(item(kImpostos, difAliq, "edtAliquotaInternaCusto", QStringLiteral("% Alíquota Interna: "),
                      "ALIQUOTA_INTERNA_CUSTO_ITEM", C::Texto, false,
                      QStringLiteral("Alíquota interna para cálculo do custo do item.")),
                 2)
      << lista(
             item(kImpostos, difAliq, "cbIncluirDifAliq", QString(), "DIFERENCA_ALIQUOTA_CUSTO_ITEM",
                  C::Indice, false, QStringLiteral("0 - Não incluir / 1 - Valor do Item / 2 - Valor total")),
             {QStringLiteral("Não Incluir"), QStringLiteral("Valor do Item"), QStringLiteral("Valor Total")})
      << item(kImpostos, ipi, "cbxSomarFreteBCIPI", QStringLiteral("Incluir FRETE na base de cálculo do IPI"),
              "SOMAR_FRETE_IPI", C::SimNao, true, QStringLiteral("Somar frete na base de calculo IPI"))
      << item(kImpostos, ipi, "cbxNaoContribuinteIPI", QStringLiteral("Não contribuinte de IPI"),
              "NAO_CONTRIBUINTE_IPI", C::SimNao, true, QStringLiteral("Não Contribuinte de IPI"))
      << item(kImpostos, xml, "cbSolicitaAtuCST49",
              QStringLiteral("Solicitar atualização do CST IPI para o CST 49 - Outras Entradas"),
              "SOLICITAR_ATUALIZACAO_CST_49", C::SimNao, true,
              QStringLiteral("Solicitar atualização do CST IPI para o CST 49 - Outras Entradas"))
      << item(kImpostos, xml, "cbConfereItensSemCST", QStringLiteral("Conferir itens sem CST ICMS"),
              "CONFERIR_ITENS_SEM_CST_ICMS", C::SimNao, true, QStringLiteral("Conferir itens sem CST ICMS"));

    // "Nota Fiscal"
    const QString senha = QStringLiteral("Senha na Nota Fiscal de Venda");
    // The trailing space is part of the group title, so code that compares groups by text must
    // include it.
    const QString nfe = QStringLiteral("Nota fiscal eletrônica ");
    const QString serie = QStringLiteral("Série/Modelo Padrão (DEL para eliminar)");
    const QString fcp = QStringLiteral("FCP - Fundo de Combate a Pobreza");
    const QString pis = QStringLiteral("PIS/COFINS");
    const QString desconto = QStringLiteral("Desconto");
    const QString deson = QStringLiteral("ICMS Desonerado");
    const QString natureza = QStringLiteral("Natureza da operação");
    // Nearly all invoice rows are S/N flags read without trimming, so only an exact "S" marks the
    // box. The exceptions are the discount ceiling, a decimal, and the default series, whose Serie
    // encoding has no reader or writer of its own among the functions below. For NFE_MOSTRAR_CUSTO
    // a stored "S" means that the cost is shown, as the caption says, whatever the control's name
    // suggests. Rows with an empty description have no text to offer for the stored row.
    t << item(kNotaFiscal, senha, "CheckBoxSenhaGerenteNFVenda",
              QStringLiteral("Solicitar senha do Supervisor"), "SENHA_GERENTE_NFV", C::SimNao, false,
              QStringLiteral("Solicita senha de Gerente na NF de venda"))
      << item(kNotaFiscal, senha, "KvNumEditDescontoSenha",
              QStringLiteral("Apenas para descontos acima do teto limite de:"), "SENHA_GERENTE_NFV_TETO",
              C::Decimal, false, QString())
      << item(kNotaFiscal, nfe, "CheckBoxReferenciaNoXML",
              QStringLiteral("Enviar Referência do item no arquivo XML (será impresso no DANFE)"),
              "NFE_REFERENCIA_NO_XML", C::SimNao, false, QStringLiteral("Enviar referencia no XML"))
      << item(kNotaFiscal, nfe, "chbxTpContribuinte",
              QStringLiteral("Enviar IND_IE_DEST (Tipo do Contribuinte) do cadastro do Cliente"),
              "NFE_TIPO_CONTRIBUINTE_CLI", C::SimNao, false,
              QStringLiteral("Enviar tipo do contribuinte do cadastro de clientes"))
      << item(kNotaFiscal, nfe, "chbxSenhaCancelamento",
              QStringLiteral("Solicitar senha de supervisor para cancelamentos e inutilizações"),
              "NFE_SENHA_CANCELAMENTO", C::SimNao, false,
              QStringLiteral("Solicitar senha de supervisor para efetuar cancelamento de NFe"))
      << item(kNotaFiscal, nfe, "cbxDadosIntermediador",
              QStringLiteral("Enviar dados do intermediador/marketplace"), "NFE_DADOS_INTERMEDIADOR",
              C::SimNao, false, QStringLiteral("Enviar dados do intermediador/marketplace na NFe"))
      << item(kNotaFiscal, nfe, "cbOcultarCustoNFe",
              QStringLiteral("Mostrar Custo dos Produtos no lançamento"), "NFE_MOSTRAR_CUSTO", C::SimNao,
              false, QStringLiteral("Mostrar peço de custo na lista de produtos na NFe"))
      << item(kNotaFiscal, nfe, "cbTEFIntegradoNFe",
              QStringLiteral("Usar TEF integrado (nas operações presenciais)"), "NFE_TEF_INTEGRADO",
              C::SimNao, false, QStringLiteral("Usar TEF integrado nas operações presenciais"))
      << item(kNotaFiscal, serie, "dblSerieModelo", QString(), "NFV_SERIE_MODELO_PADRAO", C::Serie, false,
              QString())
      << item(kNotaFiscal, fcp, "chbxFCP", QStringLiteral("Calcular para vendas estaduais"),
              "CALCULA_FCP_INTERNO", C::SimNao, false,
              QStringLiteral(
                  "Calcular o FCP (Fundo de combate a pobreza) para vendas estaduais. (S-Sim/N-Não)"))
      << item(kNotaFiscal, fcp, "CheckSubtraiFCPIterno", QStringLiteral("Não subtrair FCP interno do FCP ST"),
              "NFE_SUBTRAIR_FCP_INTERNO", C::SimNao, false, QString())
      << item(kNotaFiscal, pis, "cbExcluirICMSBasePisCofins",
              QStringLiteral("Excluir o valor do ICMS da base do PIS/COFINS"),
              "NFE_EXCLUIR_VLRICMS_PISCOFINS", C::SimNao, false, QString())
      << item(kNotaFiscal, pis, "cbZerar_PISCOFINS_05",
              QStringLiteral("Zerar base e valores para itens com CST PIS/COFINS 05"),
              "NFE_ZERAR_PIS_COFINS_05", C::SimNao, false, QString())
      << item(kNotaFiscal, desconto, "chkbxNFV_DESCONTO_CONDICIONAL", QStringLiteral("Desconto condicional"),
              "NFV_DESCONTO_CONDICIONAL", C::SimNao, false,
              QStringLiteral("Tipo de desconto na nota fiscal de venda. S = Condicional. N = Incondicional"))
      << item(kNotaFiscal, desconto, "chbxImpDAV_TransfDesc",
              QStringLiteral("Importação de DAV´s: transferir o desconto para o valor unitário dos itens"),
              "NFV_IMPORTACAO_DAV_DESCONTO", C::SimNao, false,
              QStringLiteral("S=Transferir o desconto para o item na importação de DAV na NF"))
      << item(kNotaFiscal, deson, "chbxICMSDesonerado",
              QStringLiteral("Subtrair o valor do ICMS Desonerado do total da nota fiscal de venda"),
              "NFE_SUBTRAIR_ICMS_DESON", C::SimNao, false,
              QStringLiteral("Subtrair o valor do ICMS Desonerado do total da Nota Fiscal de Venda"))
      << item(kNotaFiscal, natureza, "cbSTUltimacompraAut",
              QStringLiteral("Calcular ST última Compra Automaticamente"), "NFE_ST_ULTIMA_COMPRA_AUT",
              C::SimNao, false, QString());

    // "Ajustes"
    const QString casas = QStringLiteral("Número de casas decimais para compra/venda");
    const QString lucro = QStringLiteral("Configuração de lucro bruto");
    const QString credito = QStringLiteral("Crédito Cliente");
    // Shorthand for rows of this page that stand outside a group. Rows for decimal places, gross
    // profit and customer credit have a group and therefore call item directly.
    auto aj = [&](const char *controle, const QString &legenda, const char *chave, TCodificacao c,
                  bool aparar, const QString &descricao) {
        return item(kAjustes, QString(), controle, legenda, chave, c, aparar, descricao);
    };
    // The limits also repair bad stored numbers. VIAS_RECIBO (1 to 2, default 0) reads "5" as 2
    // and "abc" as 1. DIAS_IMPORTAR_DOC_GERENCIAL (0 to 31, default 7) reads "45" as 31 and "abc"
    // as 7. The decimal places (2 to 4, default 0) read "6" as 4 and "abc" as 2. Flags on this
    // page use three encodings, so take the encoding from the row: "S" stored under NOVO_DASH, a
    // UmZero row, reads as not marked.
    t << limites(aj("SpinEditViasRecibo", QStringLiteral("Número de vias do recibo:"), "VIAS_RECIBO",
                    C::Inteiro, true, QStringLiteral("Número de vias para o recibo")),
                 1, 2, 0)
      << aj("EditCorListra", QStringLiteral("Cor padrão para listra do browse:"), "COR_LISTRA", C::Cor, true,
            QStringLiteral("Cor da listra do Browse"))
      << lista(aj("cbTipoVisualizacaoRel", QStringLiteral("Visualização Padrão dos Relatórios:"),
                  "VISUALIZACAO_PADRAO_REL", C::Indice, false, QString()),
               {QStringLiteral("Visualização Normal"), QStringLiteral("Visualização em HTML"),
                QStringLiteral("Visualização em Excel"), QStringLiteral("Visualização em Calc")})
      << limites(
             aj("seLimiteDias",
                QStringLiteral("Permitir importar documento gerencial de até               dias anteriores"),
                "DIAS_IMPORTAR_DOC_GERENCIAL", C::Inteiro, false,
                QStringLiteral("Limite de dias para importar documento gerencial")),
             0, 31, 7)
      << limites(item(kAjustes, casas, "SpinEditCasasDecimaisPreco", QStringLiteral("Preços:"),
                      "CASAS_DEC_PRECO", C::Inteiro, true, QStringLiteral("Casas decimais no preço")),
                 2, 4, 0)
      << limites(item(kAjustes, casas, "SpinEditCasasDecimaisQtde", QStringLiteral("Quantidade:"),
                      "CASAS_DEC_QTDE", C::Inteiro, true, QStringLiteral("Casas decimais na quantidade")),
                 2, 4, 0)
      << aj("chbxImportarServicosECF",
            QStringLiteral("Município conveniado para a emissão de serviço no CF/NFe"),
            "ECF_IMPORTAR_SERVICO", C::SimNao, false, QString())
      << aj("CheckBoxFiltrosIniciais", QStringLiteral("Abrir os módulos com filtros iniciais padrão"),
            "FILTROS_INICIAIS", C::SimNao, false,
            QStringLiteral("Usado para definir se abre os módulos com os filtros iniciais"))
      << aj("chkbxCARTAO_LIMITE_CREDITO", QStringLiteral("Considerar vendas a cartão no limite de crédito"),
            "CARTAO_LIMITE_CREDITO", C::SimNao, false,
            QStringLiteral("Considerar contas a receber de vendas a cartão no limite de crédito"))
      << aj("chbxEstoqueNegativo", QStringLiteral("Permitir vender com estoque zerado"),
            "VENDAS_ESTOQUE_NEGATIVO", C::SimNao, false,
            QStringLiteral("Permitir efetuar vendas com estoque zerado/negativo."))
      << aj("chbxAgruparItens", QStringLiteral("Avisar quando o item já foi lançado no documento"),
            "AVISAR_ITEM_LANCADO", C::SimNao, false,
            QStringLiteral("Ao lançar item no documento, avisar se já foi lançado"))
      << aj("cbCartaoMediaAtraso", QStringLiteral("Considerar vendas a cartão na média de atraso"),
            "CARTAO_MEDIA_ATRASO", C::SimNao, false,
            QStringLiteral("Considerar cartão de crédito na média de atraso"))
      << aj("chbxPrcAtacadoGrade",
            QStringLiteral("Considerar Quantidade Atacado para produtos da mesma grade"), "PRC_ATACADO_GRADE",
            C::SimNao, false, QStringLiteral("S - Considera o ID_ESTOQUE / N - considera o ID_IDENTIFICADOR"))
      << aj("chbxExibirLotesZerados", QStringLiteral("Exibir lotes com quantidade zero ao efetuar venda"),
            "EXIBIR_LOTE_QTD_ZERO", C::SimNao, false,
            QStringLiteral("Exibir lotes com quantidade zero ao efetuar venda"))
      << aj("cbReajustePrecoCompra", QStringLiteral("Solicitar reajuste de preço na compra"),
            "REAJUSTAR_PRECO_COMPRA", C::SimNao, false, QString())
      << aj("chbxImpXMLMesmoCNPJ", QStringLiteral("Importar NFe de compra somente do mesmo CNPJ"),
            "IMP_XML_COMPRA_MESMO_CNPJ", C::SimNao, false,
            QStringLiteral("Imprimir XML de compra somente com mesmo CNPJ"))
      << aj("CheckBoxUltimoRegistroFinanceiro",
            QStringLiteral("Direcionar ao último registro do filtro Receber/Pagar"),
            "ULTIMO_REGISTRO_FINANCEIRO", C::UmZero, false,
            QStringLiteral("Direcionar para o útimo registro do Filtro atual do Receber e Pagar"))
      << aj("chbxNaoAtualizarPrecoVenda",
            QStringLiteral("Não atualizar preço de venda quando lucro for menor que atual"),
            "NAO_ATUALIZAR_PV_LUCRO_MENOR", C::SimNao, false,
            QStringLiteral("Não atualizar preço de venda quando lucro for menor que atual"))
      << aj("chbxPAGAR_CONTAS_SEPARADAS", QStringLiteral("Separar pagamento de múltiplas contas"),
            "PAGAR_CONTAS_SEPARADAS", C::SimNao, false, QString())
      << item(kAjustes, lucro, "KvNumEditLucroPadrao", QStringLiteral("% Lucro bruto padrão"),
              "MARGEM_LB_PADRAO", C::Decimal, false, QStringLiteral("MARGEM DE LUCRO BRUTO PADRAO"))
      << aj("chbxComposicao", QStringLiteral("Permitir composição automática"), "NFVENDA_COMPOSICAO",
            C::SimNao, false, QStringLiteral("Permitir efetuar a composição automaticamente"))
      << aj("chbxTaxaCFeNFVenda",
            QStringLiteral("Usar campo Taxa ICMS/ISS CFe / NFe Não Contrib na NF Venda"), "TAXA_CFE_NFVENDA",
            C::UmZero, false,
            QStringLiteral("Usar campo Taxa ICMS/ISS CFe / NFe Não Contrib na NF Venda - Não contribuinte"))
      << aj("chbxSenhaDAV", QStringLiteral("Solicitar login ao acessar módulo DAV"), "SOLICITAR_LOGIN_DAV",
            C::SimNao, false, QStringLiteral("Solicitar login ao acessar módulo DAV"))
      << aj("CheckBoxNovoDash", QStringLiteral("Usar novo DashBoard"), "NOVO_DASH", C::UmZero, false,
            QStringLiteral("Usar novo DashBoard"))
      << aj("CheckBoxSenhaCredAdia",
            QStringLiteral("Senha de Supervisor para inserir Créditos Adiantados/Limite de Crédito"),
            "SOLICITAR_SENHA_CRED_ADIANTADO", C::UmZero, false,
            QStringLiteral("Solicitar senha supervidor para adicionar créditos adiantados"))
      << aj("chbxRegistro1601", QStringLiteral("Obrigatoriedade de geração Registro 1601 no Sped"),
            "GERAR_REGISTRO_1601", C::SimNao, false,
            QStringLiteral("Obrigatoriedade de geração do Registro 1601 do Sped Fiscal"))
      << aj("chbxSugerirItemXML", QStringLiteral("Sugerir Itens na Importação de XML"),
            "IMP_XML_SUGERIR_ITEM", C::SimNao, false, QStringLiteral("Sugerir item na importação de XML"))
      << aj("cbUsarTab_Preco", QStringLiteral("Trabalhar com Tabela de Preços"), "NFE_USAR_TABELA_PRECO",
            C::SimNao, false, DescricaoUsarTabelaPreco())
      << aj("chkOcultaCtaBaixadaCancelada", QStringLiteral("Ocultar Contas Baixadas/Canceladas"),
            "OCULTA_BAIXADAS_CANCELADAS", C::UmZeroNaoZero, false,
            QStringLiteral("Oculta as contas baixadas/canceladas do filtro"))
      << aj("cbIntercalarcorescomp", QStringLiteral("Intercalar cores dos itens impressos na composição"),
            "ITERCALAR_COR_ITENS_COMPO", C::SimNao, false,
            QStringLiteral("Intercalar cores dos itens impressos na composição"))
      << aj("chkBlockDescPromo", QStringLiteral("Bloquear desconto em itens na promoção"),
            "NFV_BLOQ_DESCONTO_PROMOCAO", C::UmZeroNaoZero, false,
            QStringLiteral("Bloqueia desconto em produtos na promoção"))
      << aj("cbAtlzCusto_FichaTecnica",
            QStringLiteral("Usar Custo da Ficha Técnica para o Custo do Item/Tamanho "),
            "CUSTO_FICHATEC_ITEM_TAMANHO", C::SimNao, false,
            QStringLiteral("Custo do item/tamanho = custo da Ficha Técnica (quando houver)"))
      << aj("cbMsgRecalculoItens", QStringLiteral("Solicitar recálculo dos itens ao reabrir a nota fiscal"),
            "MSG_RECALCULAR_VALOR_ITENS", C::SimNao, true,
            QStringLiteral("Solicitar recálculo dos itens na nota fiscal"))
      << item(kAjustes, credito, "chbxSugerirTrocoComoCredito",
              QStringLiteral("Sugerir deixar troco como crédito para o cliente"),
              "SOLICITAR_TROCO_COMO_CREDITO", C::SimNao, false,
              QStringLiteral("Sugerir deixar troco como crédito para o cliente"))
      << item(kAjustes, credito, "cbSugereCredCfe", QStringLiteral("CFe / Gerencial"), "SUGERIR_CREDITO_CFE",
              C::SimNao, false, QStringLiteral("Sugerir crédito para o cliente no CFe/Gerencial"))
      << item(kAjustes, credito, "cbSugereCredNFe", QStringLiteral("NF-e"), "SUGERIR_CREDITO_NFE", C::SimNao,
              false, QStringLiteral("Sugerir crédito para o cliente na NFe"));

    // "Campos adicionais"
    auto ad = [&](const char *controle, const QString &legenda, const char *chave, const QString &descricao) {
        // The additional fields share one shape: text, trimmed when read, at most 15 characters,
        // without a group. Trimming means that a field holding only blanks reads as empty.
        return tamanho(
            item(kCamposAdicionais, QString(), controle, legenda, chave, C::Texto, true, descricao), 15);
    };
    // Two captions each for customers, suppliers and stock. The number is part of the key, so a
    // third field needs a new row and a key of its own.
    t << ad("EditClientes1", QStringLiteral("Clientes 1:"), "AD_CLIENTE1",
            QStringLiteral("Campo adicional de clientes 1"))
      << ad("EditClientes2", QStringLiteral("Clientes 2:"), "AD_CLIENTE2",
            QStringLiteral("Campo adicional de clientes 2"))
      << ad("EditFornecedores1", QStringLiteral("Fornecedores 1:"), "AD_FORNECEDOR1",
            QStringLiteral("Campo adicional de fornecedores 1"))
      << ad("EditFornecedores2", QStringLiteral("Fornecedores 2:"), "AD_FORNECEDOR2",
            QStringLiteral("Campo adicional de fornecedores 2"))
      << ad("EditEstoque1", QStringLiteral("Estoque 1:"), "AD_ESTOQUE1",
            QStringLiteral("Campo adicional de estoque 1"))
      << ad("EditEstoque2", QStringLiteral("Estoque 2:"), "AD_ESTOQUE2",
            QStringLiteral("Campo adicional de estoque 2"));

    // "Cobrança": the plain settings; the interest kind, business days, blocked sales and the discount
    // limit have encodings of their own (the form writes them).
    const QString kCobranca = QStringLiteral("Cobrança");
    const QString taxa = QStringLiteral("Taxa");
    const QString calcular = QStringLiteral("Calcular juros/multa");
    // Shorthand for collection rows without a group; the daily rate and the fine have one and call
    // item directly.
    auto co = [&](const char *controle, const QString &legenda, const char *chave, TCodificacao c,
                  bool aparar, const QString &descricao) {
        return item(kCobranca, QString(), controle, legenda, chave, c, aparar, descricao);
    };
    // Grace and clearing days both accept 0 to 30 with default 0, so "45" reads as 30, "-3" as 0
    // and "abc" as 0. S/N and 1/0 flags are mixed on this page: CONSIDERA_VALOR_PAGO needs "1",
    // while RECEBER_COM_JUROS needs "S". Changing the encoding of an existing row would make
    // values already saved read as not marked.
    t << item(kCobranca, taxa, "KvNumEditDiaria", QStringLiteral("Diária:"), "PERC_JUROS", C::Decimal, true,
              QStringLiteral("Percentual de juros"))
      << item(kCobranca, calcular, "KvNumEditMulta", QStringLiteral("% multa:"), "PERC_MULTA", C::Decimal,
              true, QStringLiteral("Percentual de multa"))
      << co("CheckBoxReceberComJuros", QStringLiteral("Sugerir o recebimento das contas com juros/multa"),
            "RECEBER_COM_JUROS", C::SimNao, true,
            QStringLiteral("Fazer o cálculo dos juros e sugerir no Ctas a receber"))
      << limites(co("SpinEditCarencia", QStringLiteral("Dias de carência na cobrança"), "DIAS_CARENCIA",
                    C::Inteiro, true, QStringLiteral("Número de dias de carência na cobrança")),
                 0, 30, 0)
      << limites(co("SpinEditCompensacao", QStringLiteral("Dias de compensação na cobrança"),
                    "DIAS_COMPENSACAO", C::Inteiro, true,
                    QStringLiteral("Número de dias de compensação na cobrança")),
                 0, 30, 0)
      << co("chbxVCTO_MESMO_DIA",
            QStringLiteral("Gerar parcelas a receber com o vencimento no mesmo dia da primeira parcela"),
            "VCTO_MESMO_DIA", C::SimNao, false, QString())
      << co("chbxRECEBER_MENOR_CALCULADO",
            QStringLiteral("Solicitar senha para valor recebido menor que o calculado"),
            "RECEBER_MENOR_CALCULADO", C::SimNao, false, QString())
      << co("chbxRECEBER_CONTAS_SEPARADAS", QStringLiteral("Separar recebimento de múltiplas contas"),
            "RECEBER_CONTAS_SEPARADAS", C::SimNao, false, QString())
      << co("chkConsideraValorPago", QStringLiteral("Importar retorno considerando valor pago - CNAB 240"),
            "CONSIDERA_VALOR_PAGO", C::UmZero, false,
            QStringLiteral(
                "Ao importar o retorno considera o Valor Pago pelo Sacado e não o Valor líquido a ser "
                "creditado."))
      << co("chbxHistDiferenca", QStringLiteral("Solicitar histórico para diferença de conta"),
            "HISTORICO_DIFERENCA_CONTA", C::SimNao, true,
            QStringLiteral("Obrigar preenchimento do histórico quando existe diferença de conta"))
      << co("chbxMesCheio",
            QStringLiteral("Considerar 30/360 dias no mês/ano para cálculo de juros (reconfirme as taxas "
                           "Diária/Mensal/Anual)"),
            "JURO_COMPOSTO_MES_CHEIO", C::SimNao, true,
            QStringLiteral("Considerar 30/360 dias no mês/ano para cálculo de juro composto"))
      << co("CheckBoxEnviarEmailCobr",
            QStringLiteral("Enviar e-mail ao registrar cobrança (forma de cobrança E-mail)"),
            "ENVIAR_EMAIL_COBRANCA", C::UmZero, false,
            QStringLiteral("Enviar e-mail ao registrar cobrança (forma de cobrança E-mail)"))
      << co("CheckBoxSenhaRenegociacao", QStringLiteral("Solicitar Senha de Supervisor para Renegociações"),
            "SENHA_RENEGOCIAR_DIVIDAS", C::UmZero, false,
            QStringLiteral("Solicitar senha para renegociação de contas"))
      << co("cbDocCobranca",
            QStringLiteral(
                "Solicitar Documentos de Cobrança após a autorização do documento fiscal (NFe e NFSe)"),
            "DOC_COBRANCA_APOS_AUTORIZACAO", C::UmZero, false,
            QStringLiteral("Solicitar Documentos de Cobrança após autorizaçaõ do documento (NFe/NFSe)"))
      << co("CheckBoxSenhaEstornos", QStringLiteral("Solicitar senha do supervisor para estornos"),
            "SENHA_ESTORNOS_CONTAS", C::UmZero, false,
            QStringLiteral("Solicitar senha para estornos de contas"));

    // "Backup" and "Impressões": the plain settings (the copies' destinations and namings, the schedule
    // and the printers are the form's own).
    t << item(QStringLiteral("Backup"), QString(), "CheckBoxCopiarAoSair",
              QStringLiteral("Copiar ao sair do Sistema"), "BACKUP_COMANDO", C::SimNao, true,
              QStringLiteral("S=Ao Sair do Sistema"))
      << item(QStringLiteral("Impressões"), QString(), "chbxFUNCIONARIO_APELIDO",
              QStringLiteral("Utilizar apelido do funcionário na impressão de documentos para clientes"),
              "UTILIZA_APELIDO_FUNCIONARIO", C::SimNao, false, QString());

    // "E-mail / SMS / WhatsApp": how e-mails leave the program (flags compared untrimmed).
    const QString kMensagens = QStringLiteral("E-mail / SMS / WhatsApp");
    const QString smtp = QStringLiteral("Configuração SMTP");
    // Fixes the SMTP group and switches trimming off for its rows, so blanks around a host or user
    // name are kept as stored.
    auto em = [&](const char *controle, const QString &legenda, const char *chave, TCodificacao c,
                  const QString &descricao) {
        return item(kMensagens, smtp, controle, legenda, chave, c, false, descricao);
    };
    // SMTP_PWD is a Senha row and has to go through LeSenha and GravaSenha; LeTexto would hand
    // back the stored form unchanged, because it does not look at the encoding. The port is a
    // Texto row, so no number check or limit applies to it here. The shortener token belongs to
    // the same page but not to the SMTP group, hence the direct call to item.
    t << em("chkUsaSMTP", QStringLiteral("Usar servidor SMTP para envio de e-mail"), "SMTP_ENVIO", C::SimNao,
            QStringLiteral("Utiliza a configuração do SMTP para envio de e-mail"))
      << em("chkOutlook", QStringLiteral("Outlook"), "EMAIL_OUTLOOK", C::SimNao,
            QStringLiteral("Utiliza classe específica para envio pelo outlook"))
      << em("edtFrom", QStringLiteral("Seu e-mail"), "SMTP_FROM", C::Texto, QStringLiteral("E-mail from"))
      << em("edtSMTP_Host", QStringLiteral("Servidor SMTP"), "SMTP_HOST", C::Texto,
            QStringLiteral("Servidor SMTP"))
      << em("edtPort", QStringLiteral("Porta"), "SMTP_PORT", C::Texto,
            QStringLiteral("Porta do Servidor SMTP"))
      << em("edtUser", QStringLiteral("Usuário"), "SMTP_USER", C::Texto,
            QStringLiteral("Usuário Servidor SMTP"))
      << em("edtPaswd", QStringLiteral("Senha"), "SMTP_PWD", C::Senha, QStringLiteral("Senha Servidor SMTP"))
      << em("chkSSL", QStringLiteral("SSL"), "SMTP_SSL", C::SimNao, QStringLiteral("Usa SSL"))
      << em("chkTLS", QStringLiteral("TLS"), "SMTP_TLS", C::SimNao, QStringLiteral("Usa TLS"))
      << em("chkConfirmaLeitura", QStringLiteral("Solicitar confirmação de leitura"), "SMTP_CONFIRMA_LEITURA",
            C::SimNao, QStringLiteral("Solicita confirmação de leitura"))
      << em("edtEmailCopy", QStringLiteral("E-mail de cópia"), "SMTP_EMAIL_COPY", C::Texto,
            QStringLiteral("E-mail copy"))
      << item(kMensagens, QString(), "edtShortenerToken", QStringLiteral("Token Bitly - Encurtador de URL"),
              "URL_SHORTENER_TOKEN", C::Texto, false, QStringLiteral("Token do Encurtador de URL."));

    // "E-mail / Cartões" (its tab is never shown): the collection notices' mailbox and a card fee.
    const QString kEmailCartoes = QStringLiteral("E-mail / Cartões");
    const QString caixaEmail = QStringLiteral("Configuração de E-mail");
    // Same idea as the SMTP shorthand, for the other mailbox: page and group are fixed and
    // trimming is off.
    auto ec = [&](const char *controle, const QString &legenda, const char *chave, TCodificacao c,
                  const QString &descricao) {
        return item(kEmailCartoes, caixaEmail, controle, legenda, chave, c, false, descricao);
    };
    // These EMAIL_ keys are independent of the SMTP_ keys above, so a change to one mailbox does
    // not reach the other. EMAIL_PASSWORD is a Senha row as well and needs the same pair of
    // functions. The card fee sits on this page under a group of its own and is read as a decimal.
    t << ec("mskEdtHost", QStringLiteral("Servidor (host):"), "EMAIL_HOST", C::Texto,
            QStringLiteral("Configuração de E-Mail - Host"))
      << ec("mskEdtEmail", QStringLiteral("E-mail:"), "EMAIL_EMAIL", C::Texto,
            QStringLiteral("Configuração de E-Mail - Email"))
      << ec("mskEdtUsername", QStringLiteral("Nome do Usuário:"), "EMAIL_USERNAME", C::Texto,
            QStringLiteral("Configuração de E-Mail - Nome do Usuário"))
      << ec("mskEdtPassword", QStringLiteral("Senha:"), "EMAIL_PASSWORD", C::Senha,
            QStringLiteral("Configuração de E-Mail - Senha"))
      << ec("mskEdtPort", QStringLiteral("Porta:"), "EMAIL_PORT", C::Texto,
            QStringLiteral("Configuração de E-Mail - Porta"))
      << item(kEmailCartoes, QStringLiteral("Taxas cartões de crédito"), "KvNedtAmerican",
              QStringLiteral("AMERICAN"), "TAXA_AMERICAN", C::Decimal, false,
              QStringLiteral("Taxa de cartão cobrada pela AMERICAN EXPRESS"));
    return t;
}

} // namespace

// The list is built on the first call and shared from then on; C++ guarantees that this happens
// once even when threads arrive together. It is not meant to be called while global objects are
// still being constructed, because the page titles it uses are globals too. Being const and never
// rebuilt, it lets the lookups below hand out pointers into it.
const QList<TParametroForm> &TabelaParametrizacoes()
{
    static const QList<TParametroForm> tabela = montaTabela();
    return tabela;
}

// Searches from the start and returns the first row with this key, or null when there is none, so
// the caller must test the result. The comparison is exact, including upper and lower case. The
// pointer refers to the shared table: it stays valid while the program runs and must not be
// deleted.
const TParametroForm *ParametroPorChave(const QString &chave)
{
    for (const auto &p : TabelaParametrizacoes())
        if (p.chave == chave)
            return &p;
    return nullptr;
}

// Same search by control name, with the same exact comparison, null result and ownership.
const TParametroForm *ParametroPorControle(const QString &controle)
{
    for (const auto &p : TabelaParametrizacoes())
        if (p.controle == controle)
            return &p;
    return nullptr;
}

// Tab titles in display order. The list is longer than the set of pages in the table: "Contas",
// "SPC", "Balança", "TEF" and "Ordem de Compra" have no rows there, so a search for rows by these
// titles finds none. Index i here belongs to index i of NomesPaginasParametrizacoes.
QStringList PaginasParametrizacoes()
{
    return {kImpostos,
            QStringLiteral("Cobrança"),
            kCamposAdicionais,
            QStringLiteral("Contas"),
            kAjustes,
            kNotaFiscal,
            QStringLiteral("Backup"),
            QStringLiteral("Impressões"),
            QStringLiteral("E-mail / SMS / WhatsApp"),
            QStringLiteral("E-mail / Cartões"),
            QStringLiteral("SPC"),
            QStringLiteral("Balança"),
            QStringLiteral("TEF"),
            QStringLiteral("Ordem de Compra")};
}

// Internal names of the tabs, in step with PaginasParametrizacoes: both hold 14 entries. The names
// do not always resemble the titles, so the position is the only link; index 1 pairs "Cobrança"
// with TabSheetJuros and index 13 pairs "Ordem de Compra" with TabSheet1. Adding, removing or
// moving a page must be done in both lists at the same position.
QStringList NomesPaginasParametrizacoes()
{
    return {QStringLiteral("TabSheetImpostos"),
            QStringLiteral("TabSheetJuros"),
            QStringLiteral("TabSheetCamposAdicionais"),
            QStringLiteral("TabSheetContas"),
            QStringLiteral("TabSheetAjustes"),
            QStringLiteral("TabSheetNF"),
            QStringLiteral("TabSheetBackup"),
            QStringLiteral("TabSheetImpressoes"),
            QStringLiteral("tsSMS"),
            QStringLiteral("tsEmail"),
            QStringLiteral("tsSPC"),
            QStringLiteral("TabSheetBalanca"),
            QStringLiteral("tsTEF"),
            QStringLiteral("TabSheet1")};
}

// The one place where a row's aparar flag takes effect. LeMarcado, LeInteiro and LeTexto go
// through it; LeDecimal and LeCor have no row and trim regardless.
static QString aparado(const TParametroForm &p, const QString &armazenado)
{
    return p.aparar ? armazenado.trimmed() : armazenado;
}

// Tells whether a stored flag counts as marked, according to the row's encoding. Empty or unknown
// text reads as not marked in all three forms. Case matters for S/N: "s" is not "S".
bool LeMarcado(const TParametroForm &p, const QString &armazenado)
{
    const QString valor = aparado(p, armazenado);
    switch (p.codificacao) {
    // Compared as text, so "1" is marked but "01" and "2" are not.
    case TCodificacao::UmZero:
        return valor == QLatin1String("1");
    // Compared as a number, so "01", "2" and "-1" are all marked, while "0" and text that is no
    // number are not.
    case TCodificacao::UmZeroNaoZero:
        return platform::StrToIntDef(valor, 0) != 0;
    // Takes in SimNao and also the encodings that are no flags, so calling this for a text or
    // number row gives true only if its text happens to be "S".
    default:
        return valor == QLatin1String("S");
    }
}

// Reads whole numbers for spin boxes and list positions. Text that is no number becomes the row's
// default first, and that default then passes through the same range check as a stored value. The
// result for an Inteiro row therefore always lies within its limits.
int LeInteiro(const TParametroForm &p, const QString &armazenado)
{
    int valor = 0;
    if (!platform::TryStrToInt(aparado(p, armazenado), &valor))
        valor = p.padrao;
    // A position outside the list is replaced by the default rather than clamped. Clamping 7 in a
    // list of 0 to 3 would silently select the last option, which has nothing to do with the
    // stored value.
    if (p.codificacao == TCodificacao::Indice)
        return valor < p.minimo || valor > p.maximo ? p.padrao : valor;
    // A number is pulled to the nearer limit: with 0 to 31, "45" gives 31. qBound needs minimo not
    // to exceed maximo, so a new Inteiro row should be wrapped in limites, as the present ones
    // are.
    return qBound(p.minimo, valor, p.maximo);
}

// Trims in any case and takes no row, so neither limits nor a default apply: text that is no valid
// amount reads as zero and cannot be told apart from a stored zero.
Currency LeDecimal(const QString &armazenado)
{
    return platform::StrToCurrDef(armazenado.trimmed(), Currency(0));
}

// Trims only if the row asks for it. Maximum length and encoding are not considered, so password
// rows must not be read through here.
QString LeTexto(const TParametroForm &p, const QString &armazenado)
{
    return aparado(p, armazenado);
}

// Finds the list position that matches the stored value, for rows that keep the value instead of
// the position. The text is passed on as stored, without regard to aparar, and p.itens must be the
// same list the control shows, or the position would point at another entry.
int LeIndiceComboValor(const TParametroForm &p, const QString &armazenado)
{
    return shared::IndiceItemCombo(p.itens, armazenado, true, false);
}

// Stored colours are hexadecimal digits without a prefix; the "$" put in front makes the converter
// read them as base 16. "0000FF" gives 255 and "FF0000" gives 16711680. Empty or unreadable text
// gives -1, so callers must test for it before using the number as a colour.
int LeCor(const QString &armazenado)
{
    const QString texto = armazenado.trimmed();
    if (texto.isEmpty())
        return -1;
    int cor = 0;
    return platform::TryStrToInt(QLatin1Char('$') + texto, &cor) ? cor : -1;
}

// Counterpart of LeMarcado, and it must agree with it on the encoding. Both numeric forms are
// written as "1" or "0", so a UmZeroNaoZero value stored as "2" reads as marked and becomes "1"
// when saved again. Any other encoding gets "S" or "N".
QString GravaMarcado(const TParametroForm &p, bool marcado)
{
    if (p.codificacao == TCodificacao::UmZero || p.codificacao == TCodificacao::UmZeroNaoZero)
        return marcado ? QStringLiteral("1") : QStringLiteral("0");
    return marcado ? QStringLiteral("S") : QStringLiteral("N");
}

// Rounds to four decimal places before turning the amount into text. LeDecimal is the reader for
// this form.
QString GravaDecimal(Currency valor)
{
    return platform::CurrToStr(valor.rounded(4));
}

// Writes the six digits that LeCor reads: 255 becomes "0000FF".
QString GravaCor(int cor)
{
    // Zero padding keeps small numbers at six digits. The conversion to unsigned avoids a minus
    // sign, and the final cut keeps the lowest 24 bits, so -1 passes through "FFFFFFFF" and ends
    // as "FFFFFF".
    return QStringLiteral("%1").arg(uint(cor), 6, 16, QLatin1Char('0')).toUpper().right(6);
}

// Reader for Senha rows. It and GravaSenha have to be used as a pair, since the stored form is not
// the typed text.
QString LeSenha(const QString &armazenado)
{
    return shared::LeSenhaParametro(armazenado);
}

// Turns the typed password into its stored form. Pass the plain text exactly once: giving it a
// value that is already in stored form would protect it a second time.
QString GravaSenha(const QString &senha)
{
    return shared::ProtegeSegredo(senha);
}

// Stores the number contained in the chosen item's text, not its position in the list. This is
// what LeIndiceComboValor later looks up among the items.
QString GravaComboValor(const QString &textoItem)
{
    // No selection is written as "0" instead of empty text, so the parameter still holds a number.
    if (textoItem.isEmpty())
        return QStringLiteral("0");
    // Goes through GravaDecimal so that list values take the same four-decimal form as typed
    // amounts; the item for 1.5 is stored as the number 1.5, without the list's padding zero being
    // relied on.
    return GravaDecimal(Currency::fromDouble(shared::ExtraiValor(textoItem)));
}

// Kept as a function so that the table row of NFE_USAR_TABELA_PRECO and other callers can use the
// same description.
QString DescricaoUsarTabelaPreco()
{
    return QStringLiteral("Usar Tabela de Preços na NF-e");
}

// Builds the audit text that GravaParametrizacoes writes when the option has changed. The argument
// is the new state, not the old one. The quoted part repeats the caption of the
// VENDAS_ESTOQUE_NEGATIVO row, so the two should be changed together for the audit to name the
// option as the user sees it.
QString TextoAuditoriaEstoqueNegativo(bool ligado)
{
    return QStringLiteral("\"Permitir vender com estoque zerado\"") +
           (ligado ? QStringLiteral(" alterado para PERMITIR.")
                   : QStringLiteral(" alterado para NÃO PERMITIR. "));
}

// Produces the items for the PERC_IRRF list: half-point steps from 1 to 8, then whole points from
// 9 to 15. That makes 15 plus 7, or 22 items, so lista gives the row the limits 0 to 21.
QStringList AliquotasIR()
{
    QStringList itens;
    // Counts in whole hundredths, so the end value 800 is met exactly and no rounding error builds
    // up: 100, 150, 200 and so on become 1, 1.5, 2, up to 8. Dividing by 100.0 rather than 100
    // keeps the half points.
    for (int centesimos = 100; centesimos <= 800; centesimos += 50)
        itens << platform::FormatFloat(QStringLiteral("0.00"), centesimos / 100.0);
    // Starts at 9 because the loop above already includes 8; starting at 8 would list that rate
    // twice.
    for (int inteiro = 9; inteiro <= 15; ++inteiro)
        itens << platform::FormatFloat(QStringLiteral("0.00"), double(inteiro));
    return itens;
}

} // namespace tavil::backoffice
