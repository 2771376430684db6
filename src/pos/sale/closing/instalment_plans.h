#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::platform::db {
class Connection;
}

// What the instalment dialog of the closing reads: the active plans of a payment form with their active
// bank account, the plan of an imported order and the customer's preferred due day.
namespace tavil::pos::fechamento {

// The plans of a payment form, in the order of their ids, and the form's description.
struct TPlanosDaForma
{
    QString descricaoForma; // the form as given when the form has no row
    std::vector<shared::TPlanoParcelas> planos;
};

class TPlanosParcelamento
{
public:
    explicit TPlanosParcelamento(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The active plans of `forma` ("3" or "4" by the id of TB_FORMA_PAGTO_SIS, anything else by its
    // description). `soHoje`: only plans of at most one instalment due today. `entrada` for form "3":
    // true only plans with a down payment ("S"), false only those without; ignored for other forms.
    TPlanosDaForma Planos(const QString &forma, bool soHoje, bool entrada) const;
    // The description of plan `idParcela`; none when there is no such plan.
    std::optional<QString> DescricaoPlano(int idParcela) const;
    // The customer's preferred due day (DT_MELHOR_VENCTO), 0 when none or no customer.
    int DiaMelhorVencimento(int idCliente) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos::fechamento
