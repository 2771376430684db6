#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"

namespace tavil::backoffice {

class TFormCadEstoque;

// A tab that another area adds to the product form (the restaurant tab): made with the form (it adds its
// page to paginas()), shown after every load, clone or save, checked after the form's own checks and
// adding its steps to the save's transaction.
class TExtensaoFormProduto
{
public:
    virtual ~TExtensaoFormProduto() = default;
    virtual void mostra(const TCadastroProduto &cadastro) = 0;
    // Writes the tab's fields into the record and runs its checks; false stops the save (the tab has shown
    // its own refusal).
    virtual bool valida(TCadastroProduto &cadastro) = 0;
    virtual void etapas(TContextoGravacaoProduto &gravacao) = 0;
    // Adds the tab's own checks to the form's (before they run).
    virtual void checagem(TContextoChecagemProduto &) {}
    // The question asked before the form closes without a save when the tab holds rows that would be lost
    // (empty: nothing to ask).
    virtual QString perguntaAoFechar() const { return QString(); }
    // The refusal of making the product a grid product (`escolhendoGrade`: "Grade" is being chosen), or
    // empty.
    virtual QString conflitoGrade(bool escolhendoGrade)
    {
        (void)escolhendoGrade;
        return QString();
    }
};

using FabricaExtensaoFormProduto =
    std::function<std::unique_ptr<TExtensaoFormProduto>(TFormCadEstoque &form)>;

// Installs (or, with an empty maker, removes) the maker of a named tab; every form made afterwards has it.
void RegistraExtensaoFormProduto(const QString &nome, FabricaExtensaoFormProduto fabrica);
// The tabs of a new form, in the order of their names.
std::vector<std::unique_ptr<TExtensaoFormProduto>> CriaExtensoesFormProduto(TFormCadEstoque &form);

} // namespace tavil::backoffice
