#pragma once

#include "shared/routines/parameters/parameter_field.h"

#include <memory>
#include <span>
#include <vector>

namespace tavil::shared {

class TCarregaDadosBanco;

// Base of the nine parameter groups: one record per key, created with the group and owned by it.
// Reading a key resets its record to the built-in value and description and then looks the key up among
// the rows loaded by the store's loader, so the loaded row (when there is one) replaces both.
class TGrupoParametros
{
public:
    TGrupoParametros(const TCarregaDadosBanco *carregador, std::span<const DefinicaoParametro> definicoes);
    virtual ~TGrupoParametros();
    TGrupoParametros(const TGrupoParametros &) = delete;
    TGrupoParametros &operator=(const TGrupoParametros &) = delete;

    // The getter of the key at `indice` (a value of the group's Chave enumeration). The same record is
    // returned on every call; a value written into it lasts until the next call.
    TCampos &campo(int indice);

    // Replaces the group's record of a key with `novo` and hands the replaced record back to the caller.
    std::unique_ptr<TCampos> SetCampo(int indice, std::unique_ptr<TCampos> novo);

    // The keys of the group in declaration order.
    std::span<const DefinicaoParametro> definicoes() const { return m_definicoes; }
    int quantidade() const { return int(m_definicoes.size()); }
    // Index of the key text in this group, or -1.
    int indiceDe(const QString &informacao) const;

private:
    const TCarregaDadosBanco *m_carregador;
    std::span<const DefinicaoParametro> m_definicoes;
    std::vector<std::unique_ptr<TCampos>> m_campos;
};

} // namespace tavil::shared
