#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The links between a till (its computer name) and the store's POS terminals (TB_STONE_VINCULO). A till
// without links sends its orders to every terminal of the store.
namespace tavil::shared::acquirer {

struct TVinculoStone
{
    int id = 0;
    QString nomeMaquina;
    QString descricao;
    QString serialPos;
    // The terminal's name for the cashier: the description, else the serial number.
    QString nomeParaOperador() const { return descricao.trimmed().isEmpty() ? serialPos : descricao; }
};

// The links of this computer (NomeComputador, bound and compared exactly), in key order; none when the
// computer's name cannot be read.
std::optional<std::vector<TVinculoStone>> Select_Vinculos(platform::db::Connection &conexao);
// The links of one machine name, in key order.
std::vector<TVinculoStone> VinculosDaMaquina(platform::db::Connection &conexao, const QString &nomeMaquina);
// Every link, in key order.
std::vector<TVinculoStone> TodosVinculosStone(platform::db::Connection &conexao);
// Whether the pair is linked already (exact, case-sensitive).
bool VinculoStoneExiste(platform::db::Connection &conexao, const QString &nomeMaquina,
                        const QString &serialPos);
// Inserts a link (every value bound; the key comes from the database), committed.
void InsereVinculoStone(platform::db::Connection &conexao, const QString &nomeMaquina,
                        const QString &descricao, const QString &serialPos);
// Deletes the link of that key, committed.
void ExcluiVinculoStone(platform::db::Connection &conexao, int id);

// "A transação foi enviada ao(s) POS A, B e C" or "... a todos os POS do estabelecimento".
QString TextoPOSEnviados(const std::vector<TVinculoStone> &vinculos);

} // namespace tavil::shared::acquirer
