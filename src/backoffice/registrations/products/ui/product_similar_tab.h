#pragma once

#include "backoffice/registrations/products/ui/product_form_tab.h"

class QTableWidget;

namespace tavil::backoffice {

// The product form's "Produtos Similares" tab over the form's record: the current identifier's similar
// products, "Incluir" (the product search) and "Excluir"; the rows are stored by the form's save.
class TAbaSimilaresProduto : public TAbaProduto
{
    Q_OBJECT
public:
    TAbaSimilaresProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                         QWidget *parent = nullptr);

    QTableWidget *gridSimilares = nullptr;

    // The rows of the current identifier again.
    void mostra();
    // A product not on the list yet joins it.
    void adicionaSimilar(int idIdentificador, const QString &descricao);
    void btnExcluirSimilarClick();
};

} // namespace tavil::backoffice
