#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// NFC-e parameters.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TNFCE : public TGrupoParametros
{
public:
    enum Chave : int {
        kNFCE_AMBIENTE,
        kNFCE_PROXNF_HOMOLOGACAO,
        kNFCE_SERIE_PRODUCAO,
        kNFCE_IMPRIME_ITENS,
        kNFCE_TOKEN,
        kNFCE_VERSAO,
        kNFCE_DESONERACAO_CST20,
        kNFCE_DESONERACAO_CST4041,
        kNFCE_SUBTRAIR_ICMS_DESON,
        kNFCE_IMPRESSAO_REDUZIDA,
        kNFCE_NOTAS_PENDENTES,
        kNFCE_TEF_REDUZIDO,
        kTEF_CNPJ_SOFTHOUSE,
        kQuantidade
    };

    explicit TNFCE(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    TCampos &GetNFCE_AMBIENTE() { return campo(kNFCE_AMBIENTE); }
    TCampos &NFCE_AMBIENTE() { return campo(kNFCE_AMBIENTE); }
    TCampos &GetNFCE_PROXNF_HOMOLOGACAO() { return campo(kNFCE_PROXNF_HOMOLOGACAO); }
    TCampos &NFCE_PROXNF_HOMOLOGACAO() { return campo(kNFCE_PROXNF_HOMOLOGACAO); }
    TCampos &GetNFCE_SERIE_PRODUCAO() { return campo(kNFCE_SERIE_PRODUCAO); }
    TCampos &NFCE_SERIE_PRODUCAO() { return campo(kNFCE_SERIE_PRODUCAO); }
    TCampos &GetNFCE_IMPRIME_ITENS() { return campo(kNFCE_IMPRIME_ITENS); }
    TCampos &NFCE_IMPRIME_ITENS() { return campo(kNFCE_IMPRIME_ITENS); }
    TCampos &GetNFCE_TOKEN() { return campo(kNFCE_TOKEN); }
    TCampos &NFCE_TOKEN() { return campo(kNFCE_TOKEN); }
    TCampos &GetNFCE_VERSAO() { return campo(kNFCE_VERSAO); }
    TCampos &NFCE_VERSAO() { return campo(kNFCE_VERSAO); }
    TCampos &GetNFCE_DESONERACAO_CST20() { return campo(kNFCE_DESONERACAO_CST20); }
    TCampos &NFCE_DESONERACAO_CST20() { return campo(kNFCE_DESONERACAO_CST20); }
    TCampos &GetNFCE_DESONERACAO_CST4041() { return campo(kNFCE_DESONERACAO_CST4041); }
    TCampos &NFCE_DESONERACAO_CST4041() { return campo(kNFCE_DESONERACAO_CST4041); }
    TCampos &GetNFCE_SUBTRAIR_ICMS_DESON() { return campo(kNFCE_SUBTRAIR_ICMS_DESON); }
    TCampos &NFCE_SUBTRAIR_ICMS_DESON() { return campo(kNFCE_SUBTRAIR_ICMS_DESON); }
    TCampos &GetNFCE_IMPRESSAO_REDUZIDA() { return campo(kNFCE_IMPRESSAO_REDUZIDA); }
    TCampos &NFCE_IMPRESSAO_REDUZIDA() { return campo(kNFCE_IMPRESSAO_REDUZIDA); }
    TCampos &GetNFCE_NOTAS_PENDENTES() { return campo(kNFCE_NOTAS_PENDENTES); }
    TCampos &NFCE_NOTAS_PENDENTES() { return campo(kNFCE_NOTAS_PENDENTES); }
    TCampos &GetNFCE_TEF_REDUZIDO() { return campo(kNFCE_TEF_REDUZIDO); }
    TCampos &NFCE_TEF_REDUZIDO() { return campo(kNFCE_TEF_REDUZIDO); }
    TCampos &GetTEF_CNPJ_SOFTHOUSE() { return campo(kTEF_CNPJ_SOFTHOUSE); }
    TCampos &TEF_CNPJ_SOFTHOUSE() { return campo(kTEF_CNPJ_SOFTHOUSE); }
};

} // namespace tavil::shared
