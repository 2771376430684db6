#pragma once

#include "backoffice/documents/purchase/ui/parte_nfcompra.h"

class QTextEdit;
class QWidget;

namespace tavil::backoffice::purchase_form {

// The additional data of the purchase window: the fixed text (the nature's, read-only) and the editable one
// (the header's INF_COMP_EDIT, up to 2500 characters), each left by Tab.
class TSecaoDadosAdicionaisNFCompra : public TParteNFCompra
{
public:
    TSecaoDadosAdicionaisNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);

    // The header's additional data shown again in the two editors.
    void MostraDadosAdicionais();
    // The editable text cleared, on the screen and in the header.
    void LimpaDadosAdicionaisEditaveis();
    // The editor under the pointer takes the focus: the fixed one when the pointer lies left of the
    // editable one, else the editable one.
    void FocaDadosAdicionaisSobMouse();

    QTextEdit *dbredtINF_COMP_FIXA = nullptr, *dbredtINF_COMP_EDIT = nullptr;
    // The pointer is over the section's button.
    bool bBtn_Adicionais = false;

private:
    // The editors are being filled from the header (no write back).
    bool m_carregandoTexto = false;
};

} // namespace tavil::backoffice::purchase_form
