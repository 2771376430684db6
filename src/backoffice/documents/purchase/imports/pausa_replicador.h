#pragma once

namespace tavil::platform::db {
class Connection;
}

// While a supplier's document is brought into a purchase the replication between stores pauses: the
// database event "PAUSE_REPLICADOR" is posted when the guard is made and "START_REPLICADOR" once when it
// goes, however the import ends (finished, cancelled, refused or by an error).
namespace tavil::backoffice {

class TPausaReplicador
{
public:
    explicit TPausaReplicador(platform::db::Connection &conexao);
    ~TPausaReplicador();
    TPausaReplicador(const TPausaReplicador &) = delete;
    TPausaReplicador &operator=(const TPausaReplicador &) = delete;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
