#pragma once

#include <QString>
#include <QVector>

#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_model.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// An employee's column layout of a module's grids (TB_FUNC_MOD_COLUNA_SIS): one row per field with its
// position (0 first, -1 hidden) and width (0 the column's default).
namespace tavil::shared {

struct TColunaGrid
{
    QString campo;
    int valor = 0;
    int tamanho = 0;
};

// Stores one column's row. A width below 1 keeps a stored width above 0. Answers TRUE WHEN THE WRITE
// FAILED and false when it succeeded; errors are reported only through the result.
bool GravaColunaGrid(platform::db::Connection &conexao, const QString &campo, int posicao, int modulo,
                     int idFuncionario, int largura);

// The employee's rows of the module in position order (VALOR, then CAMPO). Errors propagate.
QVector<TColunaGrid> LeColunasGrid(platform::db::Connection &conexao, int modulo, int idFuncionario);

// Applies a layout to the dataset's fields and gives the grid's columns: a field stays shown only when
// it is shown already, its row's position is not -1 and its tag is neither 1 nor 2; one column per field
// (hidden ones kept, not visible), with the stored width (0: the default) and a leading sort marker
// ("»", "«") removed from the field's label; then the columns move to their stored positions (hidden
// rows to the end, positions past the last column to the last). For module 48 a BCD field is shown
// grouped with its own decimals ("#,0.00").
QVector<platform::dataset::GridColumn> MontaColunasGrid(platform::dataset::ClientDataSet &dataSet,
                                                        const QVector<TColunaGrid> &linhas, int modulo);

// The logged-in employee's layout of the module named `nomeModulo` on `conexao`: when the employee has no
// row yet, one row per field is stored first (positions 0, 1, 2 ..., width 0). Applies it to the dataset
// and returns the grid's columns (MontaColunasGrid).
QVector<platform::dataset::GridColumn> CarregaColunasGrid(platform::db::Connection &conexao,
                                                          const QString &nomeModulo,
                                                          platform::dataset::ClientDataSet &dataSet);

} // namespace tavil::shared
