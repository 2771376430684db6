#pragma once

#include <functional>
#include <optional>

#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/ui/product_form_tab.h"

class QTableWidget;

namespace tavil::backoffice {

// The product form's "Embalagens" tab over the form's record: the current identifier's packages with
// "Incluir", "Alterar" (the package dialog; `dados` given: taken without it) and "Excluir"; the rows are
// kept on the record and stored by the form's save.
class TAbaEmbalagensProduto : public TAbaProduto
{
    Q_OBJECT
public:
    // What the tab asks of the form (the form's controls written into the record: a new package takes the
    // product's description).
    using Ligacoes = TLigacoesAbaProduto;

    TAbaEmbalagensProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro, Ligacoes ligacoes,
                          QWidget *parent = nullptr);

    QTableWidget *gridEmbalagens = nullptr;

    // The packages of the current identifier again.
    void mostra();
    void btnIncluirEmbalagemClick(const std::optional<TDadosEmbalagem> &dados = std::nullopt);
    void btnAlterarEmbalagensClick(const std::optional<TDadosEmbalagem> &dados = std::nullopt);
    void btnexcluirEmbalagensClick();
};

} // namespace tavil::backoffice
