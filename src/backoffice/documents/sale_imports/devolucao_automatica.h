#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

namespace tavil::backoffice::sale_imports {

// The return of a whole purchase to its supplier, as the purchase browse starts it.
struct TDevolucaoAutomatica
{
    int ID_NATOPE = 0; // the return nature (0: none found or none set)
    QString DescricaoNatureza, CFOP;
    int linhas = 0;
    QString referencia; // the line added to the additional information
};

// Appends every line of the purchase with its whole quantity and the purchase's prices and taxes, adds the
// freight, insurance, expenses, discount and products to the header and the reference to the additional
// information. `naturezaDevolucao` is the DEVOL_AUTO_COMPRA_ID_NATOPER setting: an empty or non-numeric one
// applies no nature (the user chooses it before saving); otherwise it must be an active exit nature.
TDevolucaoAutomatica CarregaDevolucaoAutomatica(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                                                int idNFCompra, const QString &naturezaDevolucao,
                                                bool emitenteSimples);

} // namespace tavil::backoffice::sale_imports
