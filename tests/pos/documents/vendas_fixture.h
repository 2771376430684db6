#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Issued NFC-e and CF-e SAT in every status group, in contingency, never processed and of the other
// environment, relative to the server's date. Keys: NFC-e 1..13, CF-e 21..29 (see vendas_fixture.cpp).
namespace tavil::test {

// Empties the tables the list reads and lays the documents down; the NFC-e environment is "1".
void CriaVendasEmitidas(platform::db::Connection &conexao);

// Sets REGISTRO_INICIAL (empty: no row).
void DefineRegistroInicial(platform::db::Connection &conexao, const QString &dias);

} // namespace tavil::test
