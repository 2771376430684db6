#pragma once

#include <vector>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The open orders and quotes (DAV) the import window lists, and the instalments of one of them. Every
// value typed is bound; the orders already in the sale are left out by their integer ids.
namespace tavil::pos {

using platform::Currency;

enum class FiltroDav { Todos = 0, Pedidos = 1, Orcamentos = 2 };

struct TFiltroPedidos
{
    QString numero; // digits only; anything else finds nothing
    QString nome;   // part of the customer's name
    QDate inicial, final;
    FiltroDav filtro = FiltroDav::Todos;
    bool multiplos = false;       // multiple selection: the dates also narrow a name search
    QList<int> jaImportados;      // the orders of the open sale
    int pagina = 0;               // the page of the result, from 0
    int tamanhoPagina = 200;
    QDate hoje;                   // the day the validity is compared with (no date typed)
};

struct TPedidoEncontrado
{
    int idPedido = 0;
    QDate dtPedido, dtValida;
    QString cliente, vendedor, parcelamento;
    int idVendedor = 0;
    int idModulo = 0; // 4 sale order, 17 quote
    Currency vlrTotal;
};

std::vector<TPedidoEncontrado> PesquisaPedidos(platform::db::Connection &conexao, const TFiltroPedidos &filtro,
                                               platform::db::Transaction *transacao = nullptr);

// The open service orders (DAV-OS): not imported ("P", "T"), status not 2, 5 or 9, a total above 0; the
// number, name and dates as for orders (no validity: nothing typed lists them newest first). `idModulo`
// and `dtValida` stay empty.
std::vector<TPedidoEncontrado> PesquisaOrdensServico(platform::db::Connection &conexao, const TFiltroPedidos &filtro,
                                                     platform::db::Transaction *transacao = nullptr);

struct TParcelaPedido
{
    QString documento;             // "0000123-01"
    QDate vencimento;
    Currency valor;
    QString portador;              // the bearer's description
    QString parcelamentoMultiplas; // the row's own plan when the order's plan is "Múltiplas"
};

// The order's instalments in their recorded order; `planoPedido` is the order's plan name.
std::vector<TParcelaPedido> ParcelasPedido(platform::db::Connection &conexao, int idPedido,
                                           const QString &planoPedido, platform::db::Transaction *transacao = nullptr);

// The service order's instalments in their recorded order ("0000045-01", ...).
std::vector<TParcelaPedido> ParcelasOrdemServico(platform::db::Connection &conexao, int idOs,
                                                 platform::db::Transaction *transacao = nullptr);

} // namespace tavil::pos
