#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The item types the point of sale shows (TB_EST_TIPO_ITEM_SIS.EXIBIR_NFCE): the list of the item-types
// dialog and its save.
namespace tavil::pos {

struct TTipoItemExibido
{
    int idTipoItem = 0;
    QString descricao;
    bool marcado = false; // EXIBIR_NFCE "S"
};

// Every item type by description, marked when EXIBIR_NFCE is "S".
QList<TTipoItemExibido> CarregaTiposItem(platform::db::Connection &conexao);

// The item types the point of sale hides from its product searches (EXIBIR_NFCE "N"), by id.
QList<int> TiposItemOcultos(platform::db::Connection &conexao);

// Writes "S" or "N" into every row of the list, changed or not, in ONE transaction: a failure leaves every
// row as it was (platform::db::DbError raised).
void GravaTiposItem(platform::db::Connection &conexao, const QList<TTipoItemExibido> &tipos);

} // namespace tavil::pos
