#pragma once

// Item numbers of the stock-location entries of a document being edited.
namespace tavil::shared {

// Every entry of `locais` (from the last to the first) whose idVinculoAlteracao is `antigo` gets `novo`;
// the entries are records or pointers to records. Always true.
template <class Lista> bool RenumeraItemLocais(Lista &locais, int antigo, int novo)
{
    for (auto it = locais.rbegin(); it != locais.rend(); ++it) {
        auto &local = *it;
        if constexpr (requires { local->idVinculoAlteracao; }) {
            if (local && local->idVinculoAlteracao == antigo)
                local->idVinculoAlteracao = novo;
        } else if (local.idVinculoAlteracao == antigo) {
            local.idVinculoAlteracao = novo;
        }
    }
    return true;
}

} // namespace tavil::shared
