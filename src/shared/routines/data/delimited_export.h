#pragma once

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Query;
}

// Export of a dataset or a query to a delimited text file (Windows-1252, CRLF line ends). A file that
// cannot be written raises std::runtime_error with the system's reason; the lines gathered before an
// error are written all the same, so a partial file may remain.
namespace tavil::shared {

// Header: the display label of every visible field, quoted and followed by ";". Then, from the first
// record to the last (the dataset is left on the last), one line per record: the text of every visible
// field with its ";" removed, quoted, the fields separated by ";". Quotes inside values stay as they are.
void ExportaDataSetCSV(platform::dataset::ClientDataSet &dataSet, const QString &arquivo);

// The same for every field of the query with the separator given (also after the last header label, not
// after the last value) and the values as they are. The query is opened again so the file starts at its
// first row. Returns the number of rows written.
int ExportaQueryTexto(platform::db::Query &query, const QString &arquivo, const QString &separador);

} // namespace tavil::shared
