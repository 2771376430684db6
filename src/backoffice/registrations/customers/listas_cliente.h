#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// What the customer form's lists offer: countries, agreements with their discount, salespeople, customer
// categories (10 and above), lines of business, and the price tables and cash-back programmes (the active
// ones and the customer's own), each by name; and the price table of a category. A failed read raises.
namespace tavil::backoffice {

struct TOpcaoCliente
{
    int id = 0;
    QString descricao;
    double desconto = 0; // agreements: the discount in percent
    bool ativo = true;   // price tables and programmes: STATUS "A"
};

class TListasCliente
{
public:
    explicit TListasCliente(platform::db::Connection &conexao) : m_conexao(conexao) {}

    QList<TOpcaoCliente> Paises() const;
    QList<TOpcaoCliente> Convenios() const;
    QList<TOpcaoCliente> Vendedores() const;
    QList<TOpcaoCliente> Tipos() const;
    QList<TOpcaoCliente> Ramos() const;
    // The active price tables (TB_EST_TAB_PRECO) and cash-back programmes (TB_CASHBACK), and `atual`
    // whatever its status.
    QList<TOpcaoCliente> TabelasPreco(int atual) const;
    QList<TOpcaoCliente> ProgramasCashback(int atual) const;
    // The category's price table; nothing when it has none.
    std::optional<int> TabelaPrecoDoTipo(int idTipo) const;

private:
    QList<TOpcaoCliente> programas(const QString &tabela, const QString &chave, int atual) const;

    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
