#pragma once

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Query;
}

// Helpers over datasets: testing for a field, duplicating the current record and copying structure and
// records between datasets. A failed field assignment or post rises to the caller (DataSetError), the
// client dataset then staying in insert or edit state.
namespace tavil::shared {

// Empties an open dataset for its next use: its rows and the fields it made when opened go, it is closed,
// its order is cleared and its filter turned off and cleared. A closed dataset is left alone.
void LimpaClientDataSet(platform::dataset::ClientDataSet &dataSet);

// True when the dataset has a field of that name (compared without regard to case).
bool ExisteCampo(const platform::dataset::ClientDataSet &dataSet, const QString &nome);
bool ExisteCampo(const platform::db::Query &query, const QString &nome);

// Appends a new record holding, field by field in field order, the data values of the record current at
// the call. The new record stays in insert state, unposted, for the caller to adjust keys and post.
void DuplicaRegistro(platform::dataset::ClientDataSet &dataSet);

// Adds to `destino` one field per data field of `origem` (same name, type and size, not required) that it
// does not have yet, and opens it empty.
void CopiaEstruturaDataSet(const platform::dataset::ClientDataSet &origem,
                           platform::dataset::ClientDataSet &destino);

// With `destino` in insert or edit state: copies into it the value of every field of `origem` (of the
// query's current row) whose name `destino` also has.
void CopiaCamposMesmoNome(const platform::dataset::ClientDataSet &origem,
                          platform::dataset::ClientDataSet &destino);
void CopiaCamposMesmoNome(const platform::db::Query &origem, platform::dataset::ClientDataSet &destino);

// Starts a new record of `destino` at its current position (or, without `novo`, edits its current
// record), copies the same-named fields of the source's current record and posts.
void CopiaRegistroAtual(bool novo, const platform::dataset::ClientDataSet &origem,
                        platform::dataset::ClientDataSet &destino);
void CopiaRegistroAtual(bool novo, const platform::db::Query &origem,
                        platform::dataset::ClientDataSet &destino);

// Copies records of `origem` as new records of `destino`, each inserted at the destination's current
// position: `quantidade` below 0 copies all from the first, 0 from the current record to the end, above 0
// that many from the current one (the source is left on the last record copied). An empty source copies
// nothing.
void CopiaRegistrosDataSet(platform::dataset::ClientDataSet &origem,
                           platform::dataset::ClientDataSet &destino, int quantidade);

} // namespace tavil::shared
