#pragma once

#include <QObject>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

namespace tavil::backoffice::purchase_form {

class TFormNFCompra;

// What every part of the purchase window is given: the window, the purchase's model, the connection and
// the data source of the header (the one the parts' edits are bound to).
struct TContextoParteNFCompra
{
    TFormNFCompra &janela;
    purchase::TDadosNFCompra &dados;
    platform::db::Connection &conexao;
    platform::dataset::DataSource *dsNFCompra;
};

// A part of the purchase window (a section, or a concern of one) as a class of its own: owned by the
// window through Qt's parent, over the purchase's model and the connection, reaching the window only
// through its public steps.
class TParteNFCompra : public QObject
{
protected:
    explicit TParteNFCompra(const TContextoParteNFCompra &contexto);
    TContextoParteNFCompra Contexto() const { return {m_janela, m_dados, m_conexao, m_dsNFCompra}; }

    TFormNFCompra &m_janela;
    purchase::TDadosNFCompra &m_dados;
    platform::db::Connection &m_conexao;
    platform::dataset::DataSource *m_dsNFCompra;
};

} // namespace tavil::backoffice::purchase_form
