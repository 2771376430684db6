#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

// The items section of the purchase invoice without widgets: the item limit, the sold serials that block an
// alteration, the deletion of an item with its serials, lots and stock locations (refused, with nothing
// touched, when one of its lots was sold), the unit written on the supplier's code row, and the serials of a
// customer's return.
namespace tavil::backoffice::purchase_form {

inline constexpr int kLimiteItensCompra = 990;

// "O limite de itens é 990." (shown) when the purchase already has that many items.
bool LimiteItensAtingido(int quantidade);

// Whether serials of the purchase item `idNFCItem` were already sold (TB_EST_SERIAL.STATUS "V").
bool SeriaisVendidosItem(platform::db::Connection &conexao, int idNFCItem);
inline const QString kSeriaisVendidos =
    QStringLiteral("Os seriais registrados para essa nota fiscal já possuem lançamentos de venda. \rNão será "
                   "permitido alterar esse item.");

// Whether one of the lots was sold by a sale invoice or a coupon.
bool LoteVendido(platform::db::Connection &conexao, const QList<int> &idLotes);
inline const QString kLoteVendido =
    QStringLiteral("Não é possivel excluir o item, pois já foi efetuada venda de lote.");

enum class TExclusaoItem {
    Excluido,
    SemProduto,  // a line without product: nothing done
    LoteVendido, // refused (message shown): the item, its serials, lots and locations as they were
};
// Deletes the current item of `dados`: its lots checked first, then its serials removed, its lots marked "D"
// (dropped when new), its stock locations marked deleted, the item marked "D" (dropped when new) and the
// header discount reduced by the item's discount when it is above zero.
TExclusaoItem ExcluiItemCompra(platform::db::Connection &conexao, purchase::TDadosNFCompra &dados);

// An alteration changed the item's unit: the supplier's code row of the product, supplier and code gets the
// new unit where it has none, in a short bound transaction of its own. False when nothing was written.
bool GravaUnidadeFornecedor(platform::db::Connection &conexao, int idIdentificador, int idFornec,
                            const QString &codNoFornecedor, const QString &unidade);

// Whether every item that controls stock locations has location quantities adding up to its quantity (the
// save's check).
bool ConfereQuantidadesLocaisItens(const purchase::TDadosNFCompra &dados);

// A serial given back by a customer's return, copied onto the current item (its product and NUM_ITEM).
struct TSerialDevolvido
{
    int idSerial = 0;
    QString numSerial;
};
void CopiaSeriaisParaItem(purchase::TDadosNFCompra &dados, const QList<TSerialDevolvido> &seriais);

// "0" followed by "," and the ID_SERIAL of each row of `seriais` whose ID_IDENTIFICADOR is the product.
QString ListaSeriaisDevolvidos(const platform::dataset::ClientDataSet &seriais, int idIdentificador);

} // namespace tavil::backoffice::purchase_form
