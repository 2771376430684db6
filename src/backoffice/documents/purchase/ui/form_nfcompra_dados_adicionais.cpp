/*
 * Loads the header's two additional-information fields into their editors, or empties the editable
 * one. m_carregandoTexto is true just while this code, not the user, changes an editor's text.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// The header's additional data in the two editors.
void TFormNFCompra::MostraDadosAdicionais()
{
    m_carregandoTexto = true;
    dbredtINF_COMP_FIXA->setPlainText(dados.CampoCabecalho("INF_COMP_FIXA"));
    dbredtINF_COMP_EDIT->setPlainText(dados.CampoCabecalho("INF_COMP_EDIT"));
    m_carregandoTexto = false;
}

void TFormNFCompra::LimpaDadosAdicionaisEditaveis()
{
    m_carregandoTexto = true;
    dbredtINF_COMP_EDIT->clear();
    m_carregandoTexto = false;
    // The field is emptied explicitly, because the editor was cleared with the loading flag up.
    dados.GravaCampoCabecalho("INF_COMP_EDIT", QString());
}

} // namespace tavil::backoffice::purchase_form
