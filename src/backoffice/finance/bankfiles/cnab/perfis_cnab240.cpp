/*
 * Finds the bank's row and tries its remittance paths in table order, so the earlier of two paths
 * that take the wallet wins; an unknown bank gives null.
 */
#include "backoffice/finance/bankfiles/cnab/perfis_cnab240.h"

#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

const TPerfilCnab240 *PerfilCnab240(const QString &codBanco, const QString &tipoCart, const QString &cnab)
{
    const TBanco *banco = Banco(codBanco);
    if (!banco)
        return nullptr;
    for (const TCaminhoRemessa &c : banco->Remessas)
        if (TomaCarteira(c.Condicao, tipoCart, cnab, {}))
            return c.Perfil240;
    return nullptr;
}

} // namespace tavil::backoffice::bankfiles
