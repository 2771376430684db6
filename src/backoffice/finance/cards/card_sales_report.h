#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Vendas no Cartão" without widgets: the card payments of a period (V_REL_CARTAO) summed per
// card kind, administrator, fee percent and day, and the report's layout on the band engine.
namespace tavil::backoffice {

struct TLinhaVendaCartao
{
    QString descricao; // "Crédito" or "Débito"
    platform::Currency valor;
    platform::Currency taxaCartao; // percent
    platform::Currency vlrTaxa;    // the sum of each payment's value × fee / 100
    QDate data;
    QString administradora; // the name of the administrator's customer
};

// The rows of the period (days from `inicial` to `final`, bound), ordered by kind, administrator and day.
// The managerial pre-sale documents (model "GR") count only with `considerarGR`.
std::vector<TLinhaVendaCartao> VendasCartao(platform::db::Connection &conexao, const QDate &inicial,
                                            const QDate &final, bool considerarGR);

// The name of the report's dataset.
inline constexpr const char *kDadosVendasCartao = "frxDBDados";

// Publishes the rows as frxDBDados (DESCRICAO, VALOR, TAXA_CARTAO, VLR_TAXA, ADMINISTRADORA, DATA and the
// net VLR_LIQUIDO).
void PublicaVendasCartao(platform::report::Report &relatorio, const std::vector<TLinhaVendaCartao> &linhas);

// Adds the layout to a report made on the period base: the title, the group of the card kind, the group of
// the administrator with the column titles, one line per row and the administrator's totals (every amount
// as its absolute value, with the price mask MascaraPreco).
void MontaRelatorioVendasCartao(platform::report::Report &relatorio);

} // namespace tavil::backoffice
