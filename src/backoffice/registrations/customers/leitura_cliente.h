#pragma once

#include <optional>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the customer windows read of a recorded customer: its name (trimmed), its name with its credit limit,
// and its name with its contact e-mail (trimmed). A failed read raises.
namespace tavil::backoffice {

struct TLimiteCliente
{
    QString nome;
    platform::Currency limite;
};

struct TContatoCliente
{
    QString nome, email;
};

class TLeituraCliente
{
public:
    explicit TLeituraCliente(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // Nothing for an unknown customer.
    std::optional<QString> Nome(int idCliente) const;
    // Empty and zero for an unknown customer.
    TLimiteCliente LimiteCredito(int idCliente) const;
    // Nothing for an unknown customer.
    std::optional<TContatoCliente> Contato(int idCliente) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
