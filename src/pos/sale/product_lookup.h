#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "pos/sale_data/produto_venda.h"

namespace tavil::platform::db {
class Connection;
}

// The sale screen's product look-up: what the cashier types or scans is tried, in a fixed order, as a
// scale label, the internal code, the bar code, the description, a kit and the reference. Every typed
// value is a bound parameter, so a typed "%", "_" or apostrophe is just a character.
namespace tavil::pos {

// The sale screen's state the look-up reads and leaves.
struct TPesquisaProdutoPdv
{
    explicit TPesquisaProdutoPdv(platform::db::Connection &conexao) : conexao(conexao) {}

    platform::db::Connection &conexao;
    QList<TProdutoVenda> produtos;               // the products of the last attempt, in its order
    bool bKit = false;                           // the product was found through a kit
    bool modoRestaurante = false;                // restaurant mode on and BRASK_NOVO "S"
    QList<int> tiposItemOcultos;                 // item types the settings hide from the point of sale
};

// The head of every product query ("select ves.*, ... from V_ESTOQUE ves").
QString ConsultaEstoqueBase(bool modoRestaurante);

// The product the text names (the first of `produtos`); none when not found. Modes "CODIGO", "CODBARRAS",
// "DESCRICAO", "REFERENCIA", "PESQ_NFCE5949" (the instalment-payment products); any other text searches
// every way. `controle` is the calling control's name: "reducaoz" and "button4" also find inactive products.
std::optional<TProdutoVenda> MontaPesquisaProduto(TPesquisaProdutoPdv &tela, const QString &controle,
                                                  const QString &modo, const QString &texto);

// The product of that identifier whatever its status (restaurant columns empty); none when it does not exist.
std::optional<TProdutoVenda> LeProdutoEstoque(platform::db::Connection &conexao, int idIdentificador);

// The product's photo (TB_EST_PRODUTO.FOTO); none when the product has no photo or does not exist.
std::optional<QByteArray> LeFotoProduto(platform::db::Connection &conexao, int idIdentificador);

// "A Pizza deve ser vendida pelo Tavil Brask." and "Item controlado por Tamanho deve ser vendido pelo
// Tavil Brask." as information messages.
void MensagemPizzaRestaurante();
void MensagemItemPorTamanho();
inline constexpr const char *kMsgPizzaRestaurante = "A Pizza deve ser vendida pelo Tavil Brask.";
inline constexpr const char *kMsgItemPorTamanho =
    "Item controlado por Tamanho deve ser vendido pelo Tavil Brask.";

} // namespace tavil::pos
