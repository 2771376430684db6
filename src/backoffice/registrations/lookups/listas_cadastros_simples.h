#pragma once

#include <QString>

// The statements of the small registrations' grids: each lists the rows with their key as CODIGO in the
// order the grid shows them.
namespace tavil::backoffice {

class TListasCadastrosSimples
{
public:
    // Cost centres by id: CODIGO, S_CODIGO (the typed code), DESCRICAO, STATUS and S_STATUS ("Ativo" or
    // "Inativo").
    static QString CentrosCusto();
    // The customer categories from 10 by id: CODIGO, DESCRICAO, ID_TAB_PRECO and TABELA (the price table's
    // description, " (Inativa)" after an inactive one).
    static QString CategoriasCliente();
    // Agreements by description: CODIGO, DESCRICAO and DESCONTO as NUMERIC(18,4).
    static QString Convenios();
    // A code-and-description table by description: its key as CODIGO and DESCRICAO. The table and key are
    // the registration's own names, never typed text.
    static QString RegistroSimples(const QString &chave, const QString &tabela);
};

} // namespace tavil::backoffice
