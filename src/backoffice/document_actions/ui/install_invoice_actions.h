#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::document_actions {

// What the invoice actions reach outside the window. The defaults ask the supervisor's password (three
// tries), cancel the NF-e at the authority, query and store its situation, preview the DANFE and cancel an
// invoice in the database; tests put stand-ins.
struct TAcoesNotasFiscais
{
    std::function<bool()> supervisor;
    // true when the authority accepted the cancellation
    std::function<bool(platform::db::Connection &, int idNFVenda)> cancelaNFe;
    std::function<void(platform::db::Connection &, int idNFVenda)> consultaSituacao;
    std::function<void(platform::db::Connection &, int idNFVenda)> danfe;
    std::function<bool(int id, const QString &tabela, int idFuncionario)> cancelaNota;
};
TAcoesNotasFiscais &AcoesNotasFiscais();

// Installs, for the sale-invoice module, the alter gates in front of the installed "MenuItemAlterarNFVClick"
// (the sale form), "MenuItemCancelarNFVClick" and "VisualizarDANFE1Click"; for the purchase module the
// alter gates in front of "MenuItemAlterarNFCClick" (the purchase form) and "MenuItemCancelarNFCClick".
// Run after the invoice forms' installation: an alter handler not installed yet is left alone.
void InstalaAcoesNotasFiscais();

} // namespace tavil::backoffice::document_actions
