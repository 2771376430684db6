#pragma once

#include <vector>

#include <QString>

#include "backoffice/finance/receivables/renegociacao.h"

namespace tavil::platform::db {
class Connection;
}

// What the renegotiation window offers: the chart entries the new accounts may go to, the payment forms
// (cheque and card), the bearers and the instalment plans of a form. A failed read raises.
namespace tavil::backoffice::contas {

struct TOpcaoRenegociacao
{
    int id = 0;
    QString descricao; // trimmed
};

// A plan as the plan list offers it; its form is the one asked for.
struct TPlanoOferecido
{
    QString descricao; // trimmed
    TPlanoRenegociacao plano;
};

class TConsultasRenegociacao
{
public:
    explicit TConsultasRenegociacao(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The active analytic entries (a code of 13 characters or more) outside the cash (1.01.01), by code,
    // described "<code> - <description>": for payables those of groups 1, 2 and 3, for receivables all but
    // 3.01.01.01.
    std::vector<TOpcaoRenegociacao> ContasPlano(bool pagar) const;
    // The active payment forms 3 and 4 by key.
    std::vector<TOpcaoRenegociacao> FormasPagamento() const;
    // The bearers by description.
    std::vector<TOpcaoRenegociacao> Portadores() const;
    // The plans of the payment form by key; a plan's account only when that account is active (else 0).
    std::vector<TPlanoOferecido> Planos(int idFormaPagto) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::contas
