#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The SAT's signature as the installation keeps it (RDB$SUP.SIGNACSAT) and whether any CF-e was recorded,
// each in a transaction of its own. A failed read or write raises.
namespace tavil::pos::sat {

class TConsultasAssinaturaSat
{
public:
    explicit TConsultasAssinaturaSat(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // Empty when the installation row has none.
    QString Assinatura() const;
    void GravaAssinatura(const QString &assinatura) const;
    // Whether any sale has a SAT record.
    bool ExisteCFe() const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos::sat
