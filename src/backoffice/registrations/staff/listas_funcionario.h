#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// What the employee windows read besides the employee: the lists of their choices (discount kinds, active
// employees, a state's municipalities, sectors, posts, roles and the credit-bureau queries) as id and trimmed
// text, the store's city and state for a new employee, a city's state and the store's name. A failed read
// raises.
namespace tavil::backoffice {

struct TOpcaoFuncionario
{
    int id = 0;
    QString descricao;
};

// The store's city (0 when none) and its state.
struct TCidadeLoja
{
    int idCidade = 0;
    QString uf;
};

class TListasFuncionario
{
public:
    explicit TListasFuncionario(platform::db::Connection &conexao) : m_conexao(conexao) {}

    QList<TOpcaoFuncionario> TiposDesconto() const;
    // The active employees (the system's own, 0, left out), by name.
    QList<TOpcaoFuncionario> FuncionariosAtivos() const;
    QList<TOpcaoFuncionario> Cidades(const QString &uf) const;
    QList<TOpcaoFuncionario> Setores() const;
    QList<TOpcaoFuncionario> Cargos() const;
    QList<TOpcaoFuncionario> Papeis() const;
    // The credit-bureau queries by description; only the active ones when `soAtivas`.
    QList<TOpcaoFuncionario> ConsultasSPC(bool soAtivas) const;

    // Nothing without a store.
    std::optional<TCidadeLoja> CidadeLoja() const;
    // The city's state, trimmed; empty for an unknown city.
    QString UFDaCidade(int idCidade) const;
    // The store's name (V_EMITENTE), trimmed; empty without a store.
    QString NomeLoja() const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
