/*
 * Gives the window's parts their common base, binding the references from the context and making
 * the window their Qt parent, which deletes them.
 */
#include "backoffice/documents/purchase/ui/parte_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra.h"

namespace tavil::backoffice::purchase_form {

TParteNFCompra::TParteNFCompra(const TContextoParteNFCompra &contexto)
    : QObject(&contexto.janela), m_janela(contexto.janela), m_dados(contexto.dados),
      m_conexao(contexto.conexao), m_dsNFCompra(contexto.dsNFCompra)
{
}

} // namespace tavil::backoffice::purchase_form
