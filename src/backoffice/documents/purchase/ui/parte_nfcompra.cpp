#include "backoffice/documents/purchase/ui/parte_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra.h"

namespace tavil::backoffice::purchase_form {

TParteNFCompra::TParteNFCompra(TFormNFCompra &janela, purchase::TDadosNFCompra &dados,
                               platform::db::Connection &conexao)
    : QObject(&janela), m_janela(janela), m_dados(dados), m_conexao(conexao)
{
}

} // namespace tavil::backoffice::purchase_form
