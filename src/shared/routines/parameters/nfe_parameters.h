#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// NF-e and DANFE parameters. NFV_DESCONTO_CONDICIONAL is declared here too, but the key that the
// system reads lives in the general group.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TNFE : public TGrupoParametros
{
public:
    enum Chave : int {
        kNFE_CAMINHO,
        kNFE_SENHA,
        kNFE_NUMSERIE,
        kNFE_IMPRESSORA,
        kNFE_MENSAGEM1,
        kNFE_MENSAGEM2,
        kNFE_MENSAGEM3,
        kNFE_AMBIENTE,
        kNFE_LOGO,
        kNFE_DANFE,
        kNFE_EMISSAO,
        kNFE_D_CONTINGENCIA,
        kNFE_H_CONTINGENCIA,
        kNFE_JUST_CONTINGENCIA,
        kNFE_CC_EMAIL,
        kNFE_CNPJCONTADOR,
        kNFE_LISTRADO,
        kNFE_TRANSMITIR,
        kNFE_DANFE_IMPRIMIR,
        kNFE_DANFE_ENVIAR,
        kNFE_GNRE,
        kNFE_VIAS_IMPRESSAO,
        kNFE_RATEIOICMS,
        kNFE_EXP_IMPRIMIR_TRIBUTAVEIS,
        kNFE_DANFE_INFO_RODAPE,
        kNFV_DESCONTO_CONDICIONAL,
        kNFV_NOTAS_PENDENTES,
        kNFE_DANFEFSC,
        kNFE_DANFEMARGESQ,
        kQuantidade
    };

    explicit TNFE(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();
    // The keys the NF-e issuer program writes at its start-up when they read empty, with the values and
    // descriptions it writes, in its order (21 keys).
    static std::span<const DefinicaoParametro> chavesInicioEmissor();
    // The keys the issuer's settings window creates when they are missing, with the values and
    // descriptions it creates them with, in its order.
    static std::span<const DefinicaoParametro> chavesConfiguracaoEmissor();

    TCampos &GetNFE_CAMINHO() { return campo(kNFE_CAMINHO); }
    TCampos &NFE_CAMINHO() { return campo(kNFE_CAMINHO); }
    TCampos &GetNFE_SENHA() { return campo(kNFE_SENHA); }
    TCampos &NFE_SENHA() { return campo(kNFE_SENHA); }
    TCampos &GetNFE_NUMSERIE() { return campo(kNFE_NUMSERIE); }
    TCampos &NFE_NUMSERIE() { return campo(kNFE_NUMSERIE); }
    TCampos &GetNFE_IMPRESSORA() { return campo(kNFE_IMPRESSORA); }
    TCampos &NFE_IMPRESSORA() { return campo(kNFE_IMPRESSORA); }
    TCampos &GetNFE_MENSAGEM1() { return campo(kNFE_MENSAGEM1); }
    TCampos &NFE_MENSAGEM1() { return campo(kNFE_MENSAGEM1); }
    TCampos &GetNFE_MENSAGEM2() { return campo(kNFE_MENSAGEM2); }
    TCampos &NFE_MENSAGEM2() { return campo(kNFE_MENSAGEM2); }
    TCampos &GetNFE_MENSAGEM3() { return campo(kNFE_MENSAGEM3); }
    TCampos &NFE_MENSAGEM3() { return campo(kNFE_MENSAGEM3); }
    TCampos &GetNFE_AMBIENTE() { return campo(kNFE_AMBIENTE); }
    TCampos &NFE_AMBIENTE() { return campo(kNFE_AMBIENTE); }
    TCampos &GetNFE_LOGO() { return campo(kNFE_LOGO); }
    TCampos &NFE_LOGO() { return campo(kNFE_LOGO); }
    TCampos &GetNFE_DANFE() { return campo(kNFE_DANFE); }
    TCampos &NFE_DANFE() { return campo(kNFE_DANFE); }
    TCampos &GetNFE_EMISSAO() { return campo(kNFE_EMISSAO); }
    TCampos &NFE_EMISSAO() { return campo(kNFE_EMISSAO); }
    TCampos &GetNFE_D_CONTINGENCIA() { return campo(kNFE_D_CONTINGENCIA); }
    TCampos &NFE_D_CONTINGENCIA() { return campo(kNFE_D_CONTINGENCIA); }
    TCampos &GetNFE_H_CONTINGENCIA() { return campo(kNFE_H_CONTINGENCIA); }
    TCampos &NFE_H_CONTINGENCIA() { return campo(kNFE_H_CONTINGENCIA); }
    TCampos &GetNFE_JUST_CONTINGENCIA() { return campo(kNFE_JUST_CONTINGENCIA); }
    TCampos &NFE_JUST_CONTINGENCIA() { return campo(kNFE_JUST_CONTINGENCIA); }
    TCampos &GetNFE_CC_EMAIL() { return campo(kNFE_CC_EMAIL); }
    TCampos &NFE_CC_EMAIL() { return campo(kNFE_CC_EMAIL); }
    TCampos &GetNFE_CNPJCONTADOR() { return campo(kNFE_CNPJCONTADOR); }
    TCampos &NFE_CNPJCONTADOR() { return campo(kNFE_CNPJCONTADOR); }
    TCampos &GetNFE_LISTRADO() { return campo(kNFE_LISTRADO); }
    TCampos &NFE_LISTRADO() { return campo(kNFE_LISTRADO); }
    TCampos &GetNFE_TRANSMITIR() { return campo(kNFE_TRANSMITIR); }
    TCampos &NFE_TRANSMITIR() { return campo(kNFE_TRANSMITIR); }
    TCampos &GetNFE_DANFE_IMPRIMIR() { return campo(kNFE_DANFE_IMPRIMIR); }
    TCampos &NFE_DANFE_IMPRIMIR() { return campo(kNFE_DANFE_IMPRIMIR); }
    TCampos &GetNFE_DANFE_ENVIAR() { return campo(kNFE_DANFE_ENVIAR); }
    TCampos &NFE_DANFE_ENVIAR() { return campo(kNFE_DANFE_ENVIAR); }
    TCampos &GetNFE_GNRE() { return campo(kNFE_GNRE); }
    TCampos &NFE_GNRE() { return campo(kNFE_GNRE); }
    TCampos &GetNFE_VIAS_IMPRESSAO() { return campo(kNFE_VIAS_IMPRESSAO); }
    TCampos &NFE_VIAS_IMPRESSAO() { return campo(kNFE_VIAS_IMPRESSAO); }
    TCampos &GetNFE_RATEIOICMS() { return campo(kNFE_RATEIOICMS); }
    TCampos &NFE_RATEIOICMS() { return campo(kNFE_RATEIOICMS); }
    TCampos &GetNFE_EXP_IMPRIMIR_TRIBUTAVEIS() { return campo(kNFE_EXP_IMPRIMIR_TRIBUTAVEIS); }
    TCampos &NFE_EXP_IMPRIMIR_TRIBUTAVEIS() { return campo(kNFE_EXP_IMPRIMIR_TRIBUTAVEIS); }
    TCampos &GetNFE_DANFE_INFO_RODAPE() { return campo(kNFE_DANFE_INFO_RODAPE); }
    TCampos &NFE_DANFE_INFO_RODAPE() { return campo(kNFE_DANFE_INFO_RODAPE); }
    TCampos &GetNFV_DESCONTO_CONDICIONAL() { return campo(kNFV_DESCONTO_CONDICIONAL); }
    TCampos &NFV_DESCONTO_CONDICIONAL() { return campo(kNFV_DESCONTO_CONDICIONAL); }
    TCampos &GetNFV_NOTAS_PENDENTES() { return campo(kNFV_NOTAS_PENDENTES); }
    TCampos &NFV_NOTAS_PENDENTES() { return campo(kNFV_NOTAS_PENDENTES); }
    TCampos &GetNFE_DANFEFSC() { return campo(kNFE_DANFEFSC); }
    TCampos &NFE_DANFEFSC() { return campo(kNFE_DANFEFSC); }
    TCampos &GetNFE_DANFEMARGESQ() { return campo(kNFE_DANFEMARGESQ); }
    TCampos &NFE_DANFEMARGESQ() { return campo(kNFE_DANFEMARGESQ); }
};

} // namespace tavil::shared
