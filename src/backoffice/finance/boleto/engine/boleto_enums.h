/*
 * Value sets shared by the engine's titles, parties, settings and bank exchanges, with no logic of
 * their own. The component picks its remittance layout from TFscLayoutRemessa, and the web-service
 * settings start from members of TOperacao, TNivelLog and the two filter indicators. No member has
 * an explicit value, so inserting or moving one renumbers those after it. TFscPessoaCedente is an
 * alias, not a separate type, so the compiler accepts pOutras and pNenhum where an assignor's kind
 * is expected.
 */
#pragma once

#include <cstdint>

#include "backoffice/finance/boleto/engine/tipos_ocorrencia.h"

// The enumerations of the boleto engine: one byte each, members in their declared order.
namespace tavil::backoffice::boleto {

// Titles.
enum class TFscAceiteTitulo : std::uint8_t { atSim, atNao };
enum class TFscTipoDiasIntrucao : std::uint8_t { diCorridos, diUteis };
enum class TFscTipoImpressao : std::uint8_t { tipCarne, tipNormal };
enum class TFscCarteiraEnvio : std::uint8_t { tceCedente, tceBanco, tceBancoEmail };
enum class TFscCodigoNegativacao : std::uint8_t {
    cnNenhum,
    cnProtestarCorrido,
    cnProtestarUteis,
    cnNaoProtestar,
    cnNegativar,
    cnNaoNegativar,
    cnCancelamento,
    cnNegativarUteis
};
enum class TFscCodigoDesconto : std::uint8_t { cdSemDesconto, cdValorFixo, cdPercentual };
// Exemption is not the zero value here: a value-initialised variable means cjValorDia, and
// cjIsento (2) has to be set explicitly.
enum class TFscCodigoJuros : std::uint8_t { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
// As with interest, zero means a fixed amount and cmIsento is 2, whereas TFscCodigoDesconto has
// its "none" at zero.
enum class TFscCodigoMulta : std::uint8_t { cmValorFixo, cmPercentual, cmIsento };
enum class TFscCaracTitulo : std::uint8_t {
    tcSimples,
    tcVinculada,
    tcCaucionada,
    tcDescontada,
    tcVendor,
    tcDireta,
    tcSimplesRapComReg,
    tcCaucionadaRapComReg,
    tcDiretaEspecial
};
enum class TTipo_Pagamento : std::uint8_t {
    tpAceita_Qualquer_Valor,
    tpAceita_Valores_entre_Minimo_Maximo,
    tpNao_Aceita_Valor_Divergente,
    tpSomente_Valor_Minimo
};
enum class TFscTipoDesconto : std::uint8_t {
    tdNaoConcederDesconto,
    tdValorFixoAteDataInformada,
    tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido,
    tdValorAntecipacaoDiaUtil,
    tdPercentualSobreValorNominalDiaCorrido,
    tdPercentualSobreValorNominalDiaUtil,
    tdCancelamentoDesconto
};

// Complement of an other-data alteration of an occurrence.
enum class TFscComplementoOcorrenciaOutrosDados : std::uint8_t {
    TCompDesconto,
    TCompJurosDia,
    TCompDescontoDiasAntecipacao,
    TCompDataLimiteDesconto,
    TCompCancelaProtestoAutomatico,
    TCompCarteiraCobranca,
    TCompCancelaNegativacaoAutomatica
};

// Parties. TFscPessoaCedente is the range pFisica..pJuridica of TFscPessoa.
enum class TFscPessoa : std::uint8_t { pFisica, pJuridica, pOutras, pNenhum };
using TFscPessoaCedente = TFscPessoa;
enum class TFscResponEmissao : std::uint8_t {
    tbCliEmite,
    tbBancoEmite,
    tbBancoReemite,
    tbBancoNaoReemite,
    tbBancoPreEmite
};
enum class TFscTipoCarteira : std::uint8_t { tctSimples, tctRegistrada, tctEletronica };
enum class TFscIdentDistribuicao : std::uint8_t { tbBancoDistribui, tbClienteDistribui };
enum class TFscPIXTipoChave : std::uint8_t {
    tchNenhuma,
    tchEmail,
    tchCPF,
    tchCNPJ,
    tchCelular,
    tchAleatoria
};

// Component and configuration.
enum class TFscLayoutRemessa : std::uint8_t { c400, c240 };
// Declared from least to most detail (0 to 4), so levels can be compared with < and >=.
enum class TNivelLog : std::uint8_t { logNenhum, logSimples, logNormal, logCompleto, logParanoico };
enum class TFscIndicadorSituacaoBoleto : std::uint8_t { isbNenhum, isbAberto, isbBaixado, isbCancelado };
// Three states: ibvNenhum, the query filter's default, is distinct from an explicit ibvNao.
enum class TFscIndicadorBoletoVencido : std::uint8_t { ibvNenhum, ibvNao, ibvSim };

// Bank interfaces.
enum class TOperacao : std::uint8_t {
    tpInclui,
    tpAltera,
    tpBaixa,
    // The one operation TFscBoleto::Enviar accepts with an empty title list; tpConsultaDetalhe and
    // tpPIXConsultar still need a title.
    tpConsulta,
    tpConsultaDetalhe,
    tpPIXCriar,
    tpPIXCancelar,
    tpPIXConsultar,
    tpCancelar,
    tpTicket
};
enum class TMetodoHTTP : std::uint8_t { htPOST, htGET, htPATCH, htPUT, htDELETE };

} // namespace tavil::backoffice::boleto
