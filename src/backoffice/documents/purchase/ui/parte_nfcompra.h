#pragma once

#include <QObject>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

namespace tavil::backoffice::purchase_form {

class TFormNFCompra;

// A part of the purchase window (a section, or a concern of one) as a class of its own: owned by the
// window through Qt's parent, over the purchase's model and the connection, reaching the window only
// through its public steps.
class TParteNFCompra : public QObject
{
protected:
    TParteNFCompra(TFormNFCompra &janela, purchase::TDadosNFCompra &dados, platform::db::Connection &conexao);

    TFormNFCompra &m_janela;
    purchase::TDadosNFCompra &m_dados;
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::purchase_form
