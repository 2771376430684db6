#pragma once

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}

// The order column of an in-memory answer list and its shadow column (the order column's name followed by
// "_ANT"), which always ends equal to it: the shadow lets the list be walked in a fixed order while the
// order values change.
namespace tavil::backoffice {

class TFuncoes_Ordenar
{
public:
    // Swaps the order of the current record and its upper (`paraCima`) or lower neighbour; nothing at the
    // edges.
    // The cursor follows the moved record.
    static void AjustarOrdem_Obs(platform::dataset::ClientDataSet &dados, const QString &campoOrdem,
                                 bool paraCima);
    // Renumbers 1..n in the present order (after a delete); the cursor keeps its record number.
    static void Ajustar_Excluir(platform::dataset::ClientDataSet &dados, const QString &campoOrdem);
    // Whether "up" and "down" may act on the current record.
    static bool PodeSubir(const platform::dataset::ClientDataSet &dados);
    static bool PodeDescer(const platform::dataset::ClientDataSet &dados);
    // Puts the current record last: order and shadow = record count, then posts.
    static void RegistroAtual_UltimoOrdem(platform::dataset::ClientDataSet &dados, const QString &campoOrdem);
    static QString CampoSombra(const QString &campoOrdem) { return campoOrdem + QStringLiteral("_ANT"); }
};

} // namespace tavil::backoffice
