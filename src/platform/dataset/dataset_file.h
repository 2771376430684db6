#pragma once

#include <QString>

namespace tavil::platform::dataset {

class ClientDataSet;

// A whole in-memory dataset (its fields with name, type and size, and the rows in their current order)
// kept in a JSON file: {"campos": [{"nome", "tipo", "tamanho"}], "linhas": [[...], ...]}. Money is written as
// its exact text ("12.3400"), dates as "yyyy-MM-dd", times "HH:mm:ss.zzz", a null as null. The file is
// written under a temporary name and renamed over the old one, readable and writable by its owner only.
// A failure throws DataSetError with a Portuguese text.
void SalvaDataSetArquivo(const ClientDataSet &dados, const QString &arquivo);

// Reads such a file into the dataset: a dataset without fields takes the file's; one with fields keeps
// them and takes the values of the fields of the same name (the others stay null). The rows read are the
// dataset's rows as read (no pending changes). A missing or unreadable file throws DataSetError.
void CarregaDataSetArquivo(ClientDataSet &dados, const QString &arquivo);

} // namespace tavil::platform::dataset
