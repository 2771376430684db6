#pragma once

#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The customer of a pre-dated cheque taken at closing, without widgets: the active customers a typed text
// finds (by id, phone, CNPJ, CPF or the start of the name; every active one for an empty text), the test
// that takes the first of them, and the cheque copied into the sale's cheques. Every value is bound.
namespace tavil::pos::fechamento {

struct TClienteCheque
{
    int id = 0;
    QString nome, cpf, cnpj, foneComer, foneFax, foneCelul;
};

// 1 to 5 characters with digits: the id; 7 to 10 with as many digits: a phone; 14 digits: the CNPJ;
// 11 digits: the CPF; anything else: the names starting with the trimmed upper-case text.
std::vector<TClienteCheque> BuscaClientesCheque(platform::db::Connection &conexao, const QString &texto);
// Active customers whose name contains the text, by name.
std::vector<TClienteCheque> ClientesComNome(platform::db::Connection &conexao, const QString &texto);
// One active customer by id; id 0 when none.
TClienteCheque ClienteChequePorId(platform::db::Connection &conexao, int id);

// The first row is taken when its name, id, commercial or fax phone equals the text, or the masked text
// equals its CPF or CNPJ.
bool ClienteCorresponde(const TClienteCheque &c, const QString &texto);

} // namespace tavil::pos::fechamento
