#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// General parameters of the business: decimals, interest, taxes, series, receipts, searches,
// IBPT tables, document upload, e-mail, messaging, multi-company and dashboard switches.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TGerais : public TGrupoParametros
{
public:
    enum Chave : int {
        kCASAS_DEC_PRECO,
        kCASAS_DEC_VENDA,
        kCASAS_DEC_QTDE,
        kDIAS_COMPENSACAO,
        kNAVEGADOR,
        kPERC_MULTA,
        kTIPO_JUROS,
        kPERC_JUROS,
        kRECEBER_COM_JUROS,
        kVCTO_DIA_UTIL,
        kLIMITE_IRRF,
        kPERC_IRRF,
        kDESC_RET_TOT,
        kBASE_FRETE,
        kBASE_SEGURO,
        kBASE_OUTRAS_DESP,
        kBASE_IPI,
        kSERIE_EM_USO,
        kMODELO_EM_USO,
        kSERIE_TESTES_NFE,
        kBCO_MOV_EM_USO,
        kNAT_OPE_PEDVEN,
        kFRETE_PEDVEN,
        kDESC_PEDVEN,
        kDUPLIC_CNPJ_CPF,
        kVIAS_RECIBO,
        kCOR_LISTRA,
        kRECIBO_IMPRESSORA_TIPO,
        kINVENTARIO,
        kSENHA_GERENTE_NFV,
        kSENHA_GERENTE_NFV_TETO,
        kNFC_SOMAR_IMPORTACAO_BASE_ICMS,
        kTIPO_PESQUISA,
        kART_ESTOQUE,
        kECF_IMPORTAR_SERVICO,
        kTETO_ECF,
        kVALOR_TETO_ECF,
        kCARNE_OBS1,
        kCARNE_OBS2,
        kCARNE_OBS3,
        kCARNE_OBS4,
        kDUPLICATA_DESCONTO,
        kDUPLICATA_CONDICOES,
        kDUPLICATA_PRACA,
        kTIPO_PESQUISA_FISCAL,
        kDF_CONCESSAO_CREDITO,
        kNFV_IMPORTACAO_DAV_DESCONTO,
        kINVENTARIO_MENSAGEM_ANUAL,
        kNFV_GRID_RESUMIDA,
        kFILTROS_INICIAIS,
        kVERSAO_ALIQUOTAS_IBPT,
        kLIMITE_TROCO_CARTAO,
        kFONTE_ALIQUOTAS_IBPT,
        kCHAVE_ALIQUOTAS_IBPT,
        kVERSAO_ALIQUOTAS_IBPT_VIGENTE,
        kEMITENTE_CRT,
        kCARTAO_LIMITE_CREDITO,
        kNFV_DESCONTO_CONDICIONAL,
        kLISTA_DIA1,
        kLISTA_DIA2,
        kLISTA_DIA3,
        kLISTA_ACRESC1,
        kLISTA_ACRESC2,
        kLISTA_ACRESC3,
        kPREVENDA_TAXA_SERVICO,
        kCALCULA_FCP_INTERNO,
        kUTILIZA_APELIDO_FUNCIONARIO,
        kVCTO_MESMO_DIA,
        kLIMITE_DESC_RECEB_CONTAS,
        kVENDAS_ESTOQUE_NEGATIVO,
        kNUMERO_SEQ_REMESSA_CARTORIO,
        kCARTORIO_CONTA_CREDITO,
        kAPI_ENVIO_NFCE,
        kAPI_ENVIO_NFE,
        kAPI_ENVIO_SAT,
        kRECEBER_CONTAS_SEPARADAS,
        kNFCE_DT_MUDAR_VERSAO,
        kMARKETPLACE,
        kDIAS_CARENCIA,
        kNFCE_VERSAO,
        kMULTI_EMPRESA_ATIVO,
        kMULTI_EMPRESA_LIMITE,
        kEXIBE_DASHBOARD,
        kSMTP_ENVIO,
        kEMAIL_OUTLOOK,
        kSMTP_FROM,
        kSMTP_HOST,
        kSMTP_PORT,
        kSMTP_USER,
        kSMTP_PWD,
        kSMTP_SSL,
        kSMTP_TLS,
        kSMTP_Confirma_leitura,
        kSMTP_EMAIL_COPY,
        kURL_SHORTENER_TOKEN,
        kENVIAR_WHATSAPP,
        kENVIAR_SMS,
        kQuantidade
    };

    explicit TGerais(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    TCampos &GetCASAS_DEC_PRECO() { return campo(kCASAS_DEC_PRECO); }
    TCampos &CASAS_DEC_PRECO() { return campo(kCASAS_DEC_PRECO); }
    TCampos &GetCASAS_DEC_VENDA() { return campo(kCASAS_DEC_VENDA); }
    TCampos &CASAS_DEC_VENDA() { return campo(kCASAS_DEC_VENDA); }
    TCampos &GetCASAS_DEC_QTDE() { return campo(kCASAS_DEC_QTDE); }
    TCampos &CASAS_DEC_QTDE() { return campo(kCASAS_DEC_QTDE); }
    TCampos &GetDIAS_COMPENSACAO() { return campo(kDIAS_COMPENSACAO); }
    TCampos &DIAS_COMPENSACAO() { return campo(kDIAS_COMPENSACAO); }
    TCampos &GetNAVEGADOR() { return campo(kNAVEGADOR); }
    TCampos &NAVEGADOR() { return campo(kNAVEGADOR); }
    TCampos &GetPERC_MULTA() { return campo(kPERC_MULTA); }
    TCampos &PERC_MULTA() { return campo(kPERC_MULTA); }
    TCampos &GetTIPO_JUROS() { return campo(kTIPO_JUROS); }
    TCampos &TIPO_JUROS() { return campo(kTIPO_JUROS); }
    TCampos &GetPERC_JUROS() { return campo(kPERC_JUROS); }
    TCampos &PERC_JUROS() { return campo(kPERC_JUROS); }
    TCampos &GetRECEBER_COM_JUROS() { return campo(kRECEBER_COM_JUROS); }
    TCampos &RECEBER_COM_JUROS() { return campo(kRECEBER_COM_JUROS); }
    TCampos &GetVCTO_DIA_UTIL() { return campo(kVCTO_DIA_UTIL); }
    TCampos &VCTO_DIA_UTIL() { return campo(kVCTO_DIA_UTIL); }
    TCampos &GetLIMITE_IRRF() { return campo(kLIMITE_IRRF); }
    TCampos &LIMITE_IRRF() { return campo(kLIMITE_IRRF); }
    TCampos &GetPERC_IRRF() { return campo(kPERC_IRRF); }
    TCampos &PERC_IRRF() { return campo(kPERC_IRRF); }
    TCampos &GetDESC_RET_TOT() { return campo(kDESC_RET_TOT); }
    TCampos &DESC_RET_TOT() { return campo(kDESC_RET_TOT); }
    TCampos &GetBASE_FRETE() { return campo(kBASE_FRETE); }
    TCampos &BASE_FRETE() { return campo(kBASE_FRETE); }
    TCampos &GetBASE_SEGURO() { return campo(kBASE_SEGURO); }
    TCampos &BASE_SEGURO() { return campo(kBASE_SEGURO); }
    TCampos &GetBASE_OUTRAS_DESP() { return campo(kBASE_OUTRAS_DESP); }
    TCampos &BASE_OUTRAS_DESP() { return campo(kBASE_OUTRAS_DESP); }
    TCampos &GetBASE_IPI() { return campo(kBASE_IPI); }
    TCampos &BASE_IPI() { return campo(kBASE_IPI); }
    TCampos &GetSERIE_EM_USO() { return campo(kSERIE_EM_USO); }
    TCampos &SERIE_EM_USO() { return campo(kSERIE_EM_USO); }
    TCampos &GetMODELO_EM_USO() { return campo(kMODELO_EM_USO); }
    TCampos &MODELO_EM_USO() { return campo(kMODELO_EM_USO); }
    TCampos &GetSERIE_TESTES_NFE() { return campo(kSERIE_TESTES_NFE); }
    TCampos &SERIE_TESTES_NFE() { return campo(kSERIE_TESTES_NFE); }
    TCampos &GetBCO_MOV_EM_USO() { return campo(kBCO_MOV_EM_USO); }
    TCampos &BCO_MOV_EM_USO() { return campo(kBCO_MOV_EM_USO); }
    TCampos &GetNAT_OPE_PEDVEN() { return campo(kNAT_OPE_PEDVEN); }
    TCampos &NAT_OPE_PEDVEN() { return campo(kNAT_OPE_PEDVEN); }
    TCampos &GetFRETE_PEDVEN() { return campo(kFRETE_PEDVEN); }
    TCampos &FRETE_PEDVEN() { return campo(kFRETE_PEDVEN); }
    TCampos &GetDESC_PEDVEN() { return campo(kDESC_PEDVEN); }
    TCampos &DESC_PEDVEN() { return campo(kDESC_PEDVEN); }
    TCampos &GetDUPLIC_CNPJ_CPF() { return campo(kDUPLIC_CNPJ_CPF); }
    TCampos &DUPLIC_CNPJ_CPF() { return campo(kDUPLIC_CNPJ_CPF); }
    TCampos &GetVIAS_RECIBO() { return campo(kVIAS_RECIBO); }
    TCampos &VIAS_RECIBO() { return campo(kVIAS_RECIBO); }
    TCampos &GetCOR_LISTRA() { return campo(kCOR_LISTRA); }
    TCampos &COR_LISTRA() { return campo(kCOR_LISTRA); }
    TCampos &GetRECIBO_IMPRESSORA_TIPO() { return campo(kRECIBO_IMPRESSORA_TIPO); }
    TCampos &RECIBO_IMPRESSORA_TIPO() { return campo(kRECIBO_IMPRESSORA_TIPO); }
    TCampos &GetINVENTARIO() { return campo(kINVENTARIO); }
    TCampos &INVENTARIO() { return campo(kINVENTARIO); }
    TCampos &GetSENHA_GERENTE_NFV() { return campo(kSENHA_GERENTE_NFV); }
    TCampos &SENHA_GERENTE_NFV() { return campo(kSENHA_GERENTE_NFV); }
    TCampos &GetSENHA_GERENTE_NFV_TETO() { return campo(kSENHA_GERENTE_NFV_TETO); }
    TCampos &SENHA_GERENTE_NFV_TETO() { return campo(kSENHA_GERENTE_NFV_TETO); }
    TCampos &GetNFC_SOMAR_IMPORTACAO_BASE_ICMS() { return campo(kNFC_SOMAR_IMPORTACAO_BASE_ICMS); }
    TCampos &NFC_SOMAR_IMPORTACAO_BASE_ICMS() { return campo(kNFC_SOMAR_IMPORTACAO_BASE_ICMS); }
    TCampos &GetTIPO_PESQUISA() { return campo(kTIPO_PESQUISA); }
    TCampos &TIPO_PESQUISA() { return campo(kTIPO_PESQUISA); }
    TCampos &GetART_ESTOQUE() { return campo(kART_ESTOQUE); }
    TCampos &ART_ESTOQUE() { return campo(kART_ESTOQUE); }
    TCampos &GetECF_IMPORTAR_SERVICO() { return campo(kECF_IMPORTAR_SERVICO); }
    TCampos &ECF_IMPORTAR_SERVICO() { return campo(kECF_IMPORTAR_SERVICO); }
    TCampos &GetTETO_ECF() { return campo(kTETO_ECF); }
    TCampos &TETO_ECF() { return campo(kTETO_ECF); }
    TCampos &GetVALOR_TETO_ECF() { return campo(kVALOR_TETO_ECF); }
    TCampos &VALOR_TETO_ECF() { return campo(kVALOR_TETO_ECF); }
    TCampos &GetCARNE_OBS1() { return campo(kCARNE_OBS1); }
    TCampos &CARNE_OBS1() { return campo(kCARNE_OBS1); }
    TCampos &GetCARNE_OBS2() { return campo(kCARNE_OBS2); }
    TCampos &CARNE_OBS2() { return campo(kCARNE_OBS2); }
    TCampos &GetCARNE_OBS3() { return campo(kCARNE_OBS3); }
    TCampos &CARNE_OBS3() { return campo(kCARNE_OBS3); }
    TCampos &GetCARNE_OBS4() { return campo(kCARNE_OBS4); }
    TCampos &CARNE_OBS4() { return campo(kCARNE_OBS4); }
    TCampos &GetDUPLICATA_DESCONTO() { return campo(kDUPLICATA_DESCONTO); }
    TCampos &DUPLICATA_DESCONTO() { return campo(kDUPLICATA_DESCONTO); }
    TCampos &GetDUPLICATA_CONDICOES() { return campo(kDUPLICATA_CONDICOES); }
    TCampos &DUPLICATA_CONDICOES() { return campo(kDUPLICATA_CONDICOES); }
    TCampos &GetDUPLICATA_PRACA() { return campo(kDUPLICATA_PRACA); }
    TCampos &DUPLICATA_PRACA() { return campo(kDUPLICATA_PRACA); }
    TCampos &GetTIPO_PESQUISA_FISCAL() { return campo(kTIPO_PESQUISA_FISCAL); }
    TCampos &TIPO_PESQUISA_FISCAL() { return campo(kTIPO_PESQUISA_FISCAL); }
    TCampos &GetDF_CONCESSAO_CREDITO() { return campo(kDF_CONCESSAO_CREDITO); }
    TCampos &DF_CONCESSAO_CREDITO() { return campo(kDF_CONCESSAO_CREDITO); }
    TCampos &GetNFV_IMPORTACAO_DAV_DESCONTO() { return campo(kNFV_IMPORTACAO_DAV_DESCONTO); }
    TCampos &NFV_IMPORTACAO_DAV_DESCONTO() { return campo(kNFV_IMPORTACAO_DAV_DESCONTO); }
    TCampos &GetINVENTARIO_MENSAGEM_ANUAL() { return campo(kINVENTARIO_MENSAGEM_ANUAL); }
    TCampos &INVENTARIO_MENSAGEM_ANUAL() { return campo(kINVENTARIO_MENSAGEM_ANUAL); }
    TCampos &GetNFV_GRID_RESUMIDA() { return campo(kNFV_GRID_RESUMIDA); }
    TCampos &NFV_GRID_RESUMIDA() { return campo(kNFV_GRID_RESUMIDA); }
    TCampos &GetFILTROS_INICIAIS() { return campo(kFILTROS_INICIAIS); }
    TCampos &FILTROS_INICIAIS() { return campo(kFILTROS_INICIAIS); }
    TCampos &GetVERSAO_ALIQUOTAS_IBPT() { return campo(kVERSAO_ALIQUOTAS_IBPT); }
    TCampos &VERSAO_ALIQUOTAS_IBPT() { return campo(kVERSAO_ALIQUOTAS_IBPT); }
    TCampos &GetLIMITE_TROCO_CARTAO() { return campo(kLIMITE_TROCO_CARTAO); }
    TCampos &LIMITE_TROCO_CARTAO() { return campo(kLIMITE_TROCO_CARTAO); }
    TCampos &GetFONTE_ALIQUOTAS_IBPT() { return campo(kFONTE_ALIQUOTAS_IBPT); }
    TCampos &FONTE_ALIQUOTAS_IBPT() { return campo(kFONTE_ALIQUOTAS_IBPT); }
    TCampos &GetCHAVE_ALIQUOTAS_IBPT() { return campo(kCHAVE_ALIQUOTAS_IBPT); }
    TCampos &CHAVE_ALIQUOTAS_IBPT() { return campo(kCHAVE_ALIQUOTAS_IBPT); }
    TCampos &GetVERSAO_ALIQUOTAS_IBPT_VIGENTE() { return campo(kVERSAO_ALIQUOTAS_IBPT_VIGENTE); }
    TCampos &VERSAO_ALIQUOTAS_IBPT_VIGENTE() { return campo(kVERSAO_ALIQUOTAS_IBPT_VIGENTE); }
    TCampos &GetEMITENTE_CRT() { return campo(kEMITENTE_CRT); }
    TCampos &EMITENTE_CRT() { return campo(kEMITENTE_CRT); }
    TCampos &GetCARTAO_LIMITE_CREDITO() { return campo(kCARTAO_LIMITE_CREDITO); }
    TCampos &CARTAO_LIMITE_CREDITO() { return campo(kCARTAO_LIMITE_CREDITO); }
    TCampos &GetNFV_DESCONTO_CONDICIONAL() { return campo(kNFV_DESCONTO_CONDICIONAL); }
    TCampos &NFV_DESCONTO_CONDICIONAL() { return campo(kNFV_DESCONTO_CONDICIONAL); }
    TCampos &GetLISTA_DIA1() { return campo(kLISTA_DIA1); }
    TCampos &LISTA_DIA1() { return campo(kLISTA_DIA1); }
    TCampos &GetLISTA_DIA2() { return campo(kLISTA_DIA2); }
    TCampos &LISTA_DIA2() { return campo(kLISTA_DIA2); }
    TCampos &GetLISTA_DIA3() { return campo(kLISTA_DIA3); }
    TCampos &LISTA_DIA3() { return campo(kLISTA_DIA3); }
    TCampos &GetLISTA_ACRESC1() { return campo(kLISTA_ACRESC1); }
    TCampos &LISTA_ACRESC1() { return campo(kLISTA_ACRESC1); }
    TCampos &GetLISTA_ACRESC2() { return campo(kLISTA_ACRESC2); }
    TCampos &LISTA_ACRESC2() { return campo(kLISTA_ACRESC2); }
    TCampos &GetLISTA_ACRESC3() { return campo(kLISTA_ACRESC3); }
    TCampos &LISTA_ACRESC3() { return campo(kLISTA_ACRESC3); }
    TCampos &GetPREVENDA_TAXA_SERVICO() { return campo(kPREVENDA_TAXA_SERVICO); }
    TCampos &PREVENDA_TAXA_SERVICO() { return campo(kPREVENDA_TAXA_SERVICO); }
    TCampos &GetCALCULA_FCP_INTERNO() { return campo(kCALCULA_FCP_INTERNO); }
    TCampos &CALCULA_FCP_INTERNO() { return campo(kCALCULA_FCP_INTERNO); }
    TCampos &GetUTILIZA_APELIDO_FUNCIONARIO() { return campo(kUTILIZA_APELIDO_FUNCIONARIO); }
    TCampos &UTILIZA_APELIDO_FUNCIONARIO() { return campo(kUTILIZA_APELIDO_FUNCIONARIO); }
    TCampos &GetVCTO_MESMO_DIA() { return campo(kVCTO_MESMO_DIA); }
    TCampos &VCTO_MESMO_DIA() { return campo(kVCTO_MESMO_DIA); }
    TCampos &GetLIMITE_DESC_RECEB_CONTAS() { return campo(kLIMITE_DESC_RECEB_CONTAS); }
    TCampos &LIMITE_DESC_RECEB_CONTAS() { return campo(kLIMITE_DESC_RECEB_CONTAS); }
    TCampos &GetVENDAS_ESTOQUE_NEGATIVO() { return campo(kVENDAS_ESTOQUE_NEGATIVO); }
    TCampos &VENDAS_ESTOQUE_NEGATIVO() { return campo(kVENDAS_ESTOQUE_NEGATIVO); }
    TCampos &GetNUMERO_SEQ_REMESSA_CARTORIO() { return campo(kNUMERO_SEQ_REMESSA_CARTORIO); }
    TCampos &NUMERO_SEQ_REMESSA_CARTORIO() { return campo(kNUMERO_SEQ_REMESSA_CARTORIO); }
    TCampos &GetCARTORIO_CONTA_CREDITO() { return campo(kCARTORIO_CONTA_CREDITO); }
    TCampos &CARTORIO_CONTA_CREDITO() { return campo(kCARTORIO_CONTA_CREDITO); }
    TCampos &GetAPI_ENVIO_NFCE() { return campo(kAPI_ENVIO_NFCE); }
    TCampos &API_ENVIO_NFCE() { return campo(kAPI_ENVIO_NFCE); }
    TCampos &GetAPI_ENVIO_NFE() { return campo(kAPI_ENVIO_NFE); }
    TCampos &API_ENVIO_NFE() { return campo(kAPI_ENVIO_NFE); }
    TCampos &GetAPI_ENVIO_SAT() { return campo(kAPI_ENVIO_SAT); }
    TCampos &API_ENVIO_SAT() { return campo(kAPI_ENVIO_SAT); }
    TCampos &GetRECEBER_CONTAS_SEPARADAS() { return campo(kRECEBER_CONTAS_SEPARADAS); }
    TCampos &RECEBER_CONTAS_SEPARADAS() { return campo(kRECEBER_CONTAS_SEPARADAS); }
    TCampos &GetNFCE_DT_MUDAR_VERSAO() { return campo(kNFCE_DT_MUDAR_VERSAO); }
    TCampos &NFCE_DT_MUDAR_VERSAO() { return campo(kNFCE_DT_MUDAR_VERSAO); }
    TCampos &GetMARKETPLACE() { return campo(kMARKETPLACE); }
    TCampos &MARKETPLACE() { return campo(kMARKETPLACE); }
    TCampos &GetDIAS_CARENCIA() { return campo(kDIAS_CARENCIA); }
    TCampos &DIAS_CARENCIA() { return campo(kDIAS_CARENCIA); }
    TCampos &GetNFCE_VERSAO() { return campo(kNFCE_VERSAO); }
    TCampos &NFCE_VERSAO() { return campo(kNFCE_VERSAO); }
    TCampos &GetMULTI_EMPRESA_ATIVO() { return campo(kMULTI_EMPRESA_ATIVO); }
    TCampos &MULTI_EMPRESA_ATIVO() { return campo(kMULTI_EMPRESA_ATIVO); }
    TCampos &GetMULTI_EMPRESA_LIMITE() { return campo(kMULTI_EMPRESA_LIMITE); }
    TCampos &MULTI_EMPRESA_LIMITE() { return campo(kMULTI_EMPRESA_LIMITE); }
    TCampos &GetEXIBE_DASHBOARD() { return campo(kEXIBE_DASHBOARD); }
    TCampos &EXIBE_DASHBOARD() { return campo(kEXIBE_DASHBOARD); }
    TCampos &GetSMTP_ENVIO() { return campo(kSMTP_ENVIO); }
    TCampos &SMTP_ENVIO() { return campo(kSMTP_ENVIO); }
    TCampos &GetEMAIL_OUTLOOK() { return campo(kEMAIL_OUTLOOK); }
    TCampos &EMAIL_OUTLOOK() { return campo(kEMAIL_OUTLOOK); }
    TCampos &GetSMTP_FROM() { return campo(kSMTP_FROM); }
    TCampos &SMTP_FROM() { return campo(kSMTP_FROM); }
    TCampos &GetSMTP_HOST() { return campo(kSMTP_HOST); }
    TCampos &SMTP_HOST() { return campo(kSMTP_HOST); }
    TCampos &GetSMTP_PORT() { return campo(kSMTP_PORT); }
    TCampos &SMTP_PORT() { return campo(kSMTP_PORT); }
    TCampos &GetSMTP_USER() { return campo(kSMTP_USER); }
    TCampos &SMTP_USER() { return campo(kSMTP_USER); }
    TCampos &GetSMTP_PWD() { return campo(kSMTP_PWD); }
    TCampos &SMTP_PWD() { return campo(kSMTP_PWD); }
    TCampos &GetSMTP_SSL() { return campo(kSMTP_SSL); }
    TCampos &SMTP_SSL() { return campo(kSMTP_SSL); }
    TCampos &GetSMTP_TLS() { return campo(kSMTP_TLS); }
    TCampos &SMTP_TLS() { return campo(kSMTP_TLS); }
    // key "SMTP_CONFIRMA_LEITURA"
    TCampos &GetSMTP_Confirma_leitura() { return campo(kSMTP_Confirma_leitura); }
    TCampos &SMTP_Confirma_leitura() { return campo(kSMTP_Confirma_leitura); }
    TCampos &GetSMTP_EMAIL_COPY() { return campo(kSMTP_EMAIL_COPY); }
    TCampos &SMTP_EMAIL_COPY() { return campo(kSMTP_EMAIL_COPY); }
    TCampos &GetURL_SHORTENER_TOKEN() { return campo(kURL_SHORTENER_TOKEN); }
    TCampos &URL_SHORTENER_TOKEN() { return campo(kURL_SHORTENER_TOKEN); }
    TCampos &GetENVIAR_WHATSAPP() { return campo(kENVIAR_WHATSAPP); }
    TCampos &ENVIAR_WHATSAPP() { return campo(kENVIAR_WHATSAPP); }
    TCampos &GetENVIAR_SMS() { return campo(kENVIAR_SMS); }
    TCampos &ENVIAR_SMS() { return campo(kENVIAR_SMS); }
};

} // namespace tavil::shared
