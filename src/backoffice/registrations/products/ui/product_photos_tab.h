#pragma once

#include "backoffice/registrations/products/ui/product_form_tab.h"
#include <QByteArray>

class QListWidget;

namespace tavil::backoffice {

// The product form's "Fotos" tab over the form's record: the current identifier's photos, "Incluir" (the
// photo dialog) and "Excluir" (after a question), each stored at once.
class TAbaFotosProduto : public TAbaProduto
{
    Q_OBJECT
public:
    TAbaFotosProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                     QWidget *parent = nullptr);

    QListWidget *listaFotos = nullptr;

    // The photos of the current identifier again.
    void mostra();
    // "Incluir": the photo dialog, or `foto` (a JPEG) taken without it.
    void btnIncluirFotoClick(const QByteArray &foto = QByteArray());
    void btnExcluirFotoClick();
};

} // namespace tavil::backoffice
