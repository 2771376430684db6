/*
 * Keeps a program-wide table of tab makers by name, filled through registration and run once for
 * each new product form.
 */
#include "backoffice/registrations/products/ui/product_form_extensions.h"

#include <map>

namespace tavil::backoffice {

namespace {

std::map<QString, FabricaExtensaoFormProduto> &fabricas()
{
    // Built on first use, so registering during static initialisation works.
    static std::map<QString, FabricaExtensaoFormProduto> f;
    return f;
}

} // namespace

void RegistraExtensaoFormProduto(const QString &nome, FabricaExtensaoFormProduto fabrica)
{
    if (fabrica)
        fabricas()[nome] = std::move(fabrica);
    else
        fabricas().erase(nome);
}

std::vector<std::unique_ptr<TExtensaoFormProduto>> CriaExtensoesFormProduto(TFormCadEstoque &form)
{
    std::vector<std::unique_ptr<TExtensaoFormProduto>> r;
    // A maker may return null, and that form then goes without the tab.
    for (const auto &[nome, fabrica] : fabricas())
        if (auto e = fabrica(form))
            r.push_back(std::move(e));
    return r;
}

} // namespace tavil::backoffice
