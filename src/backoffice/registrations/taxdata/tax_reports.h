#pragma once

#include <vector>

#include <QString>

#include "backoffice/registrations/taxdata/ncm_ibpt_check.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The printouts of the tax data tools, without widgets: the products by their state at the tax-rule
// service ("Cadastro Inteligente") and the NCM/NBS check against the IBPT rates ("Conferência de NCM/NBS -
// IBPT"). The report forms build the base design and call these on each run.
namespace tavil::backoffice {

// The states the service report lists (no state chosen: every product).
struct TFiltroRelIMendes
{
    bool consultado = false;
    bool pendente = false;
    bool alterado = false;
    bool naoConsultado = false;
    bool naoConsultar = false;
};

// The where part of the report's query, built only from fixed texts: empty, or "where " + the chosen
// states' conditions joined by "or".
QString CondicaoRelatorioIMendes(const TFiltroRelIMendes &filtro);

struct TLinhaRelIMendes
{
    int identificador = 0;
    QString descricao;
    QString codBarra;
    QString data; // dd/MM/yyyy, empty without a date
    QString descricaoStatus;
};

// The products of V_IMENDES in the chosen states, ordered by state (ORDEM) and code.
std::vector<TLinhaRelIMendes> ProdutosRelatorioIMendes(platform::db::Connection &conexao,
                                                       const TFiltroRelIMendes &filtro);

// "Não há dados para exibir.\rVerifique os dados e tente novamente."
QString MensagemSemDadosRelatorioTributos();

// "Cadastro Inteligente": one group per state under "Status:", closed by its "Total de Registros:".
void MontaRelatorioIMendes(platform::report::Report &relatorio, const std::vector<TLinhaRelIMendes> &linhas);

// "Conferência de NCM/NBS - IBPT": one line per product, the column titles on every page; a code the
// table lacks prints "Não encontrada na tabela do IBPT" over both rate columns.
void MontaRelatorioConfereNCMIBPT(platform::report::Report &relatorio,
                                  const std::vector<TLinhaConferenciaIBPT> &linhas);

} // namespace tavil::backoffice
