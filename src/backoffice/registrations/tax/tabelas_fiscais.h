#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The code tables the tax windows offer in their lists: the ICMS situations (CST, CSOSN), the IPI, PIS and
// COFINS situations, the IPI framing codes, the ICMS relief reasons, the CFOPs, the state rates and the chart
// accounts a nature may post on; each as code and description, ordered as the list shows them.
namespace tavil::backoffice {

enum class TTabelaFiscal {
    CST,
    CSOSN,
    CSTIPI,
    CENQ,
    CSTPIS,
    CSTCOFINS,
    MotivoDesoneracao,
    CFOPs,
    CFOPsSaidaEstadual,  // beginning with 5
    CFOPsSaida,          // beginning with 5 or 6
    TaxasUF,             // by code
    TaxasUFPorDescricao, // by description, last first
    TaxasICMS,           // the ICMS rates only (no ISS base), by description, last first
    PlanosContasNatureza // active analytic accounts but cash and the sale's revenue
};

// A code and its description, for the pickers.
struct TCodigoDescricao
{
    QString codigo, descricao;
};

class TTabelasFiscais
{
public:
    explicit TTabelasFiscais(platform::db::Connection &conexao) : m_conexao(conexao) {}

    QList<TCodigoDescricao> Lista(TTabelaFiscal tabela) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
