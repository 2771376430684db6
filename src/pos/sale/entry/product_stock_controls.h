#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// What the lot and serial pickers of an item read: the product's serials in stock and whether it is made
// through an active composition (whose lots and serials the composition module takes).
namespace tavil::pos {

struct TSerialEstoque
{
    int idSerial = 0;
    QString numero;
};
// The product's available serials (STATUS "A"), bound by id.
// `daVenda`: the serials the open sale itself holds (a reopened sale's), offered as available.
QList<TSerialEstoque> SeriaisDisponiveis(platform::db::Connection &conexao, int idIdentificador,
                                         const QList<int> &daVenda = {});

// True when the product has an active composition (TB_EST_COMPOSICAO, STATUS "A").
bool TemComposicaoAtiva(platform::db::Connection &conexao, int idIdentificador);

} // namespace tavil::pos
