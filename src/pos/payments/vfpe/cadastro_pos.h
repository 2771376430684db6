#pragma once

#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The store's card machines known to Ceará's payment validator (TB_CADASTRO_POS): serial, acquirer and
// the request key the validator expects with every payment made on the machine. Every value is bound and
// every write commits at once; a failure rolls back and raises.
namespace tavil::pos::payments {

struct TCadastroPOS
{
    int ID = 0; // 0: a new terminal (the database gives the id)
    QString NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, CHAVE_REQUISICAO;
};

std::vector<TCadastroPOS> ListaCadastroPOS(platform::db::Connection &conexao);
// Inserts a new terminal or updates a stored one, STATUS "A".
void GravaCadastroPOS(platform::db::Connection &conexao, const TCadastroPOS &pos);
void ExcluiCadastroPOS(platform::db::Connection &conexao, int id);
// The id of the terminal with this serial; 0 when there is none.
int IdCadastroPOS(platform::db::Connection &conexao, const QString &numeroSerie);

// What the record panel refuses first, trimmed: the serial, the acquirer, the key (which field: 0, 1, 2);
// -1 and an empty text when the record is complete.
struct TRecusaCadastroPOS
{
    int campo = -1;
    QString mensagem;
};
TRecusaCadastroPOS ConfereCadastroPOS(const TCadastroPOS &pos);

} // namespace tavil::pos::payments
