#pragma once

#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::pos {
class TGravacaoVenda;
}

// The header part of bringing an order or quote (DAV) into the open sale: the sale's list of imported
// orders, the instalment plan, the consigned order's plan, the observations and the buyer. The lines are
// brought by the line steps afterwards. Nothing is written to the order.
namespace tavil::pos {

struct TCabecalhoPedido
{
    int idPedido = 0;
    int idVendedor = 0;
    int idStatus = 0;
    int idCliente = 0;
    int idTabPreco = 0;
};

enum class ResultadoCabecalhoPedido {
    Importado,
    NaoEncontrado,      // no such order: nothing changed
    ConsignadoSemPlano  // a consigned order without the default plan: refused, nothing changed
};

inline constexpr const char *kMsgConsignadoSemPlano =
    "É necessário definir um parcelamento padrão para importar pedido de venda consignada.\r\rConfigure no "
    "TavilStore, através do menu Compras/Vendas - Consignado.";

// `carregaCliente` loads a registered customer into the sale (the sale screen's CarregaClienteVenda).
// A consigned order (status 16) without CONSIGNADO-PARCELAMENTO_PADRAO shows the message and changes
// nothing of the sale, so the caller undoes only what its import added.
ResultadoCabecalhoPedido ImportaCabecalhoPedido(platform::db::Connection &conexao, TGravacaoVenda &gravacao,
                                                int idPedido, bool importaObservacao,
                                                const std::function<void(int idCliente)> &carregaCliente,
                                                TCabecalhoPedido *cabecalho = nullptr);

} // namespace tavil::pos
