#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}

// The addresses of every row of a browse list, for one e-mail to all of them.
namespace tavil::shared {

struct EmailsDaLista
{
    QString lista;      // every address found, trimmed, each followed by ";" (repeats stay)
    int quantidade = 0; // the distinct addresses of the rows' own fields
    bool interrompida = false;
};

// Walks the rows of the list (without moving its cursor): the address field (EMAIL in the module
// "FUNCIONARIOS", else EMAIL_CONT) and EMAIL_ADIC when the list has it; in "CLIENTES" and "FORNECEDORES"
// the active other contacts of ID_CLIENTE / ID_FORNEC too (not counted). An address counts when the list
// does not hold it yet (a plain text search). `continua` (may be empty) is asked before each row; false
// stops the walk and marks the result interrupted.
EmailsDaLista ColetaEmailsDaLista(const platform::dataset::ClientDataSet &dados,
                                  platform::db::Connection &conexao, const QString &modulo,
                                  const std::function<bool()> &continua = {});

// The mail link for the list: "mailto:" + the list (URL-encoded, "@" and ";" kept) when it has at most
// 1,024 characters, else the paste hint "mailto:< Selecione este campo e tecle Ctrl+V > ?cc= &subject=&body="
// (the user pastes the addresses from the clipboard).
QString LinkEmailDaLista(const QString &lista);

} // namespace tavil::shared
