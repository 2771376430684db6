#pragma once

#include <vector>

#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::pos {
class TGravacaoVenda;
}

// The charges the imported documents bring into the sale when the closing hub opens, without widgets: the
// pre-sales' service fee, additions, cover and general discount, the payments a marketplace order already
// carries, and the freights of sales orders and service orders. Every id is bound.
namespace tavil::pos::fechamento {

using platform::Currency;

// One payment of a marketplace (iFood) order, TB_PAGAMENTOS_IFOOD.
struct TPagamentoIFood
{
    int idPreVenda = 0;
    QString descricao;
    Currency valor, valorPago;
    int idFmaNfce = 0;
    QString bandeira;
    bool pedidoPago = false;
};

struct TEncargosImportados
{
    Currency taxa, adicionais, couvert, desconto, frete;
    std::vector<TPagamentoIFood> pagamentosIFood; // of the pre-sales of kind "P"
    bool ifood = false;                           // some pre-sale has a marketplace status
};

// The settings the reading takes: PREVENDA_TAXA_SERVICO and BRASK_NOVO.
struct TParametrosEncargos
{
    QString taxaServico; // the fee's percent of the subtotal for a pre-sale without one
    bool integracaoNova = false;
    static TParametrosEncargos Le(platform::db::Connection &conexao);
};

// The pre-sales, sales orders and service orders the open sale imported, read; `subtotal` is the
// sale header's SUBTOTAL.
TEncargosImportados LeEncargosImportados(platform::db::Connection &conexao, const TGravacaoVenda &gravacao,
                                         Currency subtotal, const TParametrosEncargos &parametros);

// One advance paid on an imported pre-sale (TB_PREVENDA_ADIANTAMENTO), with its NFC-e payment form.
struct TAdiantamentoPreVenda
{
    QString forma; // the description of the payment form
    Currency valor;
    QString obs;
};

// The advances of the pre-sales `preVendas` in the order they were paid; none for no pre-sale.
std::vector<TAdiantamentoPreVenda> LeAdiantamentosPreVendas(platform::db::Connection &conexao,
                                                            const QList<int> &preVendas);

} // namespace tavil::pos::fechamento
