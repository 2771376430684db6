#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// The two external backup copies.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TBACKUP : public TGrupoParametros
{
public:
    enum Chave : int {
        kBACKUP_EXE1,
        kBACKUP_NOME1,
        kBACKUP_PARAM1,
        kBACKUP_EXE2,
        kBACKUP_NOME2,
        kBACKUP_PARAM2,
        kBACKUP_COMANDO,
        kQuantidade
    };

    explicit TBACKUP(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    TCampos &GetBACKUP_EXE1() { return campo(kBACKUP_EXE1); }
    TCampos &BACKUP_EXE1() { return campo(kBACKUP_EXE1); }
    TCampos &GetBACKUP_NOME1() { return campo(kBACKUP_NOME1); }
    TCampos &BACKUP_NOME1() { return campo(kBACKUP_NOME1); }
    TCampos &GetBACKUP_PARAM1() { return campo(kBACKUP_PARAM1); }
    TCampos &BACKUP_PARAM1() { return campo(kBACKUP_PARAM1); }
    TCampos &GetBACKUP_EXE2() { return campo(kBACKUP_EXE2); }
    TCampos &BACKUP_EXE2() { return campo(kBACKUP_EXE2); }
    TCampos &GetBACKUP_NOME2() { return campo(kBACKUP_NOME2); }
    TCampos &BACKUP_NOME2() { return campo(kBACKUP_NOME2); }
    TCampos &GetBACKUP_PARAM2() { return campo(kBACKUP_PARAM2); }
    TCampos &BACKUP_PARAM2() { return campo(kBACKUP_PARAM2); }
    TCampos &GetBACKUP_COMANDO() { return campo(kBACKUP_COMANDO); }
    TCampos &BACKUP_COMANDO() { return campo(kBACKUP_COMANDO); }
};

} // namespace tavil::shared
