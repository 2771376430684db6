#pragma once

#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The restaurant window's lists, read without widgets: the open tables and tabs (document mode), the
// table cards (card mode), the delivery orders, and one document's consumed items. Service items (item
// type 9) are never shown nor counted. A document already in the open sale (its id in `naVenda`) is
// listed closed (`aberta` false).
namespace tavil::pos {

using platform::Currency;

struct TDocumentoRestaurante
{
    bool marcado = false;
    int idPreVenda = 0;
    int idCartao = 0;
    QString descricao;  // the number on the tile (an order: its id)
    QString descCartao; // the document's or the card's description
    QString senha;
    QString tipo;       // "M", "C", "P"
    QString status;     // the document's (an order: its delivery's)
    Currency total;     // consumption (services included)
    Currency totalServico;
    Currency txServico;
    Currency txCover;
    Currency vlrAdicional;
    Currency totalPagar; // the tile's amount
    bool aberta = true;
    QString cliente; // orders: the registered customer's name, else the quick registration's
    bool entregaDomicilio = false;
    // The quick registration of an order.
    QString nome, cpf, endLograd, endNumero, endBairro;
    int idCidade = 0;
};

struct TItemRestaurante
{
    QString descricao;
    QString medida;
    Currency qtd;
    Currency total; // the line's amount: quantity × unit price − discount + surcharge
    bool cancelado = false;
    Currency desconto;
    int idItemPrev = 0; // the first item of a grouped line
    int idIdentificador = 0; // the product
};

// CarregaMesas / CarregaComandas: `tipo` "M" or "C"; `emUso` the filter's "Em uso" (status "U", card of
// the same kind), else "Liberadas" (status "P"). `somente` > 0 reads just that document. By card id.
std::vector<TDocumentoRestaurante> CarregaMesas(platform::db::Connection &conexao, QChar tipo, bool emUso,
                                                const QList<int> &naVenda, int somente = 0);
// CarregaMesasCartao: every card; `parametroTaxa` PREVENDA_TAXA_SERVICO as typed. A card without document is
// closed. `somente` > 0 the card holding that document.
std::vector<TDocumentoRestaurante> CarregaMesasCartao(platform::db::Connection &conexao, const QString &parametroTaxa,
                                                      const QList<int> &naVenda, int somente = 0);
// CarregaPedidos: the orders whose delivery is not 5, 6 nor 9 and which are not closed, by id; their amount
// includes the items' additions, the fee, the cover and the additional value.
std::vector<TDocumentoRestaurante> CarregaPedidos(platform::db::Connection &conexao, const QList<int> &naVenda);
// The delivery status of an order ("" when it has none).
QString StatusEntrega(platform::db::Connection &conexao, int idPreVenda);

// The pre-sale's header as the document's details show it; texts trimmed, empty (date and time invalid)
// when the pre-sale or the value is missing.
struct TDetalheRestaurante
{
    QString cliente;  // CLIENTE as typed on the pre-sale
    QDate abertura;   // DT_PREVENDA
    QTime hora;       // HR_PREVENDA
    QString vendedor; // the salesperson's name
};
TDetalheRestaurante CarregaDetalhe(platform::db::Connection &conexao, int idPreVenda);

// CarregaItens: the document's items but services; `agrupar` equal ones (product, description, unit, state)
// as one.
std::vector<TItemRestaurante> CarregaItens(platform::db::Connection &conexao, int idPreVenda, bool agrupar);

// Whether an order delivered at home has the customer the delivery needs (name, valid CPF/CNPJ, street,
// number, district, city).
bool ClienteEntregaCompleto(const TDocumentoRestaurante &pedido);

} // namespace tavil::pos
