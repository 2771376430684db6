/*
 * Linear searches over the registry's entries, where the first match in registration order wins.
 */
#include "shared/spc/older_service/registro_tipos.h"

namespace tavil::shared::spc {

// Member-name entries carry their owner's class name in nome, so they are skipped and only a class
// or list is returned.
const RegistroSoap *RegistroTiposSoap::procura(const QString &nome) const
{
    for (const RegistroSoap &r : m_registros)
        if (r.genero != GeneroRegistroSoap::NomeMembro && r.nome == nome)
            return &r;
    return nullptr;
}

const RegistroSoap *RegistroTiposSoap::procuraTipo(std::type_index tipo) const
{
    for (const RegistroSoap &r : m_registros)
        if (r.genero == GeneroRegistroSoap::Classe && r.tipo == tipo)
            return &r;
    return nullptr;
}

} // namespace tavil::shared::spc
