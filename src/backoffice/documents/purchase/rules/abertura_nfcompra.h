#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

// Opening a recorded purchase invoice for a change: the header, its items with their taxes, serials, lots
// and import declarations, the payables and payments, the cost-centre split and the carrier, read whole
// into the window's datasets. A purchase that cannot be read whole (a line whose product was deleted,
// which a save would then drop) is not opened: a clear message, nothing touched.
namespace tavil::backoffice::purchase_form {

// What the transport section shows of a carrier (its registration; the ANTT is the vehicle's).
struct TExibicaoTransportadora
{
    QString cnpj, endereco, municipio, uf, ie;
};

struct TAberturaNFCompra
{
    bool aberta = false;
    QString mensagem; // why it was refused
    QString descricaoNatureza, cfopNatureza;
    int idFornecedor = 0;
    QString nomeFornecedor;
    bool fornecedorAtivo = false;
    int idTransportadora = 0;
    QString nomeTransportadora;
    bool transportadoraAtiva = true; // no carrier counts as active
    // The payment form of the purchase is of use "M" (several forms on one document): the payments grid.
    bool pagamentosMultiplos = false;
    TExibicaoTransportadora exibicaoTransportadora;
    // The customer of the store's sale invoice this purchase is the entry NF-e of (same number, series,
    // model and date, a customer with the supplier's CNPJ, no sent NF-e of type "1"); 0 when none.
    int idClienteNotaPropria = 0;
    // The chart account of the newest debit movement of the first payable (0 when none).
    int idContaPlanoPagar = 0;
};

// The display data of carrier `idFornec` (empty when it is not a registered supplier).
TExibicaoTransportadora ExibicaoTransportadora(platform::db::Connection &conexao, int idFornec);

// The products of the purchase's lines that no longer exist ("item N (produto X)").
QStringList ItensSemProduto(platform::db::Connection &conexao, int idNFCompra);

// Reads purchase `idNFCompra` into `dados` (state Tag 1): the header as stored (header freight,
// insurance, expenses and discount as the items' sums), each item with its stored total net of its
// discount and its unit's converter (status "X" until changed), the serials and lots of the items (a lot's
// entry in the stock unit), the declarations by item number, the payables (and their copy
// kept as they were), the payments, the cost centres. Refused, with `dados` untouched: a purchase not found,
// a line whose product is gone.
TAberturaNFCompra AbreNFCompraGravada(purchase::TDadosNFCompra &dados, platform::db::Connection &conexao,
                                      int idNFCompra);

// What activation refuses on a recorded purchase: "Fornecedor inativo, essa NF não pode ser alterada." when
// the supplier is not among the active ones; for a carrier (id above 0) not among the active ones the same
// text for "Transportador" with ": " and its name; empty when the purchase may change.
QString RecusaAtivacaoNFCompra(bool fornecedorAtivo, int idTransportadora, bool transportadoraAtiva,
                               const QString &nomeTransportadora);

} // namespace tavil::backoffice::purchase_form
