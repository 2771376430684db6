#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// Rental parameters.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TLOCACAO : public TGrupoParametros
{
public:
    enum Chave : int { kLOCACAO_DIAS_VENCIMENTO, kEXIBIR_CUSTO_SERVICO, kQuantidade };

    explicit TLOCACAO(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    TCampos &GetLOCACAO_DIAS_VENCIMENTO() { return campo(kLOCACAO_DIAS_VENCIMENTO); }
    TCampos &LOCACAO_DIAS_VENCIMENTO() { return campo(kLOCACAO_DIAS_VENCIMENTO); }
    // key "LOCACAO_EXIBIR_CUSTO_DO_SERV"
    TCampos &GetEXIBIR_CUSTO_SERVICO() { return campo(kEXIBIR_CUSTO_SERVICO); }
    TCampos &EXIBIR_CUSTO_SERVICO() { return campo(kEXIBIR_CUSTO_SERVICO); }
};

} // namespace tavil::shared
