#pragma once

// Golden dumps of what a recorded sale wrote.

#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace tavil::test::nfce {

// Every row a sale left behind, table by table in a fixed order, one "TABLE: COL=value; ..." line per row:
// the generated keys, the access key and the dates and times are left out (they change from run to run),
// so the dump can be compared with a golden file. The batch, serial and numbering rows of the store and
// the imported documents `extras` (one "select" each) follow.
QString DumpDaVenda(platform::db::Connection &c, int idNFVenda, const QStringList &extras = {});
// Compares `dump` with tests/pos/nfce/golden/<nome>.txt; with TAVIL_UPDATE_GOLDEN=1 writes it anew. Empty
// when they match, else what differs.
QString ConfereGolden(const QString &nome, const QString &dump);

} // namespace tavil::test::nfce
