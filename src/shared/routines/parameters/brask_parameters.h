#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// Restaurant edition parameters.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TBRASK : public TGrupoParametros
{
public:
    enum Chave : int { kBRASK_OCULTA_TOTALMESA, kBRASK_INFORMAR_VALOR, kMARGEMESQUERDA, kQuantidade };

    explicit TBRASK(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    TCampos &GetBRASK_OCULTA_TOTALMESA() { return campo(kBRASK_OCULTA_TOTALMESA); }
    TCampos &BRASK_OCULTA_TOTALMESA() { return campo(kBRASK_OCULTA_TOTALMESA); }
    TCampos &GetBRASK_INFORMAR_VALOR() { return campo(kBRASK_INFORMAR_VALOR); }
    TCampos &BRASK_INFORMAR_VALOR() { return campo(kBRASK_INFORMAR_VALOR); }
    TCampos &GetMARGEMESQUERDA() { return campo(kMARGEMESQUERDA); }
    TCampos &MARGEMESQUERDA() { return campo(kMARGEMESQUERDA); }
};

} // namespace tavil::shared
